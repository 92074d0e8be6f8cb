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

bool startsGzipMember(QByteArrayView bytes)
{
    return bytes.size() >= 2 && quint8(bytes[0]) == 0x1F && quint8(bytes[1]) == 0x8B;
}

// The two cursors of one zlib stream, over the whole input and a growing output.
struct ZlibCursors {
    z_stream &stream;
    QByteArrayView input;
    QByteArray &output;
    Index consumed = 0;
    Index produced = 0;

    [[nodiscard]] bool allInputConsumed() const { return consumed == input.size(); }
    [[nodiscard]] bool lastInputSlice() const { return input.size() - consumed <= kZlibSlice; }
    [[nodiscard]] bool outputFull() const { return produced == output.size(); }

    // Runs one inflate or deflate call over what is left of both buffers and advances the
    // cursors; answers the call's status, and whether anything moved.
    template <class ZlibCall>
    int step(ZlibCall call, bool &moved)
    {
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(input.data() + consumed));
        stream.avail_in = sliceOf(input.size() - consumed);
        stream.next_out = reinterpret_cast<Bytef *>(output.data() + produced);
        stream.avail_out = sliceOf(output.size() - produced);
        const uInt inBefore = stream.avail_in;
        const uInt outBefore = stream.avail_out;
        const int status = call();
        consumed += inBefore - stream.avail_in;
        produced += outBefore - stream.avail_out;
        moved = inBefore != stream.avail_in || outBefore != stream.avail_out;
        return status;
    }
};

// Inflates every member of data straight into out: without a limit it grows geometrically; with
// one it is maxSize + 1 bytes from the start (one byte past the limit proves the data too large).
bool inflateMembers(z_stream &stream, QByteArrayView data, Index maxSize, QByteArray &out, QString *error,
                    bool *beyondLimit)
{
    const bool limited = maxSize >= 0;
    const Index capacityLimit = limited ? maxSize + 1 : std::numeric_limits<qsizetype>::max() / 2;
    constexpr Index kFirstGuessCap = Index(64) << 20;
    out.resize(limited ? capacityLimit : std::clamp<Index>(data.size() * 4, 4096, kFirstGuessCap));
    ZlibCursors cursors{stream, data, out};
    const auto tooLarge = [&] {
        if (beyondLimit)
            *beyondLimit = true;
        return failGunzip(error, "gzip data inflates beyond the allowed size");
    };
    for (;;) {
        if (cursors.outputFull()) {
            if (cursors.produced >= capacityLimit)
                return tooLarge();
            out.resize(std::min<Index>(capacityLimit, out.size() * 2));
        }
        bool moved = false;
        const int status = cursors.step([&stream] { return inflate(&stream, Z_NO_FLUSH); }, moved);
        if (status == Z_STREAM_END) {
            if (cursors.allInputConsumed())
                break;
            if (!startsGzipMember(data.sliced(cursors.consumed)))
                return failGunzip(error, "gzip data is followed by bytes that are no gzip member");
            inflateReset(&stream);
            continue;
        }
        if (status == Z_NEED_DICT || status == Z_DATA_ERROR || status == Z_STREAM_ERROR)
            return failGunzip(error, "gzip data is corrupt");
        if (status == Z_MEM_ERROR)
            return failGunzip(error, "out of memory while inflating gzip data");
        // Room left to write but no input left: the stream stopped before its end.
        if (cursors.allInputConsumed() && !cursors.outputFull())
            return failGunzip(error, "gzip data is truncated");
    }
    if (limited && cursors.produced > maxSize)
        return tooLarge();
    out.truncate(cursors.produced);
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
    ZlibCursors cursors{stream, data, out};
    int status = Z_OK;
    bool moved = true;
    while ((status == Z_OK || status == Z_BUF_ERROR) && moved) {
        if (cursors.outputFull())
            out.resize(out.size() + out.size() / 2 + 64);
        const int flush = cursors.lastInputSlice() ? Z_FINISH : Z_NO_FLUSH;
        status = cursors.step([&stream, flush] { return deflate(&stream, flush); }, moved);
    }
    deflateEnd(&stream);
    if (status != Z_STREAM_END)
        return {};
    out.truncate(cursors.produced);
    return out;
}

std::optional<QByteArray> gunzipData(QByteArrayView data, Index maxSize, QString *error, bool *beyondLimit)
{
    if (beyondLimit)
        *beyondLimit = false;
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
    bool ok = false;
    try {
        ok = inflateMembers(stream, data, maxSize, out, error, beyondLimit);
    } catch (...) {
        inflateEnd(&stream);
        throw;
    }
    inflateEnd(&stream);
    if (!ok)
        return std::nullopt;
    return out;
}

} // namespace velloran
