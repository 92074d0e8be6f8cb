#include "ui/panels/named/NamedAttributeSheet.h"

#include "foundation/LocalizedStrings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velloran {

NamedAttributeSheet::NamedAttributeSheet(QWidget *parent, const QString &objectName)
    : QDialog(parent)
{
    setObjectName(objectName);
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

    connect(nameField_, &QLineEdit::textChanged, this, [this] { syncSaveButtons(); });
    // Return in the field is the field's own action: it saves as the button does, but only a
    // name the button would take (the default button is Cancel otherwise).
    connect(nameField_, &QLineEdit::returnPressed, this, [this] {
        if (nameIsNew())
            saveAction();
        else
            reject();
    });
    connect(saveButton_, &QPushButton::clicked, this, [this] { saveAction(); });
    connect(cancelButton_, &QPushButton::clicked, this, [this] { reject(); });
}

NamedAttributeSheet::~NamedAttributeSheet() = default;

bool NamedAttributeSheet::nameIsNew() const
{
    const QString name = nameField_->text();
    return !name.isEmpty() && !takenNames().contains(name, Qt::CaseSensitive);
}

void NamedAttributeSheet::syncSaveButtons()
{
    const bool isNew = nameIsNew();
    saveButton_->setEnabled(isNew);
    saveButton_->setDefault(isNew);
    saveButton_->setAutoDefault(isNew);
    cancelButton_->setDefault(!isNew);
    cancelButton_->setAutoDefault(!isNew);
}

void NamedAttributeSheet::showOnWindow(QWidget *window)
{
    if (window && window != parentWidget())
        setParent(window, windowFlags());
    syncSaveButtons();
    open();
    nameField_->setFocus();
}

void NamedAttributeSheet::saveAction()
{
    // Accept first: a host that reads the sheet's state while saving sees it closed.
    const QString name = nameField_->text();
    accept();
    saveName(name);
}

} // namespace velloran
