/*
 * Appends output to a byte array, refusing sizes past half of qsizetype's range and turning a
 * failed allocation into a refusal.
 */
#include "platform/ByteSink.h"

#include <limits>
#include <new>

namespace velloran {

bool ByteArraySink::take(const char *data, std::size_t size)
{
    if (size > std::size_t(std::numeric_limits<qsizetype>::max() / 2 - bytes_.size()))
        return false;
    try {
        bytes_.append(data, qsizetype(size));
    } catch (const std::bad_alloc &) {
        return false;
    }
    return true;
}

} // namespace velloran
