// The program's side of the text palettes for the canvas and the text areas: the palettes that
// follow the selected text (typography, paragraph, tabs) each sign on here as they are made, and
// the canvas's calls go to those whose window shows.
//
// Main thread only.
#pragma once

#include "text/area/TextPalettesHost.h"

#include <memory>
#include <span>

namespace velloran {

class CLVEditTextView;
class CLVGraphic;

// A palette that follows the selected text.
class TextPaletteRole {
public:
    virtual ~TextPaletteRole() = default;
    [[nodiscard]] virtual bool textPaletteVisible() const = 0;
    // The palette takes the attributes of the graphics (a canvas's selection, in order).
    virtual void updateWithSelectedGraphics(std::span<const std::shared_ptr<CLVGraphic>> graphics) = 0;
    // The selection inside the text being edited changed.
    virtual void selectionChangedTextView(CLVEditTextView &view) { (void)view; }
};

class TextPalettes final : public TextPalettesHost {
public:
    // A palette signs on for its life (the shared palettes live for the process).
    static void addPalette(TextPaletteRole &palette);
    static void removePalette(TextPaletteRole &palette);

    [[nodiscard]] bool textPalettesVisible() const override;
    void updateWithSelectedGraphics(std::span<const std::shared_ptr<CLVGraphic>> graphics) override;
    void selectionChangedTextView(CLVEditTextView &view) override;
};

} // namespace velloran
