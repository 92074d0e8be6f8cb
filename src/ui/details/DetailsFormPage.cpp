#include "ui/details/DetailsFormPage.h"

#include "attributes/GridRefPositions.h"
#include "foundation/LocalizedStrings.h"
#include "ui/panels/LineEditEntry.h"

#include <QComboBox>
#include <QFontMetricsF>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace velloran {

namespace {

constexpr double kTitleMargin = 10;
constexpr double kSmallestTitleSize = 5;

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
    // A field ends its editing twice (Return, then the focus leaving): only a typed change acts.
    QObject::connect(field, &QLineEdit::editingFinished, field, [this, field, action] {
        if (!takeLineEditEdit(field))
            return;
        const LineEditEntry entry(field);
        action(drawer_, DetailsFieldInput{static_cast<const NumericEntryControl *>(&entry)});
    });
    return field;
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
