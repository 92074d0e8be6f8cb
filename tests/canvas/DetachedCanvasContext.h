// What the canvas contexts of the tests share: a canvas with no view behind it. What the
// collaborators under test never reach (the view's collaborators, the commands' services, the
// gestures) aborts, so that a test that comes to need one fails at once; the flags, the
// geometry and the snaps are real; the selection calls, repaints and cursors do nothing. Each
// test context derives from it and answers the document, the conversions and what it records.
#pragma once

#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasServices.h"
#include "canvas/geometry/CanvasGeometry.h"
#include "canvas/snapping/CanvasSnaps.h"
#include "text/editing/EditTextMenuItem.h"

#include <cstdlib>

namespace velloran::test {

class DetachedCanvasContext : public CanvasContext {
public:
    CLVDocumentController *controller() const override { return nullptr; }
    UndoManager *undoManager() const override { return nullptr; }
    double zoomPercent() const override { return 100; }
    double documentPointsPerScreenPoint() const override { return 1; }
    void selectGraphic(const std::shared_ptr<CLVGraphic> &) override {}
    void selectGraphics(const GraphicList &) override {}
    void deselectGraphics(const GraphicList &) override {}
    void clearSelection() override {}
    void endEditing() override {}
    std::shared_ptr<CLVGraphic> focusGraphic() const override
    {
        return orderedSelectedGraphics().empty() ? nullptr : orderedSelectedGraphics().front();
    }
    void invalidateGraphic(CLVGraphic &) override {}
    void graphicTranslating(const CLVGraphic *, Point) override {}
    void graphicDragStarting(const CLVGraphic &) override {}
    void dragTranslationsEnded(const GraphicList &) override {}
    void setDocumentCursor(CursorKind) override {}
    void followPointWithCursor(Point) override {}
    QWidget *eventWidget() const override { return nullptr; }
    CanvasRepeatHost *repeatHost() const override { return nullptr; }
    const void *notificationSender() const override { return this; }
    std::weak_ptr<CanvasContext> weakReference() override { return {}; }
    SyncHoldOffRole *syncHoldOff() const override { return nullptr; }
    CanvasWindowControl *windowControl() const override { return nullptr; }
    const CanvasGeometry &geometry() const override { return geometry_; }
    bool docViewFlag(DocViewFlagBit bit) const override { return (flags_ & docViewFlagMask(bit)) != 0; }
    void setDocViewFlag(DocViewFlagBit bit, bool on) override
    {
        flags_ = on ? (flags_ | docViewFlagMask(bit)) : (flags_ & ~docViewFlagMask(bit));
    }
    GraphicList graphicsUnderPoint(Point) override { return {}; }
    CanvasSnaps &snaps() override { return snaps_; }
    QWidget *canvasWidget() const override { return nullptr; }
    std::vector<EditTextMenuItem> tabMarkerMenuItems(Point) override { return {}; }
    bool pasteMimeData(const QMimeData &, std::int64_t, PastePlacement) override { return false; }
    void setMarksNeedDisplayInRect(const Rect &rect) override { setNeedsDisplayInRect(rect); }
    // None of the program's services: drops refused, nothing held off.
    const CanvasServices &services() const override { return services_; }

    // Reached by none of the collaborators under test.
    CanvasCommandServices &commandServices() override { std::abort(); }
    CanvasCursorTracking &cursorTracking() override { std::abort(); }
    CanvasSelection &selection() override { std::abort(); }
    const CanvasSelection &selection() const override { std::abort(); }
    CanvasMenuState &menuState() override { std::abort(); }
    const CanvasMenuState &menuState() const override { std::abort(); }
    CanvasOnScreenLists &onScreen() override { std::abort(); }
    CanvasClipboardState &clipboardState() override { std::abort(); }
    CanvasTextEditing &textEditing() override { std::abort(); }
    CanvasViewCursor &viewCursor() override { std::abort(); }
    CanvasSessionHost &sessions() override { std::abort(); }
    std::shared_ptr<CanvasDragHost> dragHost() override { std::abort(); }
    CanvasViewDrawing &drawing() override { std::abort(); }
    void setScrollOrigin(Point) override { std::abort(); }
    void setLastFocusClick(Point) override { std::abort(); }

    CanvasGeometry geometry_;
    CanvasSnaps snaps_{*this};
    CanvasServices services_;

private:
    std::uint64_t flags_ = 0;
};

} // namespace velloran::test
