// The model's own stand-in for a stored graphic whose class name names no graphic class (a newer
// kind, a damaged entry), used where no better placeholder is installed (unknownGraphicClass):
// it reads what every graphic reads, so that it keeps its place, bounds and tag, and keeps the
// whole dictionary so that writing gives back exactly what was read. Programs that read drawings
// install the text library's placeholder, which also shows what it stands for.
#pragma once

#include "model/graphic/CLVGraphic.h"

namespace velloran {

class UnknownGraphicPlaceholder : public CLVGraphic {
public:
    UnknownGraphicPlaceholder() = default;

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;

    [[nodiscard]] std::shared_ptr<CLVGraphic> copyWithZone() const override;
    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &) override { return storedPropertyList_; }
    void loadPropertyListRepresentation(const PlistDictionary &propertyList) override;

    [[nodiscard]] const PlistDictionary &storedPropertyList() const { return storedPropertyList_; }

private:
    PlistDictionary storedPropertyList_;
};

} // namespace velloran
