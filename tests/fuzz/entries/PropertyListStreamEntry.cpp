// The streamed property-list writers on arbitrary bytes: whatever the reader accepts is written
// whole and streamed, in each form, into a sink whose chunk is a few bytes, so that every flush
// point and the streamed arrays' places among their keys are exercised. The first array entry of
// each dictionary (at any depth) is made by a source element by element; the streamed bytes must
// be exactly the whole writer's, and the two refuse the same values.
#include "FuzzEntries.h"

#include "platform/PlistStream.h"
#include "platform/PropertyList.h"
#include "support/RecordingByteSink.h"

#include <memory>
#include <utility>

namespace velloran::fuzz {

namespace {

PlistStreamedValue streamedFuzzValue(const PlistValue &value);

// The elements of an array, each made again whenever the writer asks for it.
class FuzzArraySource final : public PlistElementSource {
public:
    explicit FuzzArraySource(PlistArray elements)
        : elements_(std::move(elements))
    {
    }
    [[nodiscard]] Index count() const override { return elements_.count(); }
    [[nodiscard]] PlistStreamedValue element(Index index) override { return streamedFuzzValue(elements_.at(index)); }
    [[nodiscard]] std::uint64_t binaryObjectCount() const override
    {
        std::uint64_t objects = 0;
        for (const PlistValue &element : elements_)
            objects += plistBinaryObjectCount(streamedFuzzValue(element));
        return objects;
    }

private:
    PlistArray elements_;
};

// A dictionary's first array entry moves to a source; any other value is written as it stands.
PlistStreamedValue streamedFuzzValue(const PlistValue &value)
{
    if (!value.isDictionary())
        return {value, {}, nullptr};
    PlistDictionary rest = value.toDictionary();
    for (const auto &[key, child] : value.toDictionary()) {
        if (!child.isArray())
            continue;
        rest.remove(key);
        return {PlistValue(std::move(rest)), key, std::make_shared<FuzzArraySource>(child.toArray())};
    }
    return {value, {}, nullptr};
}

} // namespace

int fuzzPropertyListStream(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const PlistValue value = plistFromData(bytes);
    if (value.isNone())
        return 0;
    const PlistStreamedValue streamedRoot = streamedFuzzValue(value);
    const std::size_t chunk = 1 + size % 61;
    for (const PlistFormat format : {PlistFormat::Xml, PlistFormat::Binary}) {
        const QByteArray whole = plistToData(value, format);
        test::RecordingByteSink chunked(chunk);
        const bool chunkedWritten = plistWrite(value, format, chunked);
        test::RecordingByteSink streamed(chunk);
        const bool streamedWritten = plistWriteStreamed(streamedRoot, format, streamed);
        if (chunkedWritten != !whole.isEmpty() || (chunkedWritten && chunked.bytes != whole))
            fuzzFailure("writing in small chunks changed the bytes", bytes.constData(), size);
        if (streamedWritten != !whole.isEmpty())
            fuzzFailure("the streamed writer and the whole writer disagree on writing it", bytes.constData(), size);
        if (streamedWritten && streamed.bytes != whole)
            fuzzFailure("the streamed bytes differ from the whole writer's", bytes.constData(), size);
    }
    return 0;
}

} // namespace velloran::fuzz
