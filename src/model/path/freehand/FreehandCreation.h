// The freehand creation loop of the pencil, brush and silhouette kinds: one stroke with the
// button held, no snapping, the pointer positions fed to a FreehandStroke until the mouse-up.
#pragma once

#include "model/path/BezierCreationHost.h"
#include "model/path/freehand/SilhouetteAccretion.h"

namespace velloran {

class CLVBezier;
class FreehandFitQueue;
class FreehandWaitClock;

// What the freehand kinds ask of the view they are drawn in, beyond creation: the tablet's fit
// settings and the tools palette. A view offers it by implementing this interface as well.
class FreehandToolHost : public SilhouetteAccretionHost {
public:
    [[nodiscard]] virtual double pencilFit() const = 0;
    [[nodiscard]] virtual bool pencilDynamic() const = 0;
    [[nodiscard]] virtual double brushFit() const = 0;
    [[nodiscard]] virtual bool brushDynamic() const = 0;
    virtual void setHoldButtonOnUse(bool hold) = 0;
    // Marks the chosen tool as kept, as a double click on it does.
    virtual void externalDoubleClick() = 0;
};

enum class FreehandKind : std::uint8_t { Pencil, Brush, Silhouette };

// Every event the freehand loop reads: drags and the mouse-up (0x44).
inline constexpr std::uint32_t kFreehandCreationEventMask
    = creationEventMask(CreationEventType::LeftMouseUp) | creationEventMask(CreationEventType::LeftMouseDragged);

// The fit limit for a tablet fit value: with the dynamic option, divided by the zoom factor
// above 1 % (so at 200 % it is half the value and at 50 % twice).
[[nodiscard]] double freehandFitLimit(double fitValue, bool dynamic, double zoomPercent);

// Runs the stroke from the press to the mouse-up; answers whether the path holds at least the
// graphic's minElementsForCreate elements. An event stream that ends before the mouse-up, or a
// view that cannot track, answers false.
bool freehandCreateWithEvent(CLVBezier &graphic, const CreationEvent &mouseDown, BezierCreationHost *view,
                             FreehandFitQueue &queue, FreehandWaitClock &clock, double errorLimit, int fitMethod);

// The whole creation of a freehand kind in a view that is also a FreehandToolHost with a
// document: the fit limit from the tablet settings and the zoom, the loop on the document's
// operation queue, then accretion. Answers whether the canvas is to add the graphic.
[[nodiscard]] bool freehandViewCanDraw(BezierCreationHost *view);
bool freehandKindCreate(CLVBezier &graphic, FreehandKind kind, const CreationEvent &mouseDown,
                        BezierCreationHost *view);

} // namespace velloran
