/*
 * Feeds the shared name sheet with the names in use before each showing and hands on the accepted
 * name.
 */
#include "ui/scale/SaveNameSheet.h"

#include "foundation/LocalizedStrings.h"

#include <QLabel>
#include <QLineEdit>

namespace velloran {

SaveNameSheet::SaveNameSheet(QWidget *window, Saver saver)
    : NamedAttributeSheet(window, QStringLiteral("SaveNameSheet")), saver_(std::move(saver))
{
    titleField()->setText(clvLocalizedString(QStringLiteral("Save As:")));
}

void SaveNameSheet::run(const QStringList &takenNames)
{
    takenNames_ = takenNames;
    nameField()->clear();
    showOnWindow(nullptr);
}

void SaveNameSheet::saveName(const QString &name)
{
    // Calling an empty std::function throws, so without a saver the name is dropped.
    if (saver_)
        saver_(name);
}

} // namespace velloran
