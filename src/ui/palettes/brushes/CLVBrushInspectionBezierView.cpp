#include "ui/palettes/brushes/CLVBrushInspectionBezierView.h"

#include "attributes/BrushPathDrawing.h"
#include "platform/AffineTransform.h"
#include "platform/GraphicsContext.h"
#include "ui/palettes/brushes/BrushViewColors.h"

#include <QPainter>

#include <algorithm>

namespace velloran {

namespace {

constexpr double kInspectionMargin = 12;

} // namespace

CLVBrushInspectionBezierView::CLVBrushInspectionBezierView(QWidget *parent) : CLVBrushBezierView(parent) {}

void CLVBrushInspectionBezierView::addBrushPlaceholderPath(CLVBrushPathsPtr paths)
{
    paths_ = std::move(paths);
    update();
}

void CLVBrushInspectionBezierView::setBetweenMarks(double start, double end)
{
    between_ = std::make_pair(start, end);
}

std::optional<AffineTransform> CLVBrushInspectionBezierView::fitTransform() const
{
    if (!paths_ || paths_->nBrushPaths() == 0)
        return std::nullopt;
    const Rect bounds = paths_->boundsBrushPaths();
    const double roomW = width() - 2 * kInspectionMargin;
    const double roomH = height() - 2 * kInspectionMargin;
    if (!(bounds.size.width > 0 || bounds.size.height > 0) || roomW <= 0 || roomH <= 0)
        return std::nullopt;
    const double scale = std::min(bounds.size.width > 0 ? roomW / bounds.size.width : 1e9,
                                  bounds.size.height > 0 ? roomH / bounds.size.height : 1e9);
    AffineTransform fit = AffineTransform::translation(-(bounds.origin.x + bounds.size.width / 2),
                                                       -(bounds.origin.y + bounds.size.height / 2));
    fit.append(AffineTransform::scaling(scale, scale));
    fit.append(AffineTransform::translation(width() / 2.0, height() / 2.0));
    return fit;
}

Rect CLVBrushInspectionBezierView::workPathBounds() const
{
    const std::optional<AffineTransform> fit = fitTransform();
    if (!fit)
        return Rect();
    const Rect b = paths_->boundsBrushPaths();
    const Point a = fit->transformPoint(b.origin);
    const Point c = fit->transformPoint(Point(b.origin.x + b.size.width, b.origin.y + b.size.height));
    return Rect(std::min(a.x, c.x), std::min(a.y, c.y), std::abs(c.x - a.x), std::abs(c.y - a.y));
}

void CLVBrushInspectionBezierView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), brushViewColor("CLV_Brush_Inspection_Background", QColor(255, 255, 255)));
    painter.setPen(QPen(brushViewColor("CLV_Brush_Inspection_Border", QColor(160, 160, 165)), 1));
    painter.drawRect(QRectF(0.5, 0.5, width() - 1.0, height() - 1.0));
    const std::optional<AffineTransform> fit = fitTransform();
    if (!fit)
        return;
    {
        GraphicsContext context(painter);
        GraphicsContextScope scope(context);
        AffineTransform work = *fit;
        work.append(AffineTransform{1, 0, 0, -1, 0, double(height())});
        for (const CLVBrushPathPtr &path : paths_->brushPaths()) {
            if (!path->pathBrushPath())
                continue;
            BezierPath placed = work.transformPath(*path->pathBrushPath());
            drawBrushPathWithStyles(&context, placed, brushStyle_, path->gStyleBrushPath().get(), pathStyle_.get());
        }
    }
    // The marks across the fitted set, at their fractions of its width.
    const Rect work = workPathBounds();
    const double h = height();
    const auto mark = [&](double fraction, const QColor &colour) {
        const double x = work.origin.x + fraction * work.size.width;
        painter.setPen(QPen(colour, 1.5, Qt::DashLine));
        painter.drawLine(QPointF(x, 4), QPointF(x, h - 4));
    };
    const QColor guide = brushViewColor("CLV_Brush_Inspection_Mark", QColor(220, 60, 40));
    if (between_) {
        mark(between_->first, guide);
        mark(between_->second, guide);
    }
    if (phase_)
        mark(*phase_, guide);
    if (startCycle_ >= 0)
        mark(startCycle_, guide);
    if (endCycle_ >= 0)
        mark(endCycle_, guide);
    if (yScaleCycle_ >= 0) {
        const double y = h / 2 - yScaleCycle_ * work.size.height / 2;
        painter.setPen(QPen(brushViewColor("CLV_Brush_Inspection_Scale_Mark", QColor(40, 110, 220)), 1.5, Qt::DashLine));
        painter.drawLine(QPointF(4, y), QPointF(width() - 4.0, y));
    }
}

} // namespace velloran
