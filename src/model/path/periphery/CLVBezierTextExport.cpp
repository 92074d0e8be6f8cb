// The path's geometry as plain text: one CSV line for the CSV export, and the four copy-special
// forms (coordinate list, table, SVG path data, interpolated points) that the canvas puts on the
// clipboard. Users paste these into spreadsheets and editors, so every separator and letter is
// fixed. Coordinates are the texts of the details drawer's across and down for the path's layer.
#include "model/path/periphery/CLVBezierPeriphery.h"

#include "foundation/NumericEntry.h"
#include "geometry/CLVBezSegment.h"
#include "geometry/PathText.h"
#include "model/layer/CLVLayer.h"
#include "model/path/CLVBezier.h"
#include "model/path/periphery/PathTextExportHost.h"
#include "platform/AffineTransform.h"

#include <cmath>

namespace velloran {

namespace {

// A scale origin nearer (0, 0) than this on both axes leaves the SVG outline where it is.
constexpr double kSvgTextOriginThreshold = 0.001;
// A move right after a close that lies this near the subpath's start is the move a closed path
// carries after closing: the coordinate list leaves it out.
constexpr double kTextExportRepeatedMoveDistance = 0.5;
// Interpolation samples a curve at tenths of its length, or at twenty-fifths when a tenth's
// arc-length fraction and curve parameter differ by more than this.
constexpr int kInterpolateSteps = 10;
constexpr double kInterpolateRefineSpread = 0.15;
constexpr double kInterpolateRefineFactor = 2.5;
constexpr double kInterpolateToleranceDivisor = 1000;
constexpr QChar kTextExportLineBreak = u'\n';

// A CSV field as it stands, or quoted when it holds a separator, a quote or a line break, so that
// it cannot shift the columns after it.
QString csvField(const QString &field)
{
    if (!field.contains(u',') && !field.contains(u'"') && !field.contains(u'\n') && !field.contains(u'\r'))
        return field;
    QString quoted = field;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// A coordinate as a CSV number: without grouping and with a decimal point, whatever the locale
// shows, since a decimal comma would make every coordinate a quoted field that spreadsheets read
// as text.
QString csvCoordinate(QString text)
{
    const QString &decimal = localeDecimalSeparator();
    const QString &grouping = localeGroupingSeparator();
    if (!grouping.isEmpty() && grouping != decimal)
        text.remove(grouping);
    if (decimal != u".")
        text.replace(decimal, QStringLiteral("."));
    return csvField(text);
}

// The texts of the points, x then y of each; none when any is missing.
std::optional<QStringList> pointTexts(const PathTextExportHost &host, const CLVGraphic &graphic,
                                      std::initializer_list<Point> points)
{
    QStringList texts;
    for (const Point p : points) {
        std::optional<QString> x = host.across(p.x, graphic);
        std::optional<QString> y = host.down(p.y, graphic);
        if (!x || !y)
            return std::nullopt;
        texts << *x << *y;
    }
    return texts;
}

// The points of an element in the order the texts list them: controls first, then the end.
std::optional<QStringList> elementTexts(const PathTextExportHost &host, const CLVGraphic &graphic, PathElement kind,
                                        const Point points[3])
{
    switch (kind) {
    case PathElement::MoveTo:
    case PathElement::LineTo:
        return pointTexts(host, graphic, {points[0]});
    case PathElement::CurveTo:
        return pointTexts(host, graphic, {points[0], points[1], points[2]});
    case PathElement::QuadraticCurveTo:
        return pointTexts(host, graphic, {points[0], points[1]});
    case PathElement::ClosePath:
        break;
    }
    return std::nullopt;
}

// The CSV group of one element: seven fields each followed by a comma (kind, two controls, end),
// a filled quadratic five, a close six empty ones.
QString csvGroup(const PathTextExportHost &host, const CLVGraphic &graphic, PathElement kind, const Point points[3])
{
    if (kind == PathElement::ClosePath)
        return QStringLiteral("X,,,,,,");
    const QChar letter = kind == PathElement::MoveTo ? u'M'
                         : kind == PathElement::LineTo ? u'L'
                         : kind == PathElement::CurveTo ? u'C'
                                                        : u'Q';
    const std::optional<QStringList> texts = elementTexts(host, graphic, kind, points);
    if (!texts)
        return QString(letter) + QStringLiteral(",,,,,,,");
    QString group(letter);
    group += u',';
    if (kind == PathElement::MoveTo || kind == PathElement::LineTo)
        group += QStringLiteral(",,,,");
    for (const QString &text : *texts)
        group += csvCoordinate(text) + u',';
    return group;
}

} // namespace

std::optional<BezierPath> CLVBezierPeriphery::drawingOutline() const
{
    return const_cast<CLVBezierPeriphery *>(this)->bezier().bezPathForDrawing();
}

BezierPath CLVBezierPeriphery::bezPathForTextCopee() const
{
    return drawingOutline().value_or(BezierPath());
}

QString CLVBezierPeriphery::exportCSVString(const PathTextExportHost &host) const
{
    const std::optional<BezierPath> outline = drawingOutline();
    if (!outline || outline->isEmpty())
        return {};
    const CLVLayer *layer = graphicLayer();
    QString line = layer && !layer->layerName().isEmpty()
                       ? QStringLiteral("%1,%2,").arg(csvField(layer->layerName())).arg(graphicLayerIndex())
                       : QStringLiteral(" ,%1,").arg(graphicLayerIndex());
    // A closed outline carries a move back to its start after the close; it is not a point of
    // the drawing, so the line leaves it out as the text form does.
    Point points[3];
    Point lastMove;
    bool afterClose = false;
    for (Index i = 0; i < outline->elementCount(); ++i) {
        const PathElement kind = outline->elementAt(i, points);
        const bool implicitMove = kind == PathElement::MoveTo && afterClose &&
                                  pointDistance(points[0], lastMove) <= kTextExportRepeatedMoveDistance;
        afterClose = kind == PathElement::ClosePath;
        if (implicitMove)
            continue;
        if (kind == PathElement::MoveTo)
            lastMove = points[0];
        line += csvGroup(host, *this, kind, points);
    }
    line += kTextExportLineBreak;
    return line;
}

void CLVBezierPeriphery::textTextForGraphic(QString &text, const PathTextExportHost &host) const
{
    const std::optional<BezierPath> outline = drawingOutline();
    if (!outline || outline->isEmpty())
        return;
    const QString separator = host.textTableSeparatorString();
    const Index count = outline->elementCount();
    Point points[3];
    Point lastMove;
    bool afterClose = false;
    for (Index i = 0; i < count; ++i) {
        const PathElement kind = outline->elementAt(i, points);
        const bool skip = kind == PathElement::ClosePath ||
                          (kind == PathElement::MoveTo && afterClose &&
                           pointDistance(points[0], lastMove) <= kTextExportRepeatedMoveDistance);
        afterClose = kind == PathElement::ClosePath;
        if (kind == PathElement::MoveTo && !skip)
            lastMove = points[0];
        if (skip)
            continue;
        const std::optional<QStringList> texts = elementTexts(host, *this, kind, points);
        if (!texts)
            continue;
        text += texts->join(separator);
        if (i != count - 1)
            text += kTextExportLineBreak;
    }
}

void CLVBezierPeriphery::tableTextForGraphic(QString &text, const PathTextExportHost &host) const
{
    const BezierPath outline = bezPathForTextCopee();
    if (outline.isEmpty())
        return;
    const QString separator = host.textTableSeparatorString();
    const bool full = outline.hasCurves() || outline.hasQuadratics();
    const Index count = outline.elementCount();
    Point points[3];
    for (Index i = 0; i < count; ++i) {
        const PathElement kind = outline.elementAt(i, points);
        if (kind == PathElement::ClosePath) {
            text += u'X';
        } else {
            const QChar letter = kind == PathElement::MoveTo ? u'M' : kind == PathElement::LineTo ? u'L' : u'C';
            text += letter;
            if (const std::optional<QStringList> texts = elementTexts(host, *this, kind, points)) {
                // The full form puts a move's or line's point under the end columns of a cubic.
                if (full && (kind == PathElement::MoveTo || kind == PathElement::LineTo))
                    text += separator.repeated(4);
                for (const QString &coordinate : *texts)
                    text += separator + coordinate;
            }
        }
        if (i != count - 1)
            text += kTextExportLineBreak;
    }
}

void CLVBezierPeriphery::svgPathDataText(QString &text, const PathTextExportHost &host) const
{
    std::optional<BezierPath> outline = drawingOutline();
    if (!outline)
        return;
    if (const CLVLayer *layer = graphicLayer()) {
        const Point origin = layer->clvScale().origin();
        if (std::abs(origin.x) > kSvgTextOriginThreshold || std::abs(origin.y) > kSvgTextOriginThreshold)
            outline->transform(AffineTransform::translation(-origin.x, -origin.y));
    }
    text += svgPathWithPrecision(*outline, host.svgNumberPrecision());
}

void CLVBezierPeriphery::interpolateTextForGraphic(QString &text, const PathTextExportHost &host) const
{
    const std::optional<BezierPath> outline = drawingOutline();
    if (!outline)
        return;
    const Index count = bezSegmentCount(*outline);
    if (count < 1)
        return;
    const QString separator = host.textTableSeparatorString();
    const auto addPoint = [this, &host, &text, &separator](Point p) {
        if (const std::optional<QStringList> texts = pointTexts(host, *this, {p}))
            text += texts->join(separator);
    };
    CLVBezSegment segment;
    segment.cleanSegment();
    segment.loadFromPath(*outline, 0);
    addPoint(segment.start());
    text += kTextExportLineBreak;
    for (Index i = 0; i < count; ++i) {
        if (!segment.isLinear()) {
            segment.computeSegmentLength();
            const Rect box = segment.quickSegBounds();
            double tolerance = std::max(box.size.width, box.size.height) / kInterpolateToleranceDivisor;
            const qsizetype before = text.size();
            int steps = kInterpolateSteps;
            double step = 1.0 / steps;
            double fraction = step;
            bool refined = false;
            for (int k = 1; k < steps;) {
                double t = 0;
                const Point p = segment.evalAtLengthFractionAlong(fraction, &t, tolerance);
                if (!refined && std::abs(fraction - t) > kInterpolateRefineSpread) {
                    // Once per segment: sample again, more finely, from the start of the curve.
                    steps = static_cast<int>(steps * kInterpolateRefineFactor);
                    tolerance /= 2;
                    step = fraction = 1.0 / steps;
                    text.truncate(before);
                    refined = true;
                    k = 1;
                    continue;
                }
                addPoint(p);
                text += kTextExportLineBreak;
                fraction += step;
                ++k;
            }
        }
        addPoint(segment.end());
        if (i != count - 1) {
            text += kTextExportLineBreak;
            segment.cleanSegment();
            segment.loadFromPath(*outline, i + 1);
        }
    }
}

} // namespace velloran
