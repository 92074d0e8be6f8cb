#include "formats/pdf/PdfFaxDecoding.h"

#include "attributes/TiffMemoryStream.h"

#include <vector>

namespace velloran {

namespace {

constexpr std::int64_t kFaxMaximumPixels = std::int64_t(1) << 31;

void appendShort(QByteArray &out, std::uint16_t value)
{
    out.append(char(value & 0xff));
    out.append(char(value >> 8));
}

void appendLong(QByteArray &out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.append(char((value >> shift) & 0xff));
}

// A little-endian TIFF of one strip holding the fax data as it is: white is zero, as fax
// pictures are, so that libtiff's decoder gives black runs as ones.
QByteArray faxTiff(const QByteArray &data, const PdfFaxParameters &p)
{
    struct Entry {
        std::uint16_t tag;
        std::uint16_t type;  // 3 short, 4 long
        std::uint32_t value;
    };
    const bool group4 = p.k < 0;
    // Group 3: two-dimensional coding when K is above 0, fill bits before each line's end
    // code when the rows are byte-aligned.
    const std::uint32_t t4Options = (p.k > 0 ? 1u : 0u) | (p.encodedByteAlign ? 4u : 0u);
    const std::uint32_t dataOffset = 8;
    const std::vector<Entry> entries = {
        {256, 4, std::uint32_t(p.columns)},
        {257, 4, std::uint32_t(p.rows)},
        {258, 3, 1},
        {259, 3, group4 ? 4u : 3u},
        {262, 3, 0},
        {273, 4, dataOffset},
        {277, 3, 1},
        {278, 4, std::uint32_t(p.rows)},
        {279, 4, std::uint32_t(data.size())},
        {std::uint16_t(group4 ? 293 : 292), 4, group4 ? 0u : t4Options},
    };
    QByteArray out("II*\0", 4);
    appendLong(out, dataOffset + std::uint32_t(data.size()) + (data.size() % 2));
    out.append(data);
    if (data.size() % 2)
        out.append('\0');
    appendShort(out, std::uint16_t(entries.size()));
    for (const Entry &entry : entries) {
        appendShort(out, entry.tag);
        appendShort(out, entry.type);
        appendLong(out, 1);
        if (entry.type == 3) {
            appendShort(out, std::uint16_t(entry.value));
            appendShort(out, 0);
        } else {
            appendLong(out, entry.value);
        }
    }
    appendLong(out, 0);
    return out;
}

// Damaged data is answered by the result, not reported on the terminal.
int quietHandler(TIFF *, void *, const char *, const char *, va_list)
{
    return 1;
}

} // namespace

PdfFaxParameters pdfFaxParametersOf(const PdfObject &streamDictionary, std::int64_t height)
{
    PdfFaxParameters p;
    PdfObject parms = streamDictionary.value("DecodeParms");
    if (parms.isNull())
        parms = streamDictionary.value("DP");
    if (parms.isArray())
        parms = parms.at(parms.count() - 1);
    if (parms.isDictionary()) {
        p.k = std::int64_t(parms.value("K").number().value_or(0));
        p.columns = std::int64_t(parms.value("Columns").number().value_or(1728));
        p.rows = std::int64_t(parms.value("Rows").number().value_or(0));
        p.blackIs1 = parms.value("BlackIs1").boolean().value_or(false);
        p.encodedByteAlign = parms.value("EncodedByteAlign").boolean().value_or(false);
    }
    if (p.rows <= 0)
        p.rows = height;
    return p;
}

std::optional<QByteArray> decodePdfFaxData(const QByteArray &data, const PdfFaxParameters &parameters)
{
    if (parameters.columns <= 0 || parameters.rows <= 0 || parameters.columns > kFaxMaximumPixels
        || parameters.rows > kFaxMaximumPixels / parameters.columns || data.isEmpty())
        return std::nullopt;
    const TiffFunctions *lib = tiffFunctions();
    if (!lib)
        return std::nullopt;
    TiffMemoryStream stream{faxTiff(data, parameters), 0, false};
    TIFFOpenOptions *options = lib->TIFFOpenOptionsAlloc();
    if (!options)
        return std::nullopt;
    lib->TIFFOpenOptionsSetErrorHandlerExtR(options, quietHandler, nullptr);
    lib->TIFFOpenOptionsSetWarningHandlerExtR(options, quietHandler, nullptr);
    TIFF *tiff = openTiffMemoryStream(stream, "fax", "rm", options);
    lib->TIFFOpenOptionsFree(options);
    if (!tiff)
        return std::nullopt;
    const std::int64_t rowBytes = (parameters.columns + 7) / 8;
    QByteArray rows(qsizetype(rowBytes * parameters.rows), '\0');
    // A damaged run leaves the rows it did not reach white, as fax readers show them.
    const tmsize_t read = lib->TIFFReadEncodedStrip(tiff, 0, rows.data(), tmsize_t(rows.size()));
    lib->TIFFClose(tiff);
    if (read <= 0)
        return std::nullopt;
    // libtiff gives black as one; the filter gives black as zero unless BlackIs1.
    if (!parameters.blackIs1) {
        for (char &byte : rows)
            byte = char(~static_cast<unsigned char>(byte));
    }
    return rows;
}

} // namespace velloran
