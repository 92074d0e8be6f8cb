// The host of the graphics' creation steps over the canvas view: the view's geometry on the
// screen, the autoscroll of a drag near the window's edge, snapping, the drawn cursors and the
// tape, and the drawing's tablet. It is the freehand tools' host as well: the fit tolerances of
// the drawing's tablet, and the Tools palette's hold of its chosen tool, which silhouette strokes
// keep so that one follows another. The view owns one for its life and hands it out from
// asBezierCreationHost().
#pragma once

#include "model/path/freehand/FreehandCreation.h"
#include "model/shapes/ShapeCreationHost.h"

namespace velloran {

class CLVDocumentView;
class CLVTablet;

class CanvasViewCreationHost final : public ShapeCreationHost, public FreehandToolHost {
public:
    explicit CanvasViewCreationHost(CLVDocumentView &view) : view_(view) {}

    [[nodiscard]] CLVDocument *graphicDocument() const override;
    [[nodiscard]] Point convertPointFromWindow(Point windowPoint) const override;
    [[nodiscard]] Point checkEdgesAndGetPointFromEvent(const CreationEvent &event) override;
    [[nodiscard]] Point pointSnap(Point point, CLVGraphic &graphic) override;
    [[nodiscard]] Rect viewBounds() const override;
    [[nodiscard]] Point convertWindowPointToScreen(Point windowPoint) const override;
    [[nodiscard]] std::optional<Rect> enclosingScrollViewFrameOnScreen() const override;
    [[nodiscard]] bool showCursorTape() const override;
    void loadCursorTapePoint(Point point) override;
    void checkAndUpdateCursor(Point point) override;
    [[nodiscard]] CreationTablet *documentTablet() const override { return tablet_; }
    // The drawing's tablet, not owned; none without one.
    void setCreationTablet(CreationTablet *tablet) { tablet_ = tablet; }

    void clearSnaps() override;
    void checkAndUpdateCursors(Point point, const Rect &bounds) override;
    [[nodiscard]] double zoomPercent() const override;

    // --- the freehand tools ---
    [[nodiscard]] FreehandToolHost *asFreehandToolHost() override { return this; }
    // The drawing's tablet settings; the factory ones while the view shows no drawing.
    [[nodiscard]] double pencilFit() const override;
    [[nodiscard]] bool pencilDynamic() const override;
    [[nodiscard]] double brushFit() const override;
    [[nodiscard]] bool brushDynamic() const override;
    // The Tools palette's hold; a palette that cannot hold its tool answers no and ignores both.
    [[nodiscard]] bool holdButtonOnUse() const override;
    void setHoldButtonOnUse(bool hold) override;
    void externalDoubleClick() override;
    // Those of the event the view is handling.
    [[nodiscard]] std::uint64_t currentModifierFlags() const override;
    [[nodiscard]] double graphicHalfHandleWidth() const override;

private:
    [[nodiscard]] const CLVTablet &fitTablet() const;

    CLVDocumentView &view_;
    CreationTablet *tablet_ = nullptr;
};

} // namespace velloran
