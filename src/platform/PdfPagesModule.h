// The boundary between PdfImageRep and the PDF library that parses and draws placed pages: a
// module of its own (src/pdfpages/), opened at the first placed PDF page, so that the library
// and everything it pulls in stay out of the runs that place none.
//
// The module links Qt and the PDF library only, none of our libraries (two copies of their
// singletons would drift apart), so everything here is inline or pure virtual, and only Qt types
// cross. The module exports one C function, kPdfPagesEntryName, of type PdfPagesEntry; given the
// interface version it was built with, it answers its reader, else null (a module of another
// build). The reader lives as long as the process.
#pragma once

#include <QByteArray>
#include <QSizeF>

#include <memory>

class QPainter;

namespace velloran {

// One parsed document. Not to be used from two threads at once: PdfImageRep locks around it.
class PdfPagesDocument {
public:
    virtual ~PdfPagesDocument() = default;
    [[nodiscard]] virtual int pageCount() const = 0;
    // The page's size in points; empty outside the document.
    [[nodiscard]] virtual QSizeF pageSize(int page) = 0;
    // Draws the page at 72 dots an inch, one unit a point, through the painter; nothing outside
    // the document. The library may set the painter's transform outright. What the library can
    // only rasterise (text that clips, translucent groups) is rasterised at rasterScale pixels a
    // point, the resolution the drawing is shown or written at.
    virtual void renderPage(QPainter &painter, int page, double rasterScale) = 0;
};

class PdfPagesReader {
public:
    // None when the bytes are no PDF the library reads, or it is locked by a password. Any
    // thread.
    [[nodiscard]] virtual std::unique_ptr<PdfPagesDocument> open(const QByteArray &data) = 0;

protected:
    ~PdfPagesReader() = default;
};

// The text key (QImage::setText) that marks a picture renderPage draws of what the library
// rasterised itself at the painter's resolution: its pixels are the device's already, to be laid
// as they are, where a page's own images are scaled to the pixels the library would paint them on.
inline constexpr char kPdfPagesRasterImageKey[] = "velloran-rastered-page-area";

// Raised whenever a change of the classes above, or of what they draw, would break a module
// built before it.
inline constexpr int kPdfPagesInterfaceVersion = 3;
inline constexpr char kPdfPagesEntryName[] = "velloran_pdf_pages_reader";
using PdfPagesEntry = PdfPagesReader *(*)(int interfaceVersion);

} // namespace velloran
