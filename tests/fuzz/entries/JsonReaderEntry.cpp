// The JSON reader on arbitrary bytes. Besides crashes, leaks and undefined behaviour it checks
// the pair's one promise: whatever the reader accepts, the writer writes as text that the reader
// reads back to the same tree, and that text is the writer's fixed point. A refusal carries the
// reader's parse error or, past its memory budget, the memory error.
#include "FuzzEntries.h"

#include "foundation/JsonReader.h"
#include "foundation/JsonWriter.h"

namespace velloran::fuzz {

int fuzzJsonReader(const std::uint8_t *data, std::size_t size)
{
    PlistDictionary dictionary;
    CLVError error;
    const QByteArrayView text(reinterpret_cast<const char *>(data), qsizetype(size));
    if (!jsonDictionaryWithData(text, dictionary, &error)) {
        if (error.code() != CLVErrorCode::JSON && error.code() != CLVErrorCode::DrawingTooLarge)
            fuzzFailure("a refusal without its error", text.data(), size);
        return 0;
    }
    QByteArray written;
    if (!jsonDataWithDictionary(dictionary, written))
        fuzzFailure("the writer refused what the reader built", text.data(), size);
    PlistDictionary reread;
    if (!jsonDictionaryWithData(written, reread))
        fuzzFailure("the reader refused the writer's text", written.constData(), std::size_t(written.size()));
    QByteArray rewritten;
    if (!jsonDataWithDictionary(reread, rewritten) || rewritten != written)
        fuzzFailure("the writer's text did not read back to the same tree", written.constData(), std::size_t(written.size()));
    return 0;
}

} // namespace velloran::fuzz
