// While alive, a palette inspects a canvas's drawing, whichever window is main; then the drawing
// it inspected before. Attributes dropped or pasted onto a canvas go through the owning palette
// this way, so its undo step and checks are the palette's own.
#pragma once

#include "canvas/context/CanvasContext.h"
#include "model/document/CLVDocument.h"
#include "ui/panels/CLVPanel.h"

#include <memory>

namespace velloran {

class PaletteInspection {
public:
    PaletteInspection(CLVPanel &panel, const CanvasContext &canvas) : panel_(panel), previous_(panel.inspectingDocument())
    {
        CLVDocument *document = canvas.document();
        panel_.setInspectingDocument(document ? document->shared_from_this() : nullptr);
    }
    ~PaletteInspection() { panel_.setInspectingDocument(previous_); }
    PaletteInspection(const PaletteInspection &) = delete;
    PaletteInspection &operator=(const PaletteInspection &) = delete;

private:
    CLVPanel &panel_;
    std::shared_ptr<CLVDocument> previous_;
};

} // namespace velloran
