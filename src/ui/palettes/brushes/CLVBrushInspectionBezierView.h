// The brushes palette's view of the shown brush's path set: the brush paths fitted into the view
// and painted as the brush paints them, with the guide marks of the brush type drawn across
// them and dragged there: the "Stretch Between" guides, the phase of the rigid types, the cycle
// fractions and the y scale of "Cycle". A dragged mark is not moved by the view itself: it tells
// its host the new fraction, the host applies it to the brush (clamping it) and hands the marks
// back when it synchronises.
//
// The view paints and hit-tests in y-up coordinates (the widget's y turned over once); marks
// below 0 are hidden, the y-scale mark at 0 or below. Graphics dropped on it make a set it shows;
// a press on no mark drags the set out as paths (CLVBrushBezierView.h).
#pragma once

#include "attributes/CLVBrushPath.h"
#include "attributes/CLVGraphicStyle.h"
#include "platform/Geometry.h"
#include "ui/palettes/brushes/CLVBrushBezierView.h"

#include <memory>

class QPainter;

namespace velloran {

// What a mark drag asks of the palette; implemented by CLVBrushesPanel. Every fraction sent
// between markDragStarted and markDragEnded belongs to the drag's one undo step.
class BrushInspectionHost {
public:
    virtual void markDragStarted() = 0;
    virtual void markDragEnded() = 0;
    virtual void setStartBetweenFraction(double fraction) = 0;
    virtual void setEndBetweenFraction(double fraction) = 0;
    virtual void setPhaseFraction(double fraction) = 0;
    virtual void setStartCycleFraction(double fraction) = 0;
    virtual void setEndCycleFraction(double fraction) = 0;
    virtual void setYSCaleCycleFraction(double fraction) = 0;

protected:
    ~BrushInspectionHost() = default;
};

// The y-scale mark's travel: a factor from 0.2 to 5 as a position from 0 to 1 of the unit the
// drag moves over (1 at the middle, 5 at 90 % of the upper half, 0.2 at 90 % of the lower) and
// back; and the Shift snaps of a dragged factor.
[[nodiscard]] double yScaleCyclePosition(double scale);
[[nodiscard]] double yScaleCycleFromPosition(double position);
[[nodiscard]] double snappedYScaleCycle(double scale);
// A start cycle fraction dragged with Shift: cut toward zero to whole eighths.
[[nodiscard]] double snappedCycleFraction(double fraction);

class CLVBrushInspectionBezierView final : public CLVBrushBezierView {
public:
    explicit CLVBrushInspectionBezierView(QWidget *parent = nullptr);
    ~CLVBrushInspectionBezierView() override;

    // The palette, not owned.
    void setMarkDragHost(BrushInspectionHost *host) { host_ = host; }

    // The set shown; none clears the view.
    void addBrushPlaceholderPath(CLVBrushPathsPtr paths) override;
    [[nodiscard]] CLVBrushPathsPtr returnBrushPlaceholderPath() const override { return paths_; }
    void setPathGraphicStyle(std::shared_ptr<const CLVGraphicStyle> style) { pathStyle_ = std::move(style); }
    void setBrushStyle(BrushStyle style) { brushStyle_ = style; }

    void setStartBetweenMark(double fraction) { startBetween_ = fraction; }
    void setEndBetweenMark(double fraction) { endBetween_ = fraction; }
    void setBetweenMarks(double start, double end);
    void clearBetweenMarks();
    void setPhaseMark(double phase) { phase_ = phase; }
    void clearPhaseMark();
    void setStartCycleMark(double fraction) { startCycle_ = fraction; }
    void setEndCycleMark(double fraction) { endCycle_ = fraction; }
    void setYScaleCycleMark(double scale) { yScaleCycle_ = scale; }
    [[nodiscard]] double startBetweenMark() const { return startBetween_; }
    [[nodiscard]] double endBetweenMark() const { return endBetween_; }
    [[nodiscard]] double phaseMark() const { return phase_; }
    [[nodiscard]] double startCycleMark() const { return startCycle_; }
    [[nodiscard]] double endCycleMark() const { return endCycle_; }
    [[nodiscard]] double yScaleCycleMark() const { return yScaleCycle_; }

    // The border around the room the set is fitted into.
    [[nodiscard]] static constexpr double workBorder() { return 8; }
    // The whole set fitted into the view, y up; the last bounds found when it has no outline.
    [[nodiscard]] Rect workPathBounds();

    // Lays the set and its marks out as drawing does, without painting: the work path bounds,
    // the cycle points and the hit rectangles follow (a shown mark clamps the view's value).
    void layoutMarks();
    // The hit rectangles as the last drawing or layout left them, y up; empty while not shown.
    [[nodiscard]] Rect startBetweenRect() const { return startBetweenRect_; }
    [[nodiscard]] Rect endBetweenRect() const { return endBetweenRect_; }
    [[nodiscard]] Rect phaseRect() const { return phaseRect_; }
    [[nodiscard]] Rect startCycleRect() const { return startCycleRect_; }
    [[nodiscard]] Rect endCycleRect() const { return endCycleRect_; }
    [[nodiscard]] Rect yScaleCycleRect() const { return yScaleCycleRect_; }
    [[nodiscard]] Point startCyclePoint() const { return startCyclePoint_; }
    [[nodiscard]] Point endCyclePoint() const { return endCyclePoint_; }

    // A press at the point (y up): begins the drag of the mark whose handle holds it, which the
    // moves and the release then drive (pressSessions(), in y-up points), and answers true;
    // false when it hit no handle.
    bool mouseDownAt(Point point);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    [[nodiscard]] Point pressSessionPoint(const QPointF &widgetPoint) const override;

private:
    enum class Mark { StartBetween, EndBetween, Phase, StartCycle, EndCycle, YScaleCycle };
    class MarkDragSession;
    // The room the set is fitted into: the bounds less the border on every side.
    [[nodiscard]] Rect workRoom() const;
    // The set's paths placed in the view, in order; those without an outline left out.
    [[nodiscard]] std::vector<std::pair<CLVBrushPathPtr, BezierPath>> placedPaths() const;
    void layoutCyclePoints(const BezierPath &lastPlaced);
    void paintMarks(QPainter &painter);
    void beginMarkDrag(Mark mark, Point hitPoint);
    void sendFraction(Mark mark, double value);

    BrushInspectionHost *host_ = nullptr;
    CLVBrushPathsPtr paths_;
    std::shared_ptr<const CLVGraphicStyle> pathStyle_;
    BrushStyle brushStyle_ = BrushStyle::FromBrush;
    double startBetween_ = -0.1;
    double endBetween_ = 1.1;
    double phase_ = -0.1;
    double startCycle_ = -1;
    double endCycle_ = -1;
    double yScaleCycle_ = -1;
    Rect workBounds_;
    Point startCyclePoint_;
    Point endCyclePoint_;
    double startCycleDirection_ = 0;
    double endCycleDirection_ = 0;
    Rect startBetweenRect_;
    Rect endBetweenRect_;
    Rect phaseRect_;
    Rect startCycleRect_;
    Rect endCycleRect_;
    Rect yScaleCycleRect_;
};

} // namespace velloran
