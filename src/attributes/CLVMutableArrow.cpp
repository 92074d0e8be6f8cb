/*
 * Changes arrow settings in place, from Intaglio codes, a scaling, a dictionary or boxed palette
 * values, and turns them into an immutable arrow. The boxed flag and number setters share two
 * helpers that leave the field alone when a value does not fit. arrow() comes last: it writes the
 * settings to a dictionary and reads them back, so later changes here do not reach an arrow
 * already handed out.
 */
#include "attributes/CLVMutableArrow.h"

#include "attributes/AttributeValues_p.h"
#include "attributes/MorphMethodScaling.h"

#include <cmath>

namespace velloran {

using namespace attributevalues;

CLVMutableArrow CLVMutableArrow::withIntaglioCodes(std::int64_t start, std::int64_t end, double lineWidth)
{
    static const char *const forms[] = {"Open",         "Diode",  "Curved", "Open Curved", "Swept",
                                        "Line",         "Diode Line", "Bar", "Slash",      "Diamond",
                                        "Open Diamond", "Box",    "Open Box", "Dot",       "Open Dot",
                                        "Tail Feather Lines", "Tail Feather"};
    CLVMutableArrow arrow;
    const std::int64_t code = start != 0 ? start : end;
    if (code == 0)
        return arrow;
    // The table starts at code 2, so code 4 reads forms[2], "Curved"; code 1, a negative code or
    // one above 18 gives the solid form.
    arrow.form_ = code >= 2 && code <= 18 ? arrowFormFromString(QString::fromLatin1(forms[code - 2]), false)
                                          : kArrowFormSolid;
    arrow.frontEnd_ = start != 0;
    // Start 3 with end 5 gives a front head only, in the form of code 3; start 0 with end 5 gives
    // a back head only.
    arrow.backEnd_ = start == 0 || start == end;
    // Dividing by 3 lets the size grow on from the default 8 without a jump: a width of 6 gives
    // 16.
    if (lineWidth > 3)
        arrow.size_ = 8 * (lineWidth / 3);
    return arrow;
}

bool CLVMutableArrow::applyMorphMethod(const MorphMethodScaling &morph, bool scaleArrows)
{
    if (!arrowIsOn() || !scaleArrows)
        return false;
    const double k = morph.scaleFactorMorphMethod().width;
    // Tested before any field is touched, so a refused factor leaves nothing half scaled.
    if (!std::isfinite(k))
        return false;
    if (alongShape_ && alongShape_->onArrowShape())
        alongShape_->setRepeatAlongArrowShape(alongShape_->repeatAlongArrowShape() * k);
    size_ *= k;
    offset_ *= k;
    // The style is held as const and may be shared, so a copy is scaled and the pointer replaced.
    CLVMutableGraphicStyle style(*style_);
    if (style.applyMorphMethod(morph))
        style_ = std::make_shared<const CLVGraphicStyle>(style.propertyListRepresentation());
    return true;
}

void CLVMutableArrow::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    // Cleared first, so that a shape or style absent from the dictionary does not survive from the
    // earlier settings.
    startShape_.reset();
    endShape_.reset();
    alongShape_.reset();
    style_ = defaultArrowStyle();
    readPropertyList(propertyList);
}

namespace {

void setFlagFrom(const PlistValue &value, bool &field)
{
    if (const std::optional<std::int64_t> number = wholeNumber(value))
        field = *number != 0;
    else if (value.type() == PlistValue::Type::Boolean)
        field = value.toBoolean();
}

void setNumberFrom(const PlistValue &value, double &field)
{
    // Text is turned away before the conversion: the string "12" leaves the field as it was.
    if (value.isString())
        return;
    if (const std::optional<double> number = strictFiniteDouble(value))
        field = *number;
}

} // namespace

void CLVMutableArrow::setUseCurveFillAndStrokeColorParameter(const PlistValue &value) { setFlagFrom(value, useCurveColors_); }
void CLVMutableArrow::setArrowAtFrontEndParameter(const PlistValue &value) { setFlagFrom(value, frontEnd_); }
void CLVMutableArrow::setArrowAtBackEndParameter(const PlistValue &value) { setFlagFrom(value, backEnd_); }
void CLVMutableArrow::setArrowForEachSegmentParameter(const PlistValue &value) { setFlagFrom(value, forEachSegment_); }
void CLVMutableArrow::setArrowSizeParameter(const PlistValue &value) { setNumberFrom(value, size_); }
void CLVMutableArrow::setArrowLineWidthFractionParameter(const PlistValue &value) { setNumberFrom(value, lineWidthFraction_); }
void CLVMutableArrow::setArrowPitchInDegreesParameter(const PlistValue &value) { setNumberFrom(value, pitch_); }
void CLVMutableArrow::setArrowOffsetParameter(const PlistValue &value) { setNumberFrom(value, offset_); }

void CLVMutableArrow::setArrowFormParameter(const PlistValue &value)
{
    if (value.isString())
        form_ = arrowFormFromString(value.toString(), true);
}

std::shared_ptr<const CLVArrow> CLVMutableArrow::arrow() const
{
    // The immutable arrow is read back from its own dictionary, which it carries, so that it holds
    // exactly what the archive writes. A shape that is off is not written but stays with the
    // arrow, as the palette keeps it.
    PlistDictionary stored = propertyListRepresentation();
    CLVMutableArrow read{CLVArrow(stored)};
    // Shapes that are on stay as read back, in step with the dictionary the arrow will carry.
    if (startShape_ && !startShape_->onArrowShape())
        read.setStartArrowShape(startShape_);
    if (endShape_ && !endShape_->onArrowShape())
        read.setEndArrowShape(endShape_);
    if (alongShape_ && !alongShape_->onArrowShape())
        read.setAlongArrowShape(alongShape_);
    return std::make_shared<const CLVArrow>(read, std::move(stored));
}

} // namespace velloran
