// Elements of a streamed property list (platform/PlistStream.h) made on demand from a list, and
// the same value built whole, so that a streamed writer can be compared with the whole one.
#pragma once

#include "platform/PlistStream.h"

#include <memory>
#include <utility>
#include <vector>

namespace velloran::test {

class ListElementSource final : public PlistElementSource {
public:
    explicit ListElementSource(std::vector<PlistStreamedValue> elements)
        : elements_(std::move(elements))
    {
    }
    [[nodiscard]] Index count() const override { return Index(elements_.size()); }
    [[nodiscard]] PlistStreamedValue element(Index index) override
    {
        ++asked;
        return elements_[std::size_t(index)];
    }
    [[nodiscard]] std::uint64_t binaryObjectCount() const override
    {
        std::uint64_t objects = 0;
        for (const PlistStreamedValue &element : elements_)
            objects += plistBinaryObjectCount(element);
        return objects;
    }

    // How many elements the writers asked for.
    int asked = 0;

private:
    std::vector<PlistStreamedValue> elements_;
};

inline PlistStreamedValue streamedListDictionary(PlistDictionary fixed, const QString &key, std::vector<PlistStreamedValue> elements)
{
    return {PlistValue(std::move(fixed)), key, std::make_shared<ListElementSource>(std::move(elements))};
}

inline PlistValue streamedValueWhole(const PlistStreamedValue &item)
{
    if (!item.source)
        return item.value;
    PlistArray array;
    for (Index i = 0; i < item.source->count(); ++i)
        array.append(streamedValueWhole(item.source->element(i)));
    PlistDictionary dictionary = item.value.toDictionary();
    dictionary.insert(item.streamedKey, array);
    return PlistValue(dictionary);
}

} // namespace velloran::test
