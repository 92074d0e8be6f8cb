// ToUnicode CMaps from arbitrary text: the codespace and mapping blocks read into the code table.
// What is read gives a table of every code whose entries are single UTF-16 units or refer to an
// extension entry that exists; a one-byte codespace comes only from a range <00> <FF>; decoding
// every code through the table gives text for each, two-byte codes taken in pairs.
#include "FuzzEntries.h"

#include "formats/pdf/PdfToUnicode.h"

#include <QByteArray>

namespace velloran::fuzz {

int fuzzPdfCMap(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<PdfToUnicodeCMap> cmap = parsePdfToUnicodeCMap(bytes);
    if (!cmap)
        return 0;
    if (cmap->lines.empty())
        fuzzFailure("a CMap without mapping lines was accepted", bytes);
    if (cmap->bytesPerChar != 1 && cmap->bytesPerChar != 2)
        fuzzFailure("a CMap's codes are neither one nor two bytes wide", bytes);
    if (cmap->bytesPerChar == 1 && !bytes.contains("<00>"))
        fuzzFailure("a one-byte codespace without the range <00> <FF>", bytes);
    const PdfToUnicodeTable table = pdfToUnicodeTableWithLines(cmap->lines);
    if (table.entries.size() != kPdfCMapTableSize)
        fuzzFailure("the table does not hold every code", bytes);
    for (const std::uint32_t entry : table.entries) {
        if (entry > 0xFFFF && ((entry & 0xFFFF) != 0 || (entry >> 16) > table.extension.size()))
            fuzzFailure("an entry refers to an extension entry that does not exist", bytes);
    }
    for (const QString &units : table.extension) {
        if (units.size() < 2)
            fuzzFailure("an extension entry of fewer than two units", bytes);
    }
    QByteArray codes;
    codes.reserve(2 * 256);
    for (int code = 0; code < 256; ++code) {
        codes.append(char(code));
        codes.append(char(255 - code));
    }
    codes.append('\x01');  // an odd byte, ignored by two-byte codes
    const std::optional<QString> text = decodeWithPdfToUnicodeTable(codes, cmap->bytesPerChar, table.entries, &table.extension);
    if (!text)
        fuzzFailure("a table's codes do not decode", bytes);
    if (cmap->bytesPerChar == 1 && text->size() < codes.size())
        fuzzFailure("one-byte codes decoded into fewer units than bytes", bytes);
    return 0;
}

} // namespace velloran::fuzz
