// Styled text's colour dictionaries (TextColorDictionaries.h) as one value of a graphic's
// colour-space exchange. A layer's colour-space mapping passes every graphic's colours around as
// a list of attribute values, and a text-bearing graphic answers with this single value; it only
// travels between the graphic's own answers and its mapWithColorDictionaries, and is never
// written to a file.
#pragma once

#include "attributes/ArchivableAttribute.h"
#include "platform/PropertyList.h"

namespace velloran {

class TextColorDictionariesValue final : public ArchivableAttribute {
public:
    explicit TextColorDictionariesValue(PlistArray dictionaries) : dictionaries_(std::move(dictionaries)) {}

    [[nodiscard]] const PlistArray &dictionaries() const { return dictionaries_; }

    [[nodiscard]] int hashIndex() const override { return 0; }
    [[nodiscard]] bool targetMatches(const ArchivableAttribute &other) const override;
    // "TextColorDictionaries": the dictionaries, for logs and the debugger.
    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &writing) const override;

private:
    PlistArray dictionaries_;
};

} // namespace velloran
