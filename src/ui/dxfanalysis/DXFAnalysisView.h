// The view of the DXF import analysis sheet: at one display scale it draws the density of the
// imported graphics' bounds (DXFAnalysisPanel's CLVBoundsAnalysis) with the imported drawing itself
// over it, the drawing's extents labelled in its DXF units, and the paper (all pages of the page tiling under the sheet's working print
// settings, pages and drawing scale), and lets the user drag the paper over the drawing. The
// offset of that drag, in document points, is what the sheet's adjustment moves the drawing by
// (dxfShift).
//
// The view's own coordinates run with y up, from its bottom-left corner, as the sheet's geometry
// is worked out; painting goes through a GraphicsContext flipped once. The panel owns what the
// view shows and clears it when the sheet ends. Main thread only.
#pragma once

#include "foundation/CLVUnits.h"
#include "platform/Geometry.h"

#include <QImage>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace velloran {

class CLVBoundsAnalysis;
class CLVGraphic;
class CLVPagesSpec;
class CLVPrintInfo;
class CLVScale;
class GraphicsContext;

class DXFAnalysisView final : public QWidget {
public:
    explicit DXFAnalysisView(QWidget *parent = nullptr);
    ~DXFAnalysisView() override;

    // Not owned: the panel keeps them while the sheet is up (none clears).
    void setBoundsAnalysis(const CLVBoundsAnalysis *analysis) { boundsAnalysis_ = analysis; }
    void setDrawingScale(const CLVScale *scale) { drawingScale_ = scale; }
    void setPrintInfo(CLVPrintInfo *printInfo) { pInfo_ = printInfo; }
    void setPagesSpec(const CLVPagesSpec *pagesSpec) { pSpec_ = pagesSpec; }
    // The imported graphics, drawn over the density where the analysis places them (kept while
    // the sheet is up; none clears).
    void setDrawingGraphics(std::vector<std::shared_ptr<CLVGraphic>> graphics);
    // The units the DXF extents are labelled in; none: inches.
    void setDXFUnits(std::optional<CLVUnits> units) { dxfUnits_ = units; }

    // The drawing's corner moved by the drag: (B.x + offset.x, B.y - offset.y), B the full
    // bounds (the zero rectangle without an analysis).
    [[nodiscard]] Point dxfShift() const;
    // How far the user has dragged the paper from its start, in document points; lasts as long
    // as the view.
    [[nodiscard]] Point dxfOriginOffset() const { return offset_; }
    void setDXFOriginOffset(Point offset) { offset_ = offset; }
    // View points per document point, as last drawn (0 before).
    [[nodiscard]] double toDisplayScale() const { return toDisplayScl_; }

    // The print settings' page times the drawing scale, and that times the pages across and down.
    [[nodiscard]] Size onePageSize() const;
    [[nodiscard]] Size drawingSize() const;
    // Where the drawing's full bounds are shown (view coordinates, y up): inside the view less 50
    // on each side, at the one scale that fits the larger of drawing and paper tiling.
    [[nodiscard]] Rect graphicsDensityRect() const;
    // The paper as last drawn (view coordinates, y up); it is also what the drag takes hold of.
    [[nodiscard]] const Rect &fullDrawingRectangle() const { return fullDrawingRectangle_; }

    // A point of the widget (y down from its top) in the view's coordinates.
    [[nodiscard]] Point viewPoint(QPointF widgetPoint) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void drawGraphicsDensity(GraphicsContext &context, const Rect &density) const;
    void drawImportedDrawing(QPainter &painter, const Rect &density);
    void drawDXFExtentLables(GraphicsContext &context, const Rect &density) const;
    void drawCLVPaperExtent(GraphicsContext &context, const Rect &density);
    void clvPaperExtentLable(GraphicsContext &context) const;
    // The hand over the paper while the pointer is on it or drags it.
    void updateHandCursor(Point viewPoint);

    const CLVBoundsAnalysis *boundsAnalysis_ = nullptr;
    const CLVScale *drawingScale_ = nullptr;
    CLVPrintInfo *pInfo_ = nullptr;
    const CLVPagesSpec *pSpec_ = nullptr;
    std::optional<CLVUnits> dxfUnits_;
    std::vector<std::shared_ptr<CLVGraphic>> drawingGraphics_;
    // The drawing as last drawn, for the density rectangle it was drawn at: a drag of the paper
    // repaints without drawing every graphic again.
    QImage drawingPicture_;
    Rect drawingPictureRect_;
    Point offset_;
    double toDisplayScl_ = 0;
    Rect fullDrawingRectangle_;
    bool haveHand_ = false;
    // The drag in progress: where it started and the offset then.
    bool dragging_ = false;
    Point dragStart_;
    Point dragStartOffset_;
};

} // namespace velloran
