/*
 * Hands out the text contents, with nullopt for an empty text.
 */
#include "text/area/CLVTextArea.h"

namespace velloran {

std::optional<AttributedText> CLVTextArea::textContents() const
{
    if (contents_.text.isEmpty())
        return std::nullopt;
    return contents_;
}

} // namespace velloran
