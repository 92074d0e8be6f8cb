// The drag shared by the knife, the insert-point picker and the rotator's arm: from the press to
// the release, the line's end follows the mouse (autoscrolling near the window's edges), the line
// looks for what it crosses with the event's modifier flags, the tape follows, and what the line
// covered before and after is redrawn.
#pragma once

#include "canvas/tracking/CanvasGestureServices.h"
#include "platform/Geometry.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace velloran {

class CanvasContext;
class CLVKnife;
struct CanvasEvent;

// Runs after each step with the point and the event's flags, for what one tool adds.
using KnifeLineStep = std::function<void(Point point, std::uint64_t modifierFlags)>;
// Runs once when the drag has ended, with the canvas still there.
using KnifeLineFinished = std::function<void()>;

// One step of the line to the point.
void knifeLineStep(CanvasContext &context, CLVKnife &line, Point point, std::uint64_t modifierFlags,
                   const KnifeLineStep &afterStep);

// The drag as a session fed by the viewport's drags and release. The release is the last step;
// a canvas going away or another window taking the mouse ends it where the line last was.
class CanvasKnifeLineSession final : public CanvasToolSession {
public:
    CanvasKnifeLineSession(CanvasContext &context, std::shared_ptr<CLVKnife> line, KnifeLineStep afterStep,
                           KnifeLineFinished finished);
    ~CanvasKnifeLineSession() override;

    void mouseDragged(const CanvasEvent &event) override;
    void mouseUp(const CanvasEvent &event) override;
    void abandonSession() override;

private:
    void step(const CanvasEvent &event);
    void finish();

    // Expires with the canvas.
    std::weak_ptr<CanvasContext> context_;
    std::shared_ptr<CLVKnife> line_;
    KnifeLineStep afterStep_;
    KnifeLineFinished finished_;
    bool done_ = false;
};

// Starts the drag as the canvas's drag session; false, with nothing begun, when the press is
// itself a release or another session runs.
bool beginKnifeLine(CanvasContext &context, std::shared_ptr<CLVKnife> line, const CanvasEvent &mouseDown,
                    KnifeLineStep afterStep, KnifeLineFinished finished);

} // namespace velloran
