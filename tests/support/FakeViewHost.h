// A canvas and a window controller without a window: they answer what the test set and record
// what the model asked of them (repaints, on-screen updates, details-drawer syncs), so that the
// change protocol can be tested headless.
#pragma once

#include "model/graphic/CLVGraphic.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/hosts/SnapCanvasRole.h"
#include "platform/Geometry.h"

#include <vector>

namespace velloran::test {

// Splits its public fields into requests the model made and answers the test chose, and no request
// alters an answer. Repaint requests are only appended or counted, with nothing drawn and nothing
// merged, so repeated requests stay visible to the test. FakeDocumentController works the same way
// and hands the model the document and view it was built with, which is how the model reaches this
// canvas. Graphics recorded as invalidated are bare pointers, while the answer lists share
// ownership of theirs.
class FakeViewHost : public GraphicViewHost {
public:
    // One entry per request, in order, so the same graphic may appear several times.
    void invalidateGraphic(CLVGraphic &graphic) override { invalidatedGraphics.push_back(&graphic); }
    void setNeedsDisplayInRect(const Rect &rect) override { dirtyRects.push_back(rect); }
    // Tested against visibleRect alone; a test that wants something off screen narrows or moves
    // that rectangle.
    [[nodiscard]] bool rectVisible(const Rect &rect) const override { return rectsIntersect(visibleRect, rect); }
    void queueUpdateOnScreenGraphics() override { ++onScreenUpdates; }
    [[nodiscard]] bool shouldCheckRuler() const override { return checkRuler; }
    // The span views the vector itself, so adding to or clearing selection while the model holds
    // the span can invalidate it. The same goes for the other span answers.
    [[nodiscard]] std::span<const std::shared_ptr<CLVGraphic>> selectedGraphics() const override { return selection; }
    [[nodiscard]] std::span<const std::shared_ptr<CLVGraphic>> onScreenFlowAroundText() override { return flowingTexts; }
    [[nodiscard]] std::span<const CLVNode> selectedNodes() const override { return nodes; }
    void setDocumentCursor(CursorKind kind) override { documentCursors.push_back(kind); }
    [[nodiscard]] const std::vector<std::shared_ptr<CLVGraphic>> &onScreenCrossOverGraphics() override
    {
        return crossOverGraphics;
    }
    [[nodiscard]] bool isPlacedInWindow() const override { return placedInWindow; }
    void setCrossOversPresent(bool flag) override { crossOversPresent = flag; }
    // The snapping side a test hands the canvas; none by default.
    [[nodiscard]] SnapCanvasRole *asSnapCanvasRole() override { return snapCanvas; }

    SnapCanvasRole *snapCanvas = nullptr;

    // Lets a test drop the requests made during its setup and count from zero. crossOversPresent
    // stays, as do the answers the test set.
    void clearRecords()
    {
        invalidatedGraphics.clear();
        dirtyRects.clear();
        onScreenUpdates = 0;
        documentCursors.clear();
    }

    // What the model asked.
    std::vector<const CLVGraphic *> invalidatedGraphics;
    std::vector<Rect> dirtyRects;
    int onScreenUpdates = 0;
    std::vector<CursorKind> documentCursors;
    // Holds the latest flag, not a history, so a test cannot tell from it how often it was set.
    bool crossOversPresent = false;

    // What the test set.
    Rect visibleRect{-10000, -10000, 20000, 20000};
    bool checkRuler = false;
    std::vector<std::shared_ptr<CLVGraphic>> selection;
    std::vector<std::shared_ptr<CLVGraphic>> flowingTexts;
    std::vector<CLVNode> nodes;
    std::vector<std::shared_ptr<CLVGraphic>> crossOverGraphics;
    // True from the start although there is no window; set it false to try the model with a canvas
    // that is not placed.
    bool placedInWindow = true;
};

// Owns neither the document nor the view, and both must outlive its use. Either is returned as
// given, so a null passed in comes back as null.
class FakeDocumentController : public DocumentControllerHost {
public:
    FakeDocumentController(CLVDocument *document, GraphicViewHost *view) : document_(document), view_(view) {}

    [[nodiscard]] CLVDocument *document() const override { return document_; }
    [[nodiscard]] GraphicViewHost *graphicView() const override { return view_; }
    [[nodiscard]] double graphicHalfHandleWidth() const override { return halfHandleWidth; }
    [[nodiscard]] double graphicHalfHandleBoundsWidth() const override { return halfHandleBoundsWidth; }
    [[nodiscard]] double graphicHitDistance() const override { return hitDistance; }
    [[nodiscard]] double minLineWidth() const override { return minimumLineWidth; }
    [[nodiscard]] bool sizeHoldOffSync() const override { return sizeHoldOff; }
    [[nodiscard]] bool attributesHoldOffSync() const override { return attributesHoldOff; }
    [[nodiscard]] bool attributesBarVisible() const override { return attributesBar; }
    [[nodiscard]] bool layersDrawerOpen() const override { return layersDrawer; }
    [[nodiscard]] bool graphicDetailsDrawerOpen() const override { return detailsDrawer; }
    // Counts the request whether or not detailsDrawer is true; the two fields are independent.
    void syncGDetailsDrawer() override { ++detailsDrawerSyncs; }
    [[nodiscard]] bool windowIsMain() const override { return mainWindow; }
    [[nodiscard]] GridPairHost *gridPair() const override { return grid; }

    // These measures are plain constants until the test changes them, and nothing here scales them
    // with the view.
    double halfHandleWidth = 4;
    double halfHandleBoundsWidth = 5;
    double hitDistance = 16;
    double minimumLineWidth = 0.5;
    bool sizeHoldOff = false;
    bool attributesHoldOff = false;
    bool attributesBar = false;
    bool layersDrawer = false;
    bool detailsDrawer = false;
    int detailsDrawerSyncs = 0;
    bool mainWindow = true;
    // Null until the test supplies one, for instance a FakeGridPair; it is not owned.
    GridPairHost *grid = nullptr;

private:
    CLVDocument *document_;
    GraphicViewHost *view_;
};

} // namespace velloran::test
