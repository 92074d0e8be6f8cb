// The polyline creation loop: presses, drags and clicks place vertices; Tab or Enter fixes the
// segment in progress and goes on from the keyboard; Return, a double click, a click outside
// the view or leaving the scroll area ends it; Delete takes a segment back; typing a letter of
// the numeric entry opens it at the loose point. Subclasses take part through the hooks.
#include "model/shapes/CLVPath.h"

#include "attributes/CLVGraphicStyle.h"
#include "foundation/Angles.h"
#include "geometry/CLVMouseTrail.h"
#include "model/shapes/PathCreationSteps.h"
#include "model/shapes/ShapeCreationHost.h"
#include "platform/EventTracking.h"

namespace velloran {

namespace {

// A host that offers nothing beyond a path's creation host.
class PlainShapeCreationHost final : public ShapeCreationHost {
public:
    explicit PlainShapeCreationHost(BezierCreationHost &inner) : inner_(inner) {}

    [[nodiscard]] CLVDocument *graphicDocument() const override { return inner_.graphicDocument(); }
    [[nodiscard]] std::unique_ptr<CreationEventSource> beginCreationEvents() override
    {
        return inner_.beginCreationEvents();
    }
    [[nodiscard]] Point convertPointFromWindow(Point p) const override { return inner_.convertPointFromWindow(p); }
    [[nodiscard]] Point checkEdgesAndGetPointFromEvent(const CreationEvent &event) override
    {
        return inner_.checkEdgesAndGetPointFromEvent(event);
    }
    [[nodiscard]] Point pointSnap(Point p, CLVGraphic &graphic) override { return inner_.pointSnap(p, graphic); }
    [[nodiscard]] Rect viewBounds() const override { return inner_.viewBounds(); }
    [[nodiscard]] Point convertWindowPointToScreen(Point p) const override
    {
        return inner_.convertWindowPointToScreen(p);
    }
    [[nodiscard]] std::optional<Rect> enclosingScrollViewFrameOnScreen() const override
    {
        return inner_.enclosingScrollViewFrameOnScreen();
    }
    [[nodiscard]] bool showCursorTape() const override { return inner_.showCursorTape(); }
    void loadCursorTapePoint(Point p) override { inner_.loadCursorTapePoint(p); }
    void checkAndUpdateCursor(Point p) override { inner_.checkAndUpdateCursor(p); }
    [[nodiscard]] CreationTablet *documentTablet() const override { return inner_.documentTablet(); }

private:
    BezierCreationHost &inner_;
};


} // namespace

bool CLVPath::bezCreateWithEvent(const CreationEvent &mouseDown, BezierCreationHost *plainView)
{
    if (!plainView)
        return false;
    std::optional<PlainShapeCreationHost> wrapper;
    ShapeCreationHost *view = plainView->asShapeCreationHost();
    if (!view)
        view = &wrapper.emplace(*plainView);

    std::unique_ptr<CreationEventSource> source = view->beginCreationEvents();
    PathCreationSteps steps(*this, *view);
    steps.begin(mouseDown);
    while (source && !steps.isEnded()) {
        std::optional<CreationEvent> event = source->nextEventMatchingMask(kShapeCreationEventMask);
        if (!event) {
            // The window went away: the unfinished graphic is not offered for adding.
            steps.abandon();
            return false;
        }
        if (event->type == kCreationEventPeriodic)
            steps.tick();
        else
            steps.step(*event);
    }
    const bool created = steps.finish();
    source.reset();
    return created;
}

} // namespace velloran
