// The polyline creation of a path as steps: the press places the first vertex, then each event
// the canvas passes on (presses, releases, moves, drags, keys, modifier changes, the caret's
// ticks) changes the graphic. Presses, drags and clicks place vertices; Tab or Enter fixes the
// segment in progress and goes on from the keyboard; Return, a double click, a click outside the
// view or leaving the scroll area ends it; Delete takes a segment back; typing a letter of the
// numeric entry opens it at the loose point. Subclasses take part through the path's hooks.
//
// No events are read here: whoever owns the steps (the canvas's polyline session, a test) feeds
// them one value at a time and asks the host for points, snapping and read-outs.
#pragma once

#include "model/path/BezierCreationSteps.h"
#include "model/shapes/ShapeCreationHost.h"

#include <memory>

namespace velloran {

class CLVMouseTrail;
class CLVPath;
struct CLVGraphicClass;

// Whether graphics of the class are drawn click by click through these steps: the path and its
// kinds, apart from those that draw in a drag of their own (the equilateral polygon).
[[nodiscard]] bool polylineCreationClass(const CLVGraphicClass &graphicClass);

class PathCreationSteps final : public BezierCreationSteps {
public:
    PathCreationSteps(CLVPath &path, ShapeCreationHost &host);
    ~PathCreationSteps() override;

    // The press that starts the creation: the first vertex, snapped.
    void begin(const CreationEvent &press) override;
    bool step(const CreationEvent &event) override;
    // The caret's tick while the numeric entry is open.
    void tick() override;
    // Ends the creation: closes the entry, clears the marks; whether the graphic is kept.
    [[nodiscard]] bool finish() override;
    // The window went away: the entry closes.
    void abandon() override;

    [[nodiscard]] CLVNumericInput *numericInput() const override { return input_.get(); }
    [[nodiscard]] Point anchor() const { return anchor_; }
    [[nodiscard]] Point loosePoint() const { return previous_; }

private:
    void closeInput();
    void constrainToInput(Point *q);
    bool keyDown(const CreationEvent &event, Point *q);
    void afterStep(Point q);
    void endCreation();

    CLVPath &path_;
    ShapeCreationHost &host_;
    std::unique_ptr<CLVMouseTrail> trail_;
    Point press_;
    Point anchor_;
    Point previous_;
    std::unique_ptr<CLVNumericInput> input_;
    bool keyboardMultiSegment_ = false;
    bool tabKeyActive_ = false;
    char16_t tabKey_ = 0;
    bool began_ = false;
};

} // namespace velloran
