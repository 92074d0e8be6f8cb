// Typedstream archives of styled text, as the oldest drawings store a text area's "Text".
#include "AttributedTextChecks.h"
#include "FuzzEntries.h"

#include "model/archive/TypedstreamAttributedText.h"

namespace velloran::fuzz {

int fuzzTypedstreamText(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QString error;
    checkArchivedTextAnswer(attributedTextFromTypedstream(bytes, &error), error, bytes);
    return 0;
}

} // namespace velloran::fuzz
