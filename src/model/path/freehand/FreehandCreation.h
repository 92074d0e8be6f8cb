// What the freehand kinds (pencil, brush, silhouette) ask of the view they are drawn in, and the
// fit limit of their strokes. The strokes themselves are drawn by the canvas's freehand and
// silhouette sessions; a FreehandStroke fits recorded points on the document's queue.
#pragma once

#include "model/path/BezierCreationHost.h"
#include "model/path/freehand/SilhouetteAccretion.h"

namespace velloran {

// What the freehand kinds ask of the view they are drawn in, beyond creation: the tablet's fit
// settings and the tools palette. A view offers it by implementing this interface as well and
// answering it from BezierCreationHost::asFreehandToolHost; the canvas view does
// (canvas/CanvasViewCreationHost.h), and its freehand and silhouette sessions fit, hold the tool
// and accrete through it.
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

// The fit limit for a tablet fit value: with the dynamic option, divided by the zoom factor
// above 1 % (so at 200 % it is half the value and at 50 % twice).
[[nodiscard]] double freehandFitLimit(double fitValue, bool dynamic, double zoomPercent);

} // namespace velloran
