// The drawing window's tape view: a transparent overlay over the canvas's viewport, in its device
// coordinates, that runs the tape-point search among the selected graphics as the pointer moves,
// draws the mark of the place found and the measuring tape being dragged, and hands what it
// found to the document's tape (CLVTape).
#pragma once

#include "model/graphic/CLVGraphic.h"
#include "ui/tape/WindowTapeView.h"

#include <QPainterPath>
#include <QPointer>
#include <QRect>

#include <functional>
#include <vector>

namespace velloran {

class CLVDocument;
class CLVDocumentView;
class CLVMeasuringTape;
class CLVRulerStyle;
class CLVTape;

class CLVTapeView final : public WindowTapeView {
public:
    // The ruler style gives the measuring tape its height, colours and ticks; none: the
    // factory style's.
    using RulerStyleSource = std::function<const CLVRulerStyle *()>;
    CLVTapeView(CLVDocument &document, CLVDocumentView &canvas, CLVTape &tape, RulerStyleSource rulerStyle);
    ~CLVTapeView() override;
    CLVTapeView(const CLVTapeView &) = delete;
    CLVTapeView &operator=(const CLVTapeView &) = delete;

    // --- CanvasTapeView ---------------------------------------------------------------------------
    [[nodiscard]] bool tapeViewOnScreen() const override { return onScreen_; }
    [[nodiscard]] const QWidget *tapeViewWidget() const override { return widget_; }
    void setNeedsDisplayInRect(const QRect &rect) override;
    void setMousePoint(Point documentPoint, std::uint64_t modifierFlags) override;
    [[nodiscard]] std::unique_ptr<CanvasMeasuringTape> makeMeasuringTape() override;

    // --- WindowTapeView ---------------------------------------------------------------------------
    [[nodiscard]] QWidget *widget() override { return widget_; }
    void setTapeViewOnScreen(bool flag) override { onScreen_ = flag; }
    void invalidateTapeView() override;
    void syncTapeView() override;
    void clearTapeView() override;
    void selectionChanged() override { syncTapeView(); }
    void graphicChanged() override { syncTapeView(); }
    void cleanControllerTriad() override;

    // The tape search at the last mouse point; the document's tape gets what it found.
    void checkTapePoints();
    // The graphics the search asks, in order.
    [[nodiscard]] const std::vector<std::shared_ptr<CLVGraphic>> &inspectingGraphics() const { return inspecting_; }
    [[nodiscard]] const QPainterPath &snapMarkPath() const { return markPath_; }
    [[nodiscard]] QRect tapeDrawBounds() const { return drawBounds_; }
    [[nodiscard]] CLVMeasuringTape *measuringTape() const { return measuringTape_; }
    // The measuring tape leaves the view as it goes.
    void measuringTapeGone(const CLVMeasuringTape *tape);
    [[nodiscard]] CLVDocumentView *canvas() const { return canvas_; }
    [[nodiscard]] CLVDocument *document() const { return document_; }
    [[nodiscard]] CLVTape *tape() const { return tape_; }
    [[nodiscard]] const CLVRulerStyle *rulerStyle() const { return rulerStyle_ ? rulerStyle_() : nullptr; }
    // The canvas point in the view's coordinates.
    [[nodiscard]] Point viewPointOf(Point canvasPoint) const;

    void paint(QPainter &painter, const QRect &dirty);

private:
    void rebuildInspectingGraphics();
    void appendCursorMark();

    CLVDocument *document_;
    CLVDocumentView *canvas_;
    CLVTape *tape_;
    RulerStyleSource rulerStyle_;
    QPointer<QWidget> widget_;
    bool onScreen_ = false;
    QRect drawBounds_;
    Point mousePoint_;
    QPainterPath markPath_;
    std::vector<std::shared_ptr<CLVGraphic>> inspecting_;
    std::uint64_t modifierFlags_ = 0;
    CLVMeasuringTape *measuringTape_ = nullptr;
};

} // namespace velloran
