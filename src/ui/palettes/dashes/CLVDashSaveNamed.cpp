/*
 * Builds and runs the dialog that asks for a name and passes an accepted one to its host. Each
 * change of the text rechecks the name against the host's list and moves the default between Save
 * and Cancel. The host must be set before running for a name to be stored, and its names are read
 * afresh at each check, so the dialog can be reused.
 */
#include "ui/palettes/dashes/CLVDashSaveNamed.h"

#include "foundation/LocalizedStrings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velloran {

CLVDashSaveNamed::CLVDashSaveNamed(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QString::fromLatin1(kSaveNamedDashAutosaveName));
    setWindowModality(Qt::WindowModal);
    titleField_ = new QLabel(this);
    nameField_ = new QLineEdit(this);
    saveButton_ = new QPushButton(clvLocalizedString(QStringLiteral("Save")), this);
    cancelButton_ = new QPushButton(clvLocalizedString(QStringLiteral("Cancel")), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancelButton_);
    buttons->addWidget(saveButton_);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(titleField_);
    layout->addWidget(nameField_);
    layout->addLayout(buttons);

    connect(nameField_, &QLineEdit::textChanged, this, [this] { syncSaveNamedDashPanel(); });
    // Return in the field is the field's own action: it saves as the button does, but only a
    // name the button would take (the default button is Cancel otherwise).
    connect(nameField_, &QLineEdit::returnPressed, this, [this] {
        // The name is tested again here because this signal doesn't pass through the Save button
        // and its enabled state.
        if (nameIsNew())
            saveSaveNamedDashAction();
        else
            reject();
    });
    connect(saveButton_, &QPushButton::clicked, this, [this] { saveSaveNamedDashAction(); });
    connect(cancelButton_, &QPushButton::clicked, this, [this] { reject(); });
}

CLVDashSaveNamed::~CLVDashSaveNamed() = default;

void CLVDashSaveNamed::runSaveNamedDash()
{
    if (host_) {
        // The window flags are passed again because setParent with a parent alone would turn the
        // dialog into an embedded child widget.
        if (QWidget *window = host_->saveNameAttachWindow(); window && window != parentWidget())
            setParent(window, windowFlags());
    }
    // Synchronised before showing, since the host's names may have changed while the text stayed
    // the same, in which case textChanged doesn't fire.
    syncSaveNamedDashPanel();
    // Returns at once instead of waiting for an answer; the outcome arrives through the connected
    // signals.
    open();
    nameField_->setFocus();
}

void CLVDashSaveNamed::runSaveNamedDashWithTitle(const QString &title)
{
    // Kept for later runs too, until another title replaces it.
    saveTitle_ = title;
    runSaveNamedDash();
}

bool CLVDashSaveNamed::nameIsNew() const
{
    const QString name = nameField_->text();
    // Without a host, every non-empty name counts as new. The text isn't trimmed, and "Dots" is
    // new beside "dots".
    return !name.isEmpty() && !(host_ && host_->currentDashNames().contains(name, Qt::CaseSensitive));
}

void CLVDashSaveNamed::syncSaveNamedDashPanel()
{
    // An empty title leaves the label's present text alone.
    if (!saveTitle_.isEmpty())
        titleField_->setText(saveTitle_);
    const bool isNew = nameIsNew();
    saveButton_->setEnabled(isNew);
    saveButton_->setDefault(isNew);
    // Auto-default is switched as well, because an auto-default button becomes the default when it
    // gets the focus.
    saveButton_->setAutoDefault(isNew);
    cancelButton_->setDefault(!isNew);
    cancelButton_->setAutoDefault(!isNew);
}

void CLVDashSaveNamed::saveSaveNamedDashAction()
{
    if (host_)
        host_->addCurrentDashWithName(nameField_->text());
    accept();
}

} // namespace velloran
