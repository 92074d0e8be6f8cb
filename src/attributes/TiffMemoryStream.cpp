/*
 * Lets libtiff read and write a byte array as if it were a file. The stream's address is the
 * client handle, and the callbacks share its bytes and its one position, which reads, writes and
 * seeks all move.
 */
#include "attributes/TiffMemoryStream.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace velloran {

namespace {

tsize_t tiffMemoryRead(thandle_t handle, tdata_t data, tsize_t size)
{
    auto *stream = static_cast<TiffMemoryStream *>(handle);
    const toff_t length = toff_t(stream->bytes.size());
    // Tested before the subtraction below, which is unsigned and would wrap for a position past
    // the end.
    if (stream->position >= length || size <= 0)
        return 0;
    // A read near the end is cut short: 10 bytes held, position 8 and 4 asked for give 2.
    const toff_t count = std::min<toff_t>(toff_t(size), length - stream->position);
    std::memcpy(data, stream->bytes.constData() + stream->position, std::size_t(count));
    stream->position += count;
    return tsize_t(count);
}

tsize_t tiffMemoryWrite(thandle_t handle, tdata_t data, tsize_t size)
{
    auto *stream = static_cast<TiffMemoryStream *>(handle);
    if (!stream->writable || size < 0)
        return 0;
    // Writes overwrite in place and grow the bytes only past their end: at position 96 of 100, 8
    // bytes make it 104.
    const toff_t end = stream->position + toff_t(size);
    if (end > toff_t(stream->bytes.size()))
        stream->bytes.resize(qsizetype(end));
    std::memcpy(stream->bytes.data() + stream->position, data, std::size_t(size));
    stream->position = end;
    return size;
}

// Offsets are unsigned, so a step back arrives as a wrapped value and the addition wraps it right
// again: -8 from the end of 100 bytes gives 92.
toff_t tiffMemorySeek(thandle_t handle, toff_t offset, int whence)
{
    auto *stream = static_cast<TiffMemoryStream *>(handle);
    switch (whence) {
    case SEEK_SET:
        stream->position = offset;
        break;
    case SEEK_CUR:
        stream->position += offset;
        break;
    case SEEK_END:
        stream->position = toff_t(stream->bytes.size()) + offset;
        break;
    default:
        return toff_t(-1);
    }
    return stream->position;
}

// Nothing is released: the bytes stay in the caller's stream after the TIFF is closed.
int tiffMemoryClose(thandle_t)
{
    return 0;
}

toff_t tiffMemorySize(thandle_t handle)
{
    return toff_t(static_cast<TiffMemoryStream *>(handle)->bytes.size());
}

// Zero tells libtiff that there is no mapping, so it uses the read callback.
int tiffMemoryMap(thandle_t, tdata_t *, toff_t *)
{
    return 0;
}

void tiffMemoryUnmap(thandle_t, tdata_t, toff_t) {}

} // namespace

TIFF *openTiffMemoryStream(TiffMemoryStream &stream, const char *name, const char *mode, TIFFOpenOptions *options)
{
    const TiffFunctions *lib = tiffFunctions();
    if (!lib)
        return nullptr;
    return lib->TIFFClientOpenExt(name, mode, &stream, tiffMemoryRead, tiffMemoryWrite, tiffMemorySeek, tiffMemoryClose,
                                  tiffMemorySize, tiffMemoryMap, tiffMemoryUnmap, options);
}

} // namespace velloran
