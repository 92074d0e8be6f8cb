// The seven lists of graphics on screen, rebuilt together behind one validity bit: the visible
// graphics, those with active cross-overs, the text flowing around, the selectable ones on screen
// and in all visible layers, and those whose vertices and guidelines snap. Whatever changes what
// is on screen, or what is selectable or snappable, invalidates them; the next reader rebuilds
// all lists synchronously, and one rebuild serves every reader until the next change.
#pragma once

#include "platform/Geometry.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace velloran {

class CanvasContext;
class CLVGraphic;
class CLVLayer;

// What the lists ask of the canvas beyond its context.
class CanvasOnScreenHost {
public:
    virtual ~CanvasOnScreenHost() = default;
    // The validity bit, kept in the canvas's flags word.
    [[nodiscard]] virtual bool onScreenListsValid() const = 0;
    virtual void setOnScreenListsValid(bool valid) = 0;
    // Half the width of a knob's bounds, in document points.
    [[nodiscard]] virtual double halfHandleBoundsWidth() const = 0;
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

private:
    [[nodiscard]] bool isSelectableChoice(const CLVGraphic &graphic, bool layerSelectable) const;
    [[nodiscard]] bool holdsGraphic(const CLVGraphic &graphic) const;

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
};

} // namespace velloran
