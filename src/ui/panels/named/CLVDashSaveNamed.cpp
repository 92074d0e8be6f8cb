/*
 * Connects the shared naming sheet to the dash host, which is asked again for its names at each
 * check of the field. With no host set the name list is empty, so any non-empty name passes and
 * saving it does nothing.
 */
#include "ui/panels/named/CLVDashSaveNamed.h"

#include <QLabel>

namespace velloran {

CLVDashSaveNamed::CLVDashSaveNamed(QWidget *parent)
    : NamedAttributeSheet(parent, QString::fromLatin1(kSaveNamedDashAutosaveName))
{
}

CLVDashSaveNamed::~CLVDashSaveNamed() = default;

void CLVDashSaveNamed::runSaveNamedDash()
{
    syncSaveNamedDashPanel();
    showOnWindow(host_ ? host_->saveNameAttachWindow() : nullptr);
}

void CLVDashSaveNamed::runSaveNamedDashWithTitle(const QString &title)
{
    saveTitle_ = title;
    runSaveNamedDash();
}

void CLVDashSaveNamed::syncSaveNamedDashPanel()
{
    // An empty stored title leaves the label's present text standing.
    if (!saveTitle_.isEmpty())
        titleField()->setText(saveTitle_);
    syncSaveButtons();
}

QStringList CLVDashSaveNamed::takenNames() const
{
    return host_ ? host_->currentDashNames() : QStringList();
}

void CLVDashSaveNamed::saveName(const QString &name)
{
    if (host_)
        host_->addCurrentDashWithName(name);
}

} // namespace velloran
