// The text system's part in making a text style from text: a style's dictionary loaded with
// the attributes of typing, or with those of a range of styled text. A document's services hold
// them (DocumentServices::textStyleLoaders), filled by the window program with the text
// library's own; empty, a style loads as itself, so the target style is the default one.
#pragma once

#include "model/archive/CLVRange.h"
#include "platform/PropertyList.h"

#include <functional>

namespace velloran {

struct AttributedText;

struct TextStyleLoaders {
    // The style's dictionary with the typing attributes (in their stored form) applied.
    std::function<PlistDictionary(const PlistDictionary &style, const PlistDictionary &attributes)> loadWithAttributes;
    // The style's dictionary with the attributes of the text over the range applied; the range
    // is within the text.
    std::function<PlistDictionary(const PlistDictionary &style, const AttributedText &text, CLVRange range)>
        loadWithAttributedString;
};

} // namespace velloran
