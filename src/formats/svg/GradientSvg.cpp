#include "formats/svg/GradientSvg.h"

#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVPattern.h"
#include "attributes/ColorBlending.h"
#include "attributes/GradientBlendRun.h"
#include "attributes/GradientBurstBands.h"
#include "attributes/GradientGeometry.h"
#include "foundation/Angles.h"
#include "foundation/NumberText.h"
#include "formats/svg/GraphicSvg.h"
#include "formats/svg/PatternSvg.h"
#include "formats/svg/SvgExportContext.h"
#include "geometry/PathSampling.h"
#include "geometry/PathText.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/GraphicRoles.h"
#include "model/hosts/SvgElementHook.h"
#include "model/svg/SvgElementBuilders.h"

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
// The band group's stroke is this part of one band's thickness.
constexpr double kSvgBandStrokeShare = 0.85;
// The wedges of the SVG form are wider than the drawing's, to close the seams of the antialiased
// edges that a viewer leaves between filled shapes.
constexpr double kSvgWedgeWidening = 1.4;
constexpr double kSvgMinimumChord = 0.01;

QString svgGradientNumber(double value)
{
    return compactNumberString(currentArchivePrecision(), std::fabs(value) < 1e-12 ? 0.0 : value);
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

GradientHostGeometry svgHostGeometry(CLVGraphic *graphic)
{
    if (!graphic)
        return {};
    return {graphic->nativeCenterGraphic(), graphic->hiddenBounds()};
}

bool svgIsWall(CLVGraphic *graphic) { return dynamic_cast<GradientWallRole *>(graphic) != nullptr; }

// --- the bands ------------------------------------------------------------------------------

class SvgBandWriter {
public:
    SvgBandWriter(const CLVGradientFill &fill, CLVGraphic &graphic, XmlElementList &out)
        : fill_(fill), out_(out), tag_(graphic.graphicTagString_Required()),
          outline_(graphic.bezPathForGradientFill()), host_(svgHostGeometry(&graphic)),
          levels_(fill.levelsOfGradient()), n_(static_cast<double>(levels_))
    {
    }

    void write()
    {
        if (levels_ < 1)
            return;
        switch (fill_.gradientFillType()) {
        case GradientFillType::Vertical:
        case GradientFillType::BitmapVertical:
            straight(3 * kPi / 2);
            break;
        case GradientFillType::Horizontal:
        case GradientFillType::BitmapHorizontal:
            straight(0);
            break;
        case GradientFillType::Shade:
        case GradientFillType::BitmapLinear:
            straight(fill_.gradientAngle());
            break;
        case GradientFillType::Spot:
        case GradientFillType::Rectangle:
        case GradientFillType::Egg:
        case GradientFillType::ContourPlus:
        case GradientFillType::ContourMinus:
        case GradientFillType::BitmapRadial:
            rings();
            break;
        case GradientFillType::Conical:
            wedges();
            break;
        case GradientFillType::ConicBlend:
        case GradientFillType::RadialBlend:
            blendSectors();
            break;
        case GradientFillType::RectBurst:
        case GradientFillType::OvalBurst:
        case GradientFillType::RoundedRectBurst:
        case GradientFillType::Burst:
            burst();
            break;
        default:
            break;
        }
    }

private:
    double fraction(std::int64_t i) const { return levels_ > 1 ? static_cast<double>(i) / (n_ - 1) : 0.0; }
    bool hasOutline() const { return outline_ && !outline_->isEmpty(); }

    void add(const QString &id, const BezierPath &path, const QString &style)
    {
        out_.push_back(svgGradientElement("path", {{"id", id},
                                                   {"d", svgPathWithPrecision(path, currentArchivePrecision())},
                                                   {"style", style}}));
    }
    void addBand(const QString &suffix, const BezierPath &path, const std::optional<Color> &color, QString (*style)(const Color &))
    {
        if (color)
            add(QStringLiteral("gv_%1_%2").arg(tag_, suffix), path, style(*color));
    }

    void straight(double theta)
    {
        if (!hasOutline())
            return;
        const Rect b = outline_->bounds();
        const Point c = b.center();
        const double extent = std::fabs(b.width() * std::cos(theta)) + std::fabs(b.height() * std::sin(theta));
        const double step = extent / n_;
        const double length = 2 * std::max(b.width(), b.height());
        const double rho = fill_.gradientRadius() / 100;
        const Point across{-std::sin(theta) * length, std::cos(theta) * length};
        BezierPath band;
        for (std::int64_t i = 0; i < levels_; ++i) {
            const double u = extent / 2 - step / 2 - static_cast<double>(i) * step;
            const Point at{c.x + u * std::cos(theta), c.y + u * std::sin(theta)};
            double t = std::fabs(rho - fraction(i));
            if (t > 1)
                t = 2 - t;
            band.removeAllPoints();
            band.moveTo({at.x + across.x, at.y + across.y});
            band.lineTo({at.x - across.x, at.y - across.y});
            addBand(QString::number(i), band, fill_.colorForPercent(1 - t), svgStrokeStyle);
        }
    }

    void rings()
    {
        const BezierPath outline = outline_ ? *outline_ : BezierPath();
        const Point centre = fill_.gradientFillCenterForBez(host_);
        const double reach = maxSampledDistanceToPath(outline, centre);
        const std::optional<BezierPath> shape = fill_.workPath(host_, outline, centre, reach);
        if (!shape)
            return;
        BezierPath ring = *shape;
        for (std::int64_t i = 0; i < levels_; ++i) {
            fill_.convergeFromBezier(*shape, ring, centre, 1 - (static_cast<double>(i) + 0.5) / n_);
            addBand(QString::number(i), ring, fill_.colorForPercent(fraction(i)), svgStrokeStyle);
        }
    }

    void wedges()
    {
        if (!hasOutline())
            return;
        const Point centre = fill_.gradientFillCenterForBez(host_);
        const GradientRectCorners rect(outline_->bounds(), centre);
        const double sigma = fill_.symmetryAngle();
        const double delta = kPi / n_;
        const double half = fill_.overlap() * kSvgWedgeWidening * delta / 2;
        BezierPath wedge;
        for (std::int64_t i = 0; i < levels_; ++i) {
            const double m = (static_cast<double>(i) + 0.5) * delta;
            const std::optional<Color> color = fill_.colorForPercent(fraction(i));
            buildGradientSector(wedge, rect, centre, sigma + m - half, sigma + m + half);
            addBand(QStringLiteral("%1a").arg(i), wedge, color, svgFillNoStrokeStyle);
            buildGradientSector(wedge, rect, centre, sigma - m + half, sigma - m - half);
            addBand(QStringLiteral("%1b").arg(i), wedge, color, svgFillNoStrokeStyle);
        }
    }

    void blendSectors()
    {
        if (!hasOutline())
            return;
        const bool radial = fill_.gradientFillType() == GradientFillType::RadialBlend;
        const Point centre = fill_.gradientFillCenterForBez(host_);
        const GradientRectCorners rect(outline_->bounds(), centre);
        const double delta = kTwoPi / n_;
        const double half = fill_.overlap() * delta / 2;
        const std::optional<Color> inner = fill_.endGradientColor();
        std::optional<Color> outer = fill_.colorForPercent(0);
        BezierPath sectorPath;
        BezierPath strip;
        for (std::int64_t i = 0; i < levels_; ++i) {
            const double m = fill_.symmetryAngle() + (static_cast<double>(i) + 0.5) * delta;
            const GradientSector sector = buildGradientSector(sectorPath, rect, centre, m - half, m + half);
            const double chord = std::hypot(sector.start.x - sector.end.x, sector.start.y - sector.end.y);
            if (!(chord > kSvgMinimumChord))
                continue;
            if (radial)
                outer = fill_.colorForPercent(fraction(i));
            if (!(chord / 4 > kSvgMinimumChord))
                continue;
            const GradientBlendRun run(sector, centre, chord);
            const int strips = run.strips();
            for (int k = 0; k < strips; ++k) {
                run.buildStrip(k, strip);
                addBand(QStringLiteral("%1_%2").arg(i).arg(k), strip,
                        blendColors(inner, outer, static_cast<double>(k) / (strips - 1)), svgFillNoStrokeStyle);
            }
        }
    }

    void burst()
    {
        const BezierPath outline = outline_ ? *outline_ : BezierPath();
        const GradientBurstBands bands(fill_, host_, outline);
        if (hasOutline())
            addBand(QStringLiteral("exterior"), outline, fill_.colorForPercent(0), svgNoStrokeFillStyle);
        BezierPath band;
        for (std::int64_t i = 0; i < levels_; ++i) {
            bands.bandPath(1 - (static_cast<double>(i) + 0.5) / n_, band);
            addBand(QString::number(i), band, fill_.colorForPercent(fraction(i)), svgStrokeStyle);
        }
        addBand(QStringLiteral("interior"), band, fill_.colorForPercent(levels_ > 1 ? n_ / (n_ - 1) : 1),
                svgNoStrokeFillStyle);
    }

    const CLVGradientFill &fill_;
    XmlElementList &out_;
    QString tag_;
    std::optional<BezierPath> outline_;
    GradientHostGeometry host_;
    std::int64_t levels_;
    double n_;
};

// The dimension one band's thickness is measured against.
std::optional<double> svgBandDimension(const CLVGradientFill &fill, CLVGraphic &graphic)
{
    const std::optional<BezierPath> outline = graphic.bezPathForGradientFill();
    const Rect bounds = outline && !outline->isEmpty() ? outline->bounds() : Rect();
    auto *wall = dynamic_cast<GradientWallRole *>(&graphic);
    const GradientHostGeometry host = svgHostGeometry(&graphic);
    switch (fill.gradientFillType()) {
    case GradientFillType::Vertical:
    case GradientFillType::BitmapVertical:
        return wall ? wall->gradientHeight() : bounds.height();
    case GradientFillType::Horizontal:
    case GradientFillType::BitmapHorizontal:
        return bounds.width();
    case GradientFillType::Shade:
    case GradientFillType::BitmapLinear:
        return std::fabs(host.hiddenBounds.width() * std::cos(fill.gradientAngle()))
               + std::fabs(host.hiddenBounds.height() * std::sin(fill.gradientAngle()));
    case GradientFillType::RadialBlend:
    case GradientFillType::RectBurst:
    case GradientFillType::OvalBurst:
    case GradientFillType::RoundedRectBurst:
    case GradientFillType::Burst: {
        const GradientBurstBands bands(fill, host, outline ? *outline : BezierPath());
        return maxSampledDistanceToPath(outline ? *outline : BezierPath(), bands.burstCenter());
    }
    case GradientFillType::None:
        return std::nullopt;
    default:
        if (static_cast<int>(fill.gradientFillType()) > static_cast<int>(GradientFillType::BitmapRadial))
            return std::nullopt;
        return maxSampledDistanceToPath(outline ? *outline : BezierPath(), fill.gradientFillCenterForBez(host));
    }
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
    if (const std::optional<Color> end = fill.endGradientColor())
        list->addChild(svgStopElement(*end, 0, tag));
    const auto &colors = fill.intermediateColors();
    for (std::size_t i = colors.size(); i-- > 0;)
        list->addChild(svgStopElement(colors[i], 1 - fill.transitionValueAtIndex(i), tag));
    if (const std::optional<Color> start = fill.startGradientColor())
        list->addChild(svgStopElement(*start, 1, tag));
    return defs.hRefCheckForDuplicateAddChild(std::move(list));
}

std::optional<QString> svgGradientStyleLoadDefs(const CLVGradientFill &fill, CLVXMLElement &defs, const QString &tag,
                                                std::optional<AffineTransform> transform)
{
    double angle = 0;
    switch (fill.gradientFillType()) {
    case GradientFillType::Vertical:
    case GradientFillType::BitmapVertical:
        angle = 3 * kPi / 2;
        break;
    case GradientFillType::Horizontal:
    case GradientFillType::BitmapHorizontal:
        break;
    case GradientFillType::Shade:
    case GradientFillType::BitmapLinear:
        angle = fill.gradientAngle();
        break;
    case GradientFillType::Spot:
    case GradientFillType::Egg:
    case GradientFillType::BitmapRadial: {
        const std::optional<QString> stops = svgLinearStopsLoadDefs(fill, defs, tag);
        if (!stops)
            return std::nullopt;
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
    AffineTransform vector = transform ? *transform : AffineTransform::identity();
    vector.append(AffineTransform::rotationRadians(angle));
    const Point first = vector.transformPoint(Point{0.5, 0});
    const Point second = vector.transformPoint(Point{-0.5, 0});
    return defs.hRefCheckForDuplicateAddChild(svgGradientElement(
        "linearGradient", {{"id", QStringLiteral("linearGradient_") + tag},
                           {"x1", svgGradientNumber(first.x + 0.5)},
                           {"y1", svgGradientNumber(first.y + 0.5)},
                           {"x2", svgGradientNumber(second.x + 0.5)},
                           {"y2", svgGradientNumber(second.y + 0.5)},
                           {"gradientUnits", QStringLiteral("objectBoundingBox")},
                           {"xlink:href", *stops}}));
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
        if (const std::optional<double> dimension = svgBandDimension(fill, graphic)) {
            if (const auto style = svgStrokeStyleWithWidth(kSvgBandStrokeShare * fill.gradientLineWidthForDimension(*dimension), context))
                bands->appendAttribute(QStringLiteral("style"), *style);
        }
        bands->setUseNewlines(true);
        SvgBandWriter(fill, graphic, bands->children()).write();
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
        if (const std::optional<QString> id = svgPatternStyleLoadDefs(pattern, context.definitions(), tag, context.options.embedImages)) {
            paint.reference = QLatin1Char('#') + *id;
            paint.vectorGradient = bands && !pattern.patternFill() && pattern.patternOverlay();
            return paint;
        }
    }
    if (bands)
        paint.vectorGradient = true;
    else if (fill && !svgProfileIsTiny(context.options.profile) && context.definitions && !tag.isEmpty())
        paint.reference = svgGradientStyleLoadDefs(*fill, context.definitions(), tag, std::nullopt);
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

void installGradientSvgForm()
{
    setGradientSvgFormFunction([](const CLVGradientFill &fill, const CLVGraphic &graphic) {
        // The test reads the graphic's bounds, which it computes and keeps on first request.
        return gradientHasSVGRepresentation(fill, const_cast<CLVGraphic *>(&graphic));
    });
}

} // namespace velloran
