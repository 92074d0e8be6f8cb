// While the knife, the insert-point tool or the rotation's conversions replace a graphic, the
// document inserts the replacements into its active layer; a graphic on another layer is handled
// by making its layer active for the change. The layer states are recorded the first time that
// happens and put back when the activation ends, and the undo step does the same in reverse, so
// that the user's active layer is the same before, after, and after undo.
#pragma once

#include "platform/PropertyList.h"

#include <optional>

namespace velloran {

class CLVDocument;
class CLVGraphic;

class CanvasLayerActivation {
public:
    explicit CanvasLayerActivation(CLVDocument &document) : document_(document) {}
    ~CanvasLayerActivation() { restore(); }
    CanvasLayerActivation(const CanvasLayerActivation &) = delete;
    CanvasLayerActivation &operator=(const CanvasLayerActivation &) = delete;

    // Makes the graphic's layer the active one; the first switch records the states. A graphic
    // outside every layer changes nothing.
    void activateLayerOfGraphic(const CLVGraphic &graphic);
    // Puts the recorded states back (once); nothing when no switch happened.
    void restore();

private:
    CLVDocument &document_;
    std::optional<PlistArray> recorded_;
};

} // namespace velloran
