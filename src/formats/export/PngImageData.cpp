#include "formats/export/PngImageData.h"

#include <QThread>
#include <QtEndian>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

#include <zlib.h>

namespace velloran {

namespace {

// Uncompressed bytes of a strip at most (whole rows, one at least): large enough that starting
// each strip's deflate afresh costs nothing noticeable in size, small enough for a few per thread.
constexpr std::size_t kPngStripBytes = std::size_t(2) << 20;
// Strips made at once, per thread: the memory they hold is bounded by these.
constexpr int kPngStripsPerThread = 2;
constexpr uchar kPngFilterUp = 2;
// The zlib header of a stream with a 32 KiB window at the fastest level.
constexpr char kPngZlibHeader[] = {0x78, 0x01};

int pngChannels(PngSamples samples)
{
    switch (samples) {
    case PngSamples::Gray:
        return 1;
    case PngSamples::RGB:
        return 3;
    case PngSamples::RGBA:
        return 4;
    }
    return 3;
}

std::size_t pngRowBytes(const PngLayout &layout)
{
    return std::size_t(layout.width) * std::size_t(pngChannels(layout.samples)) * std::size_t(layout.bitDepth / 8);
}

// One strip's share of the stream.
struct PngStrip {
    int top = 0;
    int count = 0;
    QByteArray deflated;
    uLong adler = 0;
    std::size_t length = 0;
};

// A row of the caller's samples in the file's: the filler dropped, 16-bit samples big-endian.
void pngPackRow(const PngLayout &layout, const uchar *in, uchar *out)
{
    const int channels = pngChannels(layout.samples);
    const int given = layout.rowsHaveFiller ? 4 : channels;
    if (layout.bitDepth == 8) {
        if (given == channels) {
            std::memcpy(out, in, std::size_t(layout.width) * std::size_t(channels));
            return;
        }
        for (int x = 0; x < layout.width; ++x, in += given, out += channels)
            std::memcpy(out, in, std::size_t(channels));
        return;
    }
    const auto *samples = reinterpret_cast<const std::uint16_t *>(in);
    for (int x = 0; x < layout.width; ++x, samples += given) {
        for (int c = 0; c < channels; ++c, out += 2)
            qToBigEndian<std::uint16_t>(samples[c], out);
    }
}

// Packs, filters and deflates the strip; the last one ends the deflate stream.
bool pngMakeStrip(const PngLayout &layout, const PngStripSource &strips, PngStrip &strip, bool last)
{
    const std::size_t rowBytes = pngRowBytes(layout);
    // The row above the strip, which its first row is filtered with.
    const int above = strip.top > 0 ? 1 : 0;
    const QImage rows = strips(strip.top - above, strip.count + above);
    if (rows.isNull() || rows.height() < strip.count + above || rows.bytesPerLine() < qsizetype(rowBytes))
        return false;
    std::vector<uchar> previous(rowBytes, 0);
    std::vector<uchar> current(rowBytes);
    if (above)
        pngPackRow(layout, rows.constScanLine(0), previous.data());
    std::vector<uchar> filtered(std::size_t(strip.count) * (rowBytes + 1));
    uchar *out = filtered.data();
    for (int y = 0; y < strip.count; ++y) {
        pngPackRow(layout, rows.constScanLine(y + above), current.data());
        *out++ = kPngFilterUp;
        for (std::size_t i = 0; i < rowBytes; ++i)
            out[i] = uchar(current[i] - previous[i]);
        out += rowBytes;
        previous.swap(current);
    }
    strip.length = filtered.size();
    strip.adler = adler32_z(adler32_z(0, nullptr, 0), filtered.data(), filtered.size());

    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    // The bound covers the finished stream; a sync flush adds its few bytes to it.
    const std::size_t room = deflateBound(&stream, uLong(filtered.size())) + 64;
    strip.deflated.resize(qsizetype(room));
    stream.next_in = filtered.data();
    stream.avail_in = uInt(filtered.size());
    stream.next_out = reinterpret_cast<Bytef *>(strip.deflated.data());
    stream.avail_out = uInt(room);
    const int result = deflate(&stream, last ? Z_FINISH : Z_SYNC_FLUSH);
    const bool done = (last ? result == Z_STREAM_END : result == Z_OK) && stream.avail_in == 0 && stream.avail_out > 0;
    strip.deflated.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return done;
}

// Runs `work` on this thread and up to `helpers` more, all taking from the same count.
template <typename Work>
void pngRunOnThreads(int helpers, const Work &work)
{
    std::vector<std::thread> threads;
    for (int i = 0; i < helpers; ++i) {
        try {
            threads.emplace_back(work);
        } catch (const std::system_error &) {
            break;  // fewer threads do the same strips
        }
    }
    work();
    for (std::thread &thread : threads)
        thread.join();
}

} // namespace

bool pngWriteImageData(const PngLayout &layout, const PngStripSource &strips,
                       const std::function<bool(const QByteArray &piece)> &write)
{
    const std::size_t rowBytes = pngRowBytes(layout);
    if (layout.width <= 0 || layout.height <= 0 || rowBytes == 0 || !strips || !write)
        return false;
    const int rowsPerStrip = int(std::clamp<std::size_t>(kPngStripBytes / (rowBytes + 1), 1, std::size_t(layout.height)));
    const int stripCount = (layout.height + rowsPerStrip - 1) / rowsPerStrip;
    const int threads = std::max(1, QThread::idealThreadCount());
    const int wave = threads * kPngStripsPerThread;

    // The zlib header leads the first piece, the stream's Adler-32 ends the last.
    QByteArray lead(kPngZlibHeader, sizeof kPngZlibHeader);
    uLong adler = adler32_z(0, nullptr, 0);
    for (int first = 0; first < stripCount; first += wave) {
        std::vector<PngStrip> made(std::size_t(std::min(wave, stripCount - first)));
        for (std::size_t i = 0; i < made.size(); ++i) {
            made[i].top = (first + int(i)) * rowsPerStrip;
            made[i].count = std::min(rowsPerStrip, layout.height - made[i].top);
        }
        std::atomic<std::size_t> next{0};
        std::atomic<bool> failed{false};
        pngRunOnThreads(std::min(threads, int(made.size())) - 1, [&] {
            for (std::size_t i = next++; i < made.size() && !failed; i = next++) {
                if (!pngMakeStrip(layout, strips, made[i], first + int(i) == stripCount - 1))
                    failed = true;
            }
        });
        if (failed)
            return false;
        for (PngStrip &strip : made) {
            adler = adler32_combine(adler, strip.adler, z_off_t(strip.length));
            QByteArray piece = lead.isEmpty() ? std::move(strip.deflated) : lead + strip.deflated;
            lead.clear();
            if (strip.top + strip.count == layout.height) {
                char trailer[4];
                qToBigEndian<std::uint32_t>(std::uint32_t(adler), trailer);
                piece.append(trailer, sizeof trailer);
            }
            if (!write(piece))
                return false;
        }
    }
    return true;
}

} // namespace velloran
