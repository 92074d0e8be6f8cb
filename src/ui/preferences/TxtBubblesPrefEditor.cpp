#include "ui/preferences/TxtBubblesPrefEditor.h"

#include "attributes/CLVGraphicStyle.h"
#include "text/kinds/CLVOvalTextBubble.h"
#include "text/kinds/TextBubbleDefaults.h"

#include <cmath>

namespace velloran {

namespace {

// The preview's own tip, small enough to stay inside its view whatever tip the set carries.
constexpr double kPreviewBaseWidth = 0.058;
constexpr double kPreviewLength = 0.22;
constexpr double kPreviewAcross = 0.2;
constexpr double kPreviewDown = 1.0;
constexpr double kPreviewAngle = 25;

} // namespace

TxtBubblesPrefEditor::TxtBubblesPrefEditor(TxtBubblesDefaultsStore &store)
    : store_(store)
{
}

TxtBubblesPrefEditor::~TxtBubblesPrefEditor() = default;

void TxtBubblesPrefEditor::begin()
{
    loadTxtBubbles();
    changed_ = false;
    holdOriginalForCancel_ = store_.storedTxtBubblesProperties();
}

void TxtBubblesPrefEditor::loadTxtBubbles()
{
    auto bubble = std::make_shared<CLVOvalTextBubble>();
    bubble->loadPropertyListRepresentation(store_.heldTxtBubblesProperties());
    bubble->setBaseWidthFractTip(kPreviewBaseWidth);
    bubble->setLengthFractTip(kPreviewLength);
    bubble->setPositionAcrossFractTip(kPreviewAcross);
    bubble->setPositionDownFractTip(kPreviewDown);
    bubble->setAngleFromNormalDegreesTip(kPreviewAngle);
    bubble->setRotationRadians(0);
    bubble->updateEdgeForTip();
    bubble->setHiddenBounds(kPreviewRect);
    bubble->setHiddenBoundsValid(true);
    bubble->setVisibleBoundsValid(false);
    bubble->setSelectedBoundsValid(false);
    bubble->invalidateBubblePath();
    preview_ = std::move(bubble);
}

template <class Edit>
void TxtBubblesPrefEditor::editStyle(Edit edit)
{
    if (!preview_)
        return;
    auto style = std::make_shared<CLVMutableGraphicStyle>(*preview_->graphicStyle());
    edit(*style);
    preview_->setGraphicStyle(style);
    preview_->invalidateBubblePath();
    preview_->setVisibleBoundsValid(false);
    changed_ = true;
}

void TxtBubblesPrefEditor::setDrawsFill(bool flag)
{
    if (!flag && !fillSwitchEnabled())
        return;
    editStyle([flag](CLVMutableGraphicStyle &style) { style.setDrawsFill(flag); });
}

void TxtBubblesPrefEditor::setDrawsLine(bool flag)
{
    if (!flag && !lineSwitchEnabled())
        return;
    editStyle([flag](CLVMutableGraphicStyle &style) { style.setDrawsLine(flag); });
}

void TxtBubblesPrefEditor::setFillColor(const Color &color)
{
    editStyle([&color](CLVMutableGraphicStyle &style) { style.setFillColor(color); });
}

void TxtBubblesPrefEditor::setLineColor(const Color &color)
{
    editStyle([&color](CLVMutableGraphicStyle &style) { style.setLineColor(color); });
}

void TxtBubblesPrefEditor::setLineWidth(double points)
{
    const double width = std::isfinite(points) ? std::fabs(points) : 0;
    editStyle([width](CLVMutableGraphicStyle &style) { style.setLineWidth(width); });
}

bool TxtBubblesPrefEditor::fillSwitchEnabled() const
{
    const auto style = preview_ ? preview_->graphicStyle() : nullptr;
    return !style || !(style->drawsFill() && !style->drawsLine());
}

bool TxtBubblesPrefEditor::lineSwitchEnabled() const
{
    const auto style = preview_ ? preview_->graphicStyle() : nullptr;
    return !style || !(style->drawsLine() && !style->drawsFill());
}

void TxtBubblesPrefEditor::ok()
{
    if (changed_ && preview_) {
        PlistDictionary properties = preview_->propertyListRepresentation();
        properties.insert(QString::fromLatin1(kUseModifiedKey), PlistValue::string(QStringLiteral("YES")));
        store_.holdTxtBubblesProperties(properties);
    }
    preview_.reset();
    holdOriginalForCancel_.reset();
    changed_ = false;
}

void TxtBubblesPrefEditor::cancel()
{
    store_.holdTxtBubblesProperties(holdOriginalForCancel_);
    preview_.reset();
    holdOriginalForCancel_.reset();
    changed_ = false;
}

void TxtBubblesPrefEditor::restoreFactory()
{
    store_.holdTxtBubblesProperties(std::nullopt);
    loadTxtBubbles();
    changed_ = false;
}

bool TxtBubblesPrefEditor::userModifiedTextBubblesProperties(const std::optional<PlistDictionary> &properties)
{
    return properties && properties->contains(QString::fromLatin1(kUseModifiedKey));
}

} // namespace velloran
