#include "formats/svg/GradientSvg.h"

#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVPattern.h"
#include "foundation/Angles.h"
#include "foundation/NumberText.h"
#include "formats/svg/GraphicSvg.h"
#include "formats/svg/PatternSvg.h"
#include "formats/svg/SvgExportContext.h"
#include "geometry/PathText.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/GradientFillToGraphic.h"
#include "model/hosts/GraphicRoles.h"
#include "model/svg/SvgElementBuilders.h"

#include <QHash>
#include <QStringList>

#include <cmath>

namespace velloran {

namespace {

// Within this many percent of the full run (and of a centred gradient) the native form shows the
// fill as drawn.
constexpr double kSvgNativeRunTolerance = 2;
constexpr double kSvgNativeRadiusLimit = 3;
// A spot is round enough for a radial definition when its bounds are this nearly square.
constexpr double kSvgNativeSquareTolerance = 0.05;
constexpr double kSvgNativeMinimumWidth = 0.1;
constexpr int kSvgStopOpacityDigits = 5;
constexpr int kSvgRadialDigits = 2;
// A linear vector in bounding-box units to thousandths: the angle fitted to each graphic that
// reads a box-relative gradient is stored to about 1e-5, and at thousandths the graphics of one
// definition mostly write one vector again. A thousandth of the box moves a colour by under a
// third of one level along a full run.
constexpr int kSvgLinearVectorDigits = 3;
// The stored angle's precision moves a fitted vector's ends by up to about this much of the box;
// a written vector this near stands for a new one (under half of one colour level along a full
// run).
constexpr double kSvgLinearVectorMatch = 1.5e-3;

QString svgGradientNumber(double value)
{
    return compactNumberString(kExportNumberDigits, std::fabs(value) < 1e-12 ? 0.0 : value);
}

QString svgLinearVectorNumber(double value)
{
    const double scale = std::pow(10.0, kSvgLinearVectorDigits);
    const double rounded = std::round(value * scale) / scale;
    return compactNumberString(kSvgLinearVectorDigits, rounded == 0 ? 0.0 : rounded);
}

std::shared_ptr<CLVXMLElement> svgGradientElement(const char *name, std::initializer_list<std::pair<const char *, QString>> attributes)
{
    auto element = std::make_shared<CLVXMLElement>(QLatin1String(name));
    for (const auto &[key, value] : attributes)
        element->appendAttribute(QLatin1String(key), value);
    return element;
}

std::shared_ptr<CLVXMLElement> svgStopElement(const Color &color, double offset, const QString &tag)
{
    const QString offsetText = svgGradientNumber(offset);
    const QString style = QStringLiteral("stop-color:%1;stop-opacity:%2;")
                              .arg(svgHexColorText(color),
                                   compactNumberString(kSvgStopOpacityDigits, graphicsColorFromColor(color).alpha));
    return svgGradientElement("stop", {{"id", QStringLiteral("stop_%1_%2").arg(tag, offsetText)},
                                       {"offset", offsetText},
                                       {"style", style}});
}

// A radial shape as SVG has it: the unit end circle in bounding-box units, carried onto the box by
// the gradient transform, with the focal circle and the spread method.
std::shared_ptr<CLVXMLElement> svgRadialShapeElement(const GradientRadialShape &shape, const QString &tag,
                                                     const QString &stops)
{
    auto element = svgGradientElement("radialGradient", {{"id", QStringLiteral("radialGradient_") + tag},
                                                         {"cx", QStringLiteral("0")},
                                                         {"cy", QStringLiteral("0")},
                                                         {"r", QStringLiteral("1")},
                                                         {"fx", svgGradientNumber(shape.focus.x)},
                                                         {"fy", svgGradientNumber(shape.focus.y)}});
    if (shape.focalRadius > 0)
        element->appendAttribute(QStringLiteral("fr"), svgGradientNumber(shape.focalRadius));
    element->appendAttribute(QStringLiteral("gradientUnits"), QStringLiteral("objectBoundingBox"));
    element->appendAttribute(QStringLiteral("gradientTransform"),
                             svgMatrixString(shape.ellipse, kExportNumberDigits));
    if (shape.spread != GradientSpread::Pad)
        element->appendAttribute(QStringLiteral("spreadMethod"), shape.spread == GradientSpread::Reflect
                                                                      ? QStringLiteral("reflect")
                                                                      : QStringLiteral("repeat"));
    element->appendAttribute(QStringLiteral("xlink:href"), stops);
    return element;
}

bool svgIsWall(CLVGraphic *graphic) { return roleOf<GradientWallRole>(graphic) != nullptr; }

// --- the bands ------------------------------------------------------------------------------

// The SVG output's sink: each band the drawing paints becomes one path in its colour, in the
// drawing's order, so that the later bands cover the earlier ones as they do on the canvas.
class SvgGradientBands final : public GradientBandSink {
public:
    SvgGradientBands(const QString &tag, XmlElementList &out) : tag_(tag), out_(out) {}

    void fillBand(const BezierPath &path, const Color &color) override { add(path, svgFillNoStrokeStyle(color)); }
    void strokeBand(const BezierPath &path, const Color &color) override
    {
        add(path, QStringLiteral("%1;stroke-width:%2;fill:none")
                      .arg(svgStrokeStyle(color), svgGradientNumber(path.lineWidth())));
    }

private:
    void add(const BezierPath &path, const QString &style)
    {
        out_.push_back(svgGradientElement("path", {{"id", QStringLiteral("gv_%1_%2").arg(tag_).arg(count_++)},
                                                   {"d", svgPathWithPrecision(path, kExportNumberDigits)},
                                                   {"style", style}}));
    }

    QString tag_;
    XmlElementList &out_;
    std::int64_t count_ = 0;
};

// The band kind a bitmap kind is written as when no SVG gradient shows it: the platform gradient
// the drawing uses blends its stops evenly over the whole run, so the bands do too.
CLVMutableGradientFill svgBandsForBitmapKind(const CLVGradientFill &fill)
{
    GradientFillType bands = GradientFillType::Spot;
    switch (fill.gradientFillType()) {
    case GradientFillType::BitmapVertical:
        bands = GradientFillType::Vertical;
        break;
    case GradientFillType::BitmapHorizontal:
        bands = GradientFillType::Horizontal;
        break;
    case GradientFillType::BitmapLinear:
        bands = GradientFillType::Shade;
        break;
    default:
        break;
    }
    CLVMutableGradientFill plain(fill, bands);
    plain.setGradientConvergence(GradientConvergence::Linear);
    plain.setStartGradient(0);
    plain.setFinishGradient(100);
    return plain;
}

void writeSvgGradientBands(const CLVGradientFill &fill, CLVGraphic &graphic, XmlElementList &out)
{
    SvgGradientBands sink(graphic.graphicTagString_Required(), out);
    if (fill.isBitmapGradient())
        paintGradientBandsOfGraphic(svgBandsForBitmapKind(fill), graphic, sink);
    else
        paintGradientBandsOfGraphic(fill, graphic, sink);
}

// The box the drawing runs the graphic's fill across: its gradient outline's bounds.
Rect svgGradientBox(CLVGraphic &graphic)
{
    const std::optional<BezierPath> outline = graphic.bezPathForGradientFill();
    return outline && !outline->isEmpty() ? outline->bounds() : graphic.hiddenBounds();
}

bool svgProfileClipsBands(SvgProfile profile)
{
    return profile == SvgProfile::Svg10 || profile == SvgProfile::Svg11 || profile == SvgProfile::Basic11;
}

} // namespace

bool gradientGeometryAllowsSVGRepresentation(const CLVGradientFill &fill)
{
    return fill.gradientConvergence() == GradientConvergence::Linear
           && std::fabs(fill.startGradient()) <= kSvgNativeRunTolerance
           && std::fabs(fill.finishGradient() - 100) <= kSvgNativeRunTolerance;
}

bool gradientHasSVGRepresentation(const CLVGradientFill &fill, CLVGraphic *graphic)
{
    if (!graphic || svgIsWall(graphic) || !gradientGeometryAllowsSVGRepresentation(fill))
        return false;
    switch (fill.gradientFillType()) {
    case GradientFillType::Vertical:
    case GradientFillType::Horizontal:
    case GradientFillType::Shade:
    case GradientFillType::BitmapVertical:
    case GradientFillType::BitmapHorizontal:
    case GradientFillType::BitmapLinear:
        return true;
    case GradientFillType::Spot:
    case GradientFillType::BitmapRadial: {
        // A radial shape is an SVG radial gradient on any box.
        if (fill.radialShape())
            return true;
        const Rect bounds = graphic->hiddenBounds();
        return std::fabs(fill.gradientRadius()) < kSvgNativeRadiusLimit && bounds.width() > kSvgNativeMinimumWidth
               && std::fabs(bounds.height() / bounds.width() - 1) < kSvgNativeSquareTolerance;
    }
    case GradientFillType::Egg:
        return std::fabs(fill.gradientRadius()) < kSvgNativeRadiusLimit;
    default:
        return false;
    }
}

std::optional<QString> svgLinearStopsLoadDefs(const CLVGradientFill &fill, CLVXMLElement &defs, const QString &tag)
{
    auto list = svgGradientElement("linearGradient", {{"id", QStringLiteral("linearStops_") + tag}});
    list->setUseNewlines(true);
    // A stop of the colour and place of the one before it adds nothing: a run fitted to a box
    // may begin or end a hair beside a stop, and the pair would keep the list from being shared.
    const auto addStop = [&](const Color &color, double offset) {
        std::shared_ptr<CLVXMLElement> stop = svgStopElement(color, offset, tag);
        if (!list->children().empty()) {
            const CLVXMLElement &last = *list->children().back();
            if (last.valueForName(u"offset") == stop->valueForName(u"offset")
                && last.valueForName(u"style") == stop->valueForName(u"style"))
                return;
        }
        list->addChild(std::move(stop));
    };
    if (fill.pdfFunction()) {
        // A PDF shading's colours come from its function, not from its two end colours: stops
        // sampled along the run carry them.
        constexpr int kFunctionStops = 32;
        for (int i = 0; i <= kFunctionStops; ++i) {
            const double offset = double(i) / kFunctionStops;
            if (const std::optional<Color> color = fill.colorForPercent(1 - offset))
                addStop(*color, offset);
        }
        return defs.hRefCheckForDuplicateAddChild(std::move(list));
    }
    if (const std::optional<Color> end = fill.endGradientColor())
        addStop(*end, 0);
    const auto &colors = fill.intermediateColors();
    for (std::size_t i = colors.size(); i-- > 0;)
        addStop(colors[i], 1 - fill.transitionValueAtIndex(i));
    if (const std::optional<Color> start = fill.startGradientColor())
        addStop(*start, 1);
    return defs.hRefCheckForDuplicateAddChild(std::move(list));
}

std::optional<QString> svgGradientStyleLoadDefs(const CLVGradientFill &fill, CLVXMLElement &defs, const QString &tag,
                                                const Rect &box, SvgLinearVectors *written)
{
    // The direction from the start colour towards the end colour's side, in the drawing.
    Point direction{1, 0};
    switch (fill.gradientFillType()) {
    case GradientFillType::Vertical:
    case GradientFillType::BitmapVertical:
        direction = {0, -1};
        break;
    case GradientFillType::Horizontal:
    case GradientFillType::BitmapHorizontal:
        break;
    case GradientFillType::Shade:
    case GradientFillType::BitmapLinear:
        direction = {std::cos(fill.gradientAngle()), std::sin(fill.gradientAngle())};
        break;
    case GradientFillType::Spot:
    case GradientFillType::Egg:
    case GradientFillType::BitmapRadial: {
        const std::optional<QString> stops = svgLinearStopsLoadDefs(fill, defs, tag);
        if (!stops)
            return std::nullopt;
        if (const std::optional<GradientRadialShape> &shape = fill.radialShape())
            return defs.hRefCheckForDuplicateAddChild(svgRadialShapeElement(*shape, tag, *stops));
        const QString half = compactNumberString(kSvgRadialDigits, 0.5);
        return defs.hRefCheckForDuplicateAddChild(svgGradientElement(
            "radialGradient", {{"id", QStringLiteral("radialGradient_") + tag},
                               {"cx", half},
                               {"cy", half},
                               {"fx", half},
                               {"fy", half},
                               {"r", compactNumberString(kSvgRadialDigits, 0.7)},
                               {"gradientUnits", QStringLiteral("objectBoundingBox")},
                               {"xlink:href", *stops}}));
    }
    default:
        return std::nullopt;
    }
    const std::optional<QString> stops = svgLinearStopsLoadDefs(fill, defs, tag);
    if (!stops)
        return std::nullopt;
    // The drawing runs the fill across the box along its direction; in bounding-box units the
    // colours stay level across the run when the vector is the direction scaled by the box, and
    // the run spans the unit square's corners. So graphics of any proportions that draw one
    // box-relative gradient write one definition.
    Point unit = direction;
    double half = 0.5;
    if (box.width() > 0 && box.height() > 0 && std::isfinite(box.width()) && std::isfinite(box.height())) {
        const Point scaled{direction.x * box.width(), direction.y * box.height()};
        const double length = std::hypot(scaled.x, scaled.y);
        if (length > 0 && std::isfinite(length)) {
            unit = {scaled.x / length, scaled.y / length};
            half = (std::fabs(unit.x) + std::fabs(unit.y)) / 2;
        }
    }
    const Point first{0.5 + unit.x * half, 0.5 + unit.y * half};
    const Point second{0.5 - unit.x * half, 0.5 - unit.y * half};
    const auto near = [](Point a, Point b) {
        return std::fabs(a.x - b.x) <= kSvgLinearVectorMatch && std::fabs(a.y - b.y) <= kSvgLinearVectorMatch;
    };
    // The vectors are kept by grid cells as wide as the match, so a look-up reads the nine cells
    // around the first end, never every vector of the stops.
    const auto cellKey = [&](double x, double y) {
        return QStringLiteral("%1 %2 %3").arg(*stops).arg(std::llround(x / kSvgLinearVectorMatch)).arg(std::llround(y / kSvgLinearVectorMatch));
    };
    if (written) {
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                const auto cell = written->constFind(cellKey(first.x + dx * kSvgLinearVectorMatch, first.y + dy * kSvgLinearVectorMatch));
                if (cell == written->constEnd())
                    continue;
                for (const SvgLinearVector &known : *cell) {
                    if (known.definitions == &defs && near(known.first, first) && near(known.second, second))
                        return known.reference;
                }
            }
        }
    }
    const std::optional<QString> reference = defs.hRefCheckForDuplicateAddChild(svgGradientElement(
        "linearGradient", {{"id", QStringLiteral("linearGradient_") + tag},
                           {"x1", svgLinearVectorNumber(first.x)},
                           {"y1", svgLinearVectorNumber(first.y)},
                           {"x2", svgLinearVectorNumber(second.x)},
                           {"y2", svgLinearVectorNumber(second.y)},
                           {"gradientUnits", QStringLiteral("objectBoundingBox")},
                           {"xlink:href", *stops}}));
    if (written && reference)
        (*written)[cellKey(first.x, first.y)].push_back({&defs, first, second, *reference});
    return reference;
}

void svgInlineSingleUseStopLists(CLVXMLElement &defs)
{
    const QString listPrefix = QStringLiteral("linearStops_");
    const QString hrefName = QStringLiteral("xlink:href");
    // The stop lists by their reference, and who refers to each (anywhere in the definitions).
    struct Uses {
        int count = 0;
        CLVXMLElement *referrer = nullptr;
    };
    QHash<QString, Uses> uses;
    for (const std::shared_ptr<CLVXMLElement> &child : defs.children()) {
        const std::optional<QString> id = child->elementID();
        if (child->name() == u"linearGradient" && id && id->startsWith(listPrefix) && !child->valueForName(hrefName))
            uses.insert(QLatin1Char('#') + *id, Uses());
    }
    if (uses.isEmpty())
        return;
    std::vector<CLVXMLElement *> pending{&defs};
    while (!pending.empty()) {
        CLVXMLElement *element = pending.back();
        pending.pop_back();
        for (const CLVXMLElement::Attribute &attribute : element->attributes()) {
            if (attribute.name != hrefName)
                continue;
            if (const auto found = uses.find(attribute.value); found != uses.end()) {
                ++found->count;
                found->referrer = element;
            }
        }
        for (const std::shared_ptr<CLVXMLElement> &child : element->children())
            pending.push_back(child.get());
    }
    std::vector<std::shared_ptr<CLVXMLElement>> kept;
    kept.reserve(defs.children().size());
    for (std::shared_ptr<CLVXMLElement> &child : defs.children()) {
        const std::optional<QString> id = child->elementID();
        const auto found = id ? uses.constFind(QLatin1Char('#') + *id) : uses.constEnd();
        // A referrer with stops of its own would take the list's stops after them.
        if (found == uses.constEnd() || found->count != 1 || found->referrer == child.get()
            || !found->referrer->children().empty()) {
            kept.push_back(std::move(child));
            continue;
        }
        CLVXMLElement &gradient = *found->referrer;
        std::vector<CLVXMLElement::Attribute> attributes;
        for (const CLVXMLElement::Attribute &attribute : gradient.attributes()) {
            if (attribute.name != hrefName)
                attributes.push_back(attribute);
        }
        gradient.setAttributes(std::move(attributes));
        gradient.setUseNewlines(true);
        for (std::shared_ptr<CLVXMLElement> &stop : child->children())
            gradient.addChild(std::move(stop));
        child->children().clear();
    }
    defs.children() = std::move(kept);
}

std::shared_ptr<CLVXMLElement> svgRepresentationVectorGradient(const CLVGradientFill &fill,
                                                               std::shared_ptr<CLVXMLElement> builtElement,
                                                               CLVGraphic &graphic, SvgExportContext &context)
{
    const QString tag = graphic.graphicTagString_Required();
    auto outer = svgGradientElement("g", {{"id", QStringLiteral("vectorGradient_") + tag}});
    outer->setUseNewlines(true);
    if (svgProfileClipsBands(context.options.profile)) {
        auto clipped = svgGradientElement("g", {{"id", QStringLiteral("gradientWithClip_") + tag}});
        clipped->setUseNewlines(true);
        const std::optional<BezierPath> outline = graphic.bezPathForGradientFill();
        const std::shared_ptr<const CLVGraphicStyle> style = graphic.graphicStyle();
        const WindingRule rule = style ? style->clvWindingRule() : WindingRule::NonZero;
        const QString clipID = addSVGClipPath(clipped->children(), outline ? *outline : BezierPath(),
                                              QStringLiteral("gradientClip_") + tag, rule);
        for (const auto &child : clipped->children())
            child->setParentWeak(clipped.get());
        auto bands = svgGradientElement("g", {{"id", QStringLiteral("gradientVectors_") + tag},
                                              {"clip-path", QStringLiteral("url(#%1)").arg(clipID)}});
        bands->setUseNewlines(true);
        writeSvgGradientBands(fill, graphic, bands->children());
        for (const auto &child : bands->children())
            child->setParentWeak(bands.get());
        clipped->addChild(std::move(bands));
        outer->addChild(std::move(clipped));
    }
    if (builtElement)
        outer->addChild(std::move(builtElement));
    return outer;
}

SvgFillPaint svgFillPaintForGraphic(CLVGraphic &graphic, SvgExportContext &context)
{
    SvgFillPaint paint;
    const QString tag = graphic.graphicTagString_Required();
    const std::shared_ptr<const CLVGradientFill> fill = graphic.gradientFillIsOn() ? graphic.gradientFill() : nullptr;
    const bool bands = fill && !gradientHasSVGRepresentation(*fill, &graphic);
    // A pattern takes the fill: in place of the gradient, or over it. Over a native gradient
    // the backing copy written under the graphic carries the gradient; over bands, the bands.
    if (graphic.patternIsOn() && context.definitions && !tag.isEmpty()) {
        const CLVPattern &pattern = *graphic.graphicPattern();
        // The tiles start where the drawing starts them: the filled path's top left less the phase.
        const std::optional<BezierPath> drawn = graphic.bezPath();
        const Rect drawnBounds = drawn && !drawn->isEmpty() ? drawn->controlPointBounds() : graphic.hiddenBounds();
        const Point lattice = svgPatternLatticeOrigin(pattern, drawnBounds);
        if (const std::optional<QString> id = svgPatternStyleLoadDefs(pattern, context.definitions(), tag, context.options.embedImages,
                                                                      context.destinationPath, lattice)) {
            paint.reference = QLatin1Char('#') + *id;
            paint.vectorGradient = bands && !pattern.patternFill() && pattern.patternOverlay();
            return paint;
        }
    }
    if (bands)
        paint.vectorGradient = true;
    else if (fill && !svgProfileIsTiny(context.options.profile) && context.definitions && !tag.isEmpty())
        paint.reference = svgGradientStyleLoadDefs(*fill, context.definitions(), tag, svgGradientBox(graphic),
                                                    &context.linearVectors);
    return paint;
}

std::optional<QString> svgStyleWithFillPaint(const std::optional<QString> &style, const SvgFillPaint &paint)
{
    if (!paint.reference && !paint.vectorGradient)
        return style;
    QStringList parts;
    parts << (paint.reference ? QStringLiteral("fill:url(%1)").arg(*paint.reference) : QStringLiteral("fill:none"));
    if (style) {
        for (const QString &part : style->split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            if (!part.startsWith(QLatin1String("fill:")) && !part.startsWith(QLatin1String("fill-opacity:")))
                parts << part;
        }
    }
    return parts.join(QLatin1Char(';'));
}

} // namespace velloran
