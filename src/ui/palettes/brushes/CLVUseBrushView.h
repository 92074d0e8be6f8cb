// One row of the use-brush list (CLVUseBrushTableView.h): its brush drawn along a short
// horizontal sample line, the brush's name and type, a Use button and, while the brush is not in
// use, an Apply button; whether it is selected, in use or dimmed (another brush is in use). A
// click selects the row or presses one of its buttons; every request goes to the list.
//
// The view paints in y-up coordinates (flipped once in paintEvent); its hit rectangles are kept
// in those coordinates.
#pragma once

#include "attributes/CLVBrush.h"
#include "attributes/CLVGraphicStyle.h"
#include "platform/AffineTransform.h"
#include "platform/Geometry.h"

#include <QWidget>

#include <memory>
#include <optional>

namespace velloran {

class CLVUseBrushTableView;
class GraphicsContext;

class CLVUseBrushView final : public QWidget {
public:
    CLVUseBrushView(CLVUseBrushTableView *list, std::shared_ptr<const CLVBrush> brush);

    [[nodiscard]] const std::shared_ptr<const CLVBrush> &brushForBrushView() const { return brush_; }
    [[nodiscard]] bool selectedUseBrush() const { return selected_; }
    void setSelectedUseBrush(bool selected) { selected_ = selected; }
    [[nodiscard]] bool inUseUseBrush() const { return inUse_; }
    void setInUseUseBrush(bool inUse) { inUse_ = inUse; }
    [[nodiscard]] bool dimmedNotInUseUseBrush() const { return dimmed_; }
    void setDimmedNotInUseUseBrush(bool dimmed) { dimmed_ = dimmed; }
    void invalidateUseButtons();

    // The fit made at the first drawing (the identity when the sample needed no shrinking);
    // none before it.
    [[nodiscard]] const std::optional<AffineTransform> &fitTransform() const { return fit_; }
    [[nodiscard]] const std::shared_ptr<const CLVBrush> &drawingBrush() const { return drawingBrush_; }
    // The hit rectangles, in the row's y-up coordinates; empty until their part is drawn.
    [[nodiscard]] Rect deselectRect() const { return deselectRect_; }
    [[nodiscard]] Rect useRect() const { return useRect_; }
    [[nodiscard]] Rect applyRect() const { return applyRect_; }
    // A release at the point (y up) with the press's modifiers: Use, Apply, or a selection click.
    void clickAt(Point point, Qt::KeyboardModifiers modifiers);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void drawBrush(GraphicsContext &context, const Rect &r);
    void prepareFit(const Rect &r, const BezierPath &sample);
    void drawIdentifiers(QPainter &painter, const Rect &r);
    void startDrag();

    CLVUseBrushTableView *list_;
    std::shared_ptr<const CLVBrush> brush_;
    std::shared_ptr<const CLVBrush> drawingBrush_;
    std::shared_ptr<const CLVGraphicStyle> sampleStyle_;
    std::optional<AffineTransform> fit_;
    bool selected_ = false;
    bool inUse_ = false;
    bool dimmed_ = false;
    Rect deselectRect_;
    Rect useRect_;
    Rect applyRect_;
    std::optional<QPointF> pressAt_;
    Qt::KeyboardModifiers pressModifiers_;
};

} // namespace velloran
