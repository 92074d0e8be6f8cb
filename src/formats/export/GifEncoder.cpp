/*
 * Turns palette index bytes into GIF image data and builds the fixed blocks written around it.
 * gifFrame drives the work: gifCompressData yields entries of width and code, gifPackageData
 * squeezes them into a bit stream, and gifBlockBits spreads that stream into sub-blocks. The last
 * two rework one buffer in place, so their order is fixed, and the bit count from packing tells
 * the blocking step how much of the buffer is data. No state is kept between calls. gifHeader and
 * gifFrame each derive the depth from the colour count, so both need the same count.
 */
#include "formats/export/GifEncoder.h"

#include "formats/export/ExportColorTables.h"

#include <cstring>

namespace velloran {

namespace {

constexpr int kGifMaxCodeWidth = 12;
constexpr std::uint32_t kGifCodeLimit = 1u << kGifMaxCodeWidth;
// One row of 4096 prefixes for each byte value: 1,048,576 cells, or 2 MiB of 16-bit codes.
constexpr std::size_t kGifDictionaryCells = 256 * kGifCodeLimit;
constexpr std::size_t kGifSubBlock = 255;

// Low byte first, as GIF stores its numbers: 800 (0x0320) becomes 0x20, 0x03. Only 0 to 65535
// fits.
void gifPutShort(QByteArray &bytes, int value)
{
    bytes.append(char(value & 0xFF));
    bytes.append(char((value >> 8) & 0xFF));
}

std::uint16_t gifEntry(int width, std::uint32_t code)
{
    // Width 9 with code 256 gives 0x9100.
    return std::uint16_t((width << 12) | (code & 0xFFF));
}

} // namespace

std::optional<std::vector<std::uint16_t>> gifCompressData(const std::uint8_t *indexes, std::size_t count, int codeSize)
{
    if (!indexes || count == 0 || codeSize < 2 || codeSize > 8)
        return std::nullopt;
    const std::uint32_t clearCode = 1u << codeSize;
    const std::uint32_t endCode = clearCode + 1;
    // The cell of byte c after prefix p holds the code of that string; 0 when it has none.
    std::vector<std::uint16_t> dictionary(kGifDictionaryCells, 0);
    std::vector<std::uint16_t> codes;
    // The worst case: one code per byte, the clear codes of every reset and the end code.
    codes.reserve(count + count / (kGifCodeLimit - clearCode - 2) + 4);
    int width = codeSize + 1;
    // New strings are numbered after the clear and end codes, so no string is ever given code 0
    // and 0 can mark an empty cell. Index bytes must be below clearCode, because a single byte
    // serves as its own code.
    std::uint32_t nextCode = clearCode + 2;
    std::uint32_t limit = 1u << width;
    codes.push_back(gifEntry(width, clearCode));
    // Counts a new code; widens the codes once the limit is passed, or, at 12 bits, clears.
    const auto countCode = [&](bool store, std::uint32_t prefix, std::uint8_t c) {
        if (store)
            dictionary[std::size_t(c) * kGifCodeLimit + prefix] = std::uint16_t(nextCode);
        ++nextCode;
        // The test is "greater", not "equal", because a decoder adds each string one code later
        // than this side does. With code size 2 the limit is 8: three codes store strings 6, 7 and
        // 8, nextCode becomes 9, and the fourth code is the first with 4 bits.
        if (nextCode > limit) {
            if (limit == kGifCodeLimit) {
                // The clear code still goes out at 12 bits; the decoder returns to the short width
                // only after reading it. Code 4096, stored just before, is wiped here and so never
                // written.
                codes.push_back(gifEntry(kGifMaxCodeWidth, clearCode));
                std::fill(dictionary.begin(), dictionary.end(), std::uint16_t(0));
                nextCode = clearCode + 2;
                width = codeSize + 1;
                limit = 1u << width;
            } else {
                ++width;
                limit = 1u << width;
            }
        }
    };
    std::uint32_t prefix = indexes[0];
    for (std::size_t k = 1; k < count; ++k) {
        const std::uint8_t c = indexes[k];
        const std::uint16_t known = dictionary[std::size_t(c) * kGifCodeLimit + prefix];
        if (known != 0) {
            prefix = known;
            continue;
        }
        // The longest known string ends here: its code goes out, that string plus c becomes a new
        // one, and matching restarts from c alone.
        codes.push_back(gifEntry(width, prefix));
        countCode(true, prefix, c);
        prefix = c;
    }
    codes.push_back(gifEntry(width, prefix));
    // The decoder counts the last code too, so the end code may need one more bit or follow a
    // clear code. No byte comes after it, hence nothing is stored.
    countCode(false, prefix, 0);
    codes.push_back(gifEntry(width, endCode));
    return codes;
}

void gifAddBits(int bitCount, std::uint32_t value, std::uint64_t atBit, std::uint8_t *data)
{
    std::size_t byte = std::size_t(atBit / 8);
    int shift = int(atBit % 8);
    int left = bitCount;
    value &= (bitCount >= 32 ? 0xFFFFFFFFu : ((1u << bitCount) - 1));
    // Nine bits at bit position 6 put 2 bits here, above the 6 already present, and leave 7 for
    // the next byte.
    data[byte] = std::uint8_t(data[byte] | std::uint8_t(value << shift));
    left -= 8 - shift;
    value >>= 8 - shift;
    while (left > 0) {
        ++byte;
        data[byte] = std::uint8_t(value & 0xFF);
        value >>= 8;
        left -= 8;
    }
}

std::uint64_t gifPackageData(std::vector<std::uint8_t> &buffer, std::size_t entryCount)
{
    std::uint64_t bits = 0;
    // Entry k lies in bytes 2k and 2k + 1, while the codes up to it fill at most 12 * (k + 1)
    // bits, so writing reaches only entries already read.
    for (std::size_t k = 0; k < entryCount; ++k) {
        // Read the entry before any bit lands on it: the packed stream never overtakes it.
        const std::uint16_t entry = std::uint16_t(buffer[2 * k] | (buffer[2 * k + 1] << 8));
        const int width = gifEntryWidth(entry);
        // The first byte a code touches is combined: clear what is past the stream first.
        const std::size_t firstByte = std::size_t(bits / 8);
        if (bits % 8 == 0)
            buffer[firstByte] = 0;
        gifAddBits(width, std::uint32_t(gifEntryCode(entry)), bits, buffer.data());
        bits += std::uint64_t(width);
    }
    const std::size_t used = std::size_t((bits + 7) / 8);
    // Unused high bits of the last byte are 0.
    if (bits % 8 != 0)
        buffer[used - 1] = std::uint8_t(buffer[used - 1] & ((1u << (bits % 8)) - 1));
    return bits;
}

std::size_t gifBytesNeededToBlockBytes(std::size_t byteCount)
{
    // 600 bytes make blocks of 255, 255 and 90: 600 + 2 + 1 + 1 = 604. With 510 there is no
    // partial block, giving 513; 0 bytes leave just the terminator.
    return byteCount + byteCount / kGifSubBlock + (byteCount % kGifSubBlock != 0 ? 1 : 0) + 1;
}

std::size_t gifBytesWithBitCount(std::uint64_t bitCount)
{
    return gifBytesNeededToBlockBytes(std::size_t((bitCount + 7) / 8));
}

void gifBlockBits(std::uint64_t bitCount, std::vector<std::uint8_t> &buffer)
{
    const std::size_t packed = std::size_t((bitCount + 7) / 8);
    const std::size_t total = gifBytesWithBitCount(bitCount);
    if (buffer.size() < total)
        buffer.resize(total);
    // From the last block towards the first, so that no byte is overwritten before it moved.
    const std::size_t fullBlocks = packed / kGifSubBlock;
    const std::size_t tail = packed % kGifSubBlock;
    // For 600 packed bytes the terminator lands at 603, the 90-byte tail at 513 with its count at
    // 512, and the full blocks at 257 and 1 with counts at 256 and 0. Source and target overlap,
    // which is why memmove is used.
    std::size_t out = total - 1;
    buffer[out] = 0;
    if (tail != 0) {
        out -= tail;
        std::memmove(buffer.data() + out, buffer.data() + fullBlocks * kGifSubBlock, tail);
        buffer[--out] = std::uint8_t(tail);
    }
    for (std::size_t block = fullBlocks; block-- > 0;) {
        out -= kGifSubBlock;
        std::memmove(buffer.data() + out, buffer.data() + block * kGifSubBlock, kGifSubBlock);
        buffer[--out] = std::uint8_t(kGifSubBlock);
    }
    // The buffer is often longer than the blocks, since it held two bytes per code; the leftovers
    // must not reach the file.
    buffer.resize(total);
}

QByteArray gifHeader(int width, int height, int colorCount)
{
    const int depth = colorTableBitDepth(colorCount);
    QByteArray header("GIF89a");
    gifPutShort(header, width);
    gifPutShort(header, height);
    // Bit 7 announces a global colour table, bits 4-6 hold the colour resolution and bits 0-2 the
    // table size, both as depth - 1. Depth 8 gives 0xF7, a table of 256 colours.
    header.append(char(0x80 + (depth - 1) * 16 + (depth - 1)));
    header.append('\0');
    header.append('\0');
    return header;
}

QByteArray gifGraphicsControlExtension(std::int32_t transparentChoice, std::int64_t transparentIndex)
{
    QByteArray block;
    block.append(char(0x21));
    block.append(char(0xF9));
    block.append(char(4));
    // 0x08 is disposal method 2, restore to background; bit 0 says that the transparent index
    // below counts.
    block.append(char(0x08 | (transparentChoice == 0 ? 0 : 0x01)));
    gifPutShort(block, 0);
    block.append(transparentChoice == 0 || transparentChoice == 1 ? '\0' : char(transparentIndex & 0xFF));
    block.append('\0');
    return block;
}

std::optional<QByteArray> gifFrame(int width, int height, const std::vector<std::uint8_t> &indexes, int colorCount)
{
    const int depth = colorTableBitDepth(colorCount);
    // Fails for empty indexes or a depth outside 2-8. The indexes must hold width * height bytes,
    // one per pixel.
    std::optional<std::vector<std::uint16_t>> codes = gifCompressData(indexes.data(), indexes.size(), depth);
    if (!codes)
        return std::nullopt;
    std::vector<std::uint8_t> buffer(codes->size() * 2 + 2);
    for (std::size_t k = 0; k < codes->size(); ++k) {
        buffer[2 * k] = std::uint8_t((*codes)[k] & 0xFF);
        buffer[2 * k + 1] = std::uint8_t((*codes)[k] >> 8);
    }
    const std::size_t entries = codes->size();
    // Frees the code list before the remaining steps, as the buffer now holds the same entries.
    codes.reset();
    const std::uint64_t bits = gifPackageData(buffer, entries);
    gifBlockBits(bits, buffer);
    QByteArray frame;
    frame.reserve(qsizetype(11 + buffer.size()));
    frame.append(char(0x2C));
    gifPutShort(frame, 0);
    gifPutShort(frame, 0);
    gifPutShort(frame, width);
    gifPutShort(frame, height);
    // Bit 7 is clear, so the frame has no colour table of its own and uses the global one; bit 6
    // is clear too, so rows are not interlaced.
    frame.append(char(0x07));
    frame.append(char(depth));
    frame.append(reinterpret_cast<const char *>(buffer.data()), qsizetype(buffer.size()));
    return frame;
}

} // namespace velloran
