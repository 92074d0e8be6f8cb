// ToUnicode CMaps of PDF fonts: the text of a CMap stream read into a table from character codes
// to UTF-16 text. qpdf leaves the CMap as a stream, so its blocks are read here.
//
// The table has one entry per code 0-65535, starting as the identity; an entry up to 0xFFFF is
// the one UTF-16 unit of its code, an entry (k + 1) × 65,536 refers to entry k of the extension,
// for codes that map to several units. Codes are two bytes wide unless the codespace is exactly
// one range <00> <FF>.
//
// A block ("begincodespacerange" ... "endcodespacerange", "beginbfchar" ... "endbfchar",
// "beginbfrange" ... "endbfrange") is cut into lines at line feeds (a carriage return before one
// is part of no token); each line gives its "<...>" tokens, each read as hexadecimal in groups of
// four digits, one 16-bit value per group. A bfchar line maps one code to one value or, with an
// 8-digit destination, to several units; a bfrange line maps lo..hi to start + (c − lo), kept to
// 16 bits, or with a list of destinations "[<d0> <d1> ...]" maps lo + i to d_i (Qt's PDF writer,
// our own export, writes its fonts' ranges so); a range whose hi is below lo maps nothing. A later
// line overrides an earlier one for the same code.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace velloran {

inline constexpr std::size_t kPdfCMapTableSize = 65536;
// The codes a CMap's mapping lines may name in all (64 times every code); the lines past it are
// not read.
inline constexpr std::size_t kPdfCMapMostMappedCodes = 64 * kPdfCMapTableSize;
// Text shorter than this (in characters, read as UTF-8) holds no CMap worth reading.
inline constexpr qsizetype kPdfCMapMinimumCharacters = 31;
// Stream data shorter than this (and a "Length" below it) holds no CMap.
inline constexpr qsizetype kPdfCMapMinimumBytes = 11;

// One token: its 16-bit values, and whether every character was a hex digit.
struct PdfCMapToken {
    std::vector<std::uint16_t> values;
    bool valid = true;
    qsizetype digits = 0;  // the characters between "<" and ">"
};

// One line of a block: its tokens in order.
struct PdfCMapLine {
    std::vector<PdfCMapToken> tokens;
    // The tokens from the third on stand in "[ ... ]" (a bfrange's list of destinations).
    bool destinationArray = false;
};

// One block: found when both markers stand (in order), its lines, whether its last token was
// valid, and where the text after its end marker starts.
struct PdfCMapBlock {
    bool found = false;
    std::vector<PdfCMapLine> lines;
    bool lastTokenValid = false;
    qsizetype end = 0;
};

// The block between the markers, searching from the index.
[[nodiscard]] PdfCMapBlock parsePdfCMapBlock(QStringView text, QStringView beginMarker, QStringView endMarker,
                                             qsizetype from);

// The digits of one token read into 16-bit values.
[[nodiscard]] PdfCMapToken parsePdfCMapToken(QStringView digits);

struct PdfToUnicodeTable {
    std::vector<std::uint32_t> entries;  // kPdfCMapTableSize entries
    std::vector<QString> extension;
};

// The table built from mapping lines in order.
[[nodiscard]] PdfToUnicodeTable pdfToUnicodeTableWithLines(const std::vector<PdfCMapLine> &lines);

struct PdfToUnicodeCMap {
    unsigned bytesPerChar = 2;
    std::vector<PdfCMapLine> lines;  // the mapping lines in order
};

// The codespace and mapping lines of a CMap's decoded text; none when the text is too short, not
// UTF-8, has no valid codespace block, or gives no mapping line.
[[nodiscard]] std::optional<PdfToUnicodeCMap> parsePdfToUnicodeCMap(const QByteArray &data);

// The UTF-16 text of shown bytes under a table: pairs high byte first (a trailing odd byte
// ignored) with two bytes per code, single bytes with one; none for other widths.
[[nodiscard]] std::optional<QString> decodeWithPdfToUnicodeTable(QByteArrayView bytes, unsigned bytesPerChar,
                                                                 const std::vector<std::uint32_t> &table,
                                                                 const std::vector<QString> *extension);

// A stream's CMap as the capture keeps it: its code width and shared table (none when the
// stream holds no usable CMap).
struct PdfParsedToUnicode {
    unsigned bytesPerChar = 2;
    std::shared_ptr<const std::vector<std::uint32_t>> table;
    std::shared_ptr<const std::vector<QString>> extension;
};

} // namespace velloran
