/*
 * Five public setters hand a pointer to one optional colour member to a shared helper. The helper
 * clips the range, looks for a run whose colour differs and writes to the storage only after
 * finding one, so its answer and the write always agree.
 */
#include "text/attributes/TextColorRangeEdits.h"

#include "text/layout/TextStorage.h"

#include <algorithm>

namespace velloran {

namespace {

bool setTextColorMemberInRange(std::optional<Color> TextRunAttributes::*member, const std::optional<Color> &color,
                               Index location, Index length, TextStorage &storage)
{
    if (location < 0 || length <= 0 || location >= storage.length())
        return false;
    // Clipped without adding the two first, so that a huge length cannot overflow.
    const CLVRange range{location, std::min(length, storage.length() - location)};
    bool differs = false;
    for (const TextRun &run : storage.runs()) {
        // Both ranges are half-open: for a range starting at 5, a run covering 0 to 5 does not
        // meet it, since 0 + 5 > 5 is false.
        const bool meets = run.location < range.end() && run.location + run.length > range.location;
        // A run without attributes counts as having no colour, so removing a colour from it is no
        // difference while setting one is.
        if (meets && (run.attributes ? (*run.attributes).*member : std::optional<Color>()) != color) {
            differs = true;
            break;
        }
    }
    if (!differs)
        return false;
    // The write covers the whole clipped range, including runs that already had the colour.
    storage.addAttributes(range, [member, &color](TextRunAttributes &attributes) { attributes.*member = color; });
    return true;
}

} // namespace

bool setForegroundColorInRange(const std::optional<Color> &color, Index location, Index length, TextStorage &storage)
{
    return setTextColorMemberInRange(&TextRunAttributes::foreColor, color, location, length, storage);
}

bool setBackgroundColorInRange(const std::optional<Color> &color, Index location, Index length, TextStorage &storage)
{
    return setTextColorMemberInRange(&TextRunAttributes::backColor, color, location, length, storage);
}

bool setStrokeColorInRange(const std::optional<Color> &color, Index location, Index length, TextStorage &storage)
{
    return setTextColorMemberInRange(&TextRunAttributes::strokeColor, color, location, length, storage);
}

bool setUnderlineColorInRange(const std::optional<Color> &color, Index location, Index length, TextStorage &storage)
{
    return setTextColorMemberInRange(&TextRunAttributes::underlineColor, color, location, length, storage);
}

bool setStrikeColorInRange(const std::optional<Color> &color, Index location, Index length, TextStorage &storage)
{
    return setTextColorMemberInRange(&TextRunAttributes::strikeColor, color, location, length, storage);
}

} // namespace velloran
