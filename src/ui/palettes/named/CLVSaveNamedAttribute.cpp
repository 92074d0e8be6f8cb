#include "ui/palettes/named/CLVSaveNamedAttribute.h"

#include "foundation/LocalizedStrings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velloran {

CLVSaveNamedAttribute::CLVSaveNamedAttribute(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QString::fromLatin1(kSaveNamedAttributeAutosaveName));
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

    connect(nameField_, &QLineEdit::textChanged, this, [this] { syncSaveNamedArrowPanel(); });
    // Return presses the default button, which the synchronisation keeps right.
    connect(nameField_, &QLineEdit::returnPressed, this, [this] {
        if (saveButton_->isEnabled())
            saveSaveNamedArrowAction();
        else
            reject();
    });
    connect(saveButton_, &QPushButton::clicked, this, [this] { saveSaveNamedArrowAction(); });
    connect(cancelButton_, &QPushButton::clicked, this, [this] { reject(); });
}

CLVSaveNamedAttribute::~CLVSaveNamedAttribute()
{
    host_ = nullptr;
}

void CLVSaveNamedAttribute::runSaveNamedArrowWithTitle(const QString &title)
{
    if (host_) {
        if (QWidget *window = host_->saveNamedAttributeWindow(); window && window != parentWidget())
            setParent(window, windowFlags());
    }
    syncSaveNamedArrowPanel();
    titleField_->setText(title);
    open();
    nameField_->setFocus();
}

void CLVSaveNamedAttribute::syncSaveNamedArrowPanel()
{
    const QString name = nameField_->text();
    const bool isNew = !name.isEmpty() && !(host_ && host_->currentArrowNames().contains(name, Qt::CaseSensitive));
    saveButton_->setEnabled(isNew);
    saveButton_->setDefault(isNew);
    saveButton_->setAutoDefault(isNew);
    cancelButton_->setDefault(!isNew);
    cancelButton_->setAutoDefault(!isNew);
}

void CLVSaveNamedAttribute::saveSaveNamedArrowAction()
{
    const QString name = nameField_->text();
    if (host_ && !name.isEmpty() && name != QStringLiteral(" "))
        host_->addCurrentArrowShapeWithName(name);
    accept();
}

} // namespace velloran
