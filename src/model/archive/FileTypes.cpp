// The file-type table and the answers that go from a code to its names.
#include "model/archive/FileTypes.h"

#include "model/archive/FileTypeTable_p.h"

#include "foundation/LocalizedStrings.h"

namespace velloran {

namespace filetypes {

namespace {

// Shown in place of a name or an extension that a file does not have.
constexpr char kFileTypeUnknownText[] = "???";

// The three texts are read as Latin-1, one character for each byte, so an identifier, extension or
// MIME type outside that set would come out garbled. Display names take another path, through
// UTF-8.
FileTypeObject fileTypeObject(const char *identifier, const char *extension, const char *mimeType)
{
    return {QString::fromLatin1(identifier), QString::fromLatin1(extension), QString::fromLatin1(mimeType)};
}

} // namespace

// The type objects are complete before the body runs, which matters because the rows and shared
// lists below store their addresses and copy their strings. Those addresses point into this very
// table, and with copying deleted they stay valid as long as it lives. A new kind of file needs
// its object here, its row at the right place and its entries in the lookup lists.
FileTypeTable::FileTypeTable()
    : plainText(fileTypeObject("public.plain-text", "txt", "text/plain"))
    , utf8PlainText(fileTypeObject("public.utf8-plain-text", "txt", "text/plain"))
    , utf16PlainText(fileTypeObject("public.utf16-plain-text", "txt", "text/plain"))
    , xmlPropertyList(fileTypeObject("com.apple.xml-property-list", "plist", "application/x-plist"))
    , propertyList(fileTypeObject("com.apple.property-list", "plist", "application/x-plist"))
    , binaryPropertyList(fileTypeObject("com.apple.binary-property-list", "plist", "application/x-bplist"))
    , json(fileTypeObject("public.json", "json", "application/json"))
    , nativeXML(fileTypeObject("com.calvorn.velloran.graphic", "vlodoc", "application/x-velloran-graphic"))
    , nativeBinary(fileTypeObject("com.calvorn.velloran.binary", "vlodata", "application/x-velloran-binary"))
    , nativeJSON(fileTypeObject("com.calvorn.velloran.json", "vlojson", "application/x-velloran-json"))
    , libraryBinary(fileTypeObject("com.calvorn.velloran.libbinary", "vlodatalib", "application/x-velloran-libbinary"))
    , libraryText(fileTypeObject("com.calvorn.velloran.libtext", "vlodoclib", "application/x-velloran-libtext"))
    , libraryJSON(fileTypeObject("com.calvorn.velloran.libjson", "vlojsonlib", "application/x-velloran-libjson"))
    , pdf(fileTypeObject("com.adobe.pdf", "pdf", "application/pdf"))
    , tiff(fileTypeObject("public.tiff", "tiff", "image/tiff"))
    , jpeg(fileTypeObject("public.jpeg", "jpeg", "image/jpeg"))
    , png(fileTypeObject("public.png", "png", "image/png"))
    , gif(fileTypeObject("com.compuserve.gif", "gif", "image/gif"))
    , bmp(fileTypeObject("com.microsoft.bmp", "bmp", "image/bmp"))
    , svg(fileTypeObject("public.svg-image", "svg", "image/svg+xml"))
    , svgz(fileTypeObject("public.svg-image+compressed", "svgz", "image/svg+xml-compressed"))
    , dxf(fileTypeObject("com.solidworks.dwgdxf", "dxf", "image/vnd.dxf"))
    , csv(fileTypeObject("public.comma-separated-values-text", "csv", "text/csv"))
    , keynote(fileTypeObject("com.apple.keynote.key", "key", "application/vnd.apple.keynote"))
    , intaglio(fileTypeObject("com.purgatorydesign.intaglio.draw.pkg", "intaglio", "application/x-intaglio"))
    , heic(fileTypeObject("public.heic", "heic", "image/heic"))
    , gzip(fileTypeObject("org.gnu.gnu-zip-archive", "gz", "application/gzip"))
    , icns(fileTypeObject("com.apple.icns", "icns", "image/x-icns"))
    , ico(fileTypeObject("com.microsoft.ico", "ico", "image/vnd.microsoft.icon"))
    , colorList(fileTypeObject("com.calvorn.velloran.colorlist", "clr", "application/x-velloran-colorlist"))
{
    // Builds one row. A null displayName pointer becomes a null QString, which is how
    // displayNameForFileType tells that a code has no name to show.
    const auto row = [](FileTypeCode code, const QString &typeName, const FileTypeObject *object,
                        const char *displayName, bool localized) {
        return FileTypeRow{code, typeName, object, displayName ? QString::fromUtf8(displayName) : QString(), localized};
    };
    const auto name = [](const FileTypeObject &object) { return object.identifier; };
    using C = FileTypeCode;
    // Files we cannot tell apart are offered to the drawing reader, under the drawing's name.
    const QString unrecognizedTypeName = name(nativeXML);
    // The order must follow the numbers of the enum, since fileTypeRow finds a row by subtraction
    // alone and nothing compares the stored code with the position. PNG, for example, is 78554 -
    // 78546 = 8, the ninth row. A row left out would shift all later codes to the wrong answers
    // and leave a blank row at the end.
    rows = {{
        row(C::Unrecognized, unrecognizedTypeName, &plainText, kFileTypeUnknownText, true),
        row(C::NativeXML, name(nativeXML), &nativeXML, "Velloran Graphic Format", true),
        row(C::NativeBinary, name(nativeBinary), &nativeBinary, "Velloran Binary Format", true),
        row(C::NativeJSON, name(nativeJSON), &nativeJSON, "Velloran JSON Format", true),
        row(C::PDF, name(pdf), &pdf, "Portable Document (pdf)", false),
        row(C::PostScript, QString(), nullptr, nullptr, false),
        row(C::TIFF, name(tiff), &tiff, "Tagged Image (tif)", false),
        row(C::JPEG, name(jpeg), &jpeg, "Joint Photographic Group (jpg)", false),
        row(C::PNG, name(png), &png, "Portable Network Graphics (png)", false),
        row(C::GIF, name(gif), &gif, "Graphics Interchange  (gif)", false),
        row(C::BMP, name(bmp), &bmp, "Microsoft Bitmap (BMP)", false),
        row(C::SVG, name(svg), &svg, "Scalable Vector Graphics (svg)", false),
        row(C::CompressedSVG, name(svgz), &svgz, "SVG Compressed", false),
        row(C::DXF, name(dxf), &dxf, "Drawing Interchange Format (dxf)", false),
        row(C::CSV, name(csv), &csv, "Comma Separated Values (CSV)", false),
        // A package that is a presentation: the type name lists both.
        row(C::Keynote, QStringLiteral("com.apple.package, public.presentation"), &keynote, "Keynote", false),
        row(C::LibraryBinary, name(libraryBinary), &libraryBinary, "Velloran Library (binary)", false),
        row(C::LibraryText, name(libraryText), &libraryText, "Velloran Library (text)", false),
        row(C::LibraryJSON, name(libraryJSON), &libraryJSON, "Velloran Library (JSON)", false),
        // Not the identifier: such a package is recognised by its extension.
        row(C::IntaglioPackage, QStringLiteral("Intaglio Bundle Format"), &intaglio, "Intaglio SVG Bundle", true),
        row(C::HEIC, name(heic), &heic, "High Effenciency Image", false),
        row(C::Gzip, name(gzip), &gzip, "GZip Compressed", false),
        row(C::Typedstream, unrecognizedTypeName, &plainText, nullptr, false),
    }};

    // The values are matched to the members of FileTypeObjects by position. The single types all
    // share one pointer type, so two swapped entries would still compile. The ninth is the member
    // jpg, which gets the JPEG object itself rather than one of its own.
    shared = FileTypeObjects{
        &nativeXML, &nativeBinary, &nativeJSON, &libraryBinary, &libraryText, &libraryJSON,
        &keynote, &svgz, &jpeg, &pdf, &json, &dxf, &intaglio, &colorList,
        {&json, &plainText, &plainText, &utf8PlainText, &utf16PlainText},
        {&json, &xmlPropertyList, &propertyList, &binaryPropertyList, &plainText},
        {&colorList},
        {&jpeg, &png, &heic, &tiff, &heic, &icns, &ico, &bmp, &pdf, &jpeg},
    };

    // Filled after the rows, because the Keynote entry reads its type name from there, at index
    // 78561 - 78546 = 15. That text is not the identifier of the Keynote object, so the name
    // helper would give the wrong one. The identifiers of SVG and DXF are absent here.
    typeNames = {
        {name(nativeXML), C::NativeXML},
        {name(nativeBinary), C::NativeBinary},
        {name(nativeJSON), C::NativeJSON},
        {name(pdf), C::PDF},
        {name(tiff), C::TIFF},
        {name(jpeg), C::JPEG},
        {name(gif), C::GIF},
        {name(bmp), C::BMP},
        {name(intaglio), C::IntaglioPackage},
        {name(png), C::PNG},
        {name(gzip), C::Gzip},
        {name(svgz), C::CompressedSVG},
        {name(libraryBinary), C::LibraryBinary},
        {name(libraryText), C::LibraryText},
        {name(libraryJSON), C::LibraryJSON},
        {QStringLiteral("SVG Image"), C::SVG},
        {QStringLiteral("SVG Compressed Image"), C::CompressedSVG},
        {name(csv), C::CSV},
        {rows[std::size_t(C::Keynote) - std::size_t(kFirstFileTypeCode)].typeName, C::Keynote},
    };

    const auto ext = [](const FileTypeObject &object) { return object.preferredExtension; };
    // Needs the shared objects to be set, as one entry goes through shared.jpg. That entry yields
    // "jpeg" a second time, since jpg points at the JPEG type, so the short form has to be spelled
    // out at the end of the list.
    extensions = {
        {ext(nativeXML), C::NativeXML},
        {ext(nativeBinary), C::NativeBinary},
        {ext(nativeJSON), C::NativeJSON},
        {ext(pdf), C::PDF},
        {ext(tiff), C::TIFF},
        {ext(jpeg), C::JPEG},
        {ext(*shared.jpg), C::JPEG},
        {ext(png), C::PNG},
        {ext(heic), C::HEIC},
        {ext(gif), C::GIF},
        {ext(bmp), C::BMP},
        {ext(svg), C::SVG},
        {ext(svgz), C::CompressedSVG},
        {ext(csv), C::CSV},
        {ext(dxf), C::DXF},
        {ext(libraryText), C::LibraryText},
        {ext(libraryJSON), C::LibraryJSON},
        {ext(libraryBinary), C::LibraryBinary},
        {ext(gzip), C::Gzip},
        {ext(intaglio), C::IntaglioPackage},
        // The platform prefers "jpeg" and "tiff"; the short forms are far more common in the wild.
        {QStringLiteral("jpg"), C::JPEG},
        {QStringLiteral("tif"), C::TIFF},
    };

    // Only names that differ from the mimeType of the type object belong here: gzip itself gives
    // "application/gzip", and this list adds "application/x-gzip".
    mimeAliases = {
        {QStringLiteral("image/heif"), C::HEIC},
        {QStringLiteral("image/x-bmp"), C::BMP},
        {QStringLiteral("image/x-ms-bmp"), C::BMP},
        {QStringLiteral("image/pjpeg"), C::JPEG},
        {QStringLiteral("application/x-gzip"), C::Gzip},
        {QStringLiteral("image/x-dxf"), C::DXF},
        {QStringLiteral("text/x-csv"), C::CSV},
        {QStringLiteral("text/x-comma-separated-values"), C::CSV},
        {QStringLiteral("application/x-iwork-keynote-sffkey"), C::Keynote},
    };
}

// The reference and all pointers taken from the table stay good until static objects are destroyed
// at exit. The constructor must not call this function, even through fileTypeRow, because entering
// a static's initialisation again from within itself is undefined. That is why it indexes its own
// rows directly.
const FileTypeTable &fileTypeTable()
{
    // A function-local static is built once even when several threads ask at the same moment.
    static const FileTypeTable table;
    return table;
}

// A FileTypeCode can hold any 32-bit number after a cast, so a value such as 0 or 78569 has to be
// expected here. The functions below rely on the nullptr to answer "none" for it.
const FileTypeRow *fileTypeRow(FileTypeCode code)
{
    // Both ends are tested before the subtraction, which is unsigned: 78545 would otherwise wrap
    // round to a huge index.
    if (code < kFirstFileTypeCode || code > kLastFileTypeCode)
        return nullptr;
    return &fileTypeTable().rows[std::size_t(code) - std::size_t(kFirstFileTypeCode)];
}

} // namespace filetypes

using filetypes::fileTypeRow;

// The result is dropped on purpose. The call matters only for building the table now instead of in
// the middle of a later lookup.
void loadFileTypeUTTypes()
{
    (void)filetypes::fileTypeTable();
}

// Each call gives the same object, so pointers from its lists can be compared by address with
// those from utTypeForFileType.
const FileTypeObjects &fileTypeObjects()
{
    return filetypes::fileTypeTable().shared;
}

// The way back from object to code is not unique: Unrecognized and Typedstream share the
// plain-text object.
const FileTypeObject *utTypeForFileType(FileTypeCode code)
{
    const auto *row = fileTypeRow(code);
    return row ? row->object : nullptr;
}

// The answer is not always usable in a file name, as two codes give a placeholder meant for
// display.
QString extensionForFileType(FileTypeCode code)
{
    // Tested before the table is asked, because both codes have the plain-text object in their
    // rows and would otherwise answer "txt".
    if (code == FileTypeCode::Unrecognized || code == FileTypeCode::Typedstream)
        return clvLocalizedString(QString::fromLatin1(filetypes::kFileTypeUnknownText));
    const auto *object = utTypeForFileType(code);
    return object ? object->preferredExtension : QString();
}

// For Unrecognized and Typedstream this is the identifier of the XML drawing, which the typeNames
// list maps to NativeXML. Going from code to name and back therefore does not return those two
// codes.
QString typeNameForFileType(FileTypeCode code)
{
    const auto *row = fileTypeRow(code);
    return row ? row->typeName : QString();
}

// The type comes from the object, so Unrecognized and Typedstream answer "text/plain" although
// their type name is that of a drawing.
QString mimeTypeForFileType(FileTypeCode code)
{
    const auto *object = utTypeForFileType(code);
    return object ? object->mimeType : QString();
}

QString displayNameForFileType(FileTypeCode code)
{
    const auto *row = fileTypeRow(code);
    if (!row || row->displayName.isNull())
        return {};
    return row->localizedDisplayName ? clvLocalizedString(row->displayName) : row->displayName;
}

// No extension is passed on, so the name alone decides, and an unknown name has no extension to
// fall back on.
QString displayNameForTypeName(QStringView typeName)
{
    return displayNameForFileType(fileTypeForTypeName(typeName));
}

// The name is first turned into a code, so its spelling is judged by the same lookup that readers
// use, and only the resulting code is compared.
bool isNativeType(QStringView typeName)
{
    const FileTypeCode code = fileTypeForTypeName(typeName);
    return code == FileTypeCode::NativeXML || code == FileTypeCode::NativeBinary || code == FileTypeCode::NativeJSON;
}

} // namespace velloran
