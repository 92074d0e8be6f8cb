/*
 * Holds the behaviour of the export options object: copying it, choosing the background slot of a
 * file type, finding a start folder and converting the options to and from a property list. Saving
 * writes nearly everything as text, with titles in place of codes; loading goes through a small
 * reader that touches a field only when its key is present. Loading therefore lays a dictionary
 * over the current values, and a fresh object supplies the defaults for whatever is absent. The
 * save and load methods must agree on every key and on using unlocalised titles.
 */
#include "formats/export/CLVExport.h"

#include "attributes/SupportedColorSpaceNames.h"
#include "foundation/NumberText.h"
#include "model/archive/FileTypes.h"

#include <QDir>
#include <QFileInfo>

namespace velloran {

namespace {

// The significant digits of the stored compression and expand factors.
constexpr int kExportFactorDigits = 3;

// The one spelling of a flag in the dictionary; ExportPlistReader::yesNo compares with the same
// "YES".
QString exportYesNo(bool flag)
{
    return flag ? QStringLiteral("YES") : QStringLiteral("NO");
}

// Whether an alpha code stores as "PNGAlpha" YES: the codes with an alpha channel.
bool exportAlphaIsYes(std::int32_t code)
{
    // Codes 0, 5 and 6 count as having no alpha, and so do negative ones.
    return (code >= 1 && code <= 4) || code > 6;
}

// Reads options out of a dictionary and leaves a field alone when its key is missing. Every
// accessor goes through text(), so a value kept as a number is handled like the same value kept as
// a string. It refers to the dictionary without copying it and must not outlive it.
class ExportPlistReader {
public:
    explicit ExportPlistReader(const PlistDictionary &list) : list_(list) {}
    // The text of a present key; none when absent.
    [[nodiscard]] std::optional<QString> text(const char *key) const
    {
        const QString name = QString::fromLatin1(key);
        if (!list_.contains(name))
            return std::nullopt;
        const PlistValue &value = list_.value(name);
        if (value.type() == PlistValue::Type::Integer)
            return QString::number(value.toInteger());
        // Seventeen significant digits are enough for a double to survive the trip through text
        // unchanged.
        if (value.type() == PlistValue::Type::Real)
            return QString::number(value.toReal(), 'g', 17);
        return value.toString();
    }
    void yesNo(const char *key, bool &field) const
    {
        // The match is exact: a present value of "yes" or "1" sets the field to false.
        if (const std::optional<QString> t = text(key))
            field = *t == QLatin1String("YES");
    }
    void real(const char *key, double &field) const
    {
        if (const std::optional<QString> t = text(key))
            field = doubleValueOfText(*t);
    }
    // Hands the text of a present key to decode and stores whatever it returns. An unknown title
    // therefore replaces the current value with the decoder's fallback instead of keeping it.
    template <typename Field, typename Decode>
    void title(const char *key, Field &field, Decode decode) const
    {
        if (const std::optional<QString> t = text(key))
            field = decode(*t);
    }

private:
    const PlistDictionary &list_;
};

} // namespace

// Creates the BMP specification at once, because bmpSpec() dereferences the pointer without a
// check.
CLVExport::CLVExport() : bmpSpec_(std::make_unique<CLVBMPSpec>()) {}

// The fields first take their defaults from the class, then assignment overwrites them. The
// specification pointer is still null at that moment, which is harmless since assignment replaces
// it without reading it.
CLVExport::CLVExport(const CLVExport &other)
{
    *this = other;
}

// Fields are copied by hand because the specification pointer rules out the generated operator. A
// field added to the class must be added here as well, or copies would silently carry its default
// or old value.
CLVExport &CLVExport::operator=(const CLVExport &other)
{
    if (this == &other)
        return *this;
    exportFileType_ = other.exportFileType_;
    hideExtension_ = other.hideExtension_;
    compressionFactor_ = other.compressionFactor_;
    gifDither_ = other.gifDither_;
    pngInterlace_ = other.pngInterlace_;
    expandFactor_ = other.expandFactor_;
    exportContents_ = other.exportContents_;
    exportBackground_ = other.exportBackground_;
    gifExportBackground_ = other.gifExportBackground_;
    jpgExportBackground_ = other.jpgExportBackground_;
    pdfExportBackground_ = other.pdfExportBackground_;
    pngExportBackground_ = other.pngExportBackground_;
    tifExportBackground_ = other.tifExportBackground_;
    bmpExportBackground_ = other.bmpExportBackground_;
    keynoteExportBackground_ = other.keynoteExportBackground_;
    pdfPagination_ = other.pdfPagination_;
    imageInterpolation_ = other.imageInterpolation_;
    antialias_ = other.antialias_;
    imageAlpha_ = other.imageAlpha_;
    bitsPerColor_ = other.bitsPerColor_;
    exportColorTable_ = other.exportColorTable_;
    icoColorTable_ = other.icoColorTable_;
    exportColorList_ = other.exportColorList_;
    exportTransparentColor_ = other.exportTransparentColor_;
    indexTransparentColor_ = other.indexTransparentColor_;
    exportPath_ = other.exportPath_;
    // Makes a separate specification, so later changes to one object's BMP options do not show in
    // the other.
    bmpSpec_ = other.bmpSpec_->copyBMPSpec();
    keynoteExportMapping_ = other.keynoteExportMapping_;
    tiffColorSpace_ = other.tiffColorSpace_;
    pngColorSpace_ = other.pngColorSpace_;
    jpgColorSpace_ = other.jpgColorSpace_;
    pdfXMirror_ = other.pdfXMirror_;
    pdfYMirror_ = other.pdfYMirror_;
    tidyFormatting_ = other.tidyFormatting_;
    svgEmbedImages_ = other.svgEmbedImages_;
    svgOverwriteImages_ = other.svgOverwriteImages_;
    svgCompress_ = other.svgCompress_;
    svgDOMIds_ = other.svgDOMIds_;
    svgProfile_ = other.svgProfile_;
    svgFont_ = other.svgFont_;
    svgGlyphs_ = other.svgGlyphs_;
    csvStringEncoding_ = other.csvStringEncoding_;
    dxfExportLayers_ = other.dxfExportLayers_;
    dxfExportRevision_ = other.dxfExportRevision_;
    return *this;
}

CLVExport::~CLVExport() = default;

// Reading accepts any number: a code with no case of its own, PostScript included, gets the shared
// background.
std::int32_t CLVExport::exportBackgroundWithType(std::int32_t fileType) const
{
    switch (FileTypeCode(fileType)) {
    case FileTypeCode::PDF:
        return pdfExportBackground_;
    case FileTypeCode::TIFF:
        return tifExportBackground_;
    case FileTypeCode::JPEG:
        return jpgExportBackground_;
    case FileTypeCode::PNG:
        return pngExportBackground_;
    case FileTypeCode::GIF:
        return gifExportBackground_;
    case FileTypeCode::BMP:
        return bmpExportBackground_;
    case FileTypeCode::Keynote:
        return keynoteExportBackground_;
    default:
        return exportBackground_;
    }
}

void CLVExport::setExportBackground(std::int32_t code, std::int32_t fileType)
{
    // Unlike the reading counterpart, this drops codes outside the file types, so a stray number
    // cannot change the shared background.
    if (fileType < std::int32_t(kFirstFileTypeCode) || fileType > std::int32_t(kLastFileTypeCode))
        return;
    switch (FileTypeCode(fileType)) {
    case FileTypeCode::PostScript:
        return;
    case FileTypeCode::PDF:
        pdfExportBackground_ = code;
        return;
    case FileTypeCode::TIFF:
        tifExportBackground_ = code;
        return;
    case FileTypeCode::JPEG:
        jpgExportBackground_ = code;
        return;
    case FileTypeCode::PNG:
        pngExportBackground_ = code;
        return;
    case FileTypeCode::GIF:
        gifExportBackground_ = code;
        return;
    case FileTypeCode::BMP:
        bmpExportBackground_ = code;
        return;
    case FileTypeCode::Keynote:
        keynoteExportBackground_ = code;
        return;
    // File types without a slot of their own all write the shared one, so setting it for one of
    // them changes it for the others.
    default:
        exportBackground_ = code;
        return;
    }
}

// Codes 0 to 6 give 2 to the power of code + 1, so code 3 gives 16. The default covers 7, 8 and 11
// as well as any unknown code, and the real length of a named list is not looked at.
int CLVExport::colorTableSize() const
{
    switch (exportColorTable_) {
    case 0:
        return 2;
    case 1:
        return 4;
    case 2:
        return 8;
    case 3:
        return 16;
    case 4:
        return 32;
    case 5:
        return 64;
    case 6:
        return 128;
    case 9:
        return 17;
    case 10:
        return 16;
    default:
        return 256;
    }
}

// Gives a folder, never a file: a stored path that names an existing file yields the folder around
// it. Both the direct check and the search below follow this rule, and an empty string means that
// nothing was found.
QString CLVExport::resolvedExportURL() const
{
    if (exportPath_.isEmpty())
        return {};
    const QFileInfo stored(exportPath_);
    if (stored.exists())
        return stored.isDir() ? stored.absoluteFilePath() : stored.absolutePath();
    // The folder may have moved with its user (another home, another machine): try the home
    // folder followed by the last one, two, ... components of the path.
    const QStringList components = exportPath_.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // A path of a single component is not searched for under the home folder.
    if (components.size() < 2)
        return {};
    const QString home = QDir::homePath();
    for (qsizetype count = 1; count <= components.size(); ++count) {
        // For "/old/disk/Pictures/Art" the candidates under the home folder are "Art", then
        // "Pictures/Art", then "disk/Pictures/Art", and at last the whole path. The shortest
        // ending that exists wins, even if a longer one exists too.
        const QString candidate = home + QLatin1Char('/') + components.mid(components.size() - count).join(QLatin1Char('/'));
        const QFileInfo info(candidate);
        if (info.exists())
            return info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    }
    return {};
}

// Apart from the nested BMP dictionary, every value is stored as a string, numbers and flags
// included. The keys are part of the stored format, unusual spellings too: changing one here or in
// the loader alone would make the option fall back to whatever the object held before loading.
PlistDictionary CLVExport::propertyListRepresentation() const
{
    PlistDictionary list;
    const auto put = [&list](const char *key, const QString &text) {
        list.insert(QString::fromLatin1(key), PlistValue::string(text));
    };
    // Leaves out a key whose text is empty, such as the title of a code outside its table. The
    // loader then keeps its current value instead of decoding an empty title.
    const auto putOptional = [&put](const char *key, const QString &text) {
        if (!text.isEmpty())
            put(key, text);
    };
    put("ExportFileExtension", extensionForFileType(FileTypeCode(exportFileType_)));
    put("HideExtension", exportYesNo(hideExtension_));
    // Rounding to few digits means that a factor with more of them does not come back exactly.
    put("ExportCompresion", compactNumberString(kExportFactorDigits, compressionFactor_));
    put("ExportExpand", compactNumberString(kExportFactorDigits, expandFactor_));
    put("GIFFDither", exportYesNo(gifDither_));
    put("PNGInterlace", exportYesNo(pngInterlace_));
    put("ExportContent", exportContentNameFromType(exportContents_, false));
    put("ExporBackground", exportBackgroundNameFromType(exportBackground_, false));
    put("GIFExporBackground", exportBackgroundNameFromType(gifExportBackground_, false));
    put("JPGExporBackground", exportBackgroundNameFromType(jpgExportBackground_, false));
    put("PDFExporBackground", exportBackgroundNameFromType(pdfExportBackground_, false));
    put("PNGExporBackground", exportBackgroundNameFromType(pngExportBackground_, false));
    put("TIFExporBackground", exportBackgroundNameFromType(tifExportBackground_, false));
    put("BMPExporBackground", exportBackgroundNameFromType(bmpExportBackground_, false));
    put("ExportImageAntialias", exportYesNo(antialias_));
    put("ExportImageInterpolation", nameFromImageInterpolation(imageInterpolation_, false));
    putOptional("ICOColorTable", nameFromExportColorTable(icoColorTable_, false));
    putOptional("ExportColorTable", nameFromExportColorTable(exportColorTable_, false));
    putOptional("ExportColorList", exportColorList_);
    putOptional("ExportTransparentColor", nameFromExportTransparentColor(exportTransparentColor_, false));
    // -1 stands for no index and is not written; a fresh object already starts at -1.
    if (indexTransparentColor_ != -1)
        put("IndexTransparentColor", QString::number(qlonglong(indexTransparentColor_)));
    list.insert(QStringLiteral("BMPSpecification"), PlistValue(bmpSpec_->propertyListRepresentation()));
    put("TIFFColorSpace", nameFromExportColorSpace(tiffColorSpace_, false));
    // These two fields use the supported colour space codes, not the TIFF table of the line
    // before, so their names come from a different function.
    putOptional("PNGColorSpace", supportedColorSpaceKey(static_cast<CLVSupportedColorSpace>(pngColorSpace_)));
    putOptional("JPGColorSpace", supportedColorSpaceKey(static_cast<CLVSupportedColorSpace>(jpgColorSpace_)));
    put("PNGAlpha", exportYesNo(exportAlphaIsYes(imageAlpha_)));
    // Code 3 is skipped because "PNGAlpha" YES alone already loads as 3. Code 4 is stored as YES
    // plus its own title and code 5 as NO plus its title; a code above 6 is stored as YES only and
    // comes back as 3.
    if (imageAlpha_ >= 0 && imageAlpha_ <= 6 && imageAlpha_ != 3)
        put("ImageAlpha", imageAlphaString(imageAlpha_, false));
    put("PDFPagination", nameFromPDFPagination(pdfPagination_, false));
    put("PDFXMirror", exportYesNo(pdfXMirror_));
    put("PDFYMirror", exportYesNo(pdfYMirror_));
    put("SVGTidyFormatting", exportYesNo(tidyFormatting_));
    put("SVGEmbedImages", exportYesNo(svgEmbedImages_));
    put("SVGOverwriteImages", exportYesNo(svgOverwriteImages_));
    put("SVGCompress", exportYesNo(svgCompress_));
    put("SVGDOMIds", exportYesNo(svgDOMIds_));
    put("SVGProfile", svgProfileString(svgProfile_));
    put("SVGFont", svgFontModeString(svgFont_, false));
    put("SVGGlyphs", svgGlyphSetString(svgGlyphs_, false));
    put("CSVStringEncoding", nameFromCSVStringEncoding(csvStringEncoding_, false));
    put("DXFExportLayers", nameFromDXFExportLayers(dxfExportLayers_, false));
    put("DXFExportRevision", dxfExportRevisionString(dxfExportRevision_));
    return list;
}

// Fields are set one by one as their keys are met, with no check of the dictionary as a whole. For
// a clean result load into a fresh object; loading into one in use keeps its values for the
// missing keys.
void CLVExport::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    const ExportPlistReader read(propertyList);
    read.title("ExportFileExtension", exportFileType_,
               [](const QString &t) { return std::int32_t(fileTypeForExtension(t)); });
    read.yesNo("HideExtension", hideExtension_);
    read.real("ExportCompresion", compressionFactor_);
    read.real("ExportExpand", expandFactor_);
    read.yesNo("GIFFDither", gifDither_);
    read.yesNo("PNGInterlace", pngInterlace_);
    read.title("ExportContent", exportContents_, [](const QString &t) { return exportContentTypeFromName(t, false); });
    // Shared by all the background keys, so the formats accept the same titles and the same
    // fallback.
    const auto background = [](const QString &t) { return exportBackgroundTypeFromName(t, false); };
    read.title("ExporBackground", exportBackground_, background);
    read.title("GIFExporBackground", gifExportBackground_, background);
    read.title("JPGExporBackground", jpgExportBackground_, background);
    read.title("PDFExporBackground", pdfExportBackground_, background);
    read.title("PNGExporBackground", pngExportBackground_, background);
    read.title("TIFExporBackground", tifExportBackground_, background);
    read.title("BMPExporBackground", bmpExportBackground_, background);
    read.yesNo("ExportImageAntialias", antialias_);
    read.title("ExportImageInterpolation", imageInterpolation_,
               [](const QString &t) { return imageInterpolationFromName(t, false); });
    const auto colorTable = [](const QString &t) { return exportColorTableFromName(t, false); };
    read.title("ICOColorTable", icoColorTable_, colorTable);
    read.title("ExportColorTable", exportColorTable_, colorTable);
    read.title("ExportColorList", exportColorList_, [](const QString &t) { return t; });
    read.title("ExportTransparentColor", exportTransparentColor_,
               [](const QString &t) { return exportTransparentColorFromName(t, false); });
    // Text that is not a number reads as 0, since that is what toLongLong returns on failure.
    read.title("IndexTransparentColor", indexTransparentColor_,
               [](const QString &t) { return std::int64_t(t.trimmed().toLongLong()); });
    read.title("ExportPath", exportPath_, [](const QString &t) { return t; });
    const PlistValue &bmp = propertyList.value(QStringLiteral("BMPSpecification"));
    // Anything but a dictionary under this key leaves the BMP options as they are. A dictionary is
    // applied to the existing specification, not to a new one.
    if (bmp.isDictionary()) {
        if (!bmpSpec_)
            bmpSpec_ = std::make_unique<CLVBMPSpec>();
        bmpSpec_->loadPropertyListRepresentation(bmp.toDictionary());
    }
    read.title("TIFFColorSpace", tiffColorSpace_, [](const QString &t) { return exportColorSpaceFromName(t, false); });
    // Only the spaces the pictures are written in are kept; generic RGB, CMYK and unknown keys
    // read as sRGB.
    const auto pictureSpace = [](const QString &t) {
        const auto code = static_cast<std::int32_t>(supportedColorSpaceFromKey(t));
        // A code of 3, for instance, is turned into 7, which is also the default of both fields.
        return code == 2 || code == 5 || code == 6 || code == 7 ? code : 7;
    };
    read.title("PNGColorSpace", pngColorSpace_, pictureSpace);
    read.title("JPGColorSpace", jpgColorSpace_, pictureSpace);
    // "ImageAlpha", when present, refines what "PNGAlpha" says.
    read.title("PNGAlpha", imageAlpha_, [](const QString &t) { return t == QLatin1String("YES") ? 3 : 0; });
    // Must stay after "PNGAlpha": in the reverse order the coarse YES or NO would overwrite the
    // exact code, and a stored 4 would end as 3.
    read.title("ImageAlpha", imageAlpha_, [](const QString &t) { return imageAlphaFromString(t, false); });
    read.title("PDFPagination", pdfPagination_, [](const QString &t) { return pdfPaginationFromName(t, false); });
    read.yesNo("PDFXMirror", pdfXMirror_);
    read.yesNo("PDFYMirror", pdfYMirror_);
    read.yesNo("SVGTidyFormatting", tidyFormatting_);
    read.yesNo("SVGEmbedImages", svgEmbedImages_);
    read.yesNo("SVGOverwriteImages", svgOverwriteImages_);
    read.yesNo("SVGCompress", svgCompress_);
    read.yesNo("SVGDOMIds", svgDOMIds_);
    read.title("SVGProfile", svgProfile_, [](const QString &t) { return svgProfileFromTitle(t); });
    read.title("SVGFont", svgFont_, [](const QString &t) { return svgFontModeFromTitle(t, false); });
    read.title("SVGGlyphs", svgGlyphs_, [](const QString &t) { return svgGlyphSetFromTitle(t, false); });
    read.title("CSVStringEncoding", csvStringEncoding_, [](const QString &t) { return csvStringEncodingFromName(t, false); });
    read.title("DXFExportLayers", dxfExportLayers_, [](const QString &t) { return dxfExportLayersFromName(t, false); });
    read.title("DXFExportRevision", dxfExportRevision_, [](const QString &t) { return dxfExportRevisionFromString(t); });
}

} // namespace velloran
