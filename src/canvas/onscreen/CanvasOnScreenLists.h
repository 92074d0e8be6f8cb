// The seven lists of graphics on screen, rebuilt together behind one validity bit: the visible
// graphics, those with active cross-overs, the text flowing around, the selectable ones on screen
// and in all visible layers, and those whose vertices and guidelines snap. Whatever changes what
// is on screen, or what is selectable or snappable, invalidates them; the next reader rebuilds
// all lists synchronously, and one rebuild serves every reader until the next change.
//
// A batch (a command, the undo or redo of a step) may swap thousands of graphics, each swap
// invalidating the lists: inside it, what a changed graphic tells the crossovers and the flowing
// text on screen waits, and as the outermost batch ends the lists are rebuilt once and every held
// notice is told from them. So the lists follow a batch with one rebuild, and are whole again
// before the window draws or hit-tests next.
#pragma once

#include "platform/Geometry.h"

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

namespace velloran {

class CanvasContext;
class CLVGraphic;
class CLVLayer;
class GraphicViewHost;

// What the lists ask of the canvas beyond its context.
class CanvasOnScreenHost {
public:
    virtual ~CanvasOnScreenHost() = default;
    // The validity bit, kept in the canvas's flags word.
    [[nodiscard]] virtual bool onScreenListsValid() const = 0;
    virtual void setOnScreenListsValid(bool valid) = 0;
    // Half the width of a knob's bounds, in document points.
    [[nodiscard]] virtual double halfHandleBoundsWidth() const = 0;
    // The view that held notices are told through as a batch ends; none holds no notice.
    [[nodiscard]] virtual GraphicViewHost *noticeView() { return nullptr; }
};

class CanvasOnScreenLists {
public:
    using GraphicList = std::vector<std::shared_ptr<CLVGraphic>>;

    CanvasOnScreenLists(CanvasContext &context, CanvasOnScreenHost &host) : context_(context), host_(host) {}
    CanvasOnScreenLists(const CanvasOnScreenLists &) = delete;
    CanvasOnScreenLists &operator=(const CanvasOnScreenLists &) = delete;

    void invalidate() { host_.setOnScreenListsValid(false); }
    // Rebuilds every list unless they are valid.
    void update();
    // Only the text flowing around, from the visible list as it stands.
    void updateFlowAroundText();
    // Each list, rebuilt first when the lists are not valid.
    [[nodiscard]] const GraphicList &visibleGraphics();
    [[nodiscard]] const GraphicList &crossOverGraphics();
    [[nodiscard]] const GraphicList &selectableGraphicsOnScreen();
    // The selectable graphics of every visible layer, on screen or not.
    [[nodiscard]] const GraphicList &selectableGraphics();
    [[nodiscard]] const GraphicList &vertexGraphics();
    [[nodiscard]] const GraphicList &guidelineGraphics();
    // Only its own list: the flow of text is refreshed often and must not rebuild the others.
    [[nodiscard]] std::span<const std::shared_ptr<CLVGraphic>> flowAroundText();
    // A graphic that has just come on screen joins the lists it belongs on, once.
    void add(CLVGraphic &graphic);
    // The paths and groups of paths on screen that meet the area, when more than one graphic is
    // on screen: what a trim or an extension may end at.
    void loadGraphics(GraphicList &graphics, const Rect &rect);
    // The area an extension from the segment's end towards the view's edge sweeps, with the
    // graphics in it that it may end at; the zero rectangle when the end is not visible.
    [[nodiscard]] Rect loadTargetFromPoint(Point fromPoint, Point toPoint, GraphicList &graphics);
    // How many times the lists were rebuilt.
    [[nodiscard]] std::uint64_t rebuildCount() const { return rebuilds_; }
    // Empties every list; the validity stays as it is.
    void clear();

    // Batches nest; only the outermost one's end rebuilds and tells the held notices.
    void beginBatch() { ++batchDepth_; }
    void endBatch();
    [[nodiscard]] bool inBatch() const { return batchDepth_ > 0; }
    // Takes a changed graphic's notice to the crossovers and flowing text for the end of the
    // batch, with the area it covers now; false outside a batch, or without a view to tell.
    bool holdNotice(CLVGraphic &graphic);

private:
    [[nodiscard]] bool isSelectableChoice(const CLVGraphic &graphic, bool layerSelectable) const;
    [[nodiscard]] bool holdsGraphic(const CLVGraphic &graphic) const;
    void tellHeldNotices();

    // A graphic's notice held in a batch: the union of the areas it covered at each notice, so
    // that what it left is told as well as where it went.
    struct HeldNotice {
        std::shared_ptr<CLVGraphic> graphic;
        Rect selected;
        Rect drawn;
    };

    CanvasContext &context_;
    CanvasOnScreenHost &host_;
    std::vector<CLVLayer *> layers_;
    GraphicList visible_;
    GraphicList crossOvers_;
    GraphicList flowAroundText_;
    GraphicList selectableOnScreen_;
    GraphicList selectable_;
    GraphicList vertexGraphics_;
    GraphicList guidelineGraphics_;
    std::uint64_t rebuilds_ = 0;
    int batchDepth_ = 0;
    // A graphic joined the document in the batch while the lists were stale.
    bool batchAdded_ = false;
    std::vector<HeldNotice> held_;
    std::unordered_map<const CLVGraphic *, std::size_t> heldIndex_;
};

// Holds the lists in a batch for its scope.
class CanvasOnScreenBatch {
public:
    explicit CanvasOnScreenBatch(CanvasOnScreenLists &lists) : lists_(lists) { lists_.beginBatch(); }
    ~CanvasOnScreenBatch() { lists_.endBatch(); }
    CanvasOnScreenBatch(const CanvasOnScreenBatch &) = delete;
    CanvasOnScreenBatch &operator=(const CanvasOnScreenBatch &) = delete;

private:
    CanvasOnScreenLists &lists_;
};

} // namespace velloran
