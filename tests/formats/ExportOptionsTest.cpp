/*
 * Checks how CLVExport and its BMP specification turn export settings into a property list and
 * back. Options go in through setters, are written by propertyListRepresentation and are loaded
 * into an object whose getters and second list are compared with what was set. Further tests load
 * unknown titles, route backgrounds by file type, look up colour tables and resolve an export
 * folder that has moved. The objects hold numeric codes where the list holds readable titles, so
 * the tests check both sides. The folder test swaps the process's HOME variable and puts it back
 * at its end.
 */
#include "formats/export/CLVExport.h"
#include "formats/export/CLVWinImageSpec.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velloran {
namespace {

QString exportText(const PlistDictionary &list, const char *key)
{
    return list.value(QString::fromLatin1(key)).toString();
}

TEST(ExportOptions, aFreshObjectWritesTheFactoryTitles)
{
    const PlistDictionary list = CLVExport().propertyListRepresentation();
    // Keys are matched letter by letter, so ExporBackground, GIFExporBackground and
    // ExportCompresion must stay spelled as they are here for stored lists to be found again.
    const std::pair<const char *, const char *> expected[] = {
        {"ExportFileExtension", "pdf"},
        {"ExportContent", "Just Graphics"},
        {"ExporBackground", "No (Black) Background"},
        {"GIFExporBackground", "White Background"},
        {"PNGAlpha", "YES"},
        {"TIFFColorSpace", "sRGB IEC61966-2.1"},
        {"PNGColorSpace", "sRGB_ColorSpace"},
        {"JPGColorSpace", "sRGB_ColorSpace"},
        {"DXFExportRevision", "AutoCADLT 2010"},
        {"DXFExportLayers", "All"},
        {"CSVStringEncoding", "Unicode (UTF8)"},
        {"ExportCompresion", "1"},
        {"ExportColorTable", "256 Best"},
    };
    for (const auto &[key, value] : expected)
        EXPECT_EQ(exportText(list, key), QString::fromLatin1(value)) << key;
    // Presence of the key itself is tested, since a key written with an empty text would already
    // count as a difference in the stored list.
    for (const char *absent : {"ImageAlpha", "IndexTransparentColor", "ExportColorList", "ExportPath"})
        EXPECT_FALSE(list.contains(QString::fromLatin1(absent))) << absent;
}

TEST(ExportOptions, everyPersistedFieldRoundTrips)
{
    CLVExport options;
    options.setExportFileType(78554);
    options.setHideExtension(true);
    options.setCompressionFactor(0.25);
    options.setGifDither(true);
    options.setPngInterlace(true);
    options.setExpandFactor(2.5);
    options.setExportContents(3);
    // The slots take differing codes, apart from the plain and the BMP slot which share 5, so a
    // value that lands under a neighbour's key shows up in the comparison below.
    options.setExportBackground(5);
    options.setGifExportBackground(0);
    options.setJpgExportBackground(3);
    options.setPdfExportBackground(4);
    options.setPngExportBackground(1);
    options.setTifExportBackground(2);
    options.setBmpExportBackground(5);
    options.setPDFPagination(9984);
    options.setImageInterpolation(3);
    options.setAntialias(false);
    options.setImageAlpha(6);
    options.setBitsPerColor(3);
    options.setExportColorTable(9);
    options.setICOColorTable(10);
    options.setExportColorList(QStringLiteral("Mine"));
    options.setExportTransparentColor(2);
    options.setIndexTansparentColor(12);
    // bmpSpec() gives access to the specification held inside the options, so these two changes
    // must travel in the options' own list.
    options.bmpSpec().setColorDepthWIS(WinImageColorDepth::Colors16);
    options.bmpSpec().setWidthWIS(300);
    options.setTIFFColorSpace(4);
    options.setPNGColorSpace(2);
    options.setJPGColorSpace(6);
    options.setPDFXMirror(true);
    options.setPDFYMirror(true);
    options.setTidyFormatting(false);
    options.setSVGEmbedImages(false);
    options.setSVGOverwriteImages(true);
    options.setSVGCompress(true);
    options.setSVGDOMIds(false);
    options.setSVGProfile(8878);
    options.setSVGFont(7390);
    options.setSVGGlyphs(77325);
    options.setCSVStringEncoding(30);
    options.setDXFExportLayers(9824);
    options.setDXFExportRevision(98367);

    CLVExport read;
    read.loadPropertyListRepresentation(options.propertyListRepresentation());
    // Comparing whole lists covers the fields without a getter check below. A field that is never
    // written would be missing from both lists and still compare equal, which is why the getters
    // are asked for the set values as well.
    EXPECT_EQ(read.propertyListRepresentation(), options.propertyListRepresentation());
    EXPECT_EQ(read.exportFileType(), 78554);
    EXPECT_EQ(read.expandFactor(), 2.5);
    EXPECT_EQ(read.imageAlpha(), 6);
    EXPECT_EQ(read.exportColorTable(), 9);
    EXPECT_EQ(read.indexTransparentColor(), 12);
    EXPECT_EQ(read.bmpSpec().colorDepthWIS(), WinImageColorDepth::Colors16);
    EXPECT_EQ(read.bmpSpec().widthWIS(), 300u);
    EXPECT_EQ(read.pngColorSpace(), 2);
    EXPECT_EQ(read.jpgColorSpace(), 6);
    EXPECT_EQ(read.svgGlyphs(), 77325);
    EXPECT_FALSE(read.svgDOMIds());
    // Alpha code 3 travels through "PNGAlpha" alone.
    options.setImageAlpha(3);
    const PlistDictionary premultiplied = options.propertyListRepresentation();
    EXPECT_FALSE(premultiplied.contains(QStringLiteral("ImageAlpha")));
    // The object still holds alpha code 6 from the first load, so the 3 read next proves that the
    // load replaces it even though ImageAlpha is missing from the list.
    read.loadPropertyListRepresentation(premultiplied);
    EXPECT_EQ(read.imageAlpha(), 3);
}

TEST(ExportOptions, unknownTitlesGiveTheFallbacksAndMissingKeysLeaveFields)
{
    PlistDictionary list;
    const QString junk = QStringLiteral("no such title");
    for (const char *key : {"ExportContent", "ExporBackground", "PDFPagination", "ExportImageInterpolation", "ExportColorTable",
                            "ExportTransparentColor", "TIFFColorSpace", "SVGProfile", "SVGFont", "SVGGlyphs",
                            "CSVStringEncoding", "DXFExportRevision", "ImageAlpha"})
        list.insert(QString::fromLatin1(key), PlistValue::string(junk));
    list.insert(QStringLiteral("PNGColorSpace"), PlistValue::string(QStringLiteral("CMYK_ColorSpace")));
    list.insert(QStringLiteral("JPGColorSpace"), PlistValue::string(QStringLiteral("Cal_RGB_ColorSpace")));
    CLVExport options;
    // No key for the expand factor is put in the list, so this 3 must survive the load. The PNG
    // colour space is set to 2 for the opposite reason: its key is present, so the 7 expected
    // below has to come from the load.
    options.setExpandFactor(3);
    options.setPNGColorSpace(2);
    options.loadPropertyListRepresentation(list);
    // Each field has its own fallback code, not a shared zero: an unknown content title gives 1,
    // an unknown pagination 9982, an unknown alpha 0.
    EXPECT_EQ(options.exportContents(), 1);
    EXPECT_EQ(options.exportBackground(), 1);
    EXPECT_EQ(options.pdfPagination(), 9982);
    EXPECT_EQ(options.imageInterpolation(), 1u);
    EXPECT_EQ(options.exportColorTable(), 11);
    EXPECT_EQ(options.exportTransparentColor(), 2);
    EXPECT_EQ(options.tiffColorSpace(), 2);
    EXPECT_EQ(options.svgProfile(), 8874);
    EXPECT_EQ(options.svgFont(), 7389);
    EXPECT_EQ(options.svgGlyphs(), 77321);
    EXPECT_EQ(options.csvStringEncoding(), 30u);
    EXPECT_EQ(options.dxfExportRevision(), 98371);
    EXPECT_EQ(options.imageAlpha(), 0);
    EXPECT_EQ(options.pngColorSpace(), 7);
    EXPECT_EQ(options.jpgColorSpace(), 7);
    EXPECT_EQ(options.expandFactor(), 3.0);
    // The list has no GIF background key, so the value of a fresh object stays, the one it writes
    // as "White Background".
    EXPECT_EQ(options.gifExportBackground(), 2);
}

TEST(ExportOptions, backgroundSlotsByFileType)
{
    CLVExport options;
    const CLVExport before = options;
    options.setExportBackground(5, 78551); // PostScript stores nothing
    options.setExportBackground(5, 78545); // nor a code outside the file types
    // Comparing the whole lists shows that the two calls above changed no stored field, whichever
    // slot they might have reached.
    EXPECT_EQ(options.propertyListRepresentation(), before.propertyListRepresentation());
    // Reading by a type that stores nothing falls back to the plain slot.
    EXPECT_EQ(options.exportBackgroundWithType(78551), options.exportBackground());
    options.setExportBackground(4, 78557); // SVG shares the plain slot
    EXPECT_EQ(options.exportBackground(), 4);
    EXPECT_EQ(options.exportBackgroundWithType(78557), 4);
    // These types keep their background apart from the plain slot. Writing 3 while the plain slot
    // holds 4 makes a write that leaks into it visible at once.
    for (std::int32_t type : {78550, 78552, 78553, 78554, 78555, 78556, 78561}) {
        options.setExportBackground(3, type);
        EXPECT_EQ(options.exportBackgroundWithType(type), 3) << type;
        EXPECT_EQ(options.exportBackground(), 4) << type;
    }
}

TEST(ExportOptions, colorTableNamesAndSizes)
{
    const QStringList names = CLVExport::exportColorTableNames();
    // Stops the test here if the list is short, because at(10) below needs eleven names.
    ASSERT_GE(names.size(), 11);
    EXPECT_EQ(names.at(8), QStringLiteral("CSSKeyword"));
    EXPECT_EQ(names.at(9), QStringLiteral("Websafe"));
    EXPECT_EQ(names.at(10), QStringLiteral("Windows Default"));
    // A name's place in the list is not its code: CSSKeyword stands at index 8 but has code 9.
    EXPECT_EQ(CLVExport::exportColorTableFromName(QStringLiteral("CSSKeyword"), true), 9);
    CLVExport options;
    // Pairs of table code and number of colours. Code 9 is the CSS keyword table with 17 entries,
    // the one size here that is not a power of two.
    const std::pair<std::int32_t, int> sizes[] = {{0, 2}, {3, 16}, {7, 256}, {8, 256}, {9, 17}, {10, 16}, {11, 256}};
    for (const auto &[code, size] : sizes) {
        options.setExportColorTable(code);
        EXPECT_EQ(options.colorTableSize(), size) << code;
    }
    EXPECT_TRUE(CLVExport::nameFromExportColorTable(12, false).isEmpty());
}

TEST(ExportOptions, resolvedExportURLReRootsAMovedFolderInTheHomeFolder)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // The variable belongs to the whole process, so the old value is kept for the last line;
    // otherwise later tests would see a temporary folder that is already deleted.
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", home.path().toLocal8Bit());
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("work/out")));
    CLVExport options;
    EXPECT_TRUE(options.resolvedExportURL().isEmpty());
    // This folder does not exist, but its last two parts, work/out, were just made under the
    // temporary home, so the path resolves to that folder.
    options.setExportPath(QStringLiteral("/nonexistent/old/user/work/out"));
    EXPECT_EQ(options.resolvedExportURL(), home.path() + QStringLiteral("/work/out"));
    // Here no trailing part of the path exists under the home folder, so the result is empty and
    // not the stale path.
    options.setExportPath(QStringLiteral("/nonexistent/elsewhere/nothing/here/at/all"));
    EXPECT_TRUE(options.resolvedExportURL().isEmpty());
    options.setExportPath(QStringLiteral("/single"));
    EXPECT_TRUE(options.resolvedExportURL().isEmpty());
    // A folder that exists is returned unchanged, without any search in the home folder's
    // contents.
    options.setExportPath(home.path());
    EXPECT_EQ(options.resolvedExportURL(), home.path());
    qputenv("HOME", oldHome);
}

TEST(WinImageSpec, freshSpecificationAndColorListSync)
{
    CLVBMPSpec spec;
    const PlistDictionary list = spec.propertyListRepresentation();
    EXPECT_EQ(exportText(list, "WidthWIS"), QStringLiteral("64"));
    EXPECT_EQ(exportText(list, "HeightWIS"), QStringLiteral("64"));
    EXPECT_EQ(exportText(list, "ColorDepthWIS"), QStringLiteral("256 Colors"));
    EXPECT_EQ(exportText(list, "ColorListNameWIS"), QStringLiteral("256 Best"));
    spec.setColorDepthWIS(WinImageColorDepth::Colors16);
    spec.syncColorList();
    EXPECT_EQ(spec.colorListNameWIS(), QStringLiteral("16 Best"));
    // Millions has no matching list to switch to, so the sync leaves the name from the previous
    // depth, 16 Best.
    spec.setColorDepthWIS(WinImageColorDepth::Millions);
    spec.syncColorList();
    EXPECT_EQ(spec.colorListNameWIS(), QStringLiteral("16 Best"));
    // A copy keeps the class and the fields.
    const std::unique_ptr<CLVWinImageSpec> copy = static_cast<const CLVWinImageSpec &>(spec).copy();
    // The copy comes back as a pointer to the base class; had it been cut down to a plain
    // CLVWinImageSpec, this cast would give null.
    EXPECT_NE(dynamic_cast<CLVBMPSpec *>(copy.get()), nullptr);
    EXPECT_EQ(copy->colorDepthWIS(), WinImageColorDepth::Millions);
    // Unknown depth titles read as 256 colours; the size is read from its text.
    PlistDictionary stored;
    stored.insert(QStringLiteral("ColorDepthWIS"), PlistValue::string(QStringLiteral("Many Colors")));
    stored.insert(QStringLiteral("WidthWIS"), PlistValue::string(QStringLiteral("640")));
    // The specification holds Millions at this point, so the 256 colours read afterwards come from
    // the fallback and are not left over.
    spec.loadPropertyListRepresentation(stored);
    EXPECT_EQ(spec.colorDepthWIS(), WinImageColorDepth::Colors256);
    EXPECT_EQ(spec.widthWIS(), 640u);
    // The stored list has no height, so the earlier 64 stays.
    EXPECT_EQ(spec.heightWIS(), 64u);
    EXPECT_TRUE(CLVWinImageSpec::nameFromColorDepthWIS(WinImageColorDepth(1), false).isEmpty());
}

} // namespace
} // namespace velloran
