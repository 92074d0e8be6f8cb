#include "formats/svg/in/SvgGradients.h"
#include "formats/svg/SvgKeywords.h"

#include "attributes/CLVGradientFill.h"
#include "attributes/ColorBlending.h"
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

// Which extent of the viewport a user-space percentage is taken of.
enum class SvgGradientAxis { X, Y, Diagonal };

double svgGradientReference(Size viewport, SvgGradientAxis axis)
{
    switch (axis) {
    case SvgGradientAxis::X:
        return viewport.width;
    case SvgGradientAxis::Y:
        return viewport.height;
    default:
        return std::sqrt((viewport.width * viewport.width + viewport.height * viewport.height) / 2);
    }
}

// One coordinate of a gradient element: its attribute, where it goes, the extent its user-space
// percentage takes and the mask bit that says the element gave it (so that a referenced
// gradient's value is not taken over it).
struct SvgGradientCoordinate {
    std::string_view name;
    SvgGradientLength *value;
    SvgGradientAxis axis;
    std::uint32_t flag;
};

// Both readings of each coordinate given: the bounding-box fraction (a plain number, or a
// percentage divided by 100) and the user-space length.
bool readGradientCoordinates(const SvgAttributes &attributes, std::initializer_list<SvgGradientCoordinate> coordinates,
                             Size viewport, double pixelFactor, std::uint32_t &mask, CLVError *error)
{
    for (const SvgGradientCoordinate &coordinate : coordinates) {
        const std::string *text = svgAttribute(attributes, coordinate.name);
        if (!text)
            continue;
        const double reference = svgGradientReference(viewport, coordinate.axis);
        double points = 0;
        if (!parseSVGLength(text, &reference, points, error, pixelFactor))
            return false;
        double fraction = 0;
        (void)readSVGNumber(*text, fraction);
        if (!text->empty() && text->back() == '%')
            fraction /= 100;
        *coordinate.value = {fraction, points};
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
    return xmlElementAs<CLVSVGGradient>(found.element.get());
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
    // The opacity multiplies the colour's own alpha (an rgba() or hsla() colour keeps both).
    if (const std::string *text = svgAttribute(attributes, svgkw::kStopOpacity)) {
        double opacity = 1;
        if (readSVGNumber(*text, opacity)) {
            if (!text->empty() && text->back() == '%')
                opacity /= 100;
            color_ = color_.withAlpha(color_.alpha * std::clamp(opacity, 0.0, 1.0));
        }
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
        spreadMethod_ = *spread == "reflect" ? kSvgSpreadReflect : *spread == "repeat" ? kSvgSpreadRepeat : kSvgSpreadPad;
        mask_ |= kSvgGradientSpreadFlag;
    }
    const std::string *reference = svgLinkAttribute(attributes);
    if (reference)
        reference_ = *reference;
    return true;
}

bool CLVSVGGradient::referencesLoop(const SvgDefinitions &definitions) const
{
    // The chain is walked by its references before any is followed. A gradient already found in
    // error passes it on; one already resolved has cleared its reference and ends the walk.
    std::vector<const CLVSVGGradient *> met{this};
    for (const CLVSVGGradient *at = this; at->reference_ && met.size() <= kSvgGradientChainLimit;) {
        const CLVSVGGradient *next = svgGradientNamed(at->reference_, definitions);
        if (!next)
            return false;
        if (next->inReferenceLoop_ || std::find(met.begin(), met.end(), next) != met.end())
            return true;
        met.push_back(next);
        at = next;
    }
    return met.size() > kSvgGradientChainLimit;
}

CLVSVGGradient *CLVSVGGradient::resolveCommon(const SvgDefinitions &definitions)
{
    // A chain of references that comes back on itself puts the document in error; the gradients
    // on it paint nothing, as a reference to a paint server in error does.
    if (reference_ && referencesLoop(definitions)) {
        inReferenceLoop_ = true;
        reference_.reset();
        stops_.clear();
        return nullptr;
    }
    // Cleared before it is followed, so a chain is followed once.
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

std::shared_ptr<const CLVGradientFill> CLVSVGGradient::clvGradientFillWithDefs(const SvgDefinitions &,
                                                                              const SvgGradientTarget &, double)
{
    return nullptr;
}

bool CLVSVGGradient::paintsBox(const SvgGradientTarget &target) const
{
    // A box of no width or no height (a level line) is no space for bounding-box units to
    // span: the gradient paints nothing there.
    return units_ != kSvgGradientBoundingBox || (target.userBounds.width() > 0 && target.userBounds.height() > 0);
}

AffineTransform CLVSVGGradient::gradientToDrawing(const SvgGradientTarget &target) const
{
    AffineTransform map = transform_;
    if (units_ == kSvgGradientBoundingBox) {
        const Rect &box = target.userBounds;
        map.append(AffineTransform{box.width(), 0, 0, box.height(), box.minX(), box.minY()});
    }
    map.append(target.userToDrawing);
    return map;
}

namespace {

// A colour at a place of the gradient's parameter.
struct SvgStopPlace {
    double t;
    Color color;
};

// The colour just before (side −1) or after (side +1) the place, between the places around it;
// the first or last colour beyond them.
Color svgColorAt(const std::vector<SvgStopPlace> &places, double t, int side)
{
    if (side < 0 ? t <= places.front().t : t < places.front().t)
        return places.front().color;
    for (std::size_t i = 1; i < places.size(); ++i) {
        const SvgStopPlace &a = places[i - 1];
        const SvgStopPlace &b = places[i];
        if (side < 0 ? t <= b.t : t < b.t) {
            const double span = b.t - a.t;
            const double u = span > 0 ? (t - a.t) / span : 1;
            return blendColors(a.color, b.color, std::clamp(u, 0.0, 1.0)).value_or(b.color);
        }
    }
    return places.back().color;
}

bool svgFillHasTranslucentColor(const CLVGradientFill &fill)
{
    const auto translucent = [](const std::optional<Color> &color) { return color && color->alpha < 1; };
    return translucent(fill.startGradientColor()) || translucent(fill.endGradientColor())
           || std::any_of(fill.intermediateColors().begin(), fill.intermediateColors().end(),
                          [](const Color &color) { return color.alpha < 1; });
}

// Unrolled periods of a reflect or repeat gradient stay within the stored intermediate colours.
constexpr std::size_t kSvgMaximumSpreadPlaces = 1000;

} // namespace

bool CLVSVGGradient::loadSpreadStops(CLVMutableGradientFill &fill, double t0, double t1, double fillOpacity) const
{
    if (stops_.empty())
        return false;
    // Each offset clamped and never below the one before.
    std::vector<SvgStopPlace> stops;
    stops.reserve(stops_.size());
    double floor = 0;
    for (const std::shared_ptr<CLVSVGGradientStop> &stop : stops_) {
        const double offset = std::isfinite(stop->stopOffsetFraction()) ? stop->stopOffsetFraction() : 0;
        floor = std::max(floor, std::clamp(offset, 0.0, 1.0));
        stops.push_back({floor, svgStopOpacityAdjusted(stop->stopColor(), fillOpacity)});
    }
    const double lo = std::min(t0, t1);
    const double hi = std::max(t0, t1);
    if (!std::isfinite(lo) || !std::isfinite(hi))
        return false;

    // The colours along the parameter, period by period, before the fill's run is cut out of it.
    std::vector<SvgStopPlace> places;
    const double first = std::floor(lo);
    const double last = std::ceil(hi);
    // A run of no length (one colour throughout) takes its colour from the stops themselves.
    const bool periodic = spreadMethod_ != kSvgSpreadPad && stops.size() > 1 && hi > lo
                          && (last - first) * double(stops.size() + 2) <= double(kSvgMaximumSpreadPlaces);
    if (!periodic) {
        places.push_back({std::min(lo, 0.0) - 1, stops.front().color});
        places.insert(places.end(), stops.begin(), stops.end());
        places.push_back({std::max(hi, 1.0) + 1, stops.back().color});
    } else {
        for (double n = first; n < last; n += 1) {
            const bool mirrored = spreadMethod_ == kSvgSpreadReflect && std::fmod(std::fabs(n), 2.0) == 1.0;
            if (!mirrored) {
                places.push_back({n, stops.front().color});
                for (const SvgStopPlace &stop : stops)
                    places.push_back({n + stop.t, stop.color});
                places.push_back({n + 1, stops.back().color});
            } else {
                places.push_back({n, stops.back().color});
                for (auto it = stops.rbegin(); it != stops.rend(); ++it)
                    places.push_back({n + 1 - it->t, it->color});
                places.push_back({n + 1, stops.front().color});
            }
        }
    }

    // The run of the fill, from lo to hi, as fractions of 0 to 1 from t0 towards t1.
    const double span = t1 - t0;
    std::vector<SvgStopPlace> run;
    run.push_back({lo, svgColorAt(places, lo, +1)});
    if (std::fabs(span) > 1e-12) {
        for (const SvgStopPlace &place : places) {
            if (place.t > lo && place.t < hi)
                run.push_back(place);
        }
    }
    run.push_back({hi, svgColorAt(places, hi, -1)});
    for (SvgStopPlace &place : run)
        place.t = std::fabs(span) > 1e-12 ? std::clamp((place.t - t0) / span, 0.0, 1.0) : 0;
    if (span < 0)
        std::reverse(run.begin(), run.end());
    if (std::fabs(span) <= 1e-12)
        run.back().t = 1;

    fill.setStartGradientColor(run.front().color);
    fill.setEndGradientColor(run.back().color);
    std::vector<Color> colors;
    std::vector<double> transitions;
    colors.reserve(run.size());
    transitions.reserve(run.size());
    for (std::size_t i = 1; i + 1 < run.size(); ++i) {
        colors.push_back(run[i].color);
        transitions.push_back(run[i].t);
    }
    // Bands fine enough for the colour changes the unrolled periods make.
    fill.setLevelsOfGradient(std::clamp<std::int64_t>(std::int64_t(8 * colors.size()), 100, 1000));
    fill.setIntermediateColors(std::move(colors));
    fill.setIntermediateTransitions(std::move(transitions));
    return true;
}

// --- linear ---------------------------------------------------------------------------------------

bool CLVSVGLinearGradient::loadFromAttributes(const SvgAttributes &attributes, const SvgImportContext &context,
                                              SvgScratch &scratch, CLVError *error)
{
    if (!CLVSVGGradient::loadFromAttributes(attributes, context, scratch, error))
        return false;
    // x2 is 100 % of the bounding box or of the viewport.
    x2_.points = percentReference_.width;
    return readGradientCoordinates(attributes,
                                   {{"x1", &x1_, SvgGradientAxis::X, kSvgGradientX1Flag},
                                    {"y1", &y1_, SvgGradientAxis::Y, kSvgGradientY1Flag},
                                    {"x2", &x2_, SvgGradientAxis::X, kSvgGradientX2Flag},
                                    {"y2", &y2_, SvgGradientAxis::Y, kSvgGradientY2Flag}},
                                   percentReference_, context.pixelFactor, mask_, error);
}

void CLVSVGLinearGradient::overloadLinksWithDefs(const SvgDefinitions &definitions)
{
    auto *other = xmlElementAs<CLVSVGLinearGradient>(resolveCommon(definitions));
    if (!other)
        return;
    const std::uint32_t theirs = other->mask_ & ~mask_;
    if (theirs & kSvgGradientX1Flag)
        x1_ = other->x1_;
    if (theirs & kSvgGradientY1Flag)
        y1_ = other->y1_;
    if (theirs & kSvgGradientX2Flag)
        x2_ = other->x2_;
    if (theirs & kSvgGradientY2Flag)
        y2_ = other->y2_;
    mask_ |= theirs & (kSvgGradientX1Flag | kSvgGradientY1Flag | kSvgGradientX2Flag | kSvgGradientY2Flag);
}

std::shared_ptr<const CLVGradientFill>
CLVSVGLinearGradient::clvGradientFillWithDefs(const SvgDefinitions &definitions, const SvgGradientTarget &target,
                                              double fillOpacity)
{
    overloadLinksWithDefs(definitions);
    if (!paintsBox(target))
        return nullptr;
    const Point p1 = v1();
    const Point p2 = v2();
    const Point v{p2.x - p1.x, p2.y - p1.y};
    const double length2 = v.x * v.x + v.y * v.y;
    const std::optional<AffineTransform> toGradient = gradientToDrawing(target).inverted();
    CLVMutableGradientFill fill;
    fill.setGradientFillType(GradientFillType::Horizontal);
    // A vector of no length, or a gradient space squashed flat, paints the last stop's colour.
    if (!(length2 > 1e-18) || !toGradient) {
        if (!loadSpreadStops(fill, 1, 1, fillOpacity))
            return nullptr;
        return std::make_shared<const CLVGradientFill>(fill);
    }
    // t of a drawing point: its gradient-space place projected on the vector.
    const AffineTransform &a = *toGradient;
    const auto parameter = [&](Point q) {
        const Point p = a.transformPoint(q);
        return ((p.x - p1.x) * v.x + (p.y - p1.y) * v.y) / length2;
    };
    // The direction t grows fastest in the drawing.
    const Point g{a.m11 * v.x + a.m12 * v.y, a.m21 * v.x + a.m22 * v.y};
    const Rect &box = target.bounds;
    double tMin = INFINITY;
    double tMax = -INFINITY;
    for (const Point corner : {Point{box.minX(), box.minY()}, Point{box.maxX(), box.minY()},
                               Point{box.minX(), box.maxY()}, Point{box.maxX(), box.maxY()}}) {
        const double t = parameter(corner);
        tMin = std::min(tMin, t);
        tMax = std::max(tMax, t);
    }
    const double size = std::hypot(g.x, g.y);
    double t0 = tMin;
    double t1 = tMax;
    if (std::fabs(g.y) <= 1e-9 * size) {
        // Horizontal runs left to right.
        if (g.x < 0)
            std::swap(t0, t1);
    } else if (std::fabs(g.x) <= 1e-9 * size) {
        // Vertical runs bottom to top.
        fill.setGradientFillType(GradientFillType::Vertical);
        if (g.y > 0)
            std::swap(t0, t1);
    } else {
        // A Shade runs along its angle.
        fill.setGradientFillType(GradientFillType::Shade);
        fill.setGradientAngle(normalizeAngle(std::atan2(g.y, g.x)));
    }
    if (!loadSpreadStops(fill, t0, t1, fillOpacity))
        return nullptr;
    // The band kinds lay each band over the ones before it, which compounds translucent colours;
    // their bitmap forms paint every pixel once.
    if (svgFillHasTranslucentColor(fill)) {
        const GradientFillType type = fill.gradientFillType();
        fill.setGradientFillType(type == GradientFillType::Horizontal ? GradientFillType::BitmapHorizontal
                                 : type == GradientFillType::Vertical ? GradientFillType::BitmapVertical
                                                                      : GradientFillType::BitmapLinear);
    }
    return std::make_shared<const CLVGradientFill>(fill);
}

// --- radial ---------------------------------------------------------------------------------------

bool CLVSVGRadialGradient::loadFromAttributes(const SvgAttributes &attributes, const SvgImportContext &context,
                                              SvgScratch &scratch, CLVError *error)
{
    if (!CLVSVGGradient::loadFromAttributes(attributes, context, scratch, error))
        return false;
    // cx, cy and r are 50 % of the bounding box or of the viewport.
    cx_.points = percentReference_.width / 2;
    cy_.points = percentReference_.height / 2;
    r_.points = svgGradientReference(percentReference_, SvgGradientAxis::Diagonal) / 2;
    if (!readGradientCoordinates(attributes,
                                 {{"cx", &cx_, SvgGradientAxis::X, kSvgGradientCxFlag},
                                  {"cy", &cy_, SvgGradientAxis::Y, kSvgGradientCyFlag},
                                  {"fx", &fx_, SvgGradientAxis::X, kSvgGradientFxFlag},
                                  {"fy", &fy_, SvgGradientAxis::Y, kSvgGradientFyFlag},
                                  {"r", &r_, SvgGradientAxis::Diagonal, kSvgGradientRFlag},
                                  {"fr", &fr_, SvgGradientAxis::Diagonal, kSvgGradientFrFlag}},
                                 percentReference_, context.pixelFactor, mask_, error))
        return false;
    if (((mask_ & kSvgGradientRFlag) && (r_.fraction < 0 || r_.points < 0))
        || ((mask_ & kSvgGradientFrFlag) && (fr_.fraction < 0 || fr_.points < 0)))
        return setSVGGeometryError(error);
    return true;
}

void CLVSVGRadialGradient::overloadLinksWithDefs(const SvgDefinitions &definitions)
{
    auto *other = xmlElementAs<CLVSVGRadialGradient>(resolveCommon(definitions));
    if (!other)
        return;
    const std::uint32_t theirs = other->mask_ & ~mask_;
    if (theirs & kSvgGradientCxFlag)
        cx_ = other->cx_;
    if (theirs & kSvgGradientCyFlag)
        cy_ = other->cy_;
    if (theirs & kSvgGradientFxFlag)
        fx_ = other->fx_;
    if (theirs & kSvgGradientFyFlag)
        fy_ = other->fy_;
    if (theirs & kSvgGradientRFlag)
        r_ = other->r_;
    if (theirs & kSvgGradientFrFlag)
        fr_ = other->fr_;
    mask_ |= theirs
             & (kSvgGradientCxFlag | kSvgGradientCyFlag | kSvgGradientFxFlag | kSvgGradientFyFlag | kSvgGradientRFlag
                | kSvgGradientFrFlag);
}

Point CLVSVGRadialGradient::focus() const
{
    const Point c = center();
    return {(mask_ & kSvgGradientFxFlag) ? fx_.in(units_) : c.x, (mask_ & kSvgGradientFyFlag) ? fy_.in(units_) : c.y};
}

namespace {

// A map that takes circles to circles: a turn, an even scale, a mirror and a move.
bool svgMapKeepsCircles(const AffineTransform &map)
{
    const double size = std::max({std::fabs(map.m11), std::fabs(map.m12), std::fabs(map.m21), std::fabs(map.m22)});
    const double tolerance = 1e-9 * size;
    const bool turn = std::fabs(map.m11 - map.m22) <= tolerance && std::fabs(map.m12 + map.m21) <= tolerance;
    const bool mirror = std::fabs(map.m11 + map.m22) <= tolerance && std::fabs(map.m12 - map.m21) <= tolerance;
    return turn || mirror;
}

} // namespace

std::shared_ptr<const CLVGradientFill>
CLVSVGRadialGradient::clvGradientFillWithDefs(const SvgDefinitions &definitions, const SvgGradientTarget &target,
                                              double fillOpacity)
{
    overloadLinksWithDefs(definitions);
    if (!paintsBox(target))
        return nullptr;
    const AffineTransform map = gradientToDrawing(target);
    const double scale = std::sqrt(std::fabs(map.determinant()));
    const Point c = center();
    const Point f = focus();
    const double r = radius();
    const double fr = focalRadius();
    CLVMutableGradientFill fill;
    fill.setGradientFillType(GradientFillType::BitmapRadial);
    const Rect &box = target.bounds;
    const auto lastStopColour = [&]() -> std::shared_ptr<const CLVGradientFill> {
        fill.setGradientFillType(GradientFillType::Horizontal);
        if (!loadSpreadStops(fill, 1, 1, fillOpacity))
            return nullptr;
        return std::make_shared<const CLVGradientFill>(fill);
    };
    // An end circle of no size, or a gradient space squashed flat, paints the last stop's colour.
    if (!(r * scale > 1e-9) || !std::isfinite(scale) || !(box.width() > 0) || !(box.height() > 0))
        return lastStopColour();

    // The fill's rings share one centre and reach the bounds' corner farthest from it: exact for
    // circles whose focus is their centre, inside a focal circle no larger than the end circle.
    // Every other gradient keeps SVG's own geometry: its focal and end circles, an ellipse where
    // the map stretches or skews, and the spread method, drawn as one two-circle gradient.
    const bool centred = std::hypot(f.x - c.x, f.y - c.y) <= 1e-9 * r;
    if (!centred || !svgMapKeepsCircles(map) || fr > r) {
        // The end circle as the unit circle, mapped onto the bounds taken as the unit square.
        AffineTransform ellipse{r, 0, 0, r, c.x, c.y};
        ellipse.append(map);
        ellipse.append(AffineTransform{1 / box.width(), 0, 0, 1 / box.height(), -box.minX() / box.width(),
                                       -box.minY() / box.height()});
        // The run from the end circle (fraction 0) to the focal circle (fraction 1).
        if (!loadSpreadStops(fill, 1, 0, fillOpacity))
            return nullptr;
        // Where the program's own radial form would centre it, for readers that know no shape.
        const Point middle = ellipse.transformPoint({0, 0});
        const double ux = 2 * middle.x - 1;
        const double uy = 2 * middle.y - 1;
        fill.setGradientRadius(100 * std::hypot(ux, uy));
        fill.setGradientAngle(std::hypot(ux, uy) > 0 ? std::atan2(uy, ux) : 0);
        // SVG 2: a focal circle reaching outside the end circle makes a cone (SVG 1.1 moved the
        // focus onto the circle instead). One beyond what the fill keeps is brought in to its
        // limit, where it already shows as it would farther out.
        GradientRadialShape shape;
        shape.ellipse = ellipse;
        shape.focus = {(f.x - c.x) / r, (f.y - c.y) / r};
        const double apart = std::hypot(shape.focus.x, shape.focus.y);
        if (apart > GradientRadialShape::kFarthest)
            shape.focus = {shape.focus.x / apart * GradientRadialShape::kFarthest,
                           shape.focus.y / apart * GradientRadialShape::kFarthest};
        shape.focalRadius = std::min(fr / r, GradientRadialShape::kFarthest);
        shape.spread = spreadMethod_ == kSvgSpreadReflect  ? GradientSpread::Reflect
                       : spreadMethod_ == kSvgSpreadRepeat ? GradientSpread::Repeat
                                                           : GradientSpread::Pad;
        fill.setRadialShape(shape);
        if (!fill.radialShape())
            return lastStopColour();
        return std::make_shared<const CLVGradientFill>(fill);
    }

    const double rim = r * scale;
    const double inner = fr * scale;
    if (!(rim - inner > 1e-9))
        return lastStopColour();
    // The rings centre on the radius and angle the fill is given, in halves of the bounds' width
    // and height from their middle.
    const Point middle = map.transformPoint(c);
    const double ux = (middle.x - box.midX()) / (box.width() / 2);
    const double uy = (middle.y - box.midY()) / (box.height() / 2);
    fill.setGradientRadius(100 * std::hypot(ux, uy));
    fill.setGradientAngle(std::hypot(ux, uy) > 0 ? std::atan2(uy, ux) : 0);
    double reach = 0;
    for (const Point corner : {Point{box.minX(), box.minY()}, Point{box.maxX(), box.minY()},
                               Point{box.minX(), box.maxY()}, Point{box.maxX(), box.maxY()}})
        reach = std::max(reach, std::hypot(corner.x - middle.x, corner.y - middle.y));
    reach = std::max(reach, CLVGradientFill::kMinStepAllowed);
    // The run goes from the rim (fraction 0) to the centre (fraction 1); t of a distance d from
    // the centre is (d − fr) / (r − fr).
    const double t0 = (reach - inner) / (rim - inner);
    const double t1 = -inner / (rim - inner);
    if (!loadSpreadStops(fill, t0, t1, fillOpacity))
        return nullptr;
    return std::make_shared<const CLVGradientFill>(fill);
}

} // namespace velloran
