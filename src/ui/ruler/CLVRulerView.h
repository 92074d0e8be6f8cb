// One ruler of a drawing window: numbered labels at round intervals of the active layer's scale,
// ticks between them after the style's tick pattern, and a border next to the canvas. The
// horizontal, vertical and corner kinds override the few operations that depend on the axis.
// Labels are objects the ruler paints itself, rebuilt on refresh and reused while the canvas
// scrolls.
#pragma once

#include "model/ruler/CLVRulerMarker.h"
#include "model/ruler/RulerDragRules.h"
#include "model/ruler/RulerLabels.h"
#include "model/ruler/RulerLayout.h"
#include "platform/Geometry.h"

#include <QColor>
#include <QPainterPath>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class CLVDocumentRuler;
class CLVGraphic;
class MouseTrackingSource;

// Tool tips, as the user reads them.
inline constexpr char kRulerViewToolTip[] =
    "Select first horizontal number to change font.\nClick and drag to move origin.\nCmd key to move orgin but not graphics.";
inline constexpr char kCornerRulerToolTip[] = "Use stepper to change tick pattern";
// Outside the main window the ruler background is blended this far towards the window colour.
inline constexpr double kRulerInactiveBlend = 0.4;

class CLVRulerView : public QWidget {
public:
    CLVRulerView(CLVDocumentRuler &owner, QWidget *parent);

    [[nodiscard]] CLVDocumentRuler *graphicRuler() const { return owner_; }
    void cleanControllerTriad() { owner_ = nullptr; }

    [[nodiscard]] std::vector<RulerLabelSet::Label> rulerTextArray() const { return labels_.rulerTextArray(); }
    [[nodiscard]] RulerLabelSet &rulerLabels() { return labels_; }

    // All labels made anew, then the linked grid follows and the ruler redraws.
    virtual void refreshRulerView();
    // After the visible part of the canvas moved: labels reused where they can be.
    void targetViewMoved();
    // The style's font or label colour changed.
    void softUpdateRulerView();
    void softUpdateRulerTextColor();

    [[nodiscard]] QColor rulerBackgroundColor() const;
    [[nodiscard]] bool shouldLiveResizeOptimize() const { return shouldLiveResizeOptimize_; }
    void setShouldLiveResizeOptimize(bool flag) { shouldLiveResizeOptimize_ = flag; }

    // The visible range along the ruler's axis in document units; false without a document.
    [[nodiscard]] virtual bool rulerRangeInDocUnits(double &start, double &end) const;
    [[nodiscard]] virtual double baseTickHeight() const { return 0; }
    // The axis the ruler measures; none for the corner.
    [[nodiscard]] virtual std::optional<RulerAxis> rulerAxis() const { return std::nullopt; }

    // --- markers of the selected graphics, in order of creation ---
    using MarkerList = std::vector<std::unique_ptr<CLVRulerMarker>>;
    [[nodiscard]] const MarkerList &rulerMarkers() const { return markers_; }
    CLVRulerMarker &setMarker(RulerMarkerKind kind, CLVGraphic &graphic, double location);
    CLVRulerMarker &setLeftMarker(CLVGraphic &graphic, double location) { return setMarker(RulerMarkerLeft, graphic, location); }
    CLVRulerMarker &setRightMarker(CLVGraphic &graphic, double location) { return setMarker(RulerMarkerRight, graphic, location); }
    // The graphic's first marker of the kind; none for no graphic.
    [[nodiscard]] CLVRulerMarker *markerForGraphic(const CLVGraphic *graphic, RulerMarkerKind kind) const;
    [[nodiscard]] CLVRulerMarker *leftMarkerForGraphic(const CLVGraphic *graphic) const { return markerForGraphic(graphic, RulerMarkerLeft); }
    [[nodiscard]] CLVRulerMarker *rightMarkerForGraphic(const CLVGraphic *graphic) const { return markerForGraphic(graphic, RulerMarkerRight); }
    [[nodiscard]] CLVRulerMarker *tickleMarkerForGraphic(const CLVGraphic *graphic) const { return markerForGraphic(graphic, RulerMarkerTickle); }
    // Removes the graphic's markers, redrawing where they were; answers whether there were any.
    bool clearMarkersForGraphic(const CLVGraphic *graphic);
    bool clearMarkersForGraphicIDString(const QString &tag);
    void clearAllMarkers();
    void invalidateMarkers();
    // Where a marker's location lies along the ruler, in view points from the ruler's start edge.
    [[nodiscard]] double convertLocation(double location) const;
    [[nodiscard]] double markerHeight() const { return kRulerMarkerHeightShare * baseTickHeight(); }
    // The marker's outline in the ruler's coordinates: a right triangle standing on the canvas
    // edge and pointing into the graphic's extent, or a single tick for a tickle marker.
    [[nodiscard]] QPainterPath pathForMarker(const CLVRulerMarker &marker) const;
    [[nodiscard]] QRectF boundsForMarker(const CLVRulerMarker &marker) const;

    // --- drags from the ruler (CLVRulerViewDrag.cpp) ---
    // The drag that a press at the point (the ruler's coordinates) begins, with the modifier
    // flags of the press: it slides the scale's origin or pulls out a guide.
    void mouseDragged(QPointF press, std::uint64_t modifierFlags, MouseTrackingSource &source);
    // Points in the decision's coordinates (dragPointFromWidgetPoint).
    [[nodiscard]] bool scaleDragWithStartPoint(Point start, Point current) const;
    [[nodiscard]] bool guideDragWithStartPoint(Point start, Point current) const;
    [[nodiscard]] Point originFromStartOrigin(Point origin, Point start, Point current) const;
    // A new guide through the canvas point; none without an axis or a guide maker.
    [[nodiscard]] std::shared_ptr<CLVGraphic> nuGuideLineWithPosition(Point position) const;
    // The horizontal ruler's y grows upward from its bottom edge in the drag decisions.
    [[nodiscard]] Point dragPointFromWidgetPoint(QPointF point) const;
    // A point of this ruler in the canvas's coordinates.
    [[nodiscard]] std::optional<Point> canvasPointFromWidgetPoint(QPointF point) const;

protected:
    // Where a tick at this position along the axis starts, and where it ends.
    [[nodiscard]] virtual QPointF tickStartPointForPoint(double at) const { return {at, at}; }
    [[nodiscard]] virtual QPointF tickEndPointForPoint(QPointF start, double length) const
    {
        return start + QPointF(0, length);
    }
    virtual void drawBorder(QPainter &painter) const { (void)painter; }
    virtual void drawTicksInRect(QPainter &painter, const QRect &rect) const;
    virtual void drawRulerLabels(QPainter &painter) const { (void)painter; }
    // The cause of a redraw that this ruler skips while optimising: scrolling along the other axis.
    [[nodiscard]] virtual RulerUpdateCause otherAxisScrollCause() const { return RulerUpdateOther; }
    [[nodiscard]] virtual bool makesFontKey() const { return false; }
    [[nodiscard]] virtual bool runsVertically() const { return false; }
    // Fewer labels than this draw no ticks.
    [[nodiscard]] virtual int minLabelsForTicks() const { return 3; }

    void drawTicksFrom(QPainter &painter, double a, double b) const;
    [[nodiscard]] QColor rulerTickColor() const;
    [[nodiscard]] QColor rulerLabelColor() const;
    [[nodiscard]] RulerLabelContext labelContext() const;

    void drawMarkers(QPainter &painter) const;

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

    CLVDocumentRuler *owner_;
    RulerLabelSet labels_;

private:
    bool shouldLiveResizeOptimize_ = false;
    MarkerList markers_;
};

// The colour of a stored colour, as the rulers draw it.
[[nodiscard]] QColor rulerQColor(const std::optional<Color> &color, const QColor &fallback);
// The window background colour of the application's palette.
[[nodiscard]] QColor rulerWindowColor();
[[nodiscard]] QColor rulerSystemGreyColor();

} // namespace velloran
