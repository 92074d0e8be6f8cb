// The samples of CCITT fax data (the "CCITTFaxDecode" filter), which qpdf does not decode: the
// data is wrapped as the single strip of a TIFF picture of the same compression and decoded by
// libtiff (foundation/TiffLibrary.h), whose fax decoder is the one TIFF readers share.
//
// Used by CLVPDFCaptureState::bitmapWithStream (CLVPDFCaptureStateImages.cpp).
#pragma once

#include "formats/pdf/reader/PdfObject.h"

#include <QByteArray>

#include <cstdint>
#include <optional>

namespace velloran {

// The filter's parameters ("DecodeParms"): K (below 0 Group 4, 0 Group 3 one-dimensional,
// above 0 Group 3 two-dimensional), Columns (1728 when not given), Rows (0: the image's height
// given instead), BlackIs1 and EncodedByteAlign.
struct PdfFaxParameters {
    std::int64_t k = 0;
    std::int64_t columns = 1728;
    std::int64_t rows = 0;
    bool blackIs1 = false;
    bool encodedByteAlign = false;
};

// The parameters of the stream's last filter, the fax one; height stands for Rows when it gives none.
[[nodiscard]] PdfFaxParameters pdfFaxParametersOf(const PdfObject &streamDictionary, std::int64_t height);

// The decoded rows, 1 bit a pixel, each row padded to whole bytes, as the filter gives them:
// black 0 unless BlackIs1. None when the sizes are not positive, past 2^31 pixels, or libtiff
// is missing or refuses the data.
[[nodiscard]] std::optional<QByteArray> decodePdfFaxData(const QByteArray &data, const PdfFaxParameters &parameters);

} // namespace velloran
