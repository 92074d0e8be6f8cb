/*
 * Switches native dialogs off before setting the filters; a missing or empty folder leaves the
 * dialog's directory alone.
 */
#include "ui/SettingsFileDialog.h"

namespace velloran {

void prepareSettingsFileDialog(QFileDialog &dialog, const QStringList &nameFilters, const std::optional<QString> &folder)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters(nameFilters);
    if (folder && !folder->isEmpty())
        dialog.setDirectory(*folder);
}

} // namespace velloran
