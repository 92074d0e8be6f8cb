/*
 * Edits one text of an inspector row in a dialog that is built once and can be opened again for
 * another row or field. Opening stores the field bits and the row's tag path, then fills the text
 * from the record. OK looks the record up again through the panel and hands it the new text. Both
 * ways of closing end in the same cleanup, which drops the path and puts back a replaced title.
 */
#include "ui/layers/inspector/CLVGNameChange.h"

#include "foundation/LocalizedStrings.h"
#include "ui/layers/inspector/CLVGInspectorPanel.h"
#include "ui/layers/inspector/CLVGRecord.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velloran {

namespace {

constexpr std::uint32_t kFieldBits = kGNameChangeNameField | kGNameChangeProperty2Field | kGNameChangeUUIDField;

// The first field bit that is set decides.
std::uint32_t firstField(std::uint32_t options)
{
    // The order is the precedence: options of 4098 (2 + 4096) give 2, so the second property wins
    // over the UUID.
    for (std::uint32_t field : {kGNameChangeNameField, kGNameChangeProperty2Field, kGNameChangeUUIDField}) {
        if (options & field)
            return field;
    }
    return 0;
}

} // namespace

CLVGNameChange::CLVGNameChange(CLVGInspectorPanel &panel, QWidget *parent) : QDialog(parent), panel_(panel)
{
    setObjectName(QStringLiteral("CLVGNameChange"));
    setWindowTitle(clvLocalizedString(QStringLiteral("Rename")));
    titleField_ = new QLabel(clvLocalizedString(QStringLiteral("Name:")), this);
    textField_ = new QLineEdit(this);
    textField_->setMinimumWidth(320);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(titleField_);
    layout->addWidget(textField_);
    layout->addWidget(buttons);
    // Return in the field presses OK, as the default button; the field's own action does nothing.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { okGNameChangeButton(); });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { cancelGNameChangeButton(); });
    // QDialog emits finished after accept and reject alike, so one handler cleans up for both.
    connect(this, &QDialog::finished, this, [this] { sheetEnded(); });
}

void CLVGNameChange::runGNameChangeWithParentWindow(QWidget *parentWindow, CLVGRecord &record, std::uint32_t field)
{
    // Passing the flags keeps this a dialog window; the one-argument setParent would reset them
    // and embed it as a child widget.
    if (parentWindow && parentWidget() != parentWindow)
        setParent(parentWindow, windowFlags());
    setWindowModality(Qt::WindowModal);
    // Only the three field bits are replaced; other bits already in options_ stay.
    options_ = (options_ & ~kFieldBits) | (field & kFieldBits);
    recordPath_ = record.tagPath();
    syncGNameChangePanel(record);
    open();
    textField_->selectAll();
    textField_->setFocus();
}

void CLVGNameChange::syncGNameChangePanel(CLVGRecord &record)
{
    const std::uint32_t field = firstField(options_);
    if (field == kGNameChangeNameField) {
        textField_->setText(record.gPropertyForKey(QString::fromLatin1(kGInspectorNameKey)).value_or(QString()));
        return;
    }
    if (!field)
        return;
    // The normal title is saved only once per opening, so a repeated sync can't save "UUID" or
    // "xlink:href" in its place.
    if (!holdNameStr_) {
        holdNameStr_ = titleField_->text();
        titleField_->setText(field == kGNameChangeProperty2Field ? QStringLiteral("xlink:href") : QStringLiteral("UUID"));
    }
    const char *key = field == kGNameChangeProperty2Field ? kGInspectorProperty2Key : kGInspectorTagKey;
    textField_->setText(record.gPropertyForKey(QString::fromLatin1(key)).value_or(QString()));
}

void CLVGNameChange::okGNameChangeButton()
{
    const QString text = textField_->text();
    const std::optional<QString> value = text.isEmpty() ? std::nullopt : std::optional<QString>(text);
    const std::uint32_t field = firstField(options_);
    // Copied because accept() emits finished, and sheetEnded() then clears recordPath_ before the
    // lookup below.
    const std::vector<QString> path = recordPath_;
    // Ended first, so that the item's refusal can show on the inspector's window at once.
    accept();
    // With no field bit set the lookup is skipped and nothing changes.
    if (CLVGRecord *record = field ? panel_.recordWithTagPath(path) : nullptr) {
        QString error;
        bool changed = false;
        if (field == kGNameChangeNameField)
            changed = record->changeName(value, &error);
        else if (field == kGNameChangeProperty2Field)
            changed = record->changeProperty2(value, &error);
        else
            changed = record->changeUUID(value, &error);
        if (!changed && !error.isEmpty())
            panel_.informUser(error);
    }
    // Runs even when the change was refused or the row wasn't found.
    panel_.syncGInspectorPanel();
}

void CLVGNameChange::cancelGNameChangeButton()
{
    reject();
}

void CLVGNameChange::sheetEnded()
{
    recordPath_.clear();
    if (holdNameStr_) {
        titleField_->setText(*holdNameStr_);
        holdNameStr_.reset();
    }
}

} // namespace velloran
