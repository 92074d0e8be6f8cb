// The entry point of the streamed writers (PlistXmlWriter.cpp, PlistBinaryWriter.cpp) and the
// object count that the binary form needs before it writes a streamed value.
#include "platform/PlistStream.h"

#include "platform/ByteSink.h"
#include "platform/PlistCodec_p.h"

namespace velloran {

namespace {

// Past the depth the forms allow the writer fails anyway, so the count need not go deeper.
std::uint64_t plistObjectCountAt(const PlistValue &value, int depth)
{
    std::uint64_t objects = 1;
    if (depth > kPlistMaxDepth)
        return objects;
    if (value.isDictionary()) {
        for (const auto &entry : value.toDictionary())
            objects += 1 + plistObjectCountAt(entry.second, depth + 1);
    } else if (value.isArray()) {
        for (const PlistValue &child : value.toArray())
            objects += plistObjectCountAt(child, depth + 1);
    }
    return objects;
}

} // namespace

std::uint64_t plistBinaryObjectCount(const PlistValue &value)
{
    return plistObjectCountAt(value, 0);
}

std::uint64_t plistBinaryObjectCount(const PlistStreamedValue &value)
{
    const std::uint64_t fixed = plistBinaryObjectCount(value.value);
    return value.source ? fixed + 2 + value.source->binaryObjectCount() : fixed;
}

bool plistWriteStreamed(const PlistStreamedValue &root, PlistFormat format, ByteSink &sink, QString *error)
{
    if (format == PlistFormat::Binary)
        return plistWriteBinaryStreamed(root, kPlistMaxDepth, kPlistMaxBytes, sink, error);
    return plistWriteXmlStreamed(root, kPlistMaxDepth, kPlistMaxBytes, sink, error);
}

} // namespace velloran
