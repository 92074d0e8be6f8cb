// The text palettes (typography, paragraph, tabs) as the canvas and the text areas reach them:
// whether one of them shows, and the calls that make them follow the selected graphics and the
// selection inside the text being edited. The palettes live above the canvas; the program hands
// their side to its canvases (TextServices::palettes), and without it nothing shows and nothing
// follows.
//
// Main thread only.
#pragma once

#include <memory>
#include <span>

namespace velloran {

class CLVEditTextView;
class CLVGraphic;

class TextPalettesHost {
public:
    virtual ~TextPalettesHost() = default;
    // Whether a text palette shows, so that following the selection is worth its work.
    [[nodiscard]] virtual bool textPalettesVisible() const = 0;
    // The shown palettes take the attributes of the graphics (a canvas's selection, in order).
    virtual void updateWithSelectedGraphics(std::span<const std::shared_ptr<CLVGraphic>> graphics) = 0;
    // The selection of the text being edited in the view changed.
    virtual void selectionChangedTextView(CLVEditTextView &view) = 0;
};

} // namespace velloran
