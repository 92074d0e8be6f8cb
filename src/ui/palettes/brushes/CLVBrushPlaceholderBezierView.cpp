/*
 * Keeps a list of brush path sets that is read from a file on construction, and paints the current
 * set scaled and centred inside a dashed frame. Adding, replacing or removing a set changes the
 * list first, then goes through one shared step that saves the file, repaints and has the host
 * rebuild its names. The host's panel sync comes last, so it runs against the updated list.
 * Painting is not purely passive: it can move the current index and it refills the stored
 * transform and work path.
 */
#include "ui/palettes/brushes/CLVBrushPlaceholderBezierView.h"

#include "attributes/BrushPathDrawing.h"
#include "foundation/CLVError.h"
#include "platform/GraphicsContext.h"
#include "ui/palettes/brushes/BrushPathViewHost.h"
#include "ui/palettes/brushes/BrushViewColors.h"

#include <QPainter>

#include <algorithm>

namespace velloran {

namespace {

constexpr double kPlaceholderSetInset = 8;
// An axis of the set no larger than this is not scaled to fit.
constexpr double kPlaceholderSmallestExtent = 0.001;

} // namespace

CLVBrushPlaceholderBezierView::CLVBrushPlaceholderBezierView(QWidget *parent) : CLVBrushBezierView(parent)
{
    readPlaceholderPaths();
}

void CLVBrushPlaceholderBezierView::readPlaceholderPaths()
{
    sets_.setSets(readSavedBrushPathsFile(placeholderPathsFilename()));
}

bool CLVBrushPlaceholderBezierView::savePlaceholderPaths()
{
    // Saving works on a local list, so a failed save returns with the view's own list still
    // holding the unsaved edit.
    BrushPathSetList sets = sets_.sets();
    CLVError error;
    if (!saveSavedBrushPathsFile(sets, &error)) {
        if (BrushPathViewHost *host = hostPanel())
            host->brushPathsSaveFailed(error);
        return false;
    }
    // The names as they were made unique for the file; the current index stays.
    const std::uint64_t index = sets_.indexBrushPath();
    sets_.setSets(std::move(sets));
    sets_.setIndexBrushPath(index);
    return true;
}

void CLVBrushPlaceholderBezierView::listChanged(bool rebuildNames)
{
    // The result is not used here: a failure reaches the host through brushPathsSaveFailed, and
    // the repaint and name rebuild go ahead. Saving comes first so that the rebuild finds the
    // names made unique for the file.
    savePlaceholderPaths();
    update();
    BrushPathViewHost *host = hostPanel();
    if (host && rebuildNames)
        host->buildPlaceholderNames();
}

void CLVBrushPlaceholderBezierView::addBrushPlaceholderPath(CLVBrushPathsPtr paths)
{
    if (!paths)
        return;
    sets_.add(std::move(paths));
    listChanged(true);
    if (BrushPathViewHost *host = hostPanel())
        host->syncPanel();
}

void CLVBrushPlaceholderBezierView::replaceBrushPlaceholderPath(CLVBrushPathsPtr paths)
{
    if (!sets_.replace(std::move(paths)))
        return;
    listChanged(true);
    if (BrushPathViewHost *host = hostPanel())
        host->syncPanel();
}

void CLVBrushPlaceholderBezierView::removeBrushPath()
{
    // Asked before the removal, which can change the answer. With no current set nothing is saved
    // or repainted, but the host still syncs.
    const bool inside = sets_.indexInside();
    sets_.remove();
    if (inside)
        listChanged(true);
    if (BrushPathViewHost *host = hostPanel())
        host->syncPanel();
}

std::optional<AffineTransform> CLVBrushPlaceholderBezierView::placeholderDrawingTransform() const
{
    const CLVBrushPathsPtr set = sets_.returnBrushPlaceholderPath();
    if (!set)
        return std::nullopt;
    const Rect R(kPlaceholderSetInset, kPlaceholderSetInset, width() - 2 * kPlaceholderSetInset, height() - 2 * kPlaceholderSetInset);
    const Rect B = set->boundsBrushPaths();
    const double sx = B.size.width > kPlaceholderSmallestExtent ? R.size.width / B.size.width : 1;
    const double sy = B.size.height > kPlaceholderSmallestExtent ? R.size.height / B.size.height : 1;
    // The smaller ratio keeps the proportions and fits both axes: a 400 by 50 set in a 200 by 100
    // room gives 0.5 and 2, so it is drawn at 200 by 25. A flat axis counts as 1, so a level line
    // is shrunk to fit but never enlarged.
    const double s = std::min(sx, sy);
    // The set's middle on R's, scaled, with y turned up: each path keeps its place in the set.
    AffineTransform fit = AffineTransform::translation(-B.midX(), -B.midY());
    // The set's middle must already be at the origin here, or scaling and flipping would shift it
    // off centre.
    fit.append(AffineTransform::scaling(s, -s));
    fit.append(AffineTransform::translation(R.midX(), R.midY()));
    return fit;
}

void CLVBrushPlaceholderBezierView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame(1, 1, width() - 2.0, height() - 2.0);
    painter.fillRect(frame, brushViewColor("CLV_Brush_Fill", QColor(252, 252, 252)));
    QPen dashed(palette().color(QPalette::Highlight), 1.5, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
    // Qt measures dashes in pen widths: 6 on and 7 off in points.
    dashed.setDashPattern({6 / 1.5, 7 / 1.5});
    painter.setPen(dashed);
    painter.drawRect(frame);
    if (sets_.nIndexBrushPaths() == 0)
        return;
    // With no set current (or the index past the end) the last set is shown and made current.
    sets_.makeLastCurrentWhenOutside();
    const CLVBrushPathsPtr set = sets_.returnBrushPlaceholderPath();
    const std::optional<AffineTransform> fit = placeholderDrawingTransform();
    if (!set || !fit)
        return;
    a_ = *fit;
    GraphicsContext context(painter);
    GraphicsContextScope scope(context);
    for (const CLVBrushPathPtr &brushPath : set->brushPaths()) {
        if (!brushPath->pathBrushPath())
            continue;
        // The transform is applied to workPath_, so the set's outline keeps its own coordinates
        // for the next paint.
        workPath_ = *brushPath->pathBrushPath();
        workPath_.transform(a_);
        drawBrushPathWithStyles(&context, workPath_, BrushStyle::FromBrush, brushPath->gStyleBrushPath().get(), nullptr);
    }
}

} // namespace velloran
