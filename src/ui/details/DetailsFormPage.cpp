/*
 * Builds the rows of a details page: a bold title above a form, to which each add function appends
 * one labelled control and returns it for the page to fill. Controls take their object name from
 * the caller. Number fields report typed changes to a field action, and popups and buttons call
 * theirs on a user's choice; the "shown" variants only display. Number fields also get a filter
 * that lets Undo and Redo reach the menu when the field has no typing of its own to take back.
 */
#include "ui/details/DetailsFormPage.h"

#include "attributes/GridRefPositions.h"
#include "foundation/LocalizedStrings.h"
#include "ui/panels/LineEditEntry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QAbstractSpinBox>
#include <QSpinBox>
#include <QVBoxLayout>

namespace velloran {

namespace {

constexpr double kTitleMargin = 10;
constexpr double kSmallestTitleSize = 5;

// Marks the filter among a field's children, so that it is not installed twice.
constexpr char kFieldUndoPassThroughName[] = "FieldUndoPassThrough";

// A line edit takes Undo and Redo for its own text even when it has nothing to undo, and keeps
// the history of what was typed after the value went to the drawing. Undo is the field's own
// only while it holds typing not yet sent (a field's edit is taken when it is sent, so it is no
// longer modified); otherwise the keys go on to Edit > Undo and Redo, so that the step a typed
// value made is undone from the field it was typed in.
//
// A spin box hands the key to its line edit itself, past the line edit's filters: the filter
// watches the spin box too.
class FieldUndoPassThrough final : public QObject {
public:
    // A child of the field it refers to, so it is deleted with the field and the reference does
    // not outlive it.
    explicit FieldUndoPassThrough(QLineEdit &field) : QObject(&field), field_(field)
    {
        setObjectName(QString::fromLatin1(kFieldUndoPassThroughName));
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Qt sends ShortcutOverride before it tries the shortcuts; a widget that accepts it gets
        // the key itself.
        if (event->type() != QEvent::ShortcutOverride)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        // Typing "12" leaves the field modified, so Undo stays with it. Once the value is sent the
        // field is no longer modified, and Undo passes on even though the text history remains.
        // Redo depends on the history alone.
        if ((key->matches(QKeySequence::Undo) && !(field_.isModified() && field_.isUndoAvailable()))
            || (key->matches(QKeySequence::Redo) && !field_.isRedoAvailable())) {
            // Ignoring the event leaves the key to the shortcuts, and returning true keeps the
            // field from seeing the event and accepting it.
            event->ignore();
            return true;
        }
        return false;
    }

private:
    QLineEdit &field_;
};

} // namespace

DetailsFormPage::DetailsFormPage(CLVGDetailsDrawer &drawer, QString identifier)
    : drawer_(drawer)
    , identifier_(std::move(identifier))
    , widget_(new QWidget)
{
    // Reads the member, since the parameter has been moved from.
    widget_->setObjectName(identifier_);
    auto *layout = new QVBoxLayout(widget_);
    layout->setContentsMargins(0, 0, 0, 0);
    title_ = new QLabel(widget_);
    title_->setObjectName(QStringLiteral("title"));
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    layout->addWidget(title_);
    form_ = new QFormLayout;
    form_->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    layout->addLayout(form_);
    // Takes up the spare height, so that the rows stay together at the top.
    layout->addStretch();
}

QLineEdit *DetailsFormPage::addNumberField(const char *name, const char *label, DetailsFieldActionFunction action)
{
    return addDetailsNumberField(*form_, widget_, drawer_, name, label, action);
}

void passUndoKeysThrough(QLineEdit &field)
{
    if (field.findChild<QObject *>(QString::fromLatin1(kFieldUndoPassThroughName), Qt::FindDirectChildrenOnly))
        return;
    auto *filter = new FieldUndoPassThrough(field);
    field.installEventFilter(filter);
    // A spin box is the parent of its line edit. The line edit must already be in the spin box
    // when this is called, or only the line edit is watched.
    if (auto *spinBox = qobject_cast<QAbstractSpinBox *>(field.parentWidget()))
        spinBox->installEventFilter(filter);
}

QLineEdit *addDetailsNumberField(QFormLayout &form, QWidget *parent, CLVGDetailsDrawer &drawer, const char *name,
                                 const char *label, DetailsFieldActionFunction action)
{
    QLineEdit *field = makeDetailsNumberField(parent, drawer, name, action);
    form.addRow(clvLocalizedString(QString::fromLatin1(label)), field);
    return field;
}

QLineEdit *makeDetailsNumberField(QWidget *parent, CLVGDetailsDrawer &drawer, const char *name,
                                  DetailsFieldActionFunction action)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    connectDetailsNumberField(drawer, *field, action);
    return field;
}

// Also takes a line edit made elsewhere. The connection ends with the field, but the drawer is
// held by reference and must outlive it.
void connectDetailsNumberField(CLVGDetailsDrawer &drawer, QLineEdit &field, DetailsFieldActionFunction action)
{
    field.setReadOnly(false);
    passUndoKeysThrough(field);
    // A field ends its editing twice (Return, then the focus leaving): only a typed change acts.
    QObject::connect(&field, &QLineEdit::editingFinished, &field, [&drawer, edit = &field, action] {
        if (!takeLineEditEdit(edit))
            return;
        // The entry lives only for this call, so an action must not keep the pointer to it.
        const LineEditEntry entry(edit);
        action(drawer, DetailsFieldInput{static_cast<const NumericEntryControl *>(&entry), std::nullopt});
    });
}

QComboBox *DetailsFormPage::addPinPopup(const char *name, const char *label, std::function<void(const QString &)> action)
{
    auto *popup = new QComboBox(widget_);
    popup->setObjectName(QString::fromLatin1(name));
    // Items follow the order of the codes, both ends included, so an item's index is its code less
    // that of TopLeft.
    for (int code = int(GridRefPosition::TopLeft); code <= int(GridRefPosition::BottomRight); ++code)
        popup->addItem(nameFromGridRefPosition(GridRefPosition(code), true));
    form_->addRow(clvLocalizedString(QString::fromLatin1(label)), popup);
    // textActivated is sent for a user's choice only, so a page can set the current item while
    // loading without running the action.
    QObject::connect(popup, &QComboBox::textActivated, popup, std::move(action));
    return popup;
}

QLabel *DetailsFormPage::addValueLabel(const char *name, const char *label)
{
    auto *value = new QLabel(widget_);
    value->setObjectName(QString::fromLatin1(name));
    form_->addRow(clvLocalizedString(QString::fromLatin1(label)), value);
    return value;
}

QLineEdit *DetailsFormPage::addShownField(const char *name, const char *label)
{
    auto *field = new QLineEdit(widget_);
    field->setObjectName(QString::fromLatin1(name));
    field->setReadOnly(true);
    form_->addRow(clvLocalizedString(QString::fromLatin1(label)), field);
    return field;
}

// For display only: no typing and no buttons. The range stays QSpinBox's default of 0 to 99, to
// which setValue clamps, so a page showing other values must set its range first.
QSpinBox *DetailsFormPage::addStepper(const char *name, const char *label)
{
    auto *stepper = new QSpinBox(widget_);
    stepper->setObjectName(QString::fromLatin1(name));
    stepper->setReadOnly(true);
    stepper->setButtonSymbols(QAbstractSpinBox::NoButtons);
    form_->addRow(clvLocalizedString(QString::fromLatin1(label)), stepper);
    return stepper;
}

QCheckBox *DetailsFormPage::addShownCheckBox(const char *name, const char *label)
{
    auto *box = new QCheckBox(clvLocalizedString(QString::fromLatin1(label)), widget_);
    box->setObjectName(QString::fromLatin1(name));
    // Disabled for the user only; code can still set the check mark.
    box->setEnabled(false);
    form_->addRow(box);
    return box;
}

QComboBox *DetailsFormPage::addShownPopup(const char *name, const char *label, const QStringList &items)
{
    auto *popup = new QComboBox(widget_);
    popup->setObjectName(QString::fromLatin1(name));
    popup->addItems(items);
    popup->setEnabled(false);
    form_->addRow(clvLocalizedString(QString::fromLatin1(label)), popup);
    return popup;
}

QComboBox *DetailsFormPage::addPopup(const char *name, const char *label, const QStringList &items,
                                     std::function<void(const QString &)> action)
{
    QComboBox *popup = addShownPopup(name, label, items);
    popup->setEnabled(true);
    QObject::connect(popup, &QComboBox::textActivated, popup, std::move(action));
    return popup;
}

QPushButton *DetailsFormPage::addButton(const char *name, const char *title, void (*action)(CLVGDetailsDrawer &))
{
    auto *button = new QPushButton(clvLocalizedString(QString::fromLatin1(title)), widget_);
    button->setObjectName(QString::fromLatin1(name));
    form_->addRow(button);
    // The click reaches the drawer through the page, so the page must live as long as its button
    // can be clicked.
    QObject::connect(button, &QPushButton::clicked, button, [this, action] { action(drawer_); });
    return button;
}

// Starts from the label's present font and only ever makes it smaller.
void setStringValueFittingField(QLabel &field, const QString &text)
{
    field.setText(text);
    QFont font = field.font();
    const double width = field.width();
    // Very short texts keep their font, and so does a label without width, where nothing could fit
    // and the text would shrink to the limit.
    if (text.size() < 3 || width <= 0)
        return;
    // Goes down a point at a time until the text and margin fit: in a label 100 wide the text may
    // take 90. The size is tested before each step, so 5.5 can still become 4.5. A font set in
    // pixels reports a point size of -1 and is left as it is.
    while (font.pointSizeF() > kSmallestTitleSize
           && QFontMetricsF(font).horizontalAdvance(text) + kTitleMargin > width)
        font.setPointSizeF(font.pointSizeF() - 1);
    field.setFont(font);
}

} // namespace velloran
