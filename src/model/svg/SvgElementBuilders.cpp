/*
 * Builds clip paths, stroke style texts and line elements from plain geometry and colour values.
 * Coordinates and widths go through svgArchiveNumber, so they share the export precision, while
 * opacity has its own number of digits. The element builders append to the list the caller passes
 * and keep nothing, so the order of calls is the order in the written SVG. Missing colours, very
 * thin lines and out-of-range components are replaced by values that can be written.
 */
#include "model/svg/SvgElementBuilders.h"

#include "foundation/CLVXMLElement.h"
#include "foundation/NumberText.h"
#include "geometry/PathText.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// Opacities are written with this many digits.
constexpr int kSvgOpacityDigits = 5;
// Narrower lines than this are written at the hairline width.
constexpr double kSvgThinnestLineWidth = 0.001;
constexpr double kSvgHairlineWidth = 0.4;

QString svgArchiveNumber(double value)
{
    // Path data in addSVGClipPath uses the same digit count, so a clip outline and the lines it
    // cuts are rounded alike.
    return compactNumberString(kExportNumberDigits, value);
}

QString svgLineCapName(LineCap cap)
{
    // Butt leaves the switch for the return below, which also covers a value outside the
    // enumeration, so the style never gets an empty cap. The join's name works the same way with
    // miter.
    switch (cap) {
    case LineCap::Round:
        return QStringLiteral("round");
    case LineCap::Square:
        return QStringLiteral("square");
    case LineCap::Butt:
        break;
    }
    return QStringLiteral("butt");
}

QString svgLineJoinName(LineJoin join)
{
    switch (join) {
    case LineJoin::Round:
        return QStringLiteral("round");
    case LineJoin::Bevel:
        return QStringLiteral("bevel");
    case LineJoin::Miter:
        break;
    }
    return QStringLiteral("miter");
}

} // namespace

QString addSVGClipPath(XmlElementList &elements, const BezierPath &path, const QString &tag, WindingRule rule)
{
    // The id depends on the tag alone, so two clip paths in one document need different tags; the
    // answer is what the caller puts in its "url(#...)".
    const QString id = tag + QStringLiteral("_clip");
    auto clip = std::make_shared<CLVXMLElement>(QStringLiteral("clipPath"));
    clip->appendAttribute(QStringLiteral("id"), id);
    clip->setRequiredID(true);
    clip->setUseNewlines(true);
    auto outline = std::make_shared<CLVXMLElement>(QStringLiteral("path"));
    outline->appendAttribute(QStringLiteral("d"), svgPathWithPrecision(path, kExportNumberDigits));
    // The rule sits on the path inside the clipPath, since "clip-rule" governs the shapes that
    // make up the clip.
    outline->appendAttribute(QStringLiteral("clip-rule"),
                             rule == WindingRule::EvenOdd ? QStringLiteral("evenodd") : QStringLiteral("nonzero"));
    outline->setUseNewlines(true);
    clip->children().push_back(std::move(outline));
    elements.push_back(std::move(clip));
    return id;
}

QString svgHexColorText(const Color &color)
{
    const GraphicsColor srgb = graphicsColorFromColor(color);
    const auto byte = [](double component) {
        // Components that are not finite become 0 and the rest are held to 0..1 before scaling, so
        // the result is 0 to 255: 0.5 gives 127.5, rounded to 128 and written "80".
        return static_cast<int>(std::lround(std::clamp(std::isfinite(component) ? component : 0.0, 0.0, 1.0) * 255));
    };
    // Each byte is padded to two digits, as 10 to "0a"; without that the text would be shorter
    // than six digits and mean another colour.
    return QStringLiteral("#%1%2%3")
        .arg(byte(srgb.red), 2, 16, QLatin1Char('0'))
        .arg(byte(srgb.green), 2, 16, QLatin1Char('0'))
        .arg(byte(srgb.blue), 2, 16, QLatin1Char('0'));
}

QString svgStrokeOnlyStyleString(const std::optional<Color> &lineColor, double lineWidth, LineCap cap, LineJoin join,
                                 double miterLimit)
{
    QStringList properties;
    properties << QStringLiteral("fill:none");
    properties << QStringLiteral("stroke:") + (lineColor ? svgHexColorText(*lineColor) : QStringLiteral("#000000"));
    // A line without colour is opaque as well as black, because there is no alpha to take.
    properties << QStringLiteral("stroke-opacity:")
                      + compactNumberString(kSvgOpacityDigits, lineColor ? lineColor->alpha : 1.0);
    properties << QStringLiteral("stroke-linecap:") + svgLineCapName(cap);
    properties << QStringLiteral("stroke-linejoin:") + svgLineJoinName(join);
    // Zero and negative widths also fall below the threshold and come out as 0.4, so the line
    // stays visible; a width of exactly 0.001 is written as it is.
    properties << QStringLiteral("stroke-width:")
                      + svgArchiveNumber(lineWidth < kSvgThinnestLineWidth ? kSvgHairlineWidth : lineWidth);
    // The limit has no meaning for round and bevel joins and is left out there. SVG does not
    // accept a limit below 1, hence the floor.
    if (join == LineJoin::Miter)
        properties << QStringLiteral("stroke-miterlimit:") + svgArchiveNumber(std::max(miterLimit, 1.0));
    return properties.join(QLatin1Char(';'));
}

void addSVGLineElement(XmlElementList &elements, const QString &tag, Index number, Point first, Point second)
{
    auto line = std::make_shared<CLVXMLElement>(QStringLiteral("line"));
    // The tag keeps ids apart between groups and the number within one: tag "h" and number 3 give
    // "h_Line_3".
    line->appendAttribute(QStringLiteral("id"), QStringLiteral("%1_Line_%2").arg(tag).arg(number));
    line->appendAttribute(QStringLiteral("x1"), svgArchiveNumber(first.x));
    line->appendAttribute(QStringLiteral("y1"), svgArchiveNumber(first.y));
    line->appendAttribute(QStringLiteral("x2"), svgArchiveNumber(second.x));
    line->appendAttribute(QStringLiteral("y2"), svgArchiveNumber(second.y));
    line->setUseNewlines(true);
    elements.push_back(std::move(line));
}

} // namespace velloran
