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
#include <QSpinBox>
#include <QVBoxLayout>

namespace velloran {

namespace {

constexpr double kTitleMargin = 10;
constexpr double kSmallestTitleSize = 5;

// A line edit takes Undo and Redo for its own text even when it has nothing to undo, which a
// field the page has just rewritten never has: the keys then go on to Edit > Undo and Redo, so
// that the step a typed value made is undone from the field it was typed in.
class FieldUndoPassThrough final : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *field = static_cast<QLineEdit *>(watched);
        if (event->type() != QEvent::ShortcutOverride)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->matches(QKeySequence::Undo) && !field->isUndoAvailable())
            || (key->matches(QKeySequence::Redo) && !field->isRedoAvailable())) {
            event->ignore();
            return true;
        }
        return false;
    }
};

} // namespace

DetailsFormPage::DetailsFormPage(CLVGDetailsDrawer &drawer, QString identifier)
    : drawer_(drawer)
    , identifier_(std::move(identifier))
    , widget_(new QWidget)
{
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
    layout->addStretch();
}

QLineEdit *DetailsFormPage::addNumberField(const char *name, const char *label, DetailsFieldActionFunction action)
{
    auto *field = new QLineEdit(widget_);
    field->setObjectName(QString::fromLatin1(name));
    form_->addRow(clvLocalizedString(QString::fromLatin1(label)), field);
    connectDetailsNumberField(drawer_, *field, action);
    return field;
}

void connectDetailsNumberField(CLVGDetailsDrawer &drawer, QLineEdit &field, DetailsFieldActionFunction action)
{
    field.setReadOnly(false);
    field.installEventFilter(new FieldUndoPassThrough(&field));
    // A field ends its editing twice (Return, then the focus leaving): only a typed change acts.
    QObject::connect(&field, &QLineEdit::editingFinished, &field, [&drawer, edit = &field, action] {
        if (!takeLineEditEdit(edit))
            return;
        const LineEditEntry entry(edit);
        action(drawer, DetailsFieldInput{static_cast<const NumericEntryControl *>(&entry), std::nullopt});
    });
}

QComboBox *DetailsFormPage::addPinPopup(const char *name, const char *label, std::function<void(const QString &)> action)
{
    auto *popup = new QComboBox(widget_);
    popup->setObjectName(QString::fromLatin1(name));
    for (int code = int(GridRefPosition::TopLeft); code <= int(GridRefPosition::BottomRight); ++code)
        popup->addItem(nameFromGridRefPosition(GridRefPosition(code), true));
    form_->addRow(clvLocalizedString(QString::fromLatin1(label)), popup);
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
    QObject::connect(button, &QPushButton::clicked, button, [this, action] { action(drawer_); });
    return button;
}

void setStringValueFittingField(QLabel &field, const QString &text)
{
    field.setText(text);
    QFont font = field.font();
    const double width = field.width();
    if (text.size() < 3 || width <= 0)
        return;
    while (font.pointSizeF() > kSmallestTitleSize
           && QFontMetricsF(font).horizontalAdvance(text) + kTitleMargin > width)
        font.setPointSizeF(font.pointSizeF() - 1);
    field.setFont(font);
}

} // namespace velloran
