// In-place text editing's host over the canvas view: the view widget's text input and focus, the
// graphic its gestures create, its hit test, its gestures (which run a tab marker's drag) and its
// menu presenter's text items.
// The view owns one for its life.
#pragma once

#include "canvas/editing/CanvasTextEditingHost.h"

namespace velloran {

class CLVDocumentView;

class CanvasViewTextEditingHost final : public CanvasTextEditingHost {
public:
    explicit CanvasViewTextEditingHost(CLVDocumentView &view) : view_(view) {}

    void setTakesTextInput(bool takes) override;
    [[nodiscard]] const CLVGraphic *creatingGraphic() const override;
    void beginTabMarkerDrag(std::shared_ptr<CLVTextArea> area, const TabMarkerGrab &grab) override;
    [[nodiscard]] std::vector<EditTextMenuItem> editTextMenuItems(CLVTextArea &area) override;

private:
    CLVDocumentView &view_;
};

} // namespace velloran
