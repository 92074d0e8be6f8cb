/*
 * Draws a hatch as families of parallel lines clipped to a path, and places a text label for each
 * family that cannot be drawn. applyHatchWithBezier runs drawHatchFamilies once, or twice for a
 * double hatch, and gathers whether either run changed the failure list. Each run finds one anchor
 * point, then works out for each family its colour, start, offset and range of line indexes before
 * stroking. The graphics state is saved before clipping and restored after the last family, so the
 * clip does not reach later drawing.
 */
#include "model/graphic/HatchDrawing.h"

#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVHatch.h"
#include "attributes/HatchFailureList.h"
#include "attributes/HatchWalk.h"
#include "foundation/Angles.h"
#include "foundation/LocalizedStrings.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/DocumentServices.h"
#include "model/graphic/CLVColorModification.h"
#include "model/graphic/CLVGraphic.h"
#include "platform/BezierPath.h"
#include "platform/GraphicsContext.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>

#include <optional>

namespace velloran {

namespace {

// The failure label: sRGB (180, 40, 30) at alpha 0.8, 7 points, bold; labels 3 points apart.
constexpr GraphicsColor kHatchFailureLabelColor{180.0 / 255, 40.0 / 255, 30.0 / 255, 0.8};
constexpr int kHatchFailureLabelPoints = 7;
constexpr double kHatchFailureLabelGap = 3;

// Picks the rectangle in which the hatch's position code names a point. An empty rectangle stands
// for a missing graphic or document, which puts the anchor at the origin.
Rect hatchAnchorRect(const CLVHatch &hatch, CLVGraphic *graphic)
{
    if (!graphic)
        return {};
    switch (hatch.seedHatch()) {
    case HatchSeed::Bounds:
        return graphic->hiddenBounds();
    case HatchSeed::Drawing:
        return graphic->graphicDocument() ? graphic->documentContext()->boundsOfDrawing() : Rect{};
    case HatchSeed::Page:
        if (GraphicDocumentContext *document = graphic->documentContext())
            return document->boundsOfPage(document->pageNumberOfPoint(graphic->hiddenBounds().center()));
        return {};
    }
    // Reached only if the seed holds a value outside the enumerators, as each case above returns.
    return {};
}

// Draws one label centred across the bounds with its top at y; answers its height.
double drawHatchFailureLabel(GraphicsContext &context, const QFont &font, const QString &text, const Rect &bounds, double y)
{
    const QFontMetricsF metrics(font);
    const double width = metrics.horizontalAdvance(text);
    const double height = metrics.height();
    const Rect box{{bounds.midX() - width / 2, y}, {width, height}};
    context.drawWithPainter(box, [&](QPainter &painter) {
        painter.setFont(font);
        painter.setPen(toQColor(kHatchFailureLabelColor));
        // drawText takes the baseline, so the ascent is added to bring the top of the text to y.
        painter.drawText(QPointF(box.minX(), box.minY() + metrics.ascent()), text);
    });
    return height;
}

// One drawing of the hatch (its double drawn by the caller); answers whether the failure list
// changed.
bool drawHatchFamilies(const std::shared_ptr<const CLVHatch> &hatch, const BezierPath &path,
                       const CLVColorModification *colorModification, CLVGraphic *graphic, const PathStroke &stroke)
{
    // These checks come before any state is saved, so an early exit leaves the context untouched
    // and the failure list unchanged.
    GraphicsContext *context = GraphicsContext::current();
    if (!context || !hatch->verifyWalkHatch())
        return false;
    const HatchPaths families = hatch->scaleHatchToDraw();
    if (families.empty())
        return false;
    const Rect bounds = graphic ? graphic->hiddenBounds() : Rect{};
    const std::shared_ptr<const CLVGraphicStyle> style = graphic ? graphic->graphicStyle() : nullptr;
    BezierPath clip = path;
    // The winding rule is set on a copy, since the caller's path is const and is used again for
    // the second run of a double hatch.
    clip.setWindingRule(style ? style->clvWindingRule() : WindingRule::EvenOdd);
    const Point anchor = rectPointForPosition(hatch->gridRefPositionHatch(), hatchAnchorRect(*hatch, graphic));

    bool changed = false;
    std::optional<double> nextLabelY;
    std::optional<QFont> labelFont;
    context->saveGraphicsState();
    context->clipToPath(clip);
    // One path object carries the line width and cap style to the stroking; both are set anew for
    // each family, so nothing is left over from the family before.
    BezierPath lines;
    for (std::size_t i = 0; i < families.size(); ++i) {
        const CLVHatchPath &family = *families[i];
        const double maxLines = hatchMaxLines(bounds, family.linewidthHatchPath());
        const double theta = hatchFamilyAngle(*hatch, family);
        std::optional<Color> color = family.colorHatchPath();
        // The modification is also given an empty colour and may answer with one of its own. Black
        // is used only if there is still no colour afterwards.
        if (colorModification)
            color = colorModification->modifyColor(color);
        context->setStrokeColor(color ? graphicsColorFromColor(*color) : kBlackGraphicsColor);
        lines.setLineWidth(family.linewidthHatchPath());
        lines.setLineCapStyle(family.lineCapStyleHatchPath());
        // Start and offset are both turned by the hatch's angle, but the anchor is added to the
        // start alone: the offset is the step from one line to the next, not a place.
        const Point start = hatchTurnedVector(family.seedVectorHatchPath(), hatch->angleHatch()) + anchor;
        const Point offset = hatchTurnedVector(family.offsetVectorHatchPath(), hatch->angleHatch());
        const std::optional<HatchLineIndexRange> range = hatchLineIndexRange(start, theta, offset, bounds);
        const auto index = static_cast<Index>(i);
        // A missing range fails like one that is too long, and a count equal to the limit already
        // fails. Both outcomes are reported to the failure list. The operator |= makes the call
        // even when changed is already true, which a short-circuiting || would skip.
        if (range && static_cast<double>(range->count()) < maxLines) {
            changed |= noteHatchPathFailure(index, hatch, false);
            // Stroking begins at the first index of the range, not at the seed: with start (0, 0),
            // offset (0, 10) and first index 3, the first line passes through (0, 30).
            strokeHatchLines(range->count(), lines, family.dashPatternHatchPath().get(),
                             start + offset * static_cast<double>(range->first), theta, offset, bounds, stroke);
        } else {
            changed |= noteHatchPathFailure(index, hatch, true);
            // The first label has its top at the middle of the bounds and later ones stack from
            // there: with a middle of 100 and a label height of 9, the tops are at 100, 112 and
            // 124.
            const double y = nextLabelY.value_or(bounds.midY());
            // The font is looked up at the first failure and kept for the rest of this run, so a
            // hatch that draws fully never asks for it.
            if (!labelFont)
                labelFont = hatchFailureLabelFont(documentServicesOf(graphic ? graphic->graphicDocument() : nullptr));
            nextLabelY = y + drawHatchFailureLabel(*context, *labelFont, failHatchDrawStringWithPath(index), bounds, y) +
                         kHatchFailureLabelGap;
        }
    }
    context->restoreGraphicsState();
    return changed;
}

} // namespace

Point seedPointWithGraphic(const CLVHatch &hatch, CLVGraphic *graphic)
{
    return rectPointForPosition(hatch.gridRefPositionHatch(), hatchAnchorRect(hatch, graphic));
}

void applyHatchWithBezier(const std::shared_ptr<const CLVHatch> &hatch, const BezierPath &path,
                          const CLVColorModification *colorModification, CLVGraphic *graphic, const PathStroke &stroke)
{
    if (!hatch)
        return;
    bool changed = drawHatchFamilies(hatch, path, colorModification, graphic, stroke);
    if (hatch->doubleHatch() && hatch->verifyWalkHatch()) {
        // The shared hatch is const, so the quarter turn is made on a mutable copy, which is then
        // wrapped in its own shared pointer for the second run.
        CLVMutableHatch turned(*hatch);
        turned.rollForDouble(kPi / 2);
        turned.setDoubleHatch(false);
        changed |= drawHatchFamilies(std::make_shared<const CLVHatch>(turned), path, colorModification, graphic, stroke);
    }
    // Told after both runs, so a double hatch whose runs both change the list still gives one
    // notification.
    if (changed)
        notifyHatchFailuresChanged();
}

QString failHatchDrawStringWithPath(Index family)
{
    // Indexes count from 0 and the label from 1, so family 0 reads as path 1.
    return QStringLiteral("%1: %2").arg(clvLocalizedString(QStringLiteral("Hatch Fail, Path"))).arg(family + 1);
}

QFont hatchFailureLabelFont(const DocumentServices &services)
{
    // A font from the services is used as it is; the size and weight below apply only to the
    // system font.
    if (services.hatchFailureLabelFont)
        return *services.hatchFailureLabelFont;
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // The drawing's user space is in points, so the size is given in its units.
    font.setPixelSize(kHatchFailureLabelPoints);
    font.setBold(true);
    return font;
}

} // namespace velloran
