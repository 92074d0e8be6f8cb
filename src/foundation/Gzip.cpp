#include "foundation/Gzip.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace velloran {

namespace {

// Window bits 15 with 16 added: the gzip wrapper rather than zlib's own.
constexpr int kGzipWindowBits = 31;
constexpr int kGzipMemoryLevel = 8;
// zlib counts in 32-bit units; larger buffers are fed in slices.
constexpr Index kZlibSlice = std::numeric_limits<uInt>::max();

uInt sliceOf(Index remaining)
{
    return uInt(std::min(remaining, kZlibSlice));
}

bool failGunzip(QString *error, const char *reason)
{
    if (error)
        *error = QString::fromLatin1(reason);
    return false;
}

bool startsGzipMember(const Bytef *next, Index left)
{
    return left >= 2 && next[0] == 0x1F && next[1] == 0x8B;
}

// Inflates every member of data straight into out, which grows geometrically. With a limit, out
// never holds more than maxSize + 1 bytes: one byte past the limit proves the data too large.
bool inflateMembers(z_stream &stream, QByteArrayView data, Index maxSize, QByteArray &out, QString *error)
{
    const auto *input = reinterpret_cast<const Bytef *>(data.data());
    const bool limited = maxSize >= 0;
    const Index capacityLimit = limited ? maxSize + 1 : std::numeric_limits<qsizetype>::max() / 2;
    constexpr Index kFirstGuessCap = Index(64) << 20;
    out.resize(std::min(capacityLimit, std::clamp<Index>(data.size() * 4, 4096, kFirstGuessCap)));
    Index consumed = 0;
    Index produced = 0;
    for (;;) {
        if (produced == out.size()) {
            if (produced >= capacityLimit)
                return failGunzip(error, "gzip data inflates beyond the allowed size");
            out.resize(std::min<Index>(capacityLimit, out.size() * 2));
        }
        stream.next_in = const_cast<Bytef *>(input + consumed);
        stream.avail_in = sliceOf(data.size() - consumed);
        stream.next_out = reinterpret_cast<Bytef *>(out.data() + produced);
        stream.avail_out = sliceOf(out.size() - produced);
        const uInt inBefore = stream.avail_in;
        const uInt outBefore = stream.avail_out;
        const int status = inflate(&stream, Z_NO_FLUSH);
        consumed += inBefore - stream.avail_in;
        produced += outBefore - stream.avail_out;
        if (status == Z_STREAM_END) {
            const Index left = data.size() - consumed;
            if (left == 0)
                break;
            if (!startsGzipMember(input + consumed, left))
                return failGunzip(error, "gzip data is followed by bytes that are no gzip member");
            inflateReset(&stream);
            continue;
        }
        if (status == Z_NEED_DICT || status == Z_DATA_ERROR || status == Z_STREAM_ERROR)
            return failGunzip(error, "gzip data is corrupt");
        if (status == Z_MEM_ERROR)
            return failGunzip(error, "out of memory while inflating gzip data");
        // Room left to write but no input left: the stream stopped before its end.
        if (consumed == data.size() && produced < out.size())
            return failGunzip(error, "gzip data is truncated");
    }
    if (limited && produced > maxSize)
        return failGunzip(error, "gzip data inflates beyond the allowed size");
    out.truncate(produced);
    return true;
}

} // namespace

QByteArray gzipData(QByteArrayView data)
{
    if (data.isEmpty())
        return {};
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, kGzipMemoryLevel,
                     Z_DEFAULT_STRATEGY)
        != Z_OK)
        return {};
    // deflateBound covers the gzip header and trailer and incompressible input, so a single
    // buffer always suffices; the loop only feeds inputs larger than zlib's 32-bit counters.
    QByteArray out(Index(deflateBound(&stream, uLong(data.size()))), Qt::Uninitialized);
    const auto *input = reinterpret_cast<const Bytef *>(data.data());
    Index consumed = 0;
    Index produced = 0;
    int status = Z_OK;
    while (status == Z_OK || status == Z_BUF_ERROR) {
        if (produced == out.size())
            out.resize(out.size() + out.size() / 2 + 64);
        stream.next_in = const_cast<Bytef *>(input + consumed);
        stream.avail_in = sliceOf(data.size() - consumed);
        stream.next_out = reinterpret_cast<Bytef *>(out.data() + produced);
        stream.avail_out = sliceOf(out.size() - produced);
        const uInt inBefore = stream.avail_in;
        const uInt outBefore = stream.avail_out;
        const bool last = consumed + inBefore == data.size();
        status = deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
        consumed += inBefore - stream.avail_in;
        produced += outBefore - stream.avail_out;
        if (status == Z_BUF_ERROR && inBefore == stream.avail_in && outBefore == stream.avail_out)
            break; // no progress possible
    }
    deflateEnd(&stream);
    if (status != Z_STREAM_END)
        return {};
    out.truncate(produced);
    return out;
}

std::optional<QByteArray> gunzipData(QByteArrayView data, Index maxSize, QString *error)
{
    if (data.isEmpty()) {
        failGunzip(error, "gzip data is empty");
        return std::nullopt;
    }
    z_stream stream{};
    if (inflateInit2(&stream, kGzipWindowBits) != Z_OK) {
        failGunzip(error, "zlib could not start inflating");
        return std::nullopt;
    }
    QByteArray out;
    const bool ok = inflateMembers(stream, data, maxSize, out, error);
    inflateEnd(&stream);
    if (!ok)
        return std::nullopt;
    return out;
}

} // namespace velloran
