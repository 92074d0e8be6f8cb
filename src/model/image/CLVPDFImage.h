// CLVPDFImage: an image graphic that shows one page of a PDF as vectors. It keeps the PDF's bytes
// as its image data (what the drawing stores), the page it shows (counted from 0) and, for a
// typeset equation, the equation record that lets the equation be edited again. Its geometry is
// the image graphic's: the page rectangle at the image point, carried onto the drawing by the
// graphic's transform. Pasted and dropped PDF pages are made in canvas/clipboard; the PDF document
// reader (formats/pdf) makes one per page.
//
// The picture is the page itself (its size the page's, in points); the drawn picture every image
// graphic has (image()) is rendered at one pixel a point only when something first asks for it
// (SVG output, the tiling check, pixel operations), so that placing the pages of a long PDF
// renders none of them. Drawing renders the page itself: as vectors when opaque, from a page
// picture made once per opacity and tint when translucent or tinted, and on screen from one
// picture made once for a large single-page PDF (over 1,600,000 bytes), so that scrolling does not
// render a heavy page again. Page pictures stay within PdfImageRep's pixel cap: a large page is
// pictured at fewer pixels a point. A page number outside the PDF's pages shows and measures the
// nearest page; the number itself is kept as it is.
//
// Roles: PdfPageRole (the document's undoable page change), PdfImageServicesRole (the PDF and
// equation the canvas's Services requestor sends). Documents of older releases kept the PDF once
// in the document's shared data, named by "SharedDataTag": such a picture has no bytes until the
// document asks it to build its image (CLVDocument::buildPDFSharedDataImages, through the builder
// installed in app/ProgramServices.cpp). Copies hold the bytes themselves, never the tag.
//
// Stored with the image graphic's keys, the PDF's bytes under "DataImage", "PageNumber" (decimal
// text) and "LatexitEquation" (the equation without its PDF, which the image data holds); a page
// not yet built from shared data, or one of several pages of one file written together
// (SharedPdfDataWriting.h), writes its "SharedDataTag" in place of the bytes. Older releases
// placed the pages of an opened PDF with a vertical flip about each page's middle, which their
// drawing undid; read from their files, such pages are set upright.
#pragma once

#include "model/hosts/PdfImageServicesRole.h"
#include "model/image/CLVImage.h"
#include "model/image/LatexitEquation.h"
#include "model/roles/PdfImagesRole.h"
#include "platform/PdfImageRep.h"

namespace velloran {

inline constexpr char kCLVPDFImageClassName[] = "CLVPDFImage";
// Single-page PDFs larger than this are drawn on screen from a picture made once.
inline constexpr qsizetype kPdfLargePageBytes = 1600000;

class CLVPDFImage : public CLVImage, public PdfPageRole, public PdfImageServicesRole, public PdfImagesRole {
public:
    CLVPDFImage() = default;

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    // Its page and its Services data besides what every image answers; the document relinks it
    // with the other PDF pictures.
    [[nodiscard]] GraphicRole *roleFor(RoleId id) override
    {
        switch (id) {
        case RoleId::PdfPage:
            return roleAs<PdfPageRole>(this);
        case RoleId::PdfImages:
            return roleAs<PdfImagesRole>(this);
        case RoleId::PdfImageServices:
            return roleAs<PdfImageServicesRole>(this);
        default:
            return CLVImage::roleFor(id);
        }
    }
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyWithZone() const override;
    [[nodiscard]] CLVPDFImage *placedPdf() override { return this; }
    [[nodiscard]] const CLVPDFImage *placedPdf() const override { return this; }

    // A picture of the PDF's first page with its top-left corner at the origin; none when poppler
    // cannot read the bytes or the PDF has no page.
    [[nodiscard]] static std::shared_ptr<CLVPDFImage> pdfImageWithData(const QByteArray &data, Point origin = {});

    // Replaces the bytes and the parsed PDF (none for bytes poppler cannot read); with no bytes,
    // the document's shared data for the tag. The picture and the page stay.
    void buildImageRepWithData(const std::optional<QByteArray> &data);
    // The parsed PDF and the page as the picture, from the bytes (or else the shared data, which
    // then become the bytes); nothing without either. The graphic keeps its transform: it is not
    // fitted into the bounds it had.
    void buildImageFromImageData();
    // The document's builder of placed PDF images after a read: buildImageFromImageData for a
    // placed PDF page, nothing for any other graphic.
    static void buildSharedDataImage(CLVGraphic &graphic);
    [[nodiscard]] const std::shared_ptr<const PdfImageRep> &pdfImageRep() const { return rep_; }

    // kNotFound without a parsed PDF.
    [[nodiscard]] Index pageCount() const override;
    // The shown page's rectangle at the origin, in points; zero without a parsed PDF.
    [[nodiscard]] Rect pdfBounds() const;
    // The page drawn and measured: the page number, or the nearest page when it lies outside the
    // PDF's pages; -1 for a PDF without pages.
    [[nodiscard]] Index shownPage() const;
    [[nodiscard]] std::int64_t pageNumber() const override { return pageNumber_; }
    void setPageNumber(std::int64_t pageNumber) override;
    [[nodiscard]] const std::optional<LatexitEquation> &latexitEquation() const { return equation_; }
    void setLatexitEquation(std::optional<LatexitEquation> equation) { equation_ = std::move(equation); }
    [[nodiscard]] const QString &sharedDataTag() const { return sharedDataTag_; }
    void setSharedDataTag(QString tag) { sharedDataTag_ = std::move(tag); }
    // The drawing's stored record when the page holds no bytes; while a save or a copy writes the
    // pages of one file to one record (SharedPdfDataWriting.h), that record's.
    [[nodiscard]] QString pdfSharedDataTag() const override;
    [[nodiscard]] QByteArray pdfPageBytes() const override { return imageData().value_or(QByteArray()); }
    void takePdfPageBytes(const QByteArray &data) override;
    // The localised name of the kind, "PDF Image".
    [[nodiscard]] static QString typeNameForMenu();

    // New bytes through the document's undoable data swap.
    void buildImageWithNewData(const QByteArray &data) override;
    void buildResampledImageWithNewData(const QByteArray &data) override { buildImageWithNewData(data); }

    // --- PdfImageServicesRole ---
    [[nodiscard]] QByteArray pdfImageData() const override;
    [[nodiscard]] std::optional<QString> latexEquationSourceText() const override;
    [[nodiscard]] QByteArray latexEquationAnnotatedPDFData() const override;
    void setLatexEquationPDFData(const QByteArray &data) override;

    // A PDF keeps the colours it was made with: it answers "Various" and takes part in no
    // colour-space conversion.
    [[nodiscard]] CLVSupportedColorSpace clvSupportedColorSpace() const override { return CLVSupportedColorSpace::Various; }
    [[nodiscard]] std::optional<AttributeList> mappedColorDictionariesWithSupportedColorSpace(
        CLVSupportedColorSpace) const override
    {
        return AttributeList();
    }
    [[nodiscard]] AttributeList unmappedColorDictionaries() const override { return {}; }
    void mapWithColorDictionaries(const AttributeList &) override {}

    void loadPDFImages(GraphicList &images) override;
    Rect generateHiddenBounds() override;
    void drawWithRect(const Rect &rect, const CLVColorModification *colorModification, int renderTarget) override;
    [[nodiscard]] QByteArray svgImageLinkedData(bool interlaced) override;

    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &writing) override;
    void loadPropertyListRepresentation(const PlistDictionary &propertyList) override;

    // Whether the drawn picture has been made, and the large-page picture; the cache key of the
    // translucent or tinted picture (0 while there is none).
    [[nodiscard]] bool holdsDrawnPicture() const { return !pagePicture_.isNull(); }
    [[nodiscard]] bool holdsLargePagePicture() const { return !largePagePicture_.isNull(); }
    [[nodiscard]] qint64 modifiedPagePictureKey() const { return modifiedPicture_.cacheKey(); }
    // The translucent or tinted picture's size in pixels (empty while there is none).
    [[nodiscard]] QSize modifiedPagePictureSize() const { return modifiedPicture_.size(); }

protected:
    void addImageArchiveToDictionary(PlistDictionary &propertyList) override;
    // The shown page at one pixel a point, made the first time it is asked for.
    [[nodiscard]] const QImage &pictureWhenFirstAsked() const override;

private:
    // The page's vectors with the style's fill, lines, shadow and hatch around them.
    void drawPageVectors(const Rect &rect, const CLVColorModification *colorModification, double alpha);
    [[nodiscard]] QImage largePagePicture();
    [[nodiscard]] QImage modifiedPagePicture(double opacity, const CLVColorModification *colorModification);
    // The translucent or tinted picture's pixels a point: as fine as the current context shows
    // the page, within the screen pictures' own.
    [[nodiscard]] double modifiedPictureScale() const;
    // The shown page at up to `wanted` pixels a point, within the pictures' pixel cap.
    [[nodiscard]] QImage pagePictureForDrawing(double wanted) const;
    void dropPagePictures();
    // The parsed PDF made anew from the bytes.
    void parseImageData();
    // The shown page as the picture, undrawn.
    void showPage();
    // A page of an older release's opened PDF set upright, once its page size is known.
    void undoOlderReleaseFlip();

    std::shared_ptr<const PdfImageRep> rep_;
    // Bytes poppler refused are not parsed again at every draw.
    bool unreadable_ = false;
    QString sharedDataTag_;
    std::int64_t pageNumber_ = 0;
    // Read from an older release's file with the vertical flip it placed opened pages with.
    bool olderReleaseFlip_ = false;
    std::optional<LatexitEquation> equation_;
    // The drawn picture at one pixel a point, once asked for.
    mutable QImage pagePicture_;
    // Pictures of the page for drawing: the large-page one, and one with the recorded opacity and
    // tint.
    QImage largePagePicture_;
    QImage modifiedPicture_;
    double modifiedScale_ = 0;
    double modifiedOpacity_ = 1;
    double modifiedTintFraction_ = 0;
    std::optional<Color> modifiedTintColor_;

    // --- instant alpha: a page of vectors has no pixels to clear ---
public:
    [[nodiscard]] bool acceptsInstantAlpha() const override { return false; }
    [[nodiscard]] bool acceptsRemoveInstantAlpha() const override { return false; }

    // --- conversion into editable graphics (CLVPDFImageConversion.cpp) ---
public:
    // To a group: the page the image shows converted by the installed importer into one group
    // of editable graphics, placed where the image shows the page (through its whole transform);
    // none when there is no importer or nothing converts, with the importer's error shown on the
    // document's window. Any other class: what every image answers.
    [[nodiscard]] GraphicList convertToClass(const CLVGraphicClass &graphicClass) override;
    // A group while an importer is installed and the image holds PDF bytes; otherwise what every
    // image answers.
    [[nodiscard]] bool acceptsConvertToClass(const CLVGraphicClass &graphicClass) const override;
    // A page of vectors is not animated.
    [[nodiscard]] bool acceptsAnimate() const override { return false; }
};

} // namespace velloran
