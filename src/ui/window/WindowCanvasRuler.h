// The window's rulers as the canvas's gestures see them, so that a press on the canvas ends the
// editing of the ruler's style (its font key, chosen with the ruler's font dialog) as a press on
// the ruler itself does. It asks the window for its ruler each time: rulers come and go with the
// drawing's pages settings.
#pragma once

#include "canvas/tracking/CanvasGestureServices.h"

#include <functional>

namespace velloran {

class DocumentRulerRole;

class WindowCanvasRuler final : public CanvasRuler {
public:
    explicit WindowCanvasRuler(std::function<DocumentRulerRole *()> rulers) : rulers_(std::move(rulers)) {}
    [[nodiscard]] bool isRulerOn() const override;
    void clearRulerStyleEditing() override;

private:
    std::function<DocumentRulerRole *()> rulers_;
};

} // namespace velloran
