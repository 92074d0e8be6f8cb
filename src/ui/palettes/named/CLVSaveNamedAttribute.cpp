#include "ui/palettes/named/CLVSaveNamedAttribute.h"

#include <QLabel>

namespace velloran {

CLVSaveNamedAttribute::CLVSaveNamedAttribute(QWidget *parent)
    : NamedAttributeSheet(parent, QString::fromLatin1(kSaveNamedAttributeAutosaveName))
{
}

CLVSaveNamedAttribute::~CLVSaveNamedAttribute()
{
    host_ = nullptr;
}

void CLVSaveNamedAttribute::runSaveNamedArrowWithTitle(const QString &title)
{
    titleField()->setText(title);
    showOnWindow(host_ ? host_->saveNamedAttributeWindow() : nullptr);
}

QStringList CLVSaveNamedAttribute::takenNames() const
{
    return host_ ? host_->currentArrowNames() : QStringList();
}

void CLVSaveNamedAttribute::saveName(const QString &name)
{
    // A name of one space is refused here rather than by the button, as the list files expect.
    if (host_ && !name.isEmpty() && name != QStringLiteral(" "))
        host_->addCurrentArrowShapeWithName(name);
}

} // namespace velloran
