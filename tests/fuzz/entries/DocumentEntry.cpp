// A whole drawing from a file's bytes through both read routes, the window's and the windowless
// one: both refuse it, or both give documents that dump the same.
#include "FuzzEntries.h"

#include "foundation/JsonReader.h"
#include "model/document/textstyle/CLVTextStyle.h"
#include "support/DocumentReadRoutes.h"
#include "text/TextGraphicClasses.h"

#include <QDir>

#include <cstdio>

#include <unistd.h>

namespace velloran::fuzz {

namespace {

// One file per process, rewritten for every input: the windowless route reads from a file.
QString documentFuzzPath(FileTypeCode type)
{
    return QDir::temp().filePath(QStringLiteral("velloran-fuzz-%1.%2").arg(::getpid()).arg(extensionForFileType(type)));
}

// However damaged the stored style, what it is written as reads back as itself (values that
// cannot be written are left out the first time, so the first reading may differ).
void checkTextStyle(const PlistValue &stored, const QByteArray &bytes)
{
    if (!stored.isDictionary())
        return;
    const CLVTextStyle read(CLVTextStyle(stored.toDictionary()).propertyListRepresentation());
    const PlistDictionary written = read.propertyListRepresentation();
    if (!(CLVTextStyle(written) == read) || CLVTextStyle(written).propertyListRepresentation() != written)
        fuzzFailure("a text style does not read back as it was written", bytes.constData(), std::size_t(bytes.size()));
    CLVMutableTextStyle loaded;
    loaded.loadPropertyListRepresentation(stored.toDictionary());
    (void)loaded.propertyListRepresentation();
}

// The drawing's own style and each layer's.
void checkTextStyles(const QByteArray &bytes, FileTypeCode type)
{
    PlistDictionary document;
    if (type == FileTypeCode::NativeJSON) {
        if (!jsonDictionaryWithData(bytes, document))
            return;
    } else {
        document = plistFromData(bytes).toDictionary();
    }
    checkTextStyle(document.value(u"DocTextStyle"), bytes);
    for (const PlistValue &layer : document.value(u"CLVLayersList").toArray())
        checkTextStyle(layer.toDictionary().value(u"DefaultTextStyle"), bytes);
}

int fuzzDocumentRoutes(const std::uint8_t *data, std::size_t size, FileTypeCode type)
{
    // Drawings hold text and its kinds (bubbles, stamps) as the program reads them, not as
    // unknown graphics.
    static const bool textClasses = (registerTextGraphicClasses(), true);
    (void)textClasses;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const test::RouteOutcome window = test::openThroughWindowRoute(bytes, type);
    const QString path = documentFuzzPath(type);
    const test::RouteOutcome windowless = test::openThroughWindowlessRoute(bytes, type, path);
    QFile::remove(path);
    if (window.dump.has_value() != windowless.dump.has_value()) {
        // Why the other route refused it.
        const CLVError &refusal = window.dump ? windowless.error : window.error;
        std::fprintf(stderr, "refused: %s (%s)\n", qPrintable(refusal.description()), qPrintable(refusal.failureReason()));
        fuzzFailure(window.dump ? "only the window's route opened the drawing" : "only the windowless route opened the drawing",
                    bytes.constData(), size);
    }
    if (window.dump && *window.dump != *windowless.dump) {
        const QByteArray dumps = ("--- window ---\n" + *window.dump + "--- windowless ---\n" + *windowless.dump).toUtf8();
        std::fprintf(stderr, "%s", dumps.constData());
        fuzzFailure("the two routes gave different drawings", bytes.constData(), size);
    }
    checkTextStyles(bytes, type);
    return 0;
}

} // namespace

int fuzzDocumentJSON(const std::uint8_t *data, std::size_t size)
{
    return fuzzDocumentRoutes(data, size, FileTypeCode::NativeJSON);
}

int fuzzDocumentPropertyList(const std::uint8_t *data, std::size_t size)
{
    // The binary type reads legacy archives and both property-list forms, told apart by their
    // leading bytes.
    return fuzzDocumentRoutes(data, size, FileTypeCode::NativeBinary);
}

} // namespace velloran::fuzz
