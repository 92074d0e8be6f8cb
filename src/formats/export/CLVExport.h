// The export options: which file type is written, what part of the drawing goes into it, the
// background of each bitmap format and the bitmap, PDF, SVG, CSV, DXF and Keynote options. The
// application delegate owns the application-wide object; each drawing window's export controller
// works on a copy, which the drawing also stores ("CLVExportDoc"). Enumerated options are stored
// by their unlocalised titles, never by their codes; each table offers the titles for a pop-up,
// the title of a code (empty for a code outside the table) and the code of a title (a fallback
// code for an unknown title).
#pragma once

#include "formats/export/CLVWinImageSpec.h"
#include "platform/PropertyList.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

// Used here only as a reference parameter, so the declaration is enough; code that passes a
// picture needs the full header.
class QImage;

namespace velloran {

class CLVColorList;

// The class keeps these as plain 32-bit numbers, so callers cast the enumerator, and a number
// outside the list can be held too.
enum class ExportContents : std::int32_t { SelectedGraphics = 0, JustGraphics = 1, FullDrawingArea = 2, IndividualLayers = 3 };

// The formats start from different values: GIF, JPEG and PNG from White, PDF, TIFF and the shared
// slot from NoBlack, BMP and Keynote from NoWhite.
enum class ExportBackground : std::int32_t {
    NoWhite = 0,
    NoBlack = 1,
    White = 2,
    Black = 3,
    Color = 4,
    ColorAndGrid = 5,
};

// Up to Best256 the order carries meaning: each code doubles the number of colours of the one
// before, from 2 at code 0 to 256 at code 7. colorTableSize() works from the raw numbers, so
// renumbering would break it.
enum class ExportColorTable : std::int32_t {
    BlackAndWhite = 0,
    Best4 = 1,
    Best8 = 2,
    Best16 = 3,
    Best32 = 4,
    Best64 = 5,
    Best128 = 6,
    Best256 = 7,
    Websafe = 8,
    CSSKeyword = 9,
    WindowsDefault = 10,
    // Needs a second option, the name in exportColorList, to say which list is meant.
    List = 11,
};

// The index of a chosen colour is held apart from this code, in indexTransparentColor.
enum class ExportTransparentColor : std::int32_t { DontUse = 0, Automatic = 1, List = 2 };

// Codes of the TIFF colour space table.
enum class ExportColorSpace : std::int32_t {
    RGBA0 = 0,
    RGB = 1,
    RGBA = 2,
    CMYK = 3,
    CMYKA = 4,
    Gray = 5,
    GrayA = 6,
    // Do not mix this table with the codes of the PNG and JPEG colour spaces. There 7 is the sRGB
    // that unknown keys fall back to, while here 7 is a mask and sRGB is 12.
    BlackMask = 7,
    WhiteMask = 8,
    AlphaMask = 9,
    DisplayP3 = 10,
    AdobeRGB1998 = 11,
    SRGB = 12,
};

// Codes 1 to 4 are saved as having alpha, the others here as having none.
enum class ImageAlphaCode : std::int32_t {
    None = 0,
    Last = 1,
    First = 2,
    // The default, and the code a dictionary gives when it says "PNGAlpha" YES without a finer
    // title.
    PremultiplyLast = 3,
    PremultiplyFirst = 4,
    NoneSkipLast = 5,
    NoneSkipFirst = 6,
};

// The codes are positions in a table, not numbers of bits: 2 means 8 bits and 3 means 16.
enum class BitsPerColorCode : std::int32_t { Bits1 = 0, Bits5 = 1, Bits8 = 2, Bits16 = 3, Bits32Float = 4 };

// Image alpha titles (table 9): "None" for an unknown code's fallback 0.
[[nodiscard]] QString imageAlphaString(std::int32_t code, bool localize);
// The localize flag must match the one that produced the title. Dictionaries use false, so that a
// file saved in one language loads in another.
[[nodiscard]] std::int32_t imageAlphaFromString(const QString &title, bool localize);
// Localised titles of codes 0, 3, 4, 5, 6.
[[nodiscard]] QStringList imageAlphaStrings();
// Takes no localize flag, so there is a single form of each title, and bitsPerColorFromString
// reads that form back.
[[nodiscard]] QString bitsPerColorString(std::int32_t code);
[[nodiscard]] std::int32_t bitsPerColorFromString(const QString &title);
[[nodiscard]] QStringList bitsPerColorStrings();
// The dictionary stores this very text, so a changed title would no longer be recognised in saved
// drawings.
[[nodiscard]] QString svgProfileString(std::int32_t code);
[[nodiscard]] std::int32_t svgProfileFromTitle(const QString &title);
[[nodiscard]] QStringList svgProfileStrings();
// Pass false for text that is to be stored and true for text that is to be shown.
[[nodiscard]] QString svgFontModeString(std::int32_t code, bool localize);
[[nodiscard]] std::int32_t svgFontModeFromTitle(const QString &title, bool localize);
[[nodiscard]] QStringList svgFontModeStrings();
[[nodiscard]] QString svgGlyphSetString(std::int32_t code, bool localize);
[[nodiscard]] std::int32_t svgGlyphSetFromTitle(const QString &title, bool localize);
[[nodiscard]] QStringList svgGlyphSetStrings();
// Stored as returned, like the SVG profile, with no localised variant to choose.
[[nodiscard]] QString dxfExportRevisionString(std::int32_t code);
[[nodiscard]] std::int32_t dxfExportRevisionFromString(const QString &title);
[[nodiscard]] QStringList dxfExportRevisionStrings();

// A value type for one set of export options. Copies are independent, including the BMP
// specification each object owns. Enumerated options are held as raw codes and the setters accept
// any number; unknown codes are dealt with later, when a title, a size or a background is asked
// for.
class CLVExport {
public:
    CLVExport();
    // Declaring the copy operations means that no move is generated, so moving an object copies
    // it. The source thus keeps its BMP specification and stays usable.
    CLVExport(const CLVExport &other);
    CLVExport &operator=(const CLVExport &other);
    ~CLVExport();

    // --- fields ---
    std::int32_t exportFileType() const { return exportFileType_; }
    // Changes the type alone; the background and other options of the earlier type stay in their
    // own fields.
    void setExportFileType(std::int32_t type) { exportFileType_ = type; }
    bool hideExtension() const { return hideExtension_; }
    void setHideExtension(bool flag) { hideExtension_ = flag; }
    double compressionFactor() const { return compressionFactor_; }
    void setCompressionFactor(double factor) { compressionFactor_ = factor; }
    bool gifDither() const { return gifDither_; }
    void setGifDither(bool flag) { gifDither_ = flag; }
    bool pngInterlace() const { return pngInterlace_; }
    void setPngInterlace(bool flag) { pngInterlace_ = flag; }
    double expandFactor() const { return expandFactor_; }
    void setExpandFactor(double factor) { expandFactor_ = factor; }
    std::int32_t exportContents() const { return exportContents_; }
    void setExportContents(std::int32_t code) { exportContents_ = code; }
    std::int32_t exportBackground() const { return exportBackground_; }
    // Writes the shared background only. The overload with a file type picks the slot of that
    // type, so leaving out the second argument for a PNG would change the wrong field.
    void setExportBackground(std::int32_t code) { exportBackground_ = code; }
    std::int32_t gifExportBackground() const { return gifExportBackground_; }
    void setGifExportBackground(std::int32_t code) { gifExportBackground_ = code; }
    std::int32_t jpgExportBackground() const { return jpgExportBackground_; }
    void setJpgExportBackground(std::int32_t code) { jpgExportBackground_ = code; }
    std::int32_t pdfExportBackground() const { return pdfExportBackground_; }
    void setPdfExportBackground(std::int32_t code) { pdfExportBackground_ = code; }
    std::int32_t pngExportBackground() const { return pngExportBackground_; }
    void setPngExportBackground(std::int32_t code) { pngExportBackground_ = code; }
    std::int32_t tifExportBackground() const { return tifExportBackground_; }
    void setTifExportBackground(std::int32_t code) { tifExportBackground_ = code; }
    std::int32_t bmpExportBackground() const { return bmpExportBackground_; }
    void setBmpExportBackground(std::int32_t code) { bmpExportBackground_ = code; }
    std::int32_t keynoteExportBackground() const { return keynoteExportBackground_; }
    void setKeynoteExportBackground(std::int32_t code) { keynoteExportBackground_ = code; }
    std::int32_t pdfPagination() const { return pdfPagination_; }
    void setPDFPagination(std::int32_t code) { pdfPagination_ = code; }
    std::uint64_t imageInterpolation() const { return imageInterpolation_; }
    void setImageInterpolation(std::uint64_t code) { imageInterpolation_ = code; }
    bool antialias() const { return antialias_; }
    void setAntialias(bool flag) { antialias_ = flag; }
    std::int32_t imageAlpha() const { return imageAlpha_; }
    void setImageAlpha(std::int32_t code) { imageAlpha_ = code; }
    std::int32_t bitsPerColor() const { return bitsPerColor_; }
    void setBitsPerColor(std::int32_t code) { bitsPerColor_ = code; }
    std::int32_t exportColorTable() const { return exportColorTable_; }
    // Choosing List (11) here does not set a name; that goes through setExportColorList.
    void setExportColorTable(std::int32_t code) { exportColorTable_ = code; }
    std::int32_t icoColorTable() const { return icoColorTable_; }
    void setICOColorTable(std::int32_t code) { icoColorTable_ = code; }
    const QString &exportColorList() const { return exportColorList_; }
    void setExportColorList(const QString &name) { exportColorList_ = name; }
    std::int32_t exportTransparentColor() const { return exportTransparentColor_; }
    void setExportTransparentColor(std::int32_t code) { exportTransparentColor_ = code; }
    std::int64_t indexTransparentColor() const { return indexTransparentColor_; }
    // Pass -1 for no index; any other value is written to the dictionary.
    void setIndexTansparentColor(std::int64_t index) { indexTransparentColor_ = index; }
    const QString &exportPath() const { return exportPath_; }
    void setExportPath(const QString &path) { exportPath_ = path; }
    // Gives the live object, so edits take effect at once. Do not hold the reference across an
    // assignment or a call of setBMPSpec, as both replace the specification it refers to.
    CLVBMPSpec &bmpSpec() { return *bmpSpec_; }
    const CLVBMPSpec &bmpSpec() const { return *bmpSpec_; }
    // The copy is made before the old specification is released, so passing this object's own one
    // works.
    void setBMPSpec(const CLVBMPSpec &spec) { bmpSpec_ = spec.copyBMPSpec(); }
    std::int32_t keynoteExportMapping() const { return keynoteExportMapping_; }
    void setKeynoteExportMapping(std::int32_t code) { keynoteExportMapping_ = code; }
    std::int32_t tiffColorSpace() const { return tiffColorSpace_; }
    void setTIFFColorSpace(std::int32_t code) { tiffColorSpace_ = code; }
    std::int32_t pngColorSpace() const { return pngColorSpace_; }
    // Stores the code unchecked, while loading a dictionary narrows it to 2, 5, 6 or 7. Another
    // code set here may thus come back as 7 after saving and loading.
    void setPNGColorSpace(std::int32_t code) { pngColorSpace_ = code; }
    std::int32_t jpgColorSpace() const { return jpgColorSpace_; }
    void setJPGColorSpace(std::int32_t code) { jpgColorSpace_ = code; }
    bool pdfXMirror() const { return pdfXMirror_; }
    void setPDFXMirror(bool flag) { pdfXMirror_ = flag; }
    bool pdfYMirror() const { return pdfYMirror_; }
    void setPDFYMirror(bool flag) { pdfYMirror_ = flag; }
    bool tidyFormatting() const { return tidyFormatting_; }
    void setTidyFormatting(bool flag) { tidyFormatting_ = flag; }
    bool svgEmbedImages() const { return svgEmbedImages_; }
    void setSVGEmbedImages(bool flag) { svgEmbedImages_ = flag; }
    bool svgOverwriteImages() const { return svgOverwriteImages_; }
    void setSVGOverwriteImages(bool flag) { svgOverwriteImages_ = flag; }
    bool svgCompress() const { return svgCompress_; }
    void setSVGCompress(bool flag) { svgCompress_ = flag; }
    bool svgDOMIds() const { return svgDOMIds_; }
    void setSVGDOMIds(bool flag) { svgDOMIds_ = flag; }
    std::int32_t svgProfile() const { return svgProfile_; }
    void setSVGProfile(std::int32_t code) { svgProfile_ = code; }
    std::int32_t svgFont() const { return svgFont_; }
    void setSVGFont(std::int32_t code) { svgFont_ = code; }
    std::int32_t svgGlyphs() const { return svgGlyphs_; }
    void setSVGGlyphs(std::int32_t code) { svgGlyphs_ = code; }
    std::uint64_t csvStringEncoding() const { return csvStringEncoding_; }
    void setCSVStringEncoding(std::uint64_t encoding) { csvStringEncoding_ = encoding; }
    std::int32_t dxfExportLayers() const { return dxfExportLayers_; }
    void setDXFExportLayers(std::int32_t code) { dxfExportLayers_ = code; }
    std::int32_t dxfExportRevision() const { return dxfExportRevision_; }
    void setDXFExportRevision(std::int32_t code) { dxfExportRevision_ = code; }

    // The background slot of a file type: PDF, TIFF, JPEG, PNG, GIF, BMP and Keynote have their
    // own, every other type shares exportBackground.
    [[nodiscard]] std::int32_t exportBackgroundWithType(std::int32_t fileType) const;
    // Stores into the same slots; PostScript and codes outside the file types store nothing.
    void setExportBackground(std::int32_t code, std::int32_t fileType);
    // Colours of the current export colour table: 2, 4, ... 256; 256 for Websafe, 17 for the CSS
    // keywords, 16 for Windows Default, 256 for a list.
    [[nodiscard]] int colorTableSize() const;
    // The colour list GIF colour reduction uses: 0-7 the bitmap's colours reduced to the table
    // size, 8 web-safe, 9 CSS keywords, 10 the 16 Windows colours, 11 the list named
    // exportColorList; none for any other code.
    [[nodiscard]] std::shared_ptr<const CLVColorList> gifColorListWithBitmapImageRep(const QImage &bitmap,
                                                                                      std::int32_t colorTable) const;
    // The folder to start the save panel in (see the source for the re-rooting of a path that no
    // longer exists); empty without one.
    [[nodiscard]] QString resolvedExportURL() const;

    // Builds a new dictionary on each call and leaves the object untouched. Options whose text is
    // empty are missing from it, so a reader cannot count on every key.
    [[nodiscard]] PlistDictionary propertyListRepresentation() const;
    // Applies each key that is present; a partial dictionary changes only what it holds.
    void loadPropertyListRepresentation(const PlistDictionary &propertyList);

    // --- name tables ---
    static QStringList exportContentNames();
    // For a code in the table, the title made with a given localize flag leads back to that code
    // through exportContentTypeFromName with the same flag. The other pairs below are used alike
    // by saving and loading.
    static QString exportContentNameFromType(std::int32_t code, bool localize);
    static std::int32_t exportContentTypeFromName(const QString &title, bool localize);
    static QStringList exportBackgroundNames();
    static QString exportBackgroundNameFromType(std::int32_t code, bool localize);
    static std::int32_t exportBackgroundTypeFromName(const QString &title, bool localize);
    static QStringList pdfPaginationNames();
    static QString nameFromPDFPagination(std::int32_t code, bool localize);
    static std::int32_t pdfPaginationFromName(const QString &title, bool localize);
    static QStringList imageInterpolationNames();
    static QString nameFromImageInterpolation(std::uint64_t code, bool localize);
    static std::uint64_t imageInterpolationFromName(const QString &title, bool localize);
    static QStringList exportColorTableNames();
    // Spares callers the cast, since a scoped enumeration does not turn into an integer by itself.
    // The BMP list menu uses it for its two "best colours" items.
    static QString nameFromExportColorTable(ExportColorTable code, bool localize)
    {
        return nameFromExportColorTable(std::int32_t(code), localize);
    }
    // An empty result makes saving leave the key out, for both the general and the ICO colour
    // table.
    static QString nameFromExportColorTable(std::int32_t code, bool localize);
    static std::int32_t exportColorTableFromName(const QString &title, bool localize);
    // As many as the ExportTransparentColor codes that come before List.
    static int numberFixedTransparentColorNames() { return 2; }
    static QStringList exportTransparentColorNamesWithColorList(const CLVColorList *list);
    static QString nameFromExportTransparentColor(std::int32_t code, bool localize);
    static std::int32_t exportTransparentColorFromName(const QString &title, bool localize);
    static QStringList keynoteExportMappingNames();
    static QString nameFromKeynoteExportMapping(std::int32_t code, bool localize);
    static std::int32_t keynoteExportMappingFromName(const QString &title, bool localize);
    static QStringList tiffColorSpaceNames();
    static QStringList pngColorSpaceNames();
    // Serves the TIFF table only; the PNG and JPEG spaces are saved under keys from another
    // function.
    static QString nameFromExportColorSpace(std::int32_t code, bool localize);
    static std::int32_t exportColorSpaceFromName(const QString &title, bool localize);
    static QStringList csvStringEncodingNames();
    static QStringList dxfStringEncodingNames();
    // The code is 64 bits wide, as is that of the image interpolation, so do not pass it through
    // the 32-bit type the other options use.
    static QString nameFromCSVStringEncoding(std::uint64_t code, bool localize);
    static std::uint64_t csvStringEncodingFromName(const QString &title, bool localize);
    static QStringList dxfExportLayersNames();
    static QString nameFromDXFExportLayers(std::int32_t code, bool localize);
    // A title that is none of the four gives 9826 "All", the factory choice.
    static std::int32_t dxfExportLayersFromName(const QString &title, bool localize);

private:
    // The initial values below are the factory settings and also what remains when a loaded
    // dictionary lacks a key. Changing one changes how older, partial dictionaries are read. The
    // file type itself is saved as its extension.
    std::int32_t exportFileType_ = 78550;
    bool hideExtension_ = false;
    double compressionFactor_ = 1.0;
    bool gifDither_ = false;
    bool pngInterlace_ = false;
    double expandFactor_ = 1.0;
    std::int32_t exportContents_ = 1;
    // Shared by every file type without a slot of its own.
    std::int32_t exportBackground_ = 1;
    std::int32_t gifExportBackground_ = 2;
    std::int32_t jpgExportBackground_ = 2;
    std::int32_t pdfExportBackground_ = 1;
    std::int32_t pngExportBackground_ = 2;
    std::int32_t tifExportBackground_ = 1;
    std::int32_t bmpExportBackground_ = 0;
    std::int32_t keynoteExportBackground_ = 0;
    // Read codes like this one as opaque: the dictionary holds the title, and only the name tables
    // connect the two.
    std::int32_t pdfPagination_ = 9982;
    std::uint64_t imageInterpolation_ = 0;
    bool antialias_ = true;
    std::int32_t imageAlpha_ = 3;
    // Code 2 is Bits8, not two bits.
    std::int32_t bitsPerColor_ = 2;
    // Best256, so colorTableSize() starts at 256.
    std::int32_t exportColorTable_ = 7;
    std::int32_t icoColorTable_ = 7;
    // Empty until a list is named, and left out of the dictionary while empty.
    QString exportColorList_;
    std::int32_t exportTransparentColor_ = 1;
    // Signed and 64 bits wide so that -1 can mark the absence of an index next to every real one.
    std::int64_t indexTransparentColor_ = -1;
    // The path as it was stored, which may no longer exist. Ask resolvedExportURL() for a folder
    // that does.
    QString exportPath_;
    // Never null once construction is finished; every path that replaces it puts a new
    // specification in its place.
    std::unique_ptr<CLVBMPSpec> bmpSpec_;
    std::int32_t keynoteExportMapping_ = 0;
    // SRGB in the ExportColorSpace table, a different numbering from the two fields that follow.
    std::int32_t tiffColorSpace_ = 12;
    std::int32_t pngColorSpace_ = 7;
    std::int32_t jpgColorSpace_ = 7;
    bool pdfXMirror_ = false;
    bool pdfYMirror_ = false;
    bool tidyFormatting_ = true;
    bool svgEmbedImages_ = true;
    bool svgOverwriteImages_ = false;
    bool svgCompress_ = false;
    bool svgDOMIds_ = true;
    std::int32_t svgProfile_ = 8874;
    std::int32_t svgFont_ = 7389;
    std::int32_t svgGlyphs_ = 77321;
    std::uint64_t csvStringEncoding_ = 4;
    std::int32_t dxfExportLayers_ = 9826;
    std::int32_t dxfExportRevision_ = 98371;
};

} // namespace velloran
