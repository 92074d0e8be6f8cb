// The attribute-transfer rules a graphic may carry (which of its attributes a library drop
// applies). The graphic only keeps, copies and archives them: this holds their dictionary
// as stored, and the libraries read the rules from it.
#pragma once

#include "platform/PropertyList.h"

#include <memory>

namespace velloran {

class CLVTransfer {
public:
    CLVTransfer() = default;
    explicit CLVTransfer(PlistDictionary propertyList) : propertyList_(std::move(propertyList)) {}

    [[nodiscard]] std::shared_ptr<CLVTransfer> copyWithZone() const { return std::make_shared<CLVTransfer>(*this); }
    [[nodiscard]] PlistDictionary propertyListRepresentation() const { return propertyList_; }
    void loadPropertyListRepresentation(const PlistDictionary &propertyList) { propertyList_ = propertyList; }

private:
    PlistDictionary propertyList_;
};

} // namespace velloran
