// An image graphic's mapping record (attributes/images/ColorSpaceMapping.h: [name, TIFF data])
// as one value of a graphic's colour-space exchange. A layer's or drawing's colour-space mapping
// passes every graphic's colours around as a list of attribute values; an image graphic answers
// with this single value. It only travels between the graphic's own answers and its
// mapWithColorDictionaries, and is never written to a file.
#pragma once

#include "attributes/ArchivableAttribute.h"
#include "platform/PropertyList.h"

namespace velloran {

class ImageColorMappingValue final : public ArchivableAttribute {
public:
    explicit ImageColorMappingValue(PlistArray record) : record_(std::move(record)) {}

    [[nodiscard]] const PlistArray &record() const { return record_; }

    [[nodiscard]] int hashIndex() const override { return 0; }
    [[nodiscard]] bool targetMatches(const ArchivableAttribute &other) const override
    {
        const auto *mapping = dynamic_cast<const ImageColorMappingValue *>(&other);
        return mapping && mapping->record_ == record_;
    }
    // "ImageColorMapping": the record, for logs and the debugger.
    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &) const override
    {
        PlistDictionary dictionary;
        dictionary.insert(QStringLiteral("ImageColorMapping"), PlistValue(record_));
        return dictionary;
    }

private:
    PlistArray record_;
};

} // namespace velloran
