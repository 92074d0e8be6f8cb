// The brushes palette's view of the shown brush's path set: the brush paths fitted into the view
// and painted as the brush paints them, with the guide marks of the brush type (the
// "Stretch Between" guides, the phase of the rigid types, the cycle fractions and the y scale of
// "Cycle") drawn across them. It paints in y-up coordinates, turned over once in paintEvent.
// Graphics dropped on it make a set it shows; a press dragged out of it carries the set as paths
// (CLVBrushBezierView.h).
#pragma once

#include "attributes/CLVBrushPath.h"
#include "attributes/CLVGraphicStyle.h"
#include "platform/Geometry.h"
#include "ui/palettes/brushes/CLVBrushBezierView.h"

#include <memory>
#include <optional>

namespace velloran {

class CLVBrushInspectionBezierView final : public CLVBrushBezierView {
public:
    explicit CLVBrushInspectionBezierView(QWidget *parent = nullptr);

    // The set shown; none clears the view.
    void addBrushPlaceholderPath(CLVBrushPathsPtr paths) override;
    [[nodiscard]] CLVBrushPathsPtr returnBrushPlaceholderPath() const override { return paths_; }
    void setPathGraphicStyle(std::shared_ptr<const CLVGraphicStyle> style) { pathStyle_ = std::move(style); }
    void setBrushStyle(BrushStyle style) { brushStyle_ = style; }

    void setBetweenMarks(double start, double end);
    void clearBetweenMarks() { between_.reset(); }
    void setPhaseMark(double phase) { phase_ = phase; }
    void clearPhaseMark() { phase_.reset(); }
    // −1 shows no mark.
    void setStartCycleMark(double fraction) { startCycle_ = fraction; }
    void setEndCycleMark(double fraction) { endCycle_ = fraction; }
    void setYScaleCycleMark(double scale) { yScaleCycle_ = scale; }
    [[nodiscard]] std::optional<std::pair<double, double>> betweenMarks() const { return between_; }
    [[nodiscard]] std::optional<double> phaseMark() const { return phase_; }
    [[nodiscard]] double startCycleMark() const { return startCycle_; }
    [[nodiscard]] double endCycleMark() const { return endCycle_; }
    [[nodiscard]] double yScaleCycleMark() const { return yScaleCycle_; }

    // The fitted set's bounds in the view's y-up coordinates; the zero rectangle without a set.
    [[nodiscard]] Rect workPathBounds() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The transform that fits the set into the view, y up.
    [[nodiscard]] std::optional<AffineTransform> fitTransform() const;

    CLVBrushPathsPtr paths_;
    std::shared_ptr<const CLVGraphicStyle> pathStyle_;
    BrushStyle brushStyle_ = BrushStyle::FromBrush;
    std::optional<std::pair<double, double>> between_;
    std::optional<double> phase_;
    double startCycle_ = -1;
    double endCycle_ = -1;
    double yScaleCycle_ = -1;
};

} // namespace velloran
