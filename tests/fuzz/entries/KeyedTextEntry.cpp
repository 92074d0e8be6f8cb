// Keyed archives of styled text, as older drawings store a text area's "KeyedText".
#include "AttributedTextChecks.h"
#include "FuzzEntries.h"

#include "model/archive/KeyedAttributedText.h"

namespace velloran::fuzz {

int fuzzKeyedText(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QString error;
    checkArchivedTextAnswer(attributedTextFromKeyedArchive(bytes, &error), error, bytes);
    return 0;
}

} // namespace velloran::fuzz
