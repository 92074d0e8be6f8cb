/*
 * Keeps one process-wide list of signed-on palettes, shared by every TextPalettes object, and
 * passes each selection change to those that are visible as the call begins, in the order they
 * signed on. The list holds plain pointers and owns nothing, so a palette has to be removed before
 * it is destroyed.
 */
#include "ui/panels/TextPalettes.h"

#include <algorithm>
#include <vector>

namespace velloran {

namespace {

std::vector<TextPaletteRole *> &signedOn()
{
    static std::vector<TextPaletteRole *> palettes;
    return palettes;
}

// The palettes shown now; a palette's update may make or close another, so the list is copied.
std::vector<TextPaletteRole *> visiblePalettes()
{
    std::vector<TextPaletteRole *> shown;
    for (TextPaletteRole *palette : signedOn()) {
        if (palette->textPaletteVisible())
            shown.push_back(palette);
    }
    return shown;
}

} // namespace

void TextPalettes::addPalette(TextPaletteRole &palette)
{
    std::vector<TextPaletteRole *> &palettes = signedOn();
    // Signing on twice keeps one entry, so a change reaches the palette once.
    if (std::find(palettes.begin(), palettes.end(), &palette) == palettes.end())
        palettes.push_back(&palette);
}

void TextPalettes::removePalette(TextPaletteRole &palette)
{
    // Removing a palette that is not signed on does nothing.
    std::erase(signedOn(), &palette);
}

bool TextPalettes::textPalettesVisible() const
{
    return std::any_of(signedOn().begin(), signedOn().end(),
                       [](const TextPaletteRole *palette) { return palette->textPaletteVisible(); });
}

void TextPalettes::updateWithSelectedGraphics(std::span<const std::shared_ptr<CLVGraphic>> graphics)
{
    for (TextPaletteRole *palette : visiblePalettes())
        palette->updateWithSelectedGraphics(graphics);
}

void TextPalettes::selectionChangedTextView(CLVEditTextView &view)
{
    for (TextPaletteRole *palette : visiblePalettes())
        palette->selectionChangedTextView(view);
}

} // namespace velloran
