// The editor view of one custom-shape page of the arrows palette (start and end; the along and
// working pages use the subclasses). It draws the page's outline fitted into its frame with a
// handle at every vertex and control point and, on the start, along and end pages, the
// reference point with its two handles; the user drags vertices, control points and reference
// handles, drags the outline out, drops or pastes outlines onto it, copies it, and picks
// transforms and standard heads from its context menu.
//
// The view keeps no shape: every edit goes to the palette (CLVArrowPanel), which changes the
// arrow and applies it; the next drawing shows the result. A drag of a vertex or a control point
// freezes the fitting transforms, so that the outline stays put under the mouse, and is one undo
// step.
//
// Coordinates are y upwards, as the shapes are: paintEvent flips once, and mouse positions are
// flipped on the way in. The frame geometry is computed once, from the fixed size the view is
// made with. Drags run in the modal tracking of platform/EventTracking.h. Main thread only.
#pragma once

#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"
#include "platform/Geometry.h"
#include "platform/GraphicsContextColor.h"

#include <QWidget>

#include <memory>
#include <optional>

class QMenu;
class QMimeData;

namespace velloran {

class CLVArrowPanel;
class GraphicsContext;

// The pages, in the order of the palette's shape tab view.
enum ArrowShapePage : int { kArrowShapePageStart = 0, kArrowShapePageAlong = 1, kArrowShapePageEnd = 2,
                            kArrowShapePageWorking = 3 };

class CLVArrowShapeView : public QWidget {
public:
    static constexpr double kViewWidth = 150;
    static constexpr double kViewHeight = 120;
    // The frame: the outline rectangle inside the draw rectangle, the inner one, the shape's.
    static constexpr double kOutBorderWidth = 4;
    static constexpr double kBorderWidth = 10;
    static constexpr double kShapeRectInset = 5;
    static constexpr double kHandleSize = 6;
    // Vertex and control drags are taken only inside the shape rectangle inset by this; leaving
    // it, or moving farther than the drag-out distance, starts a drag of the outline.
    static constexpr double kDragLimitInset = 2;
    static constexpr double kDragOutDistance = 5;
    static constexpr double kShapeLineWidth = 0.8;
    static constexpr double kReferenceLineWidth = 0.5;
    static constexpr double kDragImageWidth = 50;
    static constexpr double kDragImageHeight = 60;
    static constexpr double kDragImageOpacity = 0.55;

    explicit CLVArrowShapeView(QWidget *parent = nullptr);
    ~CLVArrowShapeView() override;

    // Not owned; the palette outlives its views.
    void setArrowPanel(CLVArrowPanel *panel) { panel_ = panel; }
    [[nodiscard]] CLVArrowPanel *arrowPanel() const { return panel_; }
    void setShapeViewTabViewIndex(int index) { page_ = index; }
    [[nodiscard]] int shapeViewTabViewIndex() const { return page_; }

    // --- what the page shows ---
    // The page's outline: the working path on the working page, else the page shape's; none
    // without one or for an empty one.
    [[nodiscard]] std::optional<BezierPath> ourShapePath() const;
    // The page shape's reference vector; zero on the working page or without a shape.
    [[nodiscard]] Point ourReferenceVector() const;

    // --- geometry, y upwards ---
    [[nodiscard]] Rect viewBounds() const { return {0, 0, kViewWidth, kViewHeight}; }
    [[nodiscard]] virtual Rect arrowDrawRect() const { return viewBounds(); }
    [[nodiscard]] const Rect &outlineRect() const { return outlineRect_; }
    [[nodiscard]] const Rect &innerBoundsClipRect() const { return innerBoundsClipRect_; }
    [[nodiscard]] const Rect &shapeRect() const { return shapeRect_; }
    [[nodiscard]] Rect dragLimitRect() const { return rectInset(shapeRect_, kDragLimitInset, kDragLimitInset); }
    [[nodiscard]] const BezierPath &outlinePath() const { return outlinePath_; }
    [[nodiscard]] const BezierPath &innerPath() const { return innerPath_; }
    [[nodiscard]] static Rect handleRectAtPoint(Point point);
    // As last drawn: the outline in view coordinates and the reference handles' hit areas.
    [[nodiscard]] const BezierPath &currentPathOnView() const { return pathOnView_; }
    [[nodiscard]] const Rect &xRefHandleRect() const { return xRefHandleRect_; }
    [[nodiscard]] const Rect &yRefHandleRect() const { return yRefHandleRect_; }
    [[nodiscard]] const AffineTransform &shapeScaleTransform() const { return scaleTransform_; }
    [[nodiscard]] const AffineTransform &shapeTranslateTransform() const { return translateTransform_; }
    // A point of the widget (y downwards) in view coordinates, and back.
    [[nodiscard]] Point viewPointFromWidget(const QPointF &point) const;
    [[nodiscard]] QPointF widgetPointFromView(Point point) const;

    // The handles of the path on view at the point: the first element with a hit answers; each
    // index is left as it is unless its handle is hit.
    struct HandleHits {
        Index vertex = kNotFound;
        Index control1 = kNotFound;
        Index control2 = kNotFound;
    };
    bool checkHandlesWithHit(Point point, HandleHits &hits) const;

    // --- the mouse, in view coordinates ---
    virtual void mouseDownAt(Point point);
    // One step of a vertex or control drag: the point of the element on view goes to the mouse,
    // and the outline, mapped back into shape coordinates, to the palette, whose syncs then run.
    // Refused (false) for a mouse outside the drag limit or an element or point that is not there.
    bool movePathPointOnView(Index element, int pointIndex, Point mouse);

    // --- pasteboard and drags ---
    // Whether a drag with this data from this source may drop here: never from this very view,
    // only a sound outline under the path type, only for a copy.
    [[nodiscard]] bool acceptsDrop(const QMimeData *data, const QObject *source, Qt::DropActions actions) const;
    // A dropped outline becomes the working path, mirrored, and the working page is shown.
    void concludeDrop(const QMimeData &data);
    void callCopyArrowShape();
    void callPasteArrowShape();
    // The data of a drag out of the view; none without an outline of two elements or more.
    [[nodiscard]] QMimeData *outlineDragMimeData() const;
    // The faded outline a drag out shows; a null image without an outline.
    [[nodiscard]] QImage arrowShapeDragImage() const;
    // The context menu, made anew each time; the caller owns it.
    [[nodiscard]] virtual std::unique_ptr<QMenu> menuForEvent();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

    // The outline and inner paths of the frame; the along view notches them.
    virtual void setupOutlinePaths();
    // Draws the page: nothing unless its page is selected; the working view adds its buttons.
    virtual void drawArrowShapeView(GraphicsContext &context);
    // The working view has no reference point.
    [[nodiscard]] virtual bool showsReference() const { return true; }
    virtual void addTransformsArrowShapeToContextualMenu(QMenu &menu);

    void borderDrawArrowShapeViewEnabled(GraphicsContext &context, bool enabled) const;
    [[nodiscard]] bool pageIsSelected() const;

    CLVArrowPanel *panel_ = nullptr;
    int page_ = kArrowShapePageStart;
    Rect outlineRect_;
    Rect innerBoundsClipRect_;
    Rect shapeRect_;
    BezierPath outlinePath_;
    BezierPath innerPath_;

private:
    // The outline fitted into the rectangle and drawn; kept as the path on view.
    void drawShapePath(GraphicsContext &context, const BezierPath &path, const Rect &rect);
    void drawViewReferenceAtPoint(GraphicsContext &context, Point vector, const BezierPath &path);
    void drawArrowShapeHandles(GraphicsContext &context) const;
    void drawArrowShapeHandleRect(GraphicsContext &context, const Rect &rect, const GraphicsColor &color) const;
    void drawControlLine(GraphicsContext &context, Point from, Point to) const;

    // The tracking loops; each ends at the mouse-up.
    void trackVertex(Index element);
    void trackControl(Index element, int pointIndex);
    void trackPathPoint(Index element, int pointIndex);
    void xtrackRefControl(Point down);
    void ytrackRefControl(Point down);
    void trackReference(Point down, bool horizontal, bool vertical);
    // Whether the mouse left the threshold, so that a drag of the outline began.
    bool trackMoveGraphic(Point hit);
    void startOutlineDrag();
    // Back from the view into shape coordinates through the fitting transforms.
    [[nodiscard]] std::optional<BezierPath> pathOnViewInShapeCoordinates() const;

    AffineTransform scaleTransform_;
    AffineTransform translateTransform_;
    BezierPath pathOnView_;
    Rect xRefHandleRect_;
    Rect yRefHandleRect_;
    bool editingPath_ = false;
    bool dropAccepted_ = false;
};

} // namespace velloran
