/*
 * Runs a message box on the stack until the user closes it, then maps the button that closed it to
 * an answer by comparing pointers.
 */
#include "UnsavedChangesAlert.h"

#include "foundation/LocalizedStrings.h"

#include <QMessageBox>
#include <QPushButton>

namespace velloran {

UnsavedChangesAnswer UnsavedChangesAlert::askToSaveChanges(QWidget *window, const QString &drawingName)
{
    QMessageBox box(window);
    box.setIcon(QMessageBox::Warning);
    box.setWindowModality(Qt::WindowModal);
    // The name goes in after the lookup, so the key is the same for every drawing and a
    // translation must keep %1.
    box.setText(clvLocalizedString(QStringLiteral("Do you want to save the changes made to the drawing \u201C%1\u201D?"))
                    .arg(drawingName));
    box.setInformativeText(clvLocalizedString(QStringLiteral("Your changes will be lost if you don\u2019t save them.")));
    QPushButton *save = box.addButton(clvLocalizedString(QStringLiteral("Save")), QMessageBox::AcceptRole);
    QPushButton *dontSave = box.addButton(clvLocalizedString(QStringLiteral("Don\u2019t Save")), QMessageBox::DestructiveRole);
    QPushButton *cancel = box.addButton(clvLocalizedString(QStringLiteral("Cancel")), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save)
        return UnsavedChangesAnswer::Save;
    if (box.clickedButton() == dontSave)
        return UnsavedChangesAnswer::DontSave;
    // Cancel is what remains, so a close that yields neither of the other two buttons also keeps
    // the drawing open.
    return UnsavedChangesAnswer::Cancel;
}

} // namespace velloran
