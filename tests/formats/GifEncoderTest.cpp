/*
 * Tests the GIF writer from its LZW codes up to whole frames, along with the colour tables and
 * palette reduction that feed it. gifCompressData turns index bytes into entries that each carry a
 * code and its bit width; gifPackageData packs them into bits in the same buffer, and gifBlockBits
 * cuts the result into counted sub-blocks. An independent decoder follows the entries and must
 * arrive at the same widths and bytes. The remaining tests compare header, control extension,
 * tables and frames with exact bytes.
 */
#include "formats/export/ExportColorTables.h"
#include "formats/export/GifEncoder.h"
#include "model/colorlists/CLVColorList.h"

#include <gtest/gtest.h>

#include <random>

namespace velloran {
namespace {

// A GIF LZW decoder over the code entries: it checks that every code has the width a decoder
// reads it with, and gives back the bytes.
std::vector<std::uint8_t> decodeGifEntries(const std::vector<std::uint16_t> &entries, int codeSize)
{
    // The two special codes follow the pixel values: for code size 3 the pixels are 0 to 7, clear
    // is 8, end is 9 and the first free code is 10.
    const int clear = 1 << codeSize;
    const int end = clear + 1;
    std::vector<std::vector<std::uint8_t>> table;
    const auto reset = [&] {
        // The slots of the clear and end codes stay empty but must exist, so that a string's index
        // in the table equals its code.
        table.assign(std::size_t(clear + 2), {});
        for (int k = 0; k < clear; ++k)
            table[std::size_t(k)] = {std::uint8_t(k)};
    };
    reset();
    int width = codeSize + 1;
    std::vector<std::uint8_t> out;
    std::vector<std::uint8_t> previous;
    for (const std::uint16_t entry : entries) {
        EXPECT_EQ(gifEntryWidth(entry), width) << "code " << gifEntryCode(entry) << " at " << out.size();
        const int code = gifEntryCode(entry);
        if (code == clear) {
            reset();
            width = codeSize + 1;
            previous.clear();
            continue;
        }
        if (code == end)
            return out;
        std::vector<std::uint8_t> string;
        if (code < int(table.size())) {
            string = table[std::size_t(code)];
        } else {
            // An encoder may use a string right after creating it, one step before the decoder
            // knows it. The code is then the next free one and stands for the previous string plus
            // its own first byte. With code size 2, a run of 3s gives clear, 3, 6: the table has
            // six entries, so 6 decodes to 3, 3.
            EXPECT_EQ(code, int(table.size()));
            string = previous;
            string.push_back(previous.front());
        }
        out.insert(out.end(), string.begin(), string.end());
        // The first code after a clear has no predecessor and adds nothing. At 4096 entries the
        // table is full, as twelve bits can name no more.
        if (!previous.empty() && table.size() < 4096) {
            std::vector<std::uint8_t> added = previous;
            added.push_back(string.front());
            table.push_back(added);
            // The width grows as soon as the next free code no longer fits: with three bits, codes
            // end at 7, so at eight entries the next one is read with four. It stays at twelve
            // once reached.
            if (int(table.size()) == (1 << width) && width < 12)
                ++width;
        }
        previous = string;
    }
    ADD_FAILURE() << "no end code";
    return out;
}

TEST(GifEncoder, aSinglePixelIsClearIndexEndInFourBitsAndOneSubBlock)
{
    const std::uint8_t pixel = 5;
    const std::optional<std::vector<std::uint16_t>> codes = gifCompressData(&pixel, 1, 3);
    ASSERT_TRUE(codes);
    ASSERT_EQ(codes->size(), 3u);
    EXPECT_EQ(gifEntryCode((*codes)[0]), 8);
    EXPECT_EQ(gifEntryCode((*codes)[1]), 5);
    EXPECT_EQ(gifEntryCode((*codes)[2]), 9);
    for (std::uint16_t entry : *codes)
        EXPECT_EQ(gifEntryWidth(entry), 4);
    // Each entry takes two bytes, low byte first. The filler 0xEE in the unused rest would show in
    // the result if packing or blocking left it there.
    std::vector<std::uint8_t> buffer(8, 0xEE);
    for (std::size_t k = 0; k < codes->size(); ++k) {
        buffer[2 * k] = std::uint8_t((*codes)[k] & 0xFF);
        buffer[2 * k + 1] = std::uint8_t((*codes)[k] >> 8);
    }
    const std::uint64_t bits = gifPackageData(buffer, codes->size());
    EXPECT_EQ(bits, 12u);
    gifBlockBits(bits, buffer);
    // Codes are packed from the lowest bit up: 8 + (5 << 4) + (9 << 8) is 0x958, stored as 0x58,
    // 0x09. The count 2 goes in front and a zero ends the blocks.
    EXPECT_EQ(buffer, (std::vector<std::uint8_t>{2, 0x58, 0x09, 0}));
}

TEST(GifEncoder, codesWidenAfterTheLimitAndClearAtTwelveBits)
{
    // The fixed seed gives the same noise on each run, so a failure can be repeated.
    std::mt19937 random(7);
    struct Case {
        const char *name;
        std::vector<std::uint8_t> bytes;
        int codeSize;
    };
    std::vector<Case> cases;
    cases.push_back({"one colour: runs grow by one pixel per code", std::vector<std::uint8_t>(5000, 3), 2});
    std::vector<std::uint8_t> noisy(60000);
    for (std::uint8_t &b : noisy)
        b = std::uint8_t(random() & 0xFF);
    cases.push_back({"noise: the dictionary fills and clears", noisy, 8});
    std::vector<std::uint8_t> few(20000);
    for (std::uint8_t &b : few)
        b = std::uint8_t(random() % 5);
    cases.push_back({"few colours", few, 3});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<std::vector<std::uint16_t>> codes = gifCompressData(c.bytes.data(), c.bytes.size(), c.codeSize);
        ASSERT_TRUE(codes);
        EXPECT_EQ(decodeGifEntries(*codes, c.codeSize), c.bytes);
    }
    // A run of one colour: the prefix grows by one pixel per code, so n codes cover n(n+1)/2.
    const std::vector<std::uint8_t> oneColour(5050, 3);
    const std::optional<std::vector<std::uint16_t>> run = gifCompressData(oneColour.data(), oneColour.size(), 2);
    ASSERT_TRUE(run);
    // 5050 is 100 * 101 / 2, so the run takes 100 codes, plus the clear at the start and the end
    // code.
    EXPECT_EQ(run->size(), 100u + 2u);
    // Noise reaches 4096 codes: the clear comes at 12 bits, and the codes restart at 9.
    const std::optional<std::vector<std::uint16_t>> noise = gifCompressData(noisy.data(), noisy.size(), 8);
    ASSERT_TRUE(noise);
    const std::vector<std::uint16_t> &noiseCodes = *noise;
    // The search skips the first entry, which is the opening clear.
    const auto clearAt = std::find_if(noiseCodes.begin() + 1, noiseCodes.end(),
                                      [](std::uint16_t e) { return gifEntryCode(e) == 256; });
    ASSERT_NE(clearAt, noiseCodes.end());
    EXPECT_EQ(gifEntryWidth(*clearAt), 12);
    EXPECT_EQ(gifEntryWidth(*(clearAt - 1)), 12);
    EXPECT_EQ(gifEntryWidth(*(clearAt + 1)), 9);
    // Empty input and a code size of 9 give no result; index bytes hold at most eight bits.
    EXPECT_FALSE(gifCompressData(nullptr, 0, 8));
    const std::uint8_t one = 1;
    EXPECT_FALSE(gifCompressData(&one, 1, 9));
}

TEST(GifEncoder, subBlocksOfExactlyAndJustOverOneBlock)
{
    // One full block, one byte more, two full blocks, and the smallest block.
    for (const std::size_t packed : {std::size_t(255), std::size_t(256), std::size_t(510), std::size_t(1)}) {
        SCOPED_TRACE(packed);
        std::vector<std::uint8_t> buffer(packed);
        for (std::size_t k = 0; k < packed; ++k)
            buffer[k] = std::uint8_t(k * 7 + 1);
        const std::vector<std::uint8_t> original = buffer;
        gifBlockBits(std::uint64_t(packed) * 8, buffer);
        // Each block adds a count byte and the whole adds one closing zero: 255 bytes become 257,
        // while 256 bytes need two blocks and become 259.
        ASSERT_EQ(buffer.size(), gifBytesNeededToBlockBytes(packed));
        std::vector<std::uint8_t> joined;
        std::size_t at = 0;
        std::vector<int> counts;
        // The loop steps from count to count, so zero bytes within the data are not taken for the
        // closing zero.
        while (buffer[at] != 0) {
            counts.push_back(buffer[at]);
            joined.insert(joined.end(), buffer.begin() + std::ptrdiff_t(at + 1), buffer.begin() + std::ptrdiff_t(at + 1 + buffer[at]));
            at += 1 + buffer[at];
        }
        EXPECT_EQ(at, buffer.size() - 1);
        EXPECT_EQ(joined, original);
        if (packed == 255)
            EXPECT_EQ(counts, std::vector<int>{255});
        if (packed == 256)
            EXPECT_EQ(counts, (std::vector<int>{255, 1}));
    }
}

TEST(GifEncoder, headerControlExtensionAndColourTables)
{
    // The low three bits of the packed byte hold n for a table of 2 to the power n + 1 entries.
    // Colour counts are rounded up to such a size, with eight as the smallest: 17 gives 4, thus 32
    // entries, and 2, 4 and 8 all give 2.
    const std::pair<int, char> packedBytes[] = {{256, char(0xF7)}, {16, char(0xB3)}, {2, char(0xA2)}, {4, char(0xA2)},
                                                {8, char(0xA2)}, {17, char(0xC4)}};
    for (const auto &[colors, packed] : packedBytes) {
        const QByteArray header = gifHeader(300, 200, colors);
        ASSERT_EQ(header.size(), 13);
        EXPECT_TRUE(header.startsWith("GIF89a"));
        EXPECT_EQ(header.at(10), packed) << colors;
        // The width 300 is stored low byte first: 44 + 1 * 256.
        EXPECT_EQ(std::uint8_t(header.at(6)), 44);
        EXPECT_EQ(std::uint8_t(header.at(7)), 1);
    }
    // Choices 0 and 1 write index 0 and ignore the 9 passed in; they differ in the low bit of the
    // fourth byte, which marks a transparent colour.
    EXPECT_EQ(gifGraphicsControlExtension(0, 9), QByteArray("\x21\xF9\x04\x08\x00\x00\x00\x00", 8));
    EXPECT_EQ(gifGraphicsControlExtension(1, 9), QByteArray("\x21\xF9\x04\x09\x00\x00\x00\x00", 8));
    // A list choice without a chosen colour writes index 255.
    EXPECT_EQ(gifGraphicsControlExtension(2, -1), QByteArray("\x21\xF9\x04\x09\x00\x00\xFF\x00", 8));

    const QByteArray css = colorTableWithColorTableSize(*cssKeywordColorList(), 17);
    ASSERT_EQ(css.size(), 3 * 32);
    // The 17 colours are followed by 15 black entries, because the table must fill the 32 that the
    // header announces.
    EXPECT_EQ(css.mid(3 * 17), QByteArray(3 * 15, '\0'));
    EXPECT_EQ(css.mid(3 * 1, 3), QByteArray("\xFF\x00\x00", 3)); // red
    EXPECT_EQ(colorTableBitDepth(17), 5);
    EXPECT_EQ(colorTableBitDepth(2), 3);
}

TEST(GifEncoder, noIndexDataGivesNoImageBlock)
{
    // A block of a descriptor and code size alone would make a file no reader opens.
    EXPECT_FALSE(gifFrame(10, 10, {}, 256));
    const std::optional<QByteArray> frame = gifFrame(1, 1, {0}, 2);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->at(0), char(0x2C));
    EXPECT_EQ(frame->at(9), char(0x07));
    // The code size is 3 even for two colours, in step with the smallest table of eight entries.
    EXPECT_EQ(frame->at(10), char(3));
    EXPECT_EQ(frame->back(), char(0));
}

TEST(GifEncoder, colourReductionKeepsFewColoursExactlyAndCutsManyToTheLimit)
{
    // The gradient gives each of the 4096 pixels its own colour, far more than the 16 allowed.
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x)
            image.setPixel(x, y, qRgb(x * 4, y * 4, (x + y) * 2));
    }
    const std::shared_ptr<const CLVColorList> many = colorListFromBitmap(image, 16);
    ASSERT_TRUE(many);
    EXPECT_EQ(many->count(), 16);
    image.fill(qRgb(10, 20, 30));
    image.setPixel(0, 0, qRgba(0, 0, 0, 0));
    const std::shared_ptr<const CLVColorList> few = colorListFromBitmap(image, 256);
    ASSERT_TRUE(few);
    // The transparent entry, then black and white, which a picture's palette always holds.
    ASSERT_EQ(few->count(), 4);
    const std::vector<std::uint8_t> indexes = exportIndexBitmap(*few, image, 256);
    ASSERT_EQ(indexes.size(), 64u * 64u);
    EXPECT_EQ(indexes[0], 0); // the transparent entry
    // The filled colour comes after the transparent entry, black and white, so it has index 3, and
    // its table bytes start at 3 * 3 = 9.
    EXPECT_EQ(indexes[1], 3);
    const QByteArray table = colorTableWithColorTableSize(*few, 256);
    EXPECT_EQ(table.mid(9, 3), QByteArray("\x0A\x14\x1E", 3));
}

} // namespace
} // namespace velloran
