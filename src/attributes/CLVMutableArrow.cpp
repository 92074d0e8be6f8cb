#include "attributes/CLVMutableArrow.h"

#include "attributes/AttributeValues_p.h"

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
    arrow.form_ = code >= 2 && code <= 18 ? QString::fromLatin1(forms[code - 2]) : QStringLiteral("Solid");
    arrow.frontEnd_ = start != 0;
    arrow.backEnd_ = start == 0 || start == end;
    if (lineWidth > 3)
        arrow.size_ = 8 * (lineWidth / 3);
    return arrow;
}

bool CLVMutableArrow::arrowIsOn() const
{
    return frontEnd_ || backEnd_ || (alongShape_ && isYes(alongShape_->value(keyString(kArrowShapeIsOnKey))));
}

PlistDictionary CLVMutableArrow::propertyListRepresentation() const
{
    PlistDictionary dictionary;
    dictionary.insert(QStringLiteral("ReferenceArrow"),
                      PlistValue::string(referenceArrow_ == kReferenceArrowRelief ? QStringLiteral("Relief")
                                                                                 : QStringLiteral("Offset")));
    if (startShape_ && startShape_->onArrowShape())
        dictionary.insert(keyString(kStartArrowShapeKey), startShape_->propertyListRepresentation());
    if (endShape_ && endShape_->onArrowShape())
        dictionary.insert(keyString(kEndArrowShapeKey), endShape_->propertyListRepresentation());
    if (alongShape_)
        dictionary.insert(keyString(kAlongArrowShapeKey), *alongShape_);
    dictionary.insert(QStringLiteral("ArrowForm"), PlistValue::string(form_));
    dictionary.insert(keyString(kArrowFrontEndKey), yesNo(frontEnd_));
    dictionary.insert(keyString(kArrowBackEndKey), yesNo(backEnd_));
    dictionary.insert(QStringLiteral("ArrowForEachSegment"), yesNo(forEachSegment_));
    dictionary.insert(QStringLiteral("UseCurveFillAndStroke"), yesNo(useCurveColors_));
    if (!useCurveColors_ && style_)
        dictionary.insert(QStringLiteral("ArrowGraphicStyle"), style_->propertyListRepresentation());
    dictionary.insert(QStringLiteral("ArrowSize"), numberText(size_));
    dictionary.insert(QStringLiteral("ArrowAngle"), numberText(angle_));
    dictionary.insert(QStringLiteral("ArrowOffset"), numberText(offset_));
    dictionary.insert(QStringLiteral("ArrowLineWidthFraction"), numberText(lineWidthFraction_));
    dictionary.insert(QStringLiteral("ArrowArchiveVersion"), PlistValue::string(QStringLiteral("9")));
    return dictionary;
}

std::shared_ptr<const CLVArrow> CLVMutableArrow::arrow() const
{
    return std::make_shared<const CLVArrow>(propertyListRepresentation());
}

} // namespace velloran
