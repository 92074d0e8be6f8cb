// The gradient palette's burst shape view: for the burst kinds (12-15) it shows the burst
// rectangle, in fractions of a unit box, inside a frame whose inner area stands for that box, draws
// the burst shape in it, and lets the user move the rectangle with the mouse or resize it by the
// handle in its bottom-right corner; every change goes to the palette as a new burst rectangle
// (each its own undo step). Bezier-based graphics dragged from a drawing become burst shapes of the
// application's reference graphics, normalised to unit size about the origin; plain rectangles,
// ovals and rounded rectangles are refused, those being the built-in burst kinds.
//
// y grows downward, as on the canvas. Main thread only.
#pragma once

#include "attributes/CLVGradientFill.h"
#include "platform/PropertyList.h"

#include <QWidget>

#include <memory>

class QMimeData;

namespace velloran {

class CLVGradientFillPanel;
class CLVGraphic;
class GraphicsContext;

class CLVBurstShapeView final : public QWidget {
public:
    static constexpr double kBorderWidth = 8;
    static constexpr double kResizeRectWidth = 8;

    explicit CLVBurstShapeView(QWidget *parent = nullptr);

    void setGradientFillPanel(CLVGradientFillPanel *panel) { panel_ = panel; }
    [[nodiscard]] Index referenceGraphicIndex() const { return referenceGraphicIndex_; }
    void setReferenceGraphicIndex(Index index) { referenceGraphicIndex_ = index; }

    // The bounds inset by the border: the unit box.
    [[nodiscard]] Rect boundingViewRect() const;
    [[nodiscard]] Rect refRectFromFractRect(const Rect &fractions) const;
    [[nodiscard]] Rect fractRectFromRefRect(const Rect &rect) const;
    // The reference rectangle and handle as last drawn.
    [[nodiscard]] const Rect &refRectBurstView() const { return refRectBurstView_; }
    [[nodiscard]] const Rect &resizeRectBurstView() const { return resizeRectBurstView_; }

    // Whether the drag data (the "com.calvorn.velloran.copy" kind) leads with a graphic that can
    // be a burst shape.
    [[nodiscard]] static bool canDropBurstGraphicsWithData(const QByteArray &data);
    // The first graphic of a copied document dictionary; none without graphics.
    [[nodiscard]] static std::shared_ptr<CLVGraphic> leadGraphicFromDocumentDictionary(const PlistDictionary &dictionary);
    // Adds the data's lead graphic as a burst shape; whether one was added.
    bool addBurstShapeWithData(const QByteArray &data);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    enum class Tracking { None, Move, Resize };

    [[nodiscard]] std::shared_ptr<const CLVGradientFill> editedBurstFill() const;
    void borderDrawBurstViewDisabled(GraphicsContext &context, bool disabled);
    Rect drawBurstRefRect(GraphicsContext &context, const Rect &fractions);
    void drawBurstPathWithGradientFill(GraphicsContext &context, const CLVGradientFill &fill, const Rect &refRect);
    void drawResizeBurstRect(GraphicsContext &context, const Rect &refRect);
    [[nodiscard]] bool acceptsDrag(const QMimeData *data, const QObject *source, Qt::DropActions actions) const;
    void trackTo(Point point);

    CLVGradientFillPanel *panel_ = nullptr;
    Rect innerBoundsClipRect_;
    Rect outlineRect_;
    Index referenceGraphicIndex_ = std::numeric_limits<Index>::max();
    Rect refRectBurstView_;
    Rect resizeRectBurstView_;
    Tracking tracking_ = Tracking::None;
    Rect trackStartRect_;
    Point trackStartPoint_;
    Point trackLastPoint_;
};

} // namespace velloran
