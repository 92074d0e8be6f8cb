/*
 * Fills in the missing foreground colours of a text's runs, working on a by-value text that it
 * hands back.
 */
#include "formats/dxf/entities/DXFTextColor.h"

#include "attributes/ColorBlending.h"

#include <memory>

namespace velloran {

AttributedText dxfTextInColor(AttributedText text, const Color &color)
{
    if (colorIsBlack(color))
        return text;
    for (TextRun &run : text.runs) {
        if (run.attributes && run.attributes->foreColor)
            continue;
        // Other runs or texts may hold the same attributes object, so the colour goes into a copy.
        auto coloured = run.attributes ? std::make_shared<TextRunAttributes>(*run.attributes) : std::make_shared<TextRunAttributes>();
        coloured->foreColor = color;
        run.attributes = std::move(coloured);
    }
    return text;
}

} // namespace velloran
