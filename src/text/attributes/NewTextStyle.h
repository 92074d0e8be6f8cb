// The style that new text takes, as the Text menu's commands change it with nothing selected:
// bold, italic and oblique, and the underline and strike-through bits (line style in the low
// nibble, pattern in bits 8-11, by word 0x8000). The application keeps it in the user defaults
// under "DefaultTextStyle.Calvorn"; a new text area's first attributes take it
// (CLVTextArea::defaultTextAttributesForDocument), and the Text menu's marks follow it while
// nothing is selected.
#pragma once

#include "platform/PropertyList.h"

#include <cstdint>

namespace velloran {

struct TextRunAttributes;

inline constexpr char kNewTextStyleDefaultsKey[] = "DefaultTextStyle.Calvorn";

struct NewTextStyle {
    bool bold = false;
    bool italic = false;
    bool oblique = false;
    std::int32_t underline = 0;
    std::int32_t strike = 0;

    [[nodiscard]] PlistDictionary propertyList() const;
    // Missing or mistyped entries read as off.
    [[nodiscard]] static NewTextStyle fromPropertyList(const PlistDictionary &propertyList);
    friend bool operator==(const NewTextStyle &, const NewTextStyle &) = default;
};

// The stored style; a plain style when none is stored.
[[nodiscard]] NewTextStyle newTextStyle();
// Stores the style for the texts made from now on.
void setNewTextStyle(const NewTextStyle &style);

// Gives the attributes the style: the font converted to bold and italic where its family has
// them (left as it is where it has not), the oblique slant, the underline and strike bits.
void applyNewTextStyle(const NewTextStyle &style, TextRunAttributes &attributes);

} // namespace velloran
