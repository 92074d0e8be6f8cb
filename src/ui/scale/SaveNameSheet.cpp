#include "ui/scale/SaveNameSheet.h"

#include "foundation/LocalizedStrings.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velloran {

SaveNameSheet::SaveNameSheet(QWidget *window, Saver saver) : QDialog(window), saver_(std::move(saver))
{
    setWindowModality(Qt::WindowModal);
    nameField_ = new QLineEdit(this);
    auto *buttons = new QDialogButtonBox(this);
    saveButton_ = buttons->addButton(clvLocalizedString(QStringLiteral("Save")), QDialogButtonBox::AcceptRole);
    buttons->addButton(clvLocalizedString(QStringLiteral("Cancel")), QDialogButtonBox::RejectRole);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(clvLocalizedString(QStringLiteral("Save As:")), this));
    layout->addWidget(nameField_);
    layout->addWidget(buttons);
    connect(nameField_, &QLineEdit::textEdited, this, [this] { nameEdited(); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(this, &QDialog::finished, this, [this](int result) {
        if (result == QDialog::Accepted && saver_)
            saver_(nameField_->text());
    });
}

void SaveNameSheet::run(const QStringList &takenNames)
{
    takenNames_ = takenNames;
    nameField_->clear();
    nameEdited();
    open();
}

void SaveNameSheet::nameEdited()
{
    const QString name = nameField_->text();
    saveButton_->setEnabled(!name.isEmpty() && !takenNames_.contains(name));
}

} // namespace velloran
