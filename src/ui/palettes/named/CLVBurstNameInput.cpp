/*
 * Builds the sheet's controls once, then serves any number of runs: each run replaces the text and
 * both callbacks, opens the dialog and returns at once. The answer comes later through one of the
 * two action methods, which close the sheet before calling back.
 */
#include "ui/palettes/named/CLVBurstNameInput.h"

#include "foundation/LocalizedStrings.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velloran {

CLVBurstNameInput::CLVBurstNameInput()
{
    setObjectName(QStringLiteral("CLVBurstNameInput"));
    promptField_ = new QLabel(this);
    nameField_ = new QLineEdit(this);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(clvLocalizedString(QStringLiteral("OK")));
    buttons->button(QDialogButtonBox::Cancel)->setText(clvLocalizedString(QStringLiteral("Cancel")));
    auto *column = new QVBoxLayout(this);
    column->addWidget(promptField_);
    column->addWidget(nameField_);
    column->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { newBurstNameAction(); });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { cancelBurstRenameAction(); });
    // Return in the field confirms the name it holds.
    connect(nameField_, &QLineEdit::returnPressed, this, [this] { newBurstNameAction(); });
}

CLVBurstNameInput::~CLVBurstNameInput() = default;

void CLVBurstNameInput::runBurstNameInputForController(QWidget *controllerWindow,
                                                       std::function<void(const QString &)> responseAction,
                                                       std::function<void()> cancelAction,
                                                       const std::optional<QString> &prompt, const QString &initialString)
{
    nameField_->setText(initialString);
    nameField_->selectAll();
    responseAction_ = std::move(responseAction);
    cancelAction_ = std::move(cancelAction);
    if (prompt)
        promptField_->setText(*prompt);
    // setParent() hides a widget and resets its window flags, so it runs only when the window
    // changes, and before open(). Qt::Dialog keeps the sheet a window of its own instead of a
    // child drawn inside the controller's window.
    if (parentWidget() != controllerWindow)
        setParent(controllerWindow, Qt::Dialog);
    setWindowModality(Qt::WindowModal);
    open();
    nameField_->setFocus();
}

void CLVBurstNameInput::newBurstNameAction()
{
    // Return in the field can also press the dialog's default button, bringing a second call for
    // the same run. By then done() has hidden the sheet, so the response is not called twice.
    if (!isVisible())
        return;
    // The text is taken and the sheet closed first; the response therefore runs with the sheet
    // already hidden.
    const QString name = nameField_->text();
    done(QDialog::Accepted);
    if (responseAction_)
        responseAction_(name);
}

void CLVBurstNameInput::cancelBurstRenameAction()
{
    if (!isVisible())
        return;
    done(QDialog::Rejected);
    if (cancelAction_)
        cancelAction_();
}

} // namespace velloran
