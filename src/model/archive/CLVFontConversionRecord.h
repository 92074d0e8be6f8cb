// The font mapping a graphic's text needs when the document came from a system with other fonts.
// The graphic only keeps, shares and archives it: this holds its dictionary as stored, and the
// text code reads the mapping from it.
#pragma once

#include "platform/PropertyList.h"

namespace velloran {

class CLVFontConversionRecord {
public:
    CLVFontConversionRecord() = default;
    explicit CLVFontConversionRecord(PlistDictionary propertyList) : propertyList_(std::move(propertyList)) {}

    [[nodiscard]] PlistDictionary propertyListRepresentation() const { return propertyList_; }
    void loadPropertyListRepresentation(const PlistDictionary &propertyList) { propertyList_ = propertyList; }
    // Records that describe the same mapping.
    [[nodiscard]] bool targetMatches(const CLVFontConversionRecord &other) const { return propertyList_ == other.propertyList_; }

private:
    PlistDictionary propertyList_;
};

} // namespace velloran
