/*
 * Reads the text of a CMap into a lookup table and decodes shown bytes with it.
 * parsePdfToUnicodeCMap finds the blocks through parsePdfCMapBlock, which cuts them into lines of
 * hexadecimal tokens; pdfToUnicodeTableWithLines replays those lines in order over an identity
 * table, and decodeWithPdfToUnicodeTable reads the result. The table doesn't record the code width
 * found while parsing, so the width has to reach the decoder beside it. The functions share no
 * state beyond what they pass on.
 */
#include "formats/pdf/PdfToUnicode.h"

#include "platform/HexDigits.h"

#include <QStringDecoder>

#include <algorithm>

namespace velloran {

namespace {

// The tokens of one line: the text between each "<" and the next ">", at least two characters.
PdfCMapLine pdfCMapLineTokens(QStringView line)
{
    PdfCMapLine parsed;
    qsizetype at = 0;
    while (true) {
        const qsizetype open = line.indexOf(u'<', at);
        // A "<" among the line's last two characters opens no token.
        if (open < 0 || open >= line.size() - 2)
            break;
        // A token of fewer than two characters ends the line, but those before it stay: "<0041>
        // <5> <0042>" gives one token.
        const qsizetype close = line.indexOf(u'>', open + 1);
        if (close < 0 || close - open - 1 < 2)
            break;
        // Here at is just past the second token's ">", so a bracket counts only between the second
        // and third tokens: "<01> <03> [<0041> <0042> <0043>]" gives five tokens and sets the
        // flag.
        if (parsed.tokens.size() == 2 && line.mid(at, open - at).contains(u'['))
            parsed.destinationArray = true;
        parsed.tokens.push_back(parsePdfCMapToken(line.mid(open + 1, close - open - 1)));
        at = close + 1;
    }
    return parsed;
}

} // namespace

// A short last group is taken as it stands, without padding: "41" gives 0x41, "D83DDE00" gives
// 0xD83D and 0xDE00, "00410" gives 0x41 and 0. Values read before a bad digit can come back with
// valid false, so a caller has to look at both.
PdfCMapToken parsePdfCMapToken(QStringView digits)
{
    PdfCMapToken token;
    token.digits = digits.size();
    std::uint32_t group = 0;
    int inGroup = 0;
    for (const QChar c : digits) {
        const int digit = hexDigitValue(c.unicode());
        if (digit < 0) {
            token.valid = false;
            // Short tokens read nothing when damaged; longer ones keep their whole groups.
            if (digits.size() <= 4)
                token.values.clear();
            return token;
        }
        group = group * 16 + std::uint32_t(digit);
        if (++inGroup == 4) {
            token.values.push_back(std::uint16_t(group));
            group = 0;
            inGroup = 0;
        }
    }
    if (inGroup > 0)
        token.values.push_back(std::uint16_t(group));
    return token;
}

PdfCMapBlock parsePdfCMapBlock(QStringView text, QStringView beginMarker, QStringView endMarker, qsizetype from)
{
    PdfCMapBlock block;
    const qsizetype begin = text.indexOf(beginMarker, from);
    if (begin < 0)
        return block;
    const qsizetype bodyStart = begin + beginMarker.size() + 1;
    const qsizetype end = text.indexOf(endMarker, begin + beginMarker.size());
    if (end < 0)
        return block;
    block.found = true;
    block.end = end + endMarker.size();
    // One character is dropped at each end of the body, normally the line break beside the marker.
    // With a single line feed between the markers the length comes to −1, which the test below
    // also catches.
    const qsizetype bodyEnd = end - 1;
    if (bodyEnd - bodyStart < 4)
        return block;
    const QStringView body = text.mid(bodyStart, bodyEnd - bodyStart);
    qsizetype lineStart = 0;
    // The body's last line needs no line feed: lineEnd becomes the size, and lineEnd + 1 then ends
    // the loop.
    while (lineStart <= body.size()) {
        qsizetype lineEnd = body.indexOf(u'\n', lineStart);
        if (lineEnd < 0)
            lineEnd = body.size();
        const QStringView line = body.mid(lineStart, lineEnd - lineStart);
        if (line.size() >= 3) {
            PdfCMapLine parsed = pdfCMapLineTokens(line);
            if (!parsed.tokens.empty()) {
                // Each line with tokens overwrites this, so in the end it tells of the block's
                // very last token alone.
                block.lastTokenValid = parsed.tokens.back().valid;
                block.lines.push_back(std::move(parsed));
            }
        }
        lineStart = lineEnd + 1;
    }
    return block;
}

PdfToUnicodeTable pdfToUnicodeTableWithLines(const std::vector<PdfCMapLine> &lines)
{
    PdfToUnicodeTable table;
    table.entries.resize(kPdfCMapTableSize);
    for (std::size_t code = 0; code < kPdfCMapTableSize; ++code)
        table.entries[code] = std::uint32_t(code);
    // Entries refer to the extension by (index + 1) × 65,536, which 32 bits hold for this many.
    constexpr std::size_t kMaxExtension = 0xFFFF;
    // An empty destination, or one of several units once the extension is full, leaves the entry
    // as it was. The size after the push is the index plus one, so the first text stored gives
    // 0x10000, which can't be taken for a single unit.
    const auto setEntry = [&table](std::uint32_t code, const std::vector<std::uint16_t> &destination) {
        if (destination.size() == 1) {
            table.entries[code] = destination[0];
        } else if (destination.size() >= 2 && table.extension.size() < kMaxExtension) {
            QString units;
            units.reserve(qsizetype(destination.size()));
            for (const std::uint16_t unit : destination)
                units.append(QChar(char16_t(unit)));
            table.extension.push_back(std::move(units));
            table.entries[code] = std::uint32_t(table.extension.size()) << 16;
        }
    };
    // A CMap names each code a few times at most; one of ranges over every code, line after line,
    // would keep the reader busy for minutes: the mappings stop after this many codes.
    std::size_t budget = kPdfCMapMostMappedCodes;
    for (const PdfCMapLine &line : lines) {
        const auto &tokens = line.tokens;
        if (tokens.size() >= 2 && tokens[0].values.size() == 1 && tokens[1].values.size() == 1) {
            // A range costs its whole width: <0000> <FFFF> costs 65,536, so 64 such lines use up
            // the budget. A reversed range costs 1 although it maps nothing.
            const std::size_t span = tokens.size() == 2 ? 1 : std::size_t(std::max(0, int(tokens[1].values[0]) - int(tokens[0].values[0])) + 1);
            if (span > budget)
                break;
            budget -= span;
        } else if (budget == 0) {
            break;
        } else {
            --budget;
        }
        if (line.destinationArray) {
            if (tokens.size() < 3 || tokens[0].values.size() != 1 || tokens[1].values.size() != 1)
                continue;
            const std::uint32_t lo = tokens[0].values[0];
            const std::uint32_t hi = tokens[1].values[0];
            // A list shorter than the range leaves the remaining codes unchanged: <01> <03>
            // [<0041> <0042>] sets codes 1 and 2 but not 3. Destinations past hi aren't used.
            for (std::uint32_t c = lo; c <= hi && std::size_t(c - lo) + 2 < tokens.size(); ++c)
                setEntry(c, tokens[std::size_t(c - lo) + 2].values);
        } else if (tokens.size() == 2 && tokens[0].values.size() == 1) {
            // bfchar and bfrange lines arrive in one list, so the number of tokens is what tells
            // them apart.
            setEntry(tokens[0].values[0], tokens[1].values);
        } else if (tokens.size() == 3 && tokens[0].values.size() == 1 && tokens[1].values.size() == 1
                   && tokens[2].values.size() == 1) {
            const std::uint32_t lo = tokens[0].values[0];
            const std::uint32_t hi = tokens[1].values[0];
            const std::uint32_t start = tokens[2].values[0];
            // The counter has 32 bits, so a range up to 0xFFFF ends instead of wrapping to 0.
            // <0010> <0012> <FFFF> gives 0xFFFF, 0 and 1.
            for (std::uint32_t c = lo; c <= hi && hi >= lo; ++c)
                table.entries[c] = (start + (c - lo)) & 0xFFFF;
        }
    }
    return table;
}

std::optional<PdfToUnicodeCMap> parsePdfToUnicodeCMap(const QByteArray &data)
{
    if (data.size() < kPdfCMapMinimumBytes)
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(data);
    if (utf8.hasError() || text.size() < kPdfCMapMinimumCharacters)
        return std::nullopt;

    PdfToUnicodeCMap cmap;
    const PdfCMapBlock codespace = parsePdfCMapBlock(text, u"begincodespacerange", u"endcodespacerange", 0);
    if (!codespace.found || codespace.lines.empty() || !codespace.lastTokenValid)
        return std::nullopt;
    // One range <00> <FF>: codes are one byte wide. A range written with four digits is two bytes
    // wide even when it ends at 00FF.
    if (codespace.lines.size() == 1 && codespace.lines[0].tokens.size() == 2) {
        const PdfCMapToken &lo = codespace.lines[0].tokens[0];
        const PdfCMapToken &hi = codespace.lines[0].tokens[1];
        if (lo.values.size() == 1 && hi.values.size() == 1 && lo.values[0] == 0 && hi.values[0] == 255
            && lo.digits <= 2 && hi.digits <= 2)
            cmap.bytesPerChar = 1;
    }

    // The mapping blocks in the order in which they stand.
    qsizetype at = codespace.end;
    // Where the next block of each kind begins; a kind that is not found again is not searched
    // for again (a CMap of many small blocks of one kind stays one pass over its text).
    qsizetype nextChar = text.indexOf(u"beginbfchar", at);
    qsizetype nextRange = text.indexOf(u"beginbfrange", at);
    while (true) {
        if (nextChar >= 0 && nextChar < at)
            nextChar = text.indexOf(u"beginbfchar", at);
        if (nextRange >= 0 && nextRange < at)
            nextRange = text.indexOf(u"beginbfrange", at);
        if (nextChar < 0 && nextRange < 0)
            break;
        const bool isChar = nextRange < 0 || (nextChar >= 0 && nextChar < nextRange);
        const PdfCMapBlock block = isChar ? parsePdfCMapBlock(text, u"beginbfchar", u"endbfchar", nextChar)
                                          : parsePdfCMapBlock(text, u"beginbfrange", u"endbfrange", nextRange);
        // A begin marker without an end marker after it stops the reading; lines from earlier
        // blocks are kept.
        if (!block.found)
            break;
        cmap.lines.insert(cmap.lines.end(), block.lines.begin(), block.lines.end());
        // The lines of a block that ends in a damaged token have already been added; only what
        // follows it is given up.
        if (!block.lines.empty() && !block.lastTokenValid)
            break;
        at = block.end;
    }
    if (cmap.lines.empty())
        return std::nullopt;
    return cmap;
}

std::optional<QString> decodeWithPdfToUnicodeTable(QByteArrayView bytes, unsigned bytesPerChar,
                                                   const std::vector<std::uint32_t> &table,
                                                   const std::vector<QString> *extension)
{
    if (bytesPerChar != 1 && bytesPerChar != 2)
        return std::nullopt;
    // A code is at most 0xFFFF, so this one test keeps every table[code] below within the table.
    if (table.size() < kPdfCMapTableSize)
        return std::nullopt;
    QString text;
    text.reserve(bytes.size() / qsizetype(bytesPerChar));
    const auto appendCode = [&](std::uint32_t code) {
        const std::uint32_t entry = table[code];
        if (entry <= 0xFFFF) {
            text.append(QChar(char16_t(entry)));
            return;
        }
        // An entry of 0x20000 gives index 1. Where the extension is absent or too short, the code
        // adds nothing and the rest of the string is still decoded.
        const std::size_t index = (entry >> 16) - 1;
        if (extension && index < extension->size())
            text.append((*extension)[index]);
    };
    if (bytesPerChar == 2) {
        // The unsigned casts keep bytes from 0x80 up from turning negative; 0x01 0x41 gives
        // 0x0141.
        for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
            appendCode((std::uint32_t(std::uint8_t(bytes[i])) << 8) | std::uint8_t(bytes[i + 1]));
    } else {
        for (const char byte : bytes)
            appendCode(std::uint8_t(byte));
    }
    return text;
}

} // namespace velloran
