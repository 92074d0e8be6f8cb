// The arrows palette's synchronisation: slider ranges, and every control from the shown arrow.
#include "ui/palettes/arrows/CLVArrowPanel.h"

#include "attributes/CLVGraphicStyle.h"
#include "foundation/FormattedNumber.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/WordCodes.h"
#include "ui/palettes/arrows/ArrowMenuButton.h"
#include "ui/palettes/arrows/ArrowShapePages.h"
#include "ui/panels/CLVColorWell.h"
#include "ui/panels/CLVDoubleSlider.h"
#include "ui/panels/LineEditEntry.h"
#include "ui/panels/PanelControlValues.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabWidget>

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

constexpr double kArrowAngleSliderMinimum = 100;
constexpr double kArrowAngleSliderMaximum = 175;
// The size slider runs up to this many line widths, or up to this many points without a lead.
constexpr double kArrowSizeSliderLineWidths = 50;
constexpr double kArrowSizeSliderPoints = 100;
// Percentages for heads that take the path's colours; an arrow fraction of 0.25 sits at 25.
constexpr double kArrowFractionSliderMinimum = 5;
constexpr double kArrowFractionSliderMaximum = 75;
constexpr double kArrowStyleWidthSliderMinimum = 0.1;
constexpr double kArrowStyleWidthSliderMaximum = 3.0;
constexpr double kArrowMiterSliderMaximum = 10;

// Empty wells while the heads take the path's colours or show nothing.
void showBlankWell(CLVColorWell *well, const std::optional<Color> &color)
{
    well->setColor(color);
    // The blank text replaces any colour description left from an earlier sync.
    well->setToolTip(QStringLiteral(" "));
    well->setEnabled(false);
}

} // namespace

// Sets the ranges that do not depend on the shown arrow. A lead graphic with a line width of 2
// points gives a size range of 2 to 100 points; with no lead, or a lead without a style, it is 0
// to 100 points. syncPanel calls this before it sets the slider values.
void CLVArrowPanel::setupSlidersAndText()
{
    const std::shared_ptr<CLVGraphic> lead = leadGraphic();
    if (lead && lead->graphicStyle()) {
        const double width = lead->graphicStyle()->lineWidth();
        arrowSizeSlider_->setDoubleRange(scaleToTargetUnits(width), scaleToTargetUnits(kArrowSizeSliderLineWidths * width));
    } else {
        arrowSizeSlider_->setDoubleRange(0, scaleToTargetUnits(kArrowSizeSliderPoints));
    }
    arrowAngleSlider_->setDoubleRange(kArrowAngleSliderMinimum, kArrowAngleSliderMaximum);
}

// Fits the offset slider to the arrow and the lead graphic, with zero in the middle. For size 10
// and offset 20 the limit is 50, and a lead of 300 by 100 has a span of 200, so the slider runs
// from -50 to 50. A lead of 40 by 20 has a span of 30 and narrows it to -30 to 30.
void CLVArrowPanel::setupOffsetSliderAndTextForArrow(const CLVArrow &arrow)
{
    const double fiveSizes = 5 * arrow.arrowSize();
    const double offset = arrow.arrowOffset();
    // Without a lead the reach cannot exceed five arrow sizes, as the smaller of span and limit is
    // used.
    double span = fiveSizes;
    if (const std::shared_ptr<CLVGraphic> lead = leadGraphic()) {
        const Rect bounds = lead->hiddenBounds();
        span = (bounds.width() + bounds.height()) / 2;
    }
    // An offset close to the end of the usual range widens it to twice the offset, which leaves
    // room to drag further. For size 10 the change comes above 45: an offset of 48 gives a limit
    // of 96.
    const double limit = std::abs(offset) > 0.9 * fiveSizes ? 2 * std::abs(offset) : fiveSizes;
    const double reach = scaleToTargetUnits(std::min(span, limit));
    arrowOffsetSlider_->setDoubleRange(-reach, reach);
    arrowOffsetSlider_->setDoubleValue(scaleToTargetUnits(offset));
    showFieldText(arrowOffsetTextField_, formattedNumberString(panelTargetFormatter(), scaleToTargetUnits(offset)));
}

// Shows the panel's target arrow in the controls. It first disables the controls that depend on
// the arrow's state, then lets the helpers enable those that apply, so a helper may return early
// and leave the rest off.
void CLVArrowPanel::syncPanel()
{
    if (!windowHasLoaded())
        return;
    fineScale().syncFormatters();
    // The holdoff spans the whole sync and is lifted on the last line. An early return added in
    // between would leave it on.
    setHoldoffSync(true);
    // The shared pointer keeps the arrow alive for as long as the reference below is used.
    const std::shared_ptr<const CLVArrow> held = panelTarget();
    const CLVArrow &target = *held;
    setupSlidersAndText();

    for (QWidget *control : std::initializer_list<QWidget *>{
             arrowStyleFromCurveCheckbox_, arrowAtStartCheckbox_, arrowAtEndCheckbox_, arrowStrokeWidthTextField_,
             arrowStrokeWidthSlider_, arrowSizeSlider_, arrowSizeTextField_, arrowAngleTextField_, arrowAngleSlider_,
             arrowOffsetTextField_, arrowOffsetSlider_, arrowFillColorWell_, arrowOutlineColorWell_, arrowFillCheckbox_,
             arrowOutlineCheckbox_})
        control->setEnabled(false);
    // The target must carry a graphic style here, because the reference is taken without a test.
    const CLVGraphicStyle &style = *target.arrowGraphicStyle();
    showSelectedTitle(arrowJoinPopUp_, style.lineJoinStyleName());

    // With both ends off the per-segment box is disabled and shown unchecked, even if the arrow
    // still holds that setting.
    const bool anEndOn = target.arrowAtFrontEnd() || target.arrowAtBackEnd();
    arrowForEachSegmentCheckbox_->setEnabled(anEndOn);
    showCheckedState(arrowForEachSegmentCheckbox_, anEndOn && target.arrowForEachSegment());
    showCheckedState(arrowAtStartCheckbox_, target.arrowAtFrontEnd());
    showCheckedState(arrowAtEndCheckbox_, target.arrowAtBackEnd());
    showCheckedState(arrowStyleFromCurveCheckbox_, target.useCurveFillAndStrokeColor());
    // The end check boxes can always switch an end on.
    arrowAtStartCheckbox_->setEnabled(true);
    arrowAtEndCheckbox_->setEnabled(true);

    syncFormPopup(target);
    showSelectedTitle(referenceArrowPopUp_, CLVArrow::referenceArrowName(target.referenceArrow(), true));

    const CLVAngleFormat &angles = fineScale().angleFormat();
    const double pitch = angles.scaledAngleWithDegrees(target.arrowPitchInDegrees());
    arrowAngleSlider_->setDoubleValue(pitch);
    showFieldText(arrowAngleTextField_, formattedNumberString(panelTargetAngleFormatter(), pitch));
    arrowSizeSlider_->setDoubleValue(scaleToTargetUnits(target.arrowSize()));
    showFieldText(arrowSizeTextField_, formattedNumberString(panelTargetFormatter(), scaleToTargetUnits(target.arrowSize())));

    // The stroke width controls have two meanings. When the heads take the path's colours they
    // show a share of the line width: the percent formatter gets the fraction itself, while the
    // slider gets it times 100. Otherwise they show the style's own line width in target units.
    // The label changes with the meaning.
    if (target.useCurveFillAndStrokeColor()) {
        showFieldText(arrowStrokeWidthTextField_,
                     formattedNumberString(panelTargetPercentFormatter(), target.arrowLineWidthFraction()));
        arrowStrokeWidthSlider_->setDoubleRange(kArrowFractionSliderMinimum, kArrowFractionSliderMaximum);
        arrowStrokeWidthSlider_->setDoubleValue(target.arrowLineWidthFraction() * 100);
        labelArrowStrokeWidth_->setText(clvLocalizedString(QStringLiteral("Percent")) + QLatin1Char(':'));
    } else {
        const double width = scaleToTargetUnits(style.lineWidth());
        showFieldText(arrowStrokeWidthTextField_, formattedNumberString(panelTargetFormatter(), width));
        arrowStrokeWidthSlider_->setDoubleRange(kArrowStyleWidthSliderMinimum, kArrowStyleWidthSliderMaximum);
        arrowStrokeWidthSlider_->setDoubleValue(width);
        labelArrowStrokeWidth_->setText(clvLocalizedString(QStringLiteral("Width")) + QLatin1Char(':'));
    }
    // These helpers run after the controls were disabled above; syncStyleControls in particular
    // enables controls again, so moving it earlier would lose its work.
    setupOffsetSliderAndTextForArrow(target);
    syncStyleControls(target);
    syncAlongPopups(target);
    syncShapePages(target);
    syncTransformSheetButton(target);

    miterLimitSlider_->setDoubleRange(kArrowMiterLimitMinimum, kArrowMiterSliderMaximum);
    const bool miter = style.lineJoinStyle() == LineJoin::Miter;
    // Joins other than miter have no limit to show, so the slider rests in the middle of its
    // range, the field reads NA and both are disabled.
    miterLimitSlider_->setDoubleValue(miter ? style.miterLimit() : (kArrowMiterLimitMinimum + kArrowMiterSliderMaximum) / 2);
    showFieldText(miterLimitTextField_, miter ? formattedNumberString(panelTargetFormatter(), style.miterLimit())
                                             : clvLocalizedString(QStringLiteral("NA")));
    miterLimitSlider_->setEnabled(miter);
    miterLimitTextField_->setEnabled(miter);
    // The shape pages' editor views draw from the palette's arrow and working outline.
    for (int page = 0; shapePages_ && page < kArrowShapePageCount; ++page) {
        if (QWidget *view = shapePages_->editorView(page))
            view->update();
    }
    setHoldoffSync(false);
}

void CLVArrowPanel::syncFormPopup(const CLVArrow &target)
{
    syncNamedArrowPopups(target);
}

void CLVArrowPanel::syncAlongPopups(const CLVArrow &target)
{
    const CLVAlongArrowShape *along = target.activeAlongShape();
    alongSpecMethodPopUp_->setEnabled(along != nullptr);
    alongReferenceMethodPopUp_->setEnabled(along != nullptr);
    // Without an active along shape the pop-ups are disabled and keep their last titles.
    if (!along)
        return;
    showSelectedTitle(alongSpecMethodPopUp_, stringFromIntervalCount(along->alongSpecMethod(), true));
    showSelectedTitle(alongReferenceMethodPopUp_, stringFromStartCenterEnd(along->alongReferenceMethod(), true));
}

// Works in three stages: an arrow that is off leaves the controls disabled, one that takes the
// path's colours gets the geometry controls only, and one with its own style also gets the fill
// and outline controls. It relies on syncPanel having disabled them all beforehand.
void CLVArrowPanel::syncStyleControls(const CLVArrow &target)
{
    const std::optional<Color> white = Color::srgb(1, 1, 1, 1);
    if (!target.arrowIsOn()) {
        showBlankWell(arrowFillColorWell_, white);
        showBlankWell(arrowOutlineColorWell_, white);
        return;
    }
    for (QWidget *control : std::initializer_list<QWidget *>{
             arrowSizeSlider_, arrowSizeTextField_, arrowFormPopUp_, arrowAtStartCheckbox_, arrowAtEndCheckbox_,
             arrowStrokeWidthSlider_, arrowStrokeWidthTextField_, arrowOffsetTextField_, arrowOffsetSlider_,
             arrowStyleFromCurveCheckbox_})
        control->setEnabled(true);
    // The angle is tied to the end heads, so it stays disabled for an arrow that is on with both
    // ends off.
    const bool anEndOn = target.arrowAtFrontEnd() || target.arrowAtBackEnd();
    arrowAngleSlider_->setEnabled(anEndOn);
    arrowAngleTextField_->setEnabled(anEndOn);
    if (target.useCurveFillAndStrokeColor()) {
        showBlankWell(arrowFillColorWell_, white);
        showBlankWell(arrowOutlineColorWell_, white);
        return;
    }
    const CLVGraphicStyle &style = *target.arrowGraphicStyle();
    arrowFillCheckbox_->setEnabled(true);
    arrowOutlineCheckbox_->setEnabled(true);
    showCheckedState(arrowFillCheckbox_, style.drawsFill());
    showCheckedState(arrowOutlineCheckbox_, style.drawsLine());
    // The fill well is live only if the arrow has a fill and the style has a colour for it.
    // Otherwise it shows a fully transparent colour, unlike the white used in the cases above.
    if (target.arrowHasFill() && style.fillColor()) {
        arrowFillColorWell_->setEnabled(true);
        arrowFillColorWell_->setColor(style.fillColor());
        arrowFillColorWell_->setToolTip(colorWellDescription(*style.fillColor()));
    } else {
        showBlankWell(arrowFillColorWell_, Color::srgb(0, 0, 0, 0));
    }
    // The outline well is enabled even when the style has no line colour, so a colour can still be
    // chosen; the tooltip is then blank.
    arrowOutlineColorWell_->setEnabled(true);
    arrowOutlineColorWell_->setColor(style.lineColor());
    arrowOutlineColorWell_->setToolTip(style.lineColor() ? colorWellDescription(*style.lineColor()) : QStringLiteral(" "));
}

} // namespace velloran
