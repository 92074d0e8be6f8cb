// Inline images of content streams (BI, its entries, ID, the data, EI): the entries read into
// the text of an image dictionary with the short names of inline images spelled out ("W" Width,
// "BPC" BitsPerComponent, "CS" ColorSpace, "F" Filter, "DP" DecodeParms, "IM" ImageMask, "I"
// Interpolate, "D" Decode, "L" Length; as colour spaces "G", "RGB", "CMYK" and "I" for Indexed;
// as filters "AHx", "A85", "LZW", "Fl", "RL", "CCF" and "DCT"), so that the dictionary and the data
// make an image stream that reads as an image XObject reads; and the length the data must have
// when it is not filtered. Used by PdfContentScanner only.
#pragma once

#include "formats/pdf/reader/PdfContentTokenizer.h"
#include "formats/pdf/reader/PdfObject.h"

#include <QByteArray>

#include <cstdint>

namespace velloran {

struct PdfInlineImageHeader {
    enum class Status {
        Read,    // the entries and their "ID"; the tokenizer stands at the data
        Broken,  // entries that do not read (a key that is no name, too many), read up to "ID"
        Stray,   // an operator other than "ID" came first: the tokenizer stands before it
        Ended,   // the content ended first
    };
    Status status = Status::Ended;
    QByteArray dictionaryText;  // "<< ... >>", short names spelled out
};

// More entries than any image dictionary has: past this the header is Broken.
inline constexpr int kPdfInlineImageMaxEntries = 64;

// Reads the entries after "BI" up to and including "ID".
[[nodiscard]] PdfInlineImageHeader readPdfInlineImageHeader(PdfContentTokenizer &tokenizer);

// The bytes the data of an image dictionary holds when it has no filter: rows of
// ceil(width × bits × components ÷ 8) bytes (one component of one bit for an image mask); its
// "Length" when it gives one. Below 0 when that cannot be told (a filter, a colour space named in
// the resources, entries that do not read, a size past 2^40 bytes).
[[nodiscard]] std::int64_t pdfInlineImageDataLength(const PdfObject &dictionary);

} // namespace velloran
