// The conversion of a placed PDF page into editable graphics (the importer the window program
// installs for "Ungroup PDF" and "Convert to Vector Graphic"). One conversion runs one capture:
//
// 1. The image's PDF bytes are written to a file of the conventional name in a private temporary
//    folder (mode 0700, removed with the file when the conversion ends), and the file is opened.
// 2. The page the image shows, and only that page, is scanned with the operator table: one state
//    pushed for the page with the page's transformation (page points to the page as the image
//    shows it: its crop box, y down, turned by its rotation), the resources and boxes it has or
//    inherits from the page tree.
// 3. The captured graphics are promoted (PdfPromotion.h), single-character runs merged when the
//    application combines text, every graphic tagged anew and given the image's document, and
//    all put into one group with the document's group-edit mode; a group of four or more images
//    stitches tiles that lie edge to edge.
// 4. Fonts that were not found are reported once, and a shown font map window follows.
//
// A PDF that cannot be read, a page whose streams inflate past the decode budget, or a request
// while a conversion runs give nothing and the error; a page that paints nothing gives nothing.
#pragma once

#include "formats/pdf/CLVPDFCaptureState.h"
#include "model/hosts/VectorContentImporter.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace velloran {

class CLVGraphic;
class CLVDocument;
class PdfCaptureContext;
class PdfDocument;

class PdfPageImporter final : public VectorContentImporter {
public:
    // What a conversion reads from the application when it starts (text combining, base font,
    // working colour space).
    using SettingsSource = std::function<PdfCaptureSettings()>;

    explicit PdfPageImporter(SettingsSource settings);

    [[nodiscard]] std::vector<std::shared_ptr<CLVGraphic>> graphicsFromPdfPage(CLVPDFImage &image,
                                                                                CLVError *error) override;
    [[nodiscard]] bool converting() const { return m_converting; }

    // The graphics of one page of an open PDF in the page's coordinates, grouped: the capture
    // and its end without the temporary file (tests and the benchmark call it directly).
    [[nodiscard]] std::vector<std::shared_ptr<CLVGraphic>> graphicsFromPage(PdfDocument &pdf, int pageIndex,
                                                                             CLVDocument *document, CLVError *error);

private:
    SettingsSource m_settings;
    bool m_converting = false;
};

// The name of the temporary file for an image: "Velloran_tmp_" with the time in seconds since 1970
// as eight hexadecimal digits and "_", the image's tag string, ".pdf".
[[nodiscard]] QString pdfTempFileName(const QString &tagString);
// The bytes written whole into the folder under that name, never over a file already there;
// the file's path, or empty with the system's error.
[[nodiscard]] QString writePDFTempFile(const QByteArray &data, const QString &tagString, const QString &folder,
                                       CLVError *error);

// The transformation from a page's points to the page as shown: its crop box at the origin, y
// down, turned clockwise by its rotation.
[[nodiscard]] AffineTransform pdfPageTransform(const QRectF &cropBox, int rotation);

} // namespace velloran
