// Turns one drawing into the bytes of an export file under the export options: the dispatcher by
// file type, the choice of graphics and bounds, backgrounds, the bitmap renderer, TIFF and PDF
// here; TIFF, PNG and JPEG in ExportTiffPng.cpp, GIF in ExportGif.cpp. Every renderer leaves the
// drawing, its window and the process-wide drawing state as it found them, on every path.
// Main thread only.
#pragma once

#include "formats/dxf/DXFFont.h"
#include "formats/dxf/DXFWriter.h"
#include "formats/export/ExportPictureLimits.h"
#include "foundation/CLVError.h"
#include "model/archive/FileTypes.h"
#include "platform/Geometry.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class ByteSink;
class CLVDocument;
class CLVExport;
class CLVGraphic;
class CLVLayer;
class ExportCanvas;
class KeynoteImageCollection;
struct GraphicsColor;

using ExportGraphicList = std::vector<std::shared_ptr<CLVGraphic>>;

// The graphics an export contents code takes: 0 the selection in painting order when there is
// one, otherwise as 1; 1-3 the graphics of the visible layers without hidden dimensions; none
// for any other code.
[[nodiscard]] std::optional<ExportGraphicList> graphicsForExportContents(std::int32_t contents, CLVDocument &document,
                                                                         const ExportCanvas *canvas);

class CLVExportData {
public:
    // The options, the drawing and its canvas (none without a window) must outlive the object.
    CLVExportData(const CLVExport &options, CLVDocument &document, ExportCanvas *canvas);

    // The bytes of the type under the options, or none (with the beep) when the type has no
    // writer here or its writer yields nothing. The canvas draws no selection handles meanwhile.
    [[nodiscard]] std::optional<QByteArray> exportDataWithType(FileTypeCode type);

    // The canvas view's bounds inset by the canvas margin; without a canvas the drawing area.
    [[nodiscard]] Rect expFullDrawingBounds() const;
    // The visible bounds of the graphics, flat ones thickened, cut at the full drawing area
    // unless the contents is the selection.
    [[nodiscard]] Rect visibleBoundsForGraphics(const ExportGraphicList &graphics) const;
    // The graphics and bounds of the options' export contents; none when there is nothing.
    struct Contents {
        ExportGraphicList graphics;
        Rect bounds;
        // The drawing's whole area: asked for, or a drawing with nothing to draw, which makes
        // an empty picture of its pages rather than none.
        bool wholeArea = false;
    };
    [[nodiscard]] std::optional<Contents> exportContents() const;
    // Bounds grown about their centre to at least one pixel each way at the expand factor, so
    // that a hairline or a dot still makes a picture; none when they are not finite or negative.
    [[nodiscard]] static std::optional<Rect> boundsOfAtLeastOnePixel(const Rect &bounds, double expandFactor);
    // The pixels a picture spans across a length of its frame at the expand factor: rounded up,
    // so that a line along the right or lower edge is drawn whole (to the nearest pixel, up to
    // half a pixel of it was cut off), but a length a rounding error past a whole pixel takes no
    // further one. Every picture type sizes its picture so.
    [[nodiscard]] static double wholePixelsOfLength(double length, double expandFactor);

    // Fills the rectangle by the background code of the current export type.
    void drawBackgroundInRect(const Rect &rect, const GraphicsColor &white, bool hasAlpha) const;
    // Draws the graphics as an export does, centre marks where asked; the context carries the
    // expand factor, and shadows scale with it.
    void drawExportGraphics(const ExportGraphicList &graphics, double expandFactor, int shadowRenderTarget,
                            int drawRenderTarget, bool withAnnotationShadows) const;

    // The export contents as a premultiplied ARGB picture, the top of the bounds on the first row
    // (flip) or on the last; antialiased bounds widen by twice the expand factor on every side.
    // None for empty bounds or a picture beyond the limits of the format it is for
    // (ExportPictureLimits.h), which pictureError() then tells.
    [[nodiscard]] std::optional<QImage> bitmapImageRep(const GraphicsColor &white, bool hasAlpha, double expandFactor,
                                                       bool flip, ExportPictureFormat format = ExportPictureFormat::Tiff) const;

    // TIFF of a colour-space code of the options' table; tiffData uses the options' own.
    [[nodiscard]] std::optional<QByteArray> tiffDataWithTiffColorSpace(std::int32_t colorSpace) const;
    [[nodiscard]] std::optional<QByteArray> tiffData() const;
    // PNG, JPEG or TIFF ("public.png", "public.jpeg", "public.tiff") in a supported colour space,
    // with an alpha code and a bits-per-colour code of the options' tables.
    [[nodiscard]] std::optional<QByteArray> pngDataWithPNGColorSpace(std::int32_t colorSpace, const QString &type,
                                                                     std::int32_t imageAlpha, std::int32_t bitsPerColor) const;
    [[nodiscard]] std::optional<QByteArray> gifExportData() const;
    // The BMP file at the depth and colour list of the options' BMP layout (ExportBmp.cpp).
    [[nodiscard]] std::optional<QByteArray> bmpExportData() const;
    // The CSV lines of the paths in the options' text encoding (ExportCsv.cpp); none for nothing
    // to write or a character the encoding cannot hold.
    [[nodiscard]] std::optional<QByteArray> csvExportData() const;
    [[nodiscard]] std::optional<QByteArray> pdfData() const;
    [[nodiscard]] std::optional<QByteArray> pdfDataSinglePage() const;
    // The Keynote presentation XML of the export contents under the options' slide mapping
    // (ExportKeynote.cpp); the pictures it names are collected in keynoteImages(). None for a
    // contents or mapping code without slides.
    [[nodiscard]] std::optional<QByteArray> keynoteExportData();
    // The pictures collected by every Keynote export of this object (made on first use).
    [[nodiscard]] KeynoteImageCollection &keynoteImages();

    // --- DXF (ExportDxf.cpp) ---
    // The drawing as a DXF file of the options' revision (formats/dxf/DXFWriter.h); none when it
    // cannot be made, the reason in dxfExportError().
    [[nodiscard]] std::optional<QByteArray> dxfExportData();
    // The same bytes written into the sink as they are made (writeDXF): how many, or none with
    // the reason in dxfExportError().
    [[nodiscard]] std::optional<std::uint64_t> dxfExportTo(ByteSink &sink);
    // The fonts the DXF export names its text styles with; none by default.
    void setDXFFontServices(DXFFontServices fonts) { dxfFonts_ = std::move(fonts); }
    // The layers the options' layer choice takes: 9823 the active layer, 9824 the visible ones,
    // 9825 those that are on, 9826 all; none for another code.
    [[nodiscard]] std::vector<std::shared_ptr<CLVLayer>> exportLayers() const;
    [[nodiscard]] const CLVError &dxfExportError() const { return dxfError_; }
    // Why the last picture asked for (PNG, JPEG, TIFF, GIF, BMP) was not made, when it was too
    // large to make; none otherwise.
    [[nodiscard]] const CLVError &pictureError() const { return pictureError_; }

private:
    [[nodiscard]] DXFWriteRequest dxfWriteRequest() const;

    const CLVExport &options_;
    CLVDocument &document_;
    ExportCanvas *canvas_;
    std::shared_ptr<KeynoteImageCollection> keynoteImages_;
    CLVError dxfError_;
    // Set by the picture renderer, which is const: it changes nothing else.
    mutable CLVError pictureError_;
    DXFFontServices dxfFonts_;
};

} // namespace velloran
