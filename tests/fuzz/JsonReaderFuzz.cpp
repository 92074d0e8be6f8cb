// Feeds arbitrary bytes to the JSON reader. Besides crashes, leaks and undefined behaviour it
// checks the pair's one promise: whatever the reader accepts, the writer writes as text that the
// reader reads back to the same tree, and that text is the writer's fixed point.
#include "foundation/JsonReader.h"
#include "foundation/JsonWriter.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace velloran;

namespace {

[[noreturn]] void fuzzFailure(const char *what, const QByteArray &text)
{
    std::fprintf(stderr, "%s\n--- text ---\n%.*s\n", what, int(text.size()), text.constData());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    PlistDictionary dictionary;
    CLVError error;
    const QByteArrayView text(reinterpret_cast<const char *>(data), qsizetype(size));
    if (!jsonDictionaryWithData(text, dictionary, &error)) {
        if (error.isNull() || error.code() != CLVErrorCode::JSON)
            fuzzFailure("failure without its error", text.toByteArray());
        return 0;
    }
    QByteArray written;
    if (!jsonDataWithDictionary(dictionary, written))
        fuzzFailure("the writer refused what the reader built", text.toByteArray());
    PlistDictionary reread;
    if (!jsonDictionaryWithData(written, reread))
        fuzzFailure("the reader refused the writer's text", written);
    QByteArray rewritten;
    if (!jsonDataWithDictionary(reread, rewritten) || rewritten != written)
        fuzzFailure("the writer's text did not read back to the same tree", written);
    return 0;
}
