// The pieces of a GIF89a file: our own LZW compressor with GIF's variable code widths, clear and
// end codes, the packing of the codes into a bit stream, the cutting into 255-byte sub-blocks,
// and the fixed blocks around them.
#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <vector>

namespace velloran {

// Each compressed code as one 16-bit entry: the width in bits in the top 4 bits (code size + 1
// up to 12), the code in the low 12.
[[nodiscard]] inline int gifEntryWidth(std::uint16_t entry) { return entry >> 12; }
[[nodiscard]] inline int gifEntryCode(std::uint16_t entry) { return entry & 0xFFF; }

// The codes of the index bytes with the given minimum code size (2-8); none for no input or a
// code size outside 2-8.
[[nodiscard]] std::optional<std::vector<std::uint16_t>> gifCompressData(const std::uint8_t *indexes, std::size_t count,
                                                                       int codeSize);
// Writes the value's low bit count bits, least significant first, at the bit position: the
// first byte touched is combined (it may hold earlier bits), later ones are assigned.
void gifAddBits(int bitCount, std::uint32_t value, std::uint64_t atBit, std::uint8_t *data);
// Packs the entries (as 16-bit values at the buffer's start, little-endian) into a bit stream
// from the buffer's start, in place; the number of bits written.
[[nodiscard]] std::uint64_t gifPackageData(std::vector<std::uint8_t> &buffer, std::size_t entryCount);
// N bytes cut into sub-blocks with their count bytes and the zero terminator.
[[nodiscard]] std::size_t gifBytesNeededToBlockBytes(std::size_t byteCount);
[[nodiscard]] std::size_t gifBytesWithBitCount(std::uint64_t bitCount);
// Cuts the packed bytes into sub-blocks in place; the buffer takes the blocked length.
void gifBlockBits(std::uint64_t bitCount, std::vector<std::uint8_t> &buffer);

// The 13 bytes of header and logical screen descriptor for a table of n colours.
[[nodiscard]] QByteArray gifHeader(int width, int height, int colorCount);
// The graphic control extension: transparent choice 0 none, 1 index 0, any other the low byte
// of the index.
[[nodiscard]] QByteArray gifGraphicsControlExtension(std::int32_t transparentChoice, std::int64_t transparentIndex);
// The image block: descriptor, code size, data sub-blocks and terminator; none without index
// data (a block of a descriptor alone would make a corrupt file).
[[nodiscard]] std::optional<QByteArray> gifFrame(int width, int height, const std::vector<std::uint8_t> &indexes,
                                                 int colorCount);
inline constexpr char kGifTrailer = 0x3B;

} // namespace velloran
