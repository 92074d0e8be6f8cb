/*
 * Checks the table of file formats from both sides: the names, extensions, display names and MIME
 * types that belong to a code, and the codes that those texts lead back to. kFileTypeNamesCases
 * holds the expected answers, and the first test takes its rows through the lookups in both
 * directions. The other tests cover numbers outside the table, the shared type objects and panel
 * lists, localised names, the desktop's MIME registration and lookups from several threads. The
 * localisation bundle and switch are shared state, so the test that changes them has to put them
 * back.
 */
#include "model/archive/FileTypes.h"

#include "foundation/LocalizedStrings.h"
#include "platform/Bundle.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <QXmlStreamReader>

#include <thread>

using namespace velloran;

namespace {

using C = FileTypeCode;

// Every code with its names, and the codes that those names lead back to (not always the same
// code: several codes share a name, and some names are not looked up).
struct FileTypeNamesCase {
    C code;
    const char *typeName;      // nullptr: none
    const char *extension;     // nullptr: none
    const char *displayName;   // nullptr: none
    const char *mimeType;      // nullptr: none
    C fromTypeName, fromExtension, fromMimeType;
};

const FileTypeNamesCase kFileTypeNamesCases[] = {
    {C::Unrecognized, "com.calvorn.velloran.graphic", "???", "???", "text/plain", C::NativeXML, C::Unrecognized, C::Unrecognized},
    {C::NativeXML, "com.calvorn.velloran.graphic", "vlodoc", "Velloran Graphic Format", "application/x-velloran-graphic", C::NativeXML, C::NativeXML, C::NativeXML},
    {C::NativeBinary, "com.calvorn.velloran.binary", "vlodata", "Velloran Binary Format", "application/x-velloran-binary", C::NativeBinary, C::NativeBinary, C::NativeBinary},
    {C::NativeJSON, "com.calvorn.velloran.json", "vlojson", "Velloran JSON Format", "application/x-velloran-json", C::NativeJSON, C::NativeJSON, C::NativeJSON},
    {C::PDF, "com.adobe.pdf", "pdf", "Portable Document (pdf)", "application/pdf", C::PDF, C::PDF, C::PDF},
    {C::PostScript, nullptr, nullptr, nullptr, nullptr, C::Unrecognized, C::Unrecognized, C::Unrecognized},
    {C::TIFF, "public.tiff", "tiff", "Tagged Image (tif)", "image/tiff", C::TIFF, C::TIFF, C::TIFF},
    {C::JPEG, "public.jpeg", "jpeg", "Joint Photographic Group (jpg)", "image/jpeg", C::JPEG, C::JPEG, C::JPEG},
    {C::PNG, "public.png", "png", "Portable Network Graphics (png)", "image/png", C::PNG, C::PNG, C::PNG},
    {C::GIF, "com.compuserve.gif", "gif", "Graphics Interchange  (gif)", "image/gif", C::GIF, C::GIF, C::GIF},
    {C::BMP, "com.microsoft.bmp", "bmp", "Microsoft Bitmap (BMP)", "image/bmp", C::BMP, C::BMP, C::BMP},
    {C::SVG, "public.svg-image", "svg", "Scalable Vector Graphics (svg)", "image/svg+xml", C::SVG, C::SVG, C::SVG},
    {C::CompressedSVG, "public.svg-image+compressed", "svgz", "SVG Compressed", "image/svg+xml-compressed", C::CompressedSVG, C::CompressedSVG, C::CompressedSVG},
    {C::DXF, "com.solidworks.dwgdxf", "dxf", "Drawing Interchange Format (dxf)", "image/vnd.dxf", C::DXF, C::DXF, C::DXF},
    {C::CSV, "public.comma-separated-values-text", "csv", "Comma Separated Values (CSV)", "text/csv", C::CSV, C::CSV, C::CSV},
    // Presentations are written, never read: their extension is not looked up.
    {C::Keynote, "com.apple.package, public.presentation", "key", "Keynote", "application/vnd.apple.keynote", C::Keynote, C::Unrecognized, C::Keynote},
    {C::LibraryBinary, "com.calvorn.velloran.libbinary", "vlodatalib", "Velloran Library (binary)", "application/x-velloran-libbinary", C::LibraryBinary, C::LibraryBinary, C::LibraryBinary},
    {C::LibraryText, "com.calvorn.velloran.libtext", "vlodoclib", "Velloran Library (text)", "application/x-velloran-libtext", C::LibraryText, C::LibraryText, C::LibraryText},
    {C::LibraryJSON, "com.calvorn.velloran.libjson", "vlojsonlib", "Velloran Library (JSON)", "application/x-velloran-libjson", C::LibraryJSON, C::LibraryJSON, C::LibraryJSON},
    // Its type name is not among the names looked up: the package is known by its extension.
    {C::IntaglioPackage, "Intaglio Bundle Format", "intaglio", "Intaglio SVG Bundle", "application/x-intaglio", C::Unrecognized, C::IntaglioPackage, C::IntaglioPackage},
    // Not among the names looked up either: without an extension such a name says nothing.
    {C::HEIC, "public.heic", "heic", "High Effenciency Image", "image/heic", C::Unrecognized, C::HEIC, C::HEIC},
    {C::Gzip, "org.gnu.gnu-zip-archive", "gz", "GZip Compressed", "application/gzip", C::Gzip, C::Gzip, C::Gzip},
    {C::Typedstream, "com.calvorn.velloran.graphic", "???", nullptr, "text/plain", C::NativeXML, C::Unrecognized, C::Unrecognized},
};

QString textOrNull(const char *text)
{
    // A null pointer becomes a null QString, not an empty one, so the lookups are also tried with
    // no text at all.
    return text ? QString::fromUtf8(text) : QString();
}

// Compares with null-ness, which QString's == ignores.
void expectText(const QString &actual, const char *expected)
{
    EXPECT_EQ(actual.isNull(), expected == nullptr) << actual.toStdString();
    EXPECT_EQ(actual, textOrNull(expected));
}

} // namespace

TEST(FileTypes, EveryCodeHasItsNamesBothWays)
{
    static_assert(std::size(kFileTypeNamesCases) == 23);
    for (const auto &c : kFileTypeNamesCases) {
        SCOPED_TRACE(int(c.code));
        expectText(typeNameForFileType(c.code), c.typeName);
        expectText(extensionForFileType(c.code), c.extension);
        expectText(displayNameForFileType(c.code), c.displayName);
        expectText(mimeTypeForFileType(c.code), c.mimeType);
        EXPECT_EQ(fileTypeForTypeName(textOrNull(c.typeName)), c.fromTypeName);
        EXPECT_EQ(fileTypeForExtension(textOrNull(c.extension)), c.fromExtension);
        EXPECT_EQ(fileTypeForMimeType(textOrNull(c.mimeType)), c.fromMimeType);
        // MIME types are matched without regard to case: "IMAGE/PNG" must still lead to PNG.
        EXPECT_EQ(fileTypeForMimeType(textOrNull(c.mimeType).toUpper()), c.fromMimeType);

        const FileTypeObject *object = utTypeForFileType(c.code);
        // A type object exists exactly where a MIME type does; of these rows just PostScript has
        // neither. The ASSERT also ends the test at the first mismatch.
        ASSERT_EQ(object == nullptr, c.mimeType == nullptr);
        if (object && c.code != C::Unrecognized && c.code != C::Typedstream) {
            EXPECT_EQ(object->preferredExtension, textOrNull(c.extension));
        }
    }
}

TEST(FileTypes, NumbersThatAreNoCodeHaveNoNames)
{
    // 78545 and 78569 are the neighbours just outside: they leave 23 numbers between them, as many
    // as the table has rows. Zero, a negative number and the largest int cover the far ends.
    for (int number : {0, -1, 78545, 78569, int(0x7FFFFFFF)}) {
        SCOPED_TRACE(number);
        const auto code = FileTypeCode(number);
        EXPECT_EQ(utTypeForFileType(code), nullptr);
        EXPECT_TRUE(extensionForFileType(code).isNull());
        EXPECT_TRUE(typeNameForFileType(code).isNull());
        EXPECT_TRUE(mimeTypeForFileType(code).isNull());
        EXPECT_TRUE(displayNameForFileType(code).isNull());
    }
}

TEST(FileTypes, UnknownTextsAreShownAsUnknown)
{
    EXPECT_EQ(utTypeForFileType(C::Unrecognized)->identifier, "public.plain-text");
    // The pointers are compared, so both codes must share a single object.
    EXPECT_EQ(utTypeForFileType(C::Typedstream), utTypeForFileType(C::Unrecognized));
    EXPECT_EQ(displayNameForTypeName(u"org.example.nothing"), "???");
    EXPECT_EQ(displayNameForTypeName(u"COM.ADOBE.PDF"), "Portable Document (pdf)");
    // Both share the drawing's type name, so their display name is the drawing's.
    EXPECT_EQ(displayNameForTypeName(typeNameForFileType(C::Typedstream)), "Velloran Graphic Format");
    EXPECT_EQ(displayNameForTypeName(u""), "???");
}

TEST(FileTypes, OnlyTheThreeDrawingFormsAreNative)
{
    // A library in any of its three forms is not a drawing, even though its type name has the same
    // prefix. Case is ignored, and an empty name is not native.
    const struct {
        const char *typeName;
        bool native;
    } cases[] = {
        {"com.calvorn.velloran.graphic", true},
        {"com.calvorn.velloran.binary", true},
        {"com.calvorn.velloran.json", true},
        {"COM.Calvorn.Velloran.JSON", true},
        {"com.calvorn.velloran.libtext", false},
        {"com.calvorn.velloran.libbinary", false},
        {"com.calvorn.velloran.libjson", false},
        {"public.svg-image", false},
        {"", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typeName);
        EXPECT_EQ(isNativeType(QString::fromLatin1(c.typeName)), c.native);
    }
}

TEST(FileTypes, SharedTypeObjectsAndPanelLists)
{
    // Loading twice must do no harm: the objects below are still the very ones that
    // utTypeForFileType answers.
    loadFileTypeUTTypes();
    loadFileTypeUTTypes();
    const FileTypeObjects &objects = fileTypeObjects();
    EXPECT_EQ(objects.nativeXML, utTypeForFileType(C::NativeXML));
    EXPECT_EQ(objects.libraryText, utTypeForFileType(C::LibraryText));
    EXPECT_EQ(objects.jpg, utTypeForFileType(C::JPEG));
    EXPECT_EQ(objects.svgz, utTypeForFileType(C::CompressedSVG));
    EXPECT_EQ(objects.dxf, utTypeForFileType(C::DXF));
    EXPECT_EQ(objects.keynote->preferredExtension, "key");
    EXPECT_EQ(objects.json->preferredExtension, "json");
    EXPECT_EQ(objects.colorList->preferredExtension, "clr");

    const auto identifiers = [](const std::vector<const FileTypeObject *> &list) {
        QStringList names;
        for (const auto *object : list)
            names << object->identifier;
        return names;
    };
    // The repeated entry belongs to the expected list: a change that removed duplicates or sorted
    // the list would fail here.
    EXPECT_EQ(identifiers(objects.jsonTextTypes),
              QStringList({"public.json", "public.plain-text", "public.plain-text", "public.utf8-plain-text",
                           "public.utf16-plain-text"}));
    EXPECT_EQ(identifiers(objects.propertyListTypes),
              QStringList({"public.json", "com.apple.xml-property-list", "com.apple.property-list",
                           "com.apple.binary-property-list", "public.plain-text"}));
    EXPECT_EQ(identifiers(objects.colorListTypes), QStringList({objects.colorList->identifier}));
    EXPECT_EQ(identifiers(objects.imageTypes),
              QStringList({"public.jpeg", "public.png", "public.heic", "public.tiff", "public.heic", "com.apple.icns",
                           "com.microsoft.ico", "com.microsoft.bmp", "com.adobe.pdf", "public.jpeg"}));
}

TEST(FileTypes, ProgramFormatNamesAreLocalisedAndForeignOnesAreNot)
{
    // The bundle lives on the stack and its address is handed to the localisation code, so it has
    // to be taken out again before the test returns.
    Bundle german(test::testDataPath(QStringLiteral("filetypes/LocalizationBundle")));
    german.setPreferredLanguages({QStringLiteral("de")});
    setLocalizationBundle(&german);
    setLocalizationEnabled(true);

    EXPECT_EQ(displayNameForFileType(C::NativeXML), "Velloran-Grafikformat");
    EXPECT_EQ(displayNameForFileType(C::NativeBinary), "Velloran-Binärformat");
    EXPECT_EQ(displayNameForFileType(C::NativeJSON), "Velloran-JSON-Format");
    EXPECT_EQ(displayNameForFileType(C::IntaglioPackage), "Intaglio-SVG-Paket");
    EXPECT_EQ(displayNameForFileType(C::Unrecognized), "¿?");
    EXPECT_EQ(extensionForFileType(C::Unrecognized), "¿?");
    EXPECT_EQ(extensionForFileType(C::Typedstream), "¿?");
    EXPECT_EQ(displayNameForFileType(C::PDF), "Portable Document (pdf)");
    EXPECT_EQ(displayNameForTypeName(u"com.calvorn.velloran.binary"), "Velloran-Binärformat");

    setLocalizationEnabled(false);
    // The English name is back at once, so a name that was translated earlier must not be kept
    // across a change of the switch.
    EXPECT_EQ(displayNameForFileType(C::NativeXML), "Velloran Graphic Format");

    // Puts the shared state back for the tests that follow. The checks above are EXPECTs, so a
    // failing one still gets here; an ASSERT would return early and leave a pointer to a destroyed
    // bundle.
    setLocalizationBundle(nullptr);
    setLocalizationEnabled(true);
}

// The desktop learns our formats from resources/mime/velloran.xml: it must register each of them
// under the MIME type and extension that the program uses.
TEST(FileTypes, DesktopRegistrationMatchesTheTable)
{
    QFile file(qEnvironmentVariable("VELLORAN_RESOURCES") + QStringLiteral("/mime/velloran.xml"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    struct Registration {
        QString comment;
        QStringList globs;
    };
    // Keyed by MIME type. An entry comes into being with its first plain comment or glob, because
    // operator[] inserts what is missing.
    QMap<QString, Registration> registered;
    QXmlStreamReader xml(&file);
    QString current;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // The type is remembered because its comments and globs follow as separate elements.
        // Comments with an xml:lang are translations and are skipped, so the text kept is the
        // untranslated one.
        if (xml.name() == u"mime-type")
            current = xml.attributes().value(QStringLiteral("type")).toString();
        else if (xml.name() == u"comment" && xml.attributes().value(QStringLiteral("xml:lang")).isEmpty())
            registered[current].comment = xml.readElementText();
        else if (xml.name() == u"glob")
            registered[current].globs << xml.attributes().value(QStringLiteral("pattern")).toString();
    }
    // The loop also ends on malformed XML, so reaching the end does not yet mean that the whole
    // file was read.
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();

    for (C code : {C::NativeXML, C::NativeBinary, C::NativeJSON, C::LibraryBinary, C::LibraryText, C::LibraryJSON}) {
        SCOPED_TRACE(int(code));
        const QString mimeType = mimeTypeForFileType(code);
        ASSERT_TRUE(registered.contains(mimeType));
        EXPECT_EQ(registered[mimeType].comment, displayNameForFileType(code));
        // The list must hold a single pattern: NativeXML needs exactly "*.vlodoc", and a second
        // glob would fail.
        EXPECT_EQ(registered[mimeType].globs, QStringList{QStringLiteral("*.") + extensionForFileType(code)});
        // What has been matched is taken out, so whatever is left at the end is a registration
        // that these checks do not account for.
        registered.remove(mimeType);
    }
    const FileTypeObject *colorList = fileTypeObjects().colorList;
    ASSERT_TRUE(registered.contains(colorList->mimeType));
    // Colour lists are known by their first bytes alone: other programs' ".clr" files are not ours.
    EXPECT_EQ(registered[colorList->mimeType].globs, QStringList{});
    registered.remove(colorList->mimeType);
    // The message is built just when the check fails, so firstKey is not called on an empty map.
    EXPECT_TRUE(registered.isEmpty()) << registered.firstKey().toStdString();
}

TEST(FileTypes, LookupsAgreeAcrossThreads)
{
    const auto survey = [] {
        QStringList answers;
        // Runs one number past each end, so the answers for numbers that are no code are compared
        // as well.
        for (int number = int(kFirstFileTypeCode) - 1; number <= int(kLastFileTypeCode) + 1; ++number) {
            const auto code = FileTypeCode(number);
            answers << typeNameForFileType(code) << mimeTypeForFileType(code) << extensionForFileType(code)
                    << QString::number(int(fileTypeForTypeName(typeNameForFileType(code), extensionForFileType(code))));
        }
        return answers;
    };
    const QStringList expected = survey();
    // Sized before the threads start: each thread keeps a reference to its own element, which a
    // later growth of the vector would break.
    std::vector<QStringList> results(8);
    std::vector<std::thread> threads;
    for (auto &result : results)
        threads.emplace_back([&result, &survey] {
            for (int round = 0; round < 50; ++round)
                result = survey();
        });
    // The results may be read once all threads have ended; survey and results must outlive the
    // threads too, as they are captured by reference.
    for (auto &thread : threads)
        thread.join();
    for (const auto &result : results)
        EXPECT_EQ(result, expected);
}
