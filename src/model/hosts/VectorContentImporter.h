// Turns the drawing of a placed PDF page back into editable graphics: what "Convert to Vector
// Graphic" and "Ungroup PDF" ask of the PDF import through the placed page's conversion to a
// group (CLVPDFImage::convertToClass). The image graphic in (its PDF bytes, the page it shows,
// its document and tag), one group of graphics out, in the page's own coordinates (points, y
// down, origin at the top-left corner of the page as the image shows it); the image places them.
// None when nothing could be converted, which leaves the placed page as it is: with the error
// that stopped the conversion (a PDF that cannot be read, a page past the size limit, a
// conversion already running), or without one when the page paints nothing.
//
// One conversion at a time, on the main thread: a request while one runs fails.
//
// Implemented by: PdfPageImporter (formats/pdf/PdfPageImporter.h). The window program hands it
// to its documents (DocumentServices::vectorContentImporter); a placed page reaches it through
// its document, and one without a document or in another program has none.
#pragma once

#include <memory>
#include <vector>

namespace velloran {

class CLVError;
class CLVGraphic;
class CLVPDFImage;

class VectorContentImporter {
public:
    virtual ~VectorContentImporter() = default;
    [[nodiscard]] virtual std::vector<std::shared_ptr<CLVGraphic>> graphicsFromPdfPage(CLVPDFImage &image,
                                                                                        CLVError *error) = 0;
};

} // namespace velloran
