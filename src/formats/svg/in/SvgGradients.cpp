#include "formats/svg/in/SvgGradients.h"
#include "formats/svg/SvgKeywords.h"

#include "attributes/CLVGradientFill.h"
#include "formats/svg/in/SvgColors.h"
#include "formats/svg/in/SvgValues.h"
#include "foundation/Angles.h"
#include "foundation/ErrorCatalogue.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace velloran {

namespace {

// A number that may end in "%" (divided by 100); an absent attribute answers true and leaves the
// value. *given tells whether it was there.
bool readGradientFraction(const SvgAttributes &attributes, std::string_view name, double &value, bool &given,
                          CLVError *error)
{
    given = false;
    const std::string *text = svgAttribute(attributes, name);
    if (!text)
        return true;
    double read = 0;
    bool percent = false;
    if (!parseSVGOpacity(text, read, percent, error))
        return false;
    value = percent ? read / 100 : read;
    given = true;
    return true;
}

// One coordinate of a gradient element: its attribute, where it goes and the mask bit that says
// the element gave it (so that a referenced gradient's value is not taken over it).
struct SvgGradientCoordinate {
    std::string_view name;
    double *value;
    std::uint32_t flag;
};

bool readGradientCoordinates(const SvgAttributes &attributes, std::initializer_list<SvgGradientCoordinate> coordinates,
                             std::uint32_t &mask, CLVError *error)
{
    for (const SvgGradientCoordinate &coordinate : coordinates) {
        bool given = false;
        if (!readGradientFraction(attributes, coordinate.name, *coordinate.value, given, error))
            return false;
        if (given)
            mask |= coordinate.flag;
    }
    return true;
}

void setSvgGradientName(CLVXMLElement &element, const SvgAttributes &attributes)
{
    if (const std::string *id = svgAttribute(attributes, svgkw::kId))
        element.setName(QString::fromUtf8(id->data(), qsizetype(id->size())));
}

Color svgStopOpacityAdjusted(const Color &color, double fillOpacity)
{
    const double alpha = color.alpha * fillOpacity;
    return alpha < 0.98 ? color.withAlpha(alpha) : color;
}

CLVSVGGradient *svgGradientNamed(const std::optional<std::string> &reference, const SvgDefinitions &definitions)
{
    if (!reference)
        return nullptr;
    const SvgDefinition found = findSVGLink(*reference, definitions);
    return dynamic_cast<CLVSVGGradient *>(found.element.get());
}

} // namespace

bool CLVSVGGradientStop::loadFromAttributes(const SvgAttributes &attributes, const SvgImportContext &context,
                                            SvgScratch &, CLVError *error)
{
    setSvgGradientName(*this, attributes);
    bool given = false;
    if (!readGradientFraction(attributes, svgkw::kOffset, offset_, given, error))
        return false;
    if (const std::string *text = svgAttribute(attributes, svgkw::kStopColor)) {
        std::optional<Color> color;
        CLVError ignored;
        if (parseSVGColor(*text, color, nullptr, &ignored, 1, context.workingRGBSpace) && color)
            color_ = *color;
    }
    if (const std::string *text = svgAttribute(attributes, svgkw::kStopOpacity)) {
        double opacity = 1;
        if (readSVGNumber(*text, opacity) && std::abs(opacity - color_.alpha) > 0.01)
            color_ = color_.withAlpha(std::clamp(opacity, 0.0, 1.0));
    }
    return true;
}

bool CLVSVGGradient::loadFromAttributes(const SvgAttributes &attributes, const SvgImportContext &context,
                                        SvgScratch &, CLVError *error)
{
    setSvgGradientName(*this, attributes);
    if (const std::string *units = svgAttribute(attributes, svgkw::kGradientUnits)) {
        if (*units == "userSpaceOnUse")
            units_ = kSvgGradientUserSpace;
        else if (*units == "objectBoundingBox")
            units_ = kSvgGradientBoundingBox;
        else
            return setSVGParseError(error);
        mask_ |= kSvgGradientUnitsFlag;
    }
    if (const std::string *text = svgAttribute(attributes, svgkw::kGradientTransform)) {
        mask_ |= kSvgGradientTransformFlag;
        if (!parseSVGTransform(*text, transform_, error, context.pixelFactor))
            return false;
    }
    if (const std::string *spread = svgAttribute(attributes, svgkw::kSpreadMethod)) {
        spreadMethod_ = *spread == "reflect" ? 3290 : *spread == "repeat" ? 3291 : 3289;
        mask_ |= kSvgGradientSpreadFlag;
    }
    const std::string *reference = svgAttribute(attributes, svgkw::kXlinkHref);
    if (!reference)
        reference = svgAttribute(attributes, svgkw::kHref);
    if (reference)
        reference_ = *reference;
    return true;
}

CLVSVGGradient *CLVSVGGradient::resolveCommon(const SvgDefinitions &definitions)
{
    // Cleared before it is followed: a gradient met again on the way finds no reference and the
    // chain ends there.
    const std::optional<std::string> reference = std::move(reference_);
    reference_.reset();
    CLVSVGGradient *other = svgGradientNamed(reference, definitions);
    if (!other || other == this)
        return nullptr;
    other->overloadLinksWithDefs(definitions);
    const std::uint32_t theirs = other->mask_ & ~mask_;
    if (theirs & kSvgGradientUnitsFlag)
        units_ = other->units_;
    if (theirs & kSvgGradientTransformFlag)
        transform_ = other->transform_;
    if (theirs & kSvgGradientSpreadFlag)
        spreadMethod_ = other->spreadMethod_;
    mask_ |= theirs & (kSvgGradientUnitsFlag | kSvgGradientTransformFlag | kSvgGradientSpreadFlag);
    if (stops_.empty() && !other->stops_.empty())
        stops_ = other->stops_;
    return other;
}

void CLVSVGGradient::overloadLinksWithDefs(const SvgDefinitions &definitions)
{
    (void)resolveCommon(definitions);
}

std::shared_ptr<const CLVGradientFill> CLVSVGGradient::clvGradientFillWithDefs(const SvgDefinitions &, const Rect &,
                                                                              double)
{
    return nullptr;
}

void CLVSVGGradient::loadColorStops(CLVMutableGradientFill &fill, double fillOpacity, bool reversed) const
{
    const std::size_t count = stops_.size();
    if (count < 2)
        return;
    const auto stopAt = [&](std::size_t i) -> const CLVSVGGradientStop & {
        return *stops_[reversed ? count - 1 - i : i];
    };
    fill.setStartGradientColor(svgStopOpacityAdjusted(stopAt(0).stopColor(), fillOpacity));
    fill.setEndGradientColor(svgStopOpacityAdjusted(stopAt(count - 1).stopColor(), fillOpacity));
    std::vector<Color> colors;
    std::vector<double> transitions;
    colors.reserve(count - 2);
    transitions.reserve(count - 2);
    for (std::size_t i = 1; i + 1 < count; ++i) {
        const CLVSVGGradientStop &stop = stopAt(i);
        colors.push_back(svgStopOpacityAdjusted(stop.stopColor(), fillOpacity));
        const double offset = std::clamp(stop.stopOffsetFraction(), 0.0, 1.0);
        transitions.push_back(reversed ? 1 - offset : offset);
    }
    fill.setIntermediateColors(std::move(colors));
    fill.setIntermediateTransitions(std::move(transitions));
}

// --- linear ---------------------------------------------------------------------------------------

bool CLVSVGLinearGradient::loadFromAttributes(const SvgAttributes &attributes, const SvgImportContext &context,
                                              SvgScratch &scratch, CLVError *error)
{
    if (!CLVSVGGradient::loadFromAttributes(attributes, context, scratch, error))
        return false;
    return readGradientCoordinates(attributes,
                                   {{"x1", &v1_.x, kSvgGradientX1Flag},
                                    {"y1", &v1_.y, kSvgGradientY1Flag},
                                    {"x2", &v2_.x, kSvgGradientX2Flag},
                                    {"y2", &v2_.y, kSvgGradientY2Flag}},
                                   mask_, error);
}

void CLVSVGLinearGradient::overloadLinksWithDefs(const SvgDefinitions &definitions)
{
    auto *other = dynamic_cast<CLVSVGLinearGradient *>(resolveCommon(definitions));
    if (!other)
        return;
    const std::uint32_t theirs = other->mask_ & ~mask_;
    if (theirs & kSvgGradientX1Flag)
        v1_.x = other->v1_.x;
    if (theirs & kSvgGradientY1Flag)
        v1_.y = other->v1_.y;
    if (theirs & kSvgGradientX2Flag)
        v2_.x = other->v2_.x;
    if (theirs & kSvgGradientY2Flag)
        v2_.y = other->v2_.y;
    mask_ |= theirs & (kSvgGradientX1Flag | kSvgGradientY1Flag | kSvgGradientX2Flag | kSvgGradientY2Flag);
}

std::shared_ptr<const CLVGradientFill>
CLVSVGLinearGradient::clvGradientFillWithDefs(const SvgDefinitions &definitions, const Rect &, double fillOpacity)
{
    overloadLinksWithDefs(definitions);
    CLVMutableGradientFill fill;
    const double direction = angleBetweenPoints(v1_, v2_);
    bool reversed = true;
    if (isRightAngleMultiple(direction)) {
        if (std::abs(v1_.y - v2_.y) < 0.0005) {
            fill.setGradientFillType(GradientFillType::Horizontal);
            reversed = !(v2_.x > v1_.x);
        } else {
            fill.setGradientFillType(GradientFillType::Vertical);
            reversed = v2_.y > v1_.y;
        }
    } else {
        fill.setGradientFillType(GradientFillType::Shade);
        fill.setGradientAngle(normalizeAngle(direction + M_PI));
    }
    loadColorStops(fill, fillOpacity, reversed);
    return std::make_shared<const CLVGradientFill>(fill);
}

// --- radial ---------------------------------------------------------------------------------------

bool CLVSVGRadialGradient::loadFromAttributes(const SvgAttributes &attributes, const SvgImportContext &context,
                                              SvgScratch &scratch, CLVError *error)
{
    if (!CLVSVGGradient::loadFromAttributes(attributes, context, scratch, error))
        return false;
    if (!readGradientCoordinates(attributes,
                                 {{"cx", &center_.x, kSvgGradientCxFlag},
                                  {"cy", &center_.y, kSvgGradientCyFlag},
                                  {"fx", &focus_.x, kSvgGradientFxFlag},
                                  {"fy", &focus_.y, kSvgGradientFyFlag}},
                                 mask_, error))
        return false;
    double r = radius_;
    double fr = radius_;
    bool rGiven = false;
    bool frGiven = false;
    if (!readGradientFraction(attributes, svgkw::kR, r, rGiven, error))
        return false;
    if (rGiven && r < 0)
        return setSVGParseError(error);
    if (!readGradientFraction(attributes, svgkw::kFr, fr, frGiven, error))
        return false;
    if (frGiven && fr < 0)
        return setSVGParseError(error);
    if (rGiven && frGiven)
        radius_ = (r + fr) / 2;
    else if (rGiven)
        radius_ = r;
    else if (frGiven)
        radius_ = fr;
    if (rGiven)
        mask_ |= kSvgGradientRFlag;
    if (frGiven)
        mask_ |= kSvgGradientFrFlag;
    return true;
}

void CLVSVGRadialGradient::overloadLinksWithDefs(const SvgDefinitions &definitions)
{
    auto *other = dynamic_cast<CLVSVGRadialGradient *>(resolveCommon(definitions));
    if (!other)
        return;
    const std::uint32_t theirs = other->mask_ & ~mask_;
    if (theirs & kSvgGradientCxFlag)
        center_.x = other->center_.x;
    if (theirs & kSvgGradientCyFlag)
        center_.y = other->center_.y;
    if (theirs & kSvgGradientFxFlag)
        focus_.x = other->focus_.x;
    if (theirs & kSvgGradientFyFlag)
        focus_.y = other->focus_.y;
    if (theirs & kSvgGradientRFlag)
        radius_ = other->radius_;
    mask_ |= theirs
             & (kSvgGradientCxFlag | kSvgGradientCyFlag | kSvgGradientFxFlag | kSvgGradientFyFlag | kSvgGradientRFlag);
}

std::optional<Point> CLVSVGRadialGradient::aimPoint() const
{
    const bool centreGiven = mask_ & (kSvgGradientCxFlag | kSvgGradientCyFlag);
    const bool focusGiven = mask_ & (kSvgGradientFxFlag | kSvgGradientFyFlag);
    if (centreGiven && focusGiven)
        return Point{(center_.x + focus_.x) / 2, (center_.y + focus_.y) / 2};
    if (centreGiven)
        return center_;
    if (focusGiven)
        return focus_;
    return std::nullopt;
}

std::shared_ptr<const CLVGradientFill>
CLVSVGRadialGradient::clvGradientFillWithDefs(const SvgDefinitions &definitions, const Rect &bounds,
                                              double fillOpacity)
{
    overloadLinksWithDefs(definitions);
    CLVMutableGradientFill fill;
    if (units_ == kSvgGradientBoundingBox) {
        fill.setGradientFillType(GradientFillType::Egg);
        fill.setGradientRadius(0);
        fill.setGradientAngle(0);
        if (const std::optional<Point> aim = aimPoint()) {
            const Point middle{0.5, 0.5};
            const double s = std::hypot(aim->x - middle.x, aim->y - middle.y);
            fill.setGradientRadius(100 * s);
            fill.setGradientAngle(s > 0.002 ? angleBetweenPoints(middle, *aim) : 0);
        }
    } else {
        fill.setGradientFillType(GradientFillType::Spot);
        if (std::abs(radius_) > 0.002) {
            const Point aim = transform_.transformPoint(aimPoint().value_or(Point{0, 0}));
            fill.setGradientAngle(angleBetweenPoints(bounds.center(), aim));
            double radius = 50;
            const double larger = std::max(bounds.width(), bounds.height());
            // A radius as large as the bounds or larger is the largest the fill can draw.
            if (bounds.width() > 0.1 && bounds.height() > 0.1)
                radius = std::min(100 * radius_ / larger, 100.0);
            fill.setGradientRadius(radius);
        }
    }
    loadColorStops(fill, fillOpacity, true);
    return std::make_shared<const CLVGradientFill>(fill);
}

} // namespace velloran
