/*
 * Shows one chosen measure of a text bubble as read-only text beside the pop-up that chooses it.
 * The user's pick and a call from outside both go through setInspectingTxtBubbleIndex(), which
 * stores the code, moves the pop-up and calls refresh(). The bubble is held weakly and its text is
 * not kept in step by itself, so a changed value appears only when refresh() runs again.
 */
#include "ui/window/TxtBubbleDetailsField.h"

#include "text/kinds/CLVTextBubble.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLineEdit>

#include <array>

namespace velloran {

namespace {

struct TxtBubbleFieldName {
    std::int32_t code;
    const char *title;
};

// The titles are only marked for translation here; the constructor translates them, and its
// context string must match the one in these entries.
constexpr std::array<TxtBubbleFieldName, 7> kTxtBubbleFieldNames{{
    {kTxtBubbleFieldBend, QT_TRANSLATE_NOOP("TxtBubbleDetailsField", "Bend")},
    {kTxtBubbleFieldAcross, QT_TRANSLATE_NOOP("TxtBubbleDetailsField", "Across")},
    {kTxtBubbleFieldDown, QT_TRANSLATE_NOOP("TxtBubbleDetailsField", "Down")},
    {kTxtBubbleFieldBase, QT_TRANSLATE_NOOP("TxtBubbleDetailsField", "Base")},
    {kTxtBubbleFieldTip, QT_TRANSLATE_NOOP("TxtBubbleDetailsField", "Tip")},
    {kTxtBubbleFieldAngle, QT_TRANSLATE_NOOP("TxtBubbleDetailsField", "Angle")},
    {kTxtBubbleFieldCorner, QT_TRANSLATE_NOOP("TxtBubbleDetailsField", "Corner")},
}};

// Takes a fraction of one: 0.25 becomes "25.0 %".
QString txtBubblePercentText(double fraction)
{
    return QStringLiteral("%1 %").arg(fraction * 100, 0, 'f', 1);
}

QString txtBubbleDegreesText(double degrees)
{
    return QStringLiteral("%1°").arg(degrees, 0, 'f', 1);
}

} // namespace

TxtBubbleDetailsField::TxtBubbleDetailsField(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TxtBubbleDetailsField"));
    fieldPopup = new QComboBox(this);
    // Each item carries its code as data, so later lookups go by code and do not depend on the row
    // order.
    for (const TxtBubbleFieldName &name : kTxtBubbleFieldNames)
        fieldPopup->addItem(QCoreApplication::translate("TxtBubbleDetailsField", name.title), name.code);
    valueField = new QLineEdit(this);
    valueField->setReadOnly(true);
    valueField->setAlignment(Qt::AlignRight);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fieldPopup);
    layout->addWidget(valueField, 1);
    // Qt emits activated for a pick by the user, even of the item already shown, so the callback
    // can hear the same code twice. index_ is already updated when it runs.
    connect(fieldPopup, &QComboBox::activated, this, [this](int item) {
        if (syncing_)
            return;
        setInspectingTxtBubbleIndex(fieldPopup->itemData(item).toInt());
        if (chosen_)
            chosen_(index_);
    });
    // Needs both widgets in place, since it moves the pop-up and writes the value text.
    setInspectingTxtBubbleIndex(0);
    hide();
}

void TxtBubbleDetailsField::setInspectingTxtBubbleIndex(std::int32_t index)
{
    index_ = index;
    // Code 0 or one not in the table puts the pop-up on "Tip", while index_ keeps the code as
    // given.
    const int item = fieldPopup->findData(index ? index : std::int32_t(kTxtBubbleFieldTip));
    syncing_ = true;
    fieldPopup->setCurrentIndex(item < 0 ? fieldPopup->findData(std::int32_t(kTxtBubbleFieldTip)) : item);
    syncing_ = false;
    refresh();
}

void TxtBubbleDetailsField::showTxtBubble(const std::shared_ptr<CLVTextBubble> &bubble)
{
    bubble_ = bubble;
    setVisible(bubble != nullptr);
    refresh();
}

void TxtBubbleDetailsField::refresh()
{
    // A bubble that has since been destroyed gives an empty text; the field stays visible until
    // showTxtBubble() is called with none.
    const std::shared_ptr<CLVTextBubble> bubble = bubble_.lock();
    const std::int32_t shown = index_ ? index_ : std::int32_t(kTxtBubbleFieldTip);
    valueField->setText(bubble ? txtBubbleValueText(*bubble, shown) : QString());
}

QString TxtBubbleDetailsField::txtBubbleValueText(const CLVTextBubble &bubble, std::int32_t field)
{
    // Code 0 has no case and would give an empty text, which is why refresh() turns it into "Tip"
    // first.
    switch (field) {
    case kTxtBubbleFieldBend: return txtBubbleDegreesText(bubble.angleBendDegreesTip());
    case kTxtBubbleFieldAcross: return txtBubblePercentText(bubble.positionAcrossFractTip());
    case kTxtBubbleFieldDown: return txtBubblePercentText(bubble.positionDownFractTip());
    case kTxtBubbleFieldBase: return txtBubblePercentText(bubble.baseWidthFractTip());
    case kTxtBubbleFieldTip: return txtBubblePercentText(bubble.lengthFractTip());
    case kTxtBubbleFieldAngle: return txtBubbleDegreesText(bubble.angleFromNormalDegreesTip());
    case kTxtBubbleFieldCorner:
        // Only the rounded bubble has corners.
        if (!bubble.isKindOfClassNamed(kCLVRoundedTextBubbleClassName))
            return QString();
        return QStringLiteral("%1 pt").arg(bubble.radiusTextBubble(), 0, 'f', 1);
    default: return QString();
    }
}

} // namespace velloran
