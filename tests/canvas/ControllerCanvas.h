// A drawing's canvas as its window controller makes it, for tests that drive the canvas through
// its context alone: the controller, its view and the context go with it.
#pragma once

#include <memory>

namespace velloran {
class CanvasContext;
class CanvasRepeatHost;
class CanvasToolPalette;
class CLVDocument;
class CLVDocumentController;
} // namespace velloran

namespace velloran::test {

class ControllerCanvas {
public:
    // The document, the palette and the repeat host (none: nothing is offered) outlive it.
    ControllerCanvas(CLVDocument &document, CanvasToolPalette &palette, CanvasRepeatHost *repeat);
    ~ControllerCanvas();
    ControllerCanvas(const ControllerCanvas &) = delete;
    ControllerCanvas &operator=(const ControllerCanvas &) = delete;

    [[nodiscard]] CanvasContext &context() const { return *context_; }

private:
    std::unique_ptr<CLVDocumentController> controller_;
    CanvasContext *context_ = nullptr;
};

} // namespace velloran::test
