/*
 * Asks for a theme name in a small sheet and passes it to the host theme sheet, which does the
 * saving; each opening starts from an empty field.
 */
#include "ui/preferences/CLVNewUIThemeController.h"

#include "foundation/LocalizedStrings.h"
#include "ui/preferences/CLVUIThemeController.h"
#include "ui/preferences/SheetColorWells.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velloran {

CLVNewUIThemeController::CLVNewUIThemeController(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CLVNewUITheme"));
    setWindowTitle(tr("Save Theme"));
    nameField = new QLineEdit(this);
    saveButton = new QPushButton(clvLocalizedString(QStringLiteral("Save")), this);
    cancelButton = new QPushButton(tr("Cancel"), this);
    // As the default button, Save also answers Return in the name field.
    saveButton->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancelButton);
    buttons->addWidget(saveButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Theme name:"), this));
    layout->addWidget(nameField);
    layout->addLayout(buttons);
    connect(saveButton, &QPushButton::clicked, this, &CLVNewUIThemeController::saveNamedUIThemeAction);
    connect(cancelButton, &QPushButton::clicked, this, &CLVNewUIThemeController::cancelSaveNamedUIThemeAction);
}

void CLVNewUIThemeController::runSaveNamedUITheme()
{
    nameField->clear();
    openSheetOn(*this, parentWidget());
    nameField->setFocus();
}

void CLVNewUIThemeController::saveNamedUIThemeAction()
{
    // The name is copied and this sheet closed before the host is called, so an alert the host
    // shows does not have to compete with a name sheet that is still open. With no host set, Save
    // only closes the sheet.
    const QString name = nameField->text();
    accept();
    if (!name.isEmpty() && host_)
        (void)host_->saveCurrentUIThemeWithName(name);
}

void CLVNewUIThemeController::cancelSaveNamedUIThemeAction()
{
    reject();
}

} // namespace velloran
