// A text style as the documents keep it: the property list it was read from, unchanged. The
// text system gives it its meaning (font, size, colours, paragraph); the model only chooses
// which style applies and writes it back as it came. Immutable: a changed style is a new one.
#pragma once

#include "platform/PropertyList.h"

#include <memory>

namespace velloran {

class CLVTextStyle {
public:
    explicit CLVTextStyle(PlistDictionary propertyList) : propertyList_(std::move(propertyList)) {}

    // The dictionary exactly as read, for writing back and for making a mutable style.
    [[nodiscard]] const PlistDictionary &propertyListRepresentation() const { return propertyList_; }

    friend bool operator==(const CLVTextStyle &a, const CLVTextStyle &b)
    {
        return a.propertyList_ == b.propertyList_;
    }

private:
    PlistDictionary propertyList_;
};

using CLVTextStylePtr = std::shared_ptr<const CLVTextStyle>;

} // namespace velloran
