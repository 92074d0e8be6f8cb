// The graphic inspector's drag text from any bytes: paths or a refusal with its reason, never a
// crash. What is read keeps within the size and depth limits, writes back, and what it writes
// reads back as the same paths.
#include "FuzzEntries.h"

#include "model/document/inspector/InspectorTagTreeText.h"

namespace velloran::fuzz {

int fuzzTagTree(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QString reason;
    const std::optional<InspectorTagPaths> paths = inspectorTagPathsFromText(bytes, &reason);
    if (!paths) {
        if (reason.isEmpty())
            fuzzFailure("a refused drag text without a reason", bytes.constData(), size);
        return 0;
    }
    for (const InspectorTagPath &path : *paths) {
        if (path.size() > kInspectorTagPathMaxEntries)
            fuzzFailure("a path deeper than a drawing was read", bytes.constData(), size);
    }
    const std::optional<InspectorTagPaths> again = inspectorTagPathsFromText(inspectorTagTreeText(*paths));
    if (!again || *again != *paths)
        fuzzFailure("read paths do not read back from what they write", bytes.constData(), size);
    return 0;
}

} // namespace velloran::fuzz
