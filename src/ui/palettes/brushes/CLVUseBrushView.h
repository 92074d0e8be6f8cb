// One row of the use-brush list (CLVUseBrushTableView.h): its brush drawn along a short
// horizontal sample line, the brush's name and type, a Use button and, while the brush is not in
// use, an Apply button; whether it is selected, in use or dimmed (another brush is in use). A
// click selects the row or presses one of its buttons; a press that moves drags the brush out
// (to a drawing as its paths, to another row to reorder the list); brushes, and copied graphics
// that carry brushes, dropped on the row join the list there. Every request goes to the list.
//
// The view paints in y-up coordinates (flipped once in paintEvent); its hit rectangles are kept
// in those coordinates.
#pragma once

#include "attributes/CLVBrush.h"
#include "attributes/CLVGraphicStyle.h"
#include "platform/AffineTransform.h"
#include "platform/Geometry.h"
#include "ui/context/BrushDragSource.h"
#include "ui/palettes/brushes/BrushViewPressSession.h"
#include "ui/palettes/brushes/UseBrushList.h"

#include <QWidget>

class QMimeData;

#include <cstdint>
#include <memory>
#include <optional>

namespace velloran {

class CLVUseBrushTableView;
class GraphicsContext;

class CLVUseBrushView final : public QWidget, public BrushDragSource {
public:
    CLVUseBrushView(CLVUseBrushTableView *list, std::shared_ptr<const CLVBrush> brush);
    ~CLVUseBrushView() override;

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
    // A release at the point (y up) with the press's modifier flags: Use, Apply, or a selection
    // click; on the "X" of a selected row, Shift and Command are added so that only it unselects.
    void clickAt(Point point, std::uint64_t modifierFlags);
    // A press at the point (y up): begins the session that the moves and the release decide
    // between a click (at the release) and a drag out, which starts once the session has ended.
    // Nothing for a brush with no paths.
    void mouseDownAt(Point point, std::uint64_t modifierFlags);
    // The press running, fed by the row's moves and release in y-up points.
    [[nodiscard]] BrushViewPressSessions &pressSessions() { return pressSessions_; }
    // What a drag of this row carries: the brush data (the selected rows' brushes when two or
    // more are selected, with this row's) and the copy of the brush's paths as graphics.
    [[nodiscard]] std::unique_ptr<QMimeData> dragMimeData() const;
    // While the row's drag runs: its data holds brushes, which a library keeps as brushes.
    [[nodiscard]] bool dragCarriesBrushes() const override { return draggingBrushes_; }

    // --- drops on the row ---
    // Copy when the data can be dropped here from the source, none otherwise: never from the row
    // itself, never this row's own brush, only brushes that are on.
    [[nodiscard]] Qt::DropAction dragOperationFor(const QMimeData &data, const QObject *source, Qt::DropActions offered) const;
    [[nodiscard]] bool canDropWithCLVBrushData(const QByteArray &data) const;
    [[nodiscard]] static bool canDropWithCLVGraphicsListData(const QByteArray &data);
    // The drop at the point (y up, in the list): a row of the list reorders it, anything else
    // is added at the point.
    void concludeDrop(const QMimeData &data, const QObject *source, Point listPoint);
    // The drop test and the drop: false, and nothing changes, when refused.
    bool performDrop(const QMimeData &data, const QObject *source, Qt::DropActions offered, Point listPoint);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    class ClickOrDragSession;
    void drawBrush(GraphicsContext &context, const Rect &r);
    void prepareFit(const Rect &r, const BezierPath &sample);
    void drawIdentifiers(QPainter &painter, const Rect &r);
    void startDrag();
    // The brushes a drag of the row carries.
    [[nodiscard]] BrushList draggedBrushes() const;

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
    BrushViewPressSessions pressSessions_;
    bool draggingBrushes_ = false;
};

} // namespace velloran
