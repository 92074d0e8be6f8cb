/*
 * Builds a copy of a text area with the colours of its text and its box exchanged, leaving the
 * area itself unchanged. The recolouring is done in a local text storage and a mutable copy of the
 * style, and both are handed to the copy at the end. The result is null when the copy is not a
 * text area, and a plain copy when there is no text.
 */
#include "text/area/CLVTextArea.h"

#include "attributes/CLVGraphicStyle.h"
#include "attributes/ColorBlending.h"
#include "text/attributes/TextColorRangeEdits.h"
#include "text/layout/TextStorage.h"

namespace velloran {

namespace {

// These stand in for a colour that is not set: text without one in a box that draws no fill
// becomes white text on a black box.
constexpr Color kReversedTextDefaultColor = Color::srgb(0, 0, 0, 1);
constexpr Color kReversedBoxDefaultColor = Color::srgb(1, 1, 1, 1);

} // namespace

std::shared_ptr<CLVTextArea> CLVTextArea::reverseText() const
{
    auto reversed = std::dynamic_pointer_cast<CLVTextArea>(copyWithZone());
    if (!reversed || contents_.text.isEmpty())
        return reversed;
    const std::shared_ptr<const CLVGraphicStyle> style = graphicStyle();
    const bool filled = style && style->drawsFill() && style->fillColor();
    const Color boxColor = filled ? *style->fillColor() : kReversedBoxDefaultColor;
    TextStorage storage(contents_);
    Color textColor = kReversedTextDefaultColor;
    // The first run that names a colour decides the new fill. With runs of no colour, red and blue
    // the box turns red, and the whole text then takes the one box colour.
    for (const TextRun &run : storage.runs()) {
        if (run.attributes && run.attributes->foreColor) {
            textColor = *run.attributes->foreColor;
            break;
        }
    }
    (void)setForegroundColorInRange(boxColor, 0, storage.length(), storage);
    auto reversedStyle = style ? std::make_shared<CLVMutableGraphicStyle>(*style) : std::make_shared<CLVMutableGraphicStyle>();
    // Text on a black box comes back as black text on nothing rather than on a box of its own
    // colour.
    const bool blackBox = filled && colorIsBlack(*style->fillColor());
    reversedStyle->setDrawsFill(!blackBox);
    if (!blackBox)
        reversedStyle->setFillColor(textColor);
    reversed->setGraphicStyle(std::move(reversedStyle));
    reversed->setClvAttributedContents(storage.attributedText());
    return reversed;
}

} // namespace velloran
