/*
 * Writes small drawing files and reads them back through CLVQLDrawingRep, as for a preview and as
 * for a thumbnail, to check which files give a document dictionary and how the stored picture is
 * chosen and typed. Both ways share the length floor, so every fixture meant to be read is longer
 * than 100 bytes. They differ in that the preview goes by content and the thumbnail by the file
 * extension. The file type and icon follow the name, even when nothing could be read.
 */
#include "plugins/CLVQLDrawingRep.h"

#include "PluginFixtures.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::plistDictionary;
using test::plistString;

// A JSON drawing of exactly `size` bytes: the reader takes text after the closing brace as padding.
QByteArray jsonDrawingOfSize(qsizetype size)
{
    QByteArray json = R"({"CLVLayersList":[],"BBB_CLVQuicklookData":"x"})";
    // The JSON itself is 47 bytes, so a size of 100 adds 53 spaces; sizes below 47 cannot be made,
    // since nothing is cut off.
    json.append(QByteArray(size - json.size(), ' '));
    return json;
}

TEST(CLVQLDrawingRep, filesUnderTheFloorAreNotRead)
{
    test::PluginFiles files;
    for (const bool preview : {true, false}) {
        SCOPED_TRACE(preview ? "preview" : "thumbnail");
        const auto read = [preview](const QString &path) {
            return preview ? CLVQLDrawingRep::readForPreview(path) : CLVQLDrawingRep::readForThumbnail(path);
        };
        EXPECT_FALSE(read(files.write(QStringLiteral("short.vlojson"), jsonDrawingOfSize(100))).documentDictionary());
        // The same JSON with one space more: the floor is exclusive, so 100 bytes are refused and
        // 101 are read.
        EXPECT_TRUE(read(files.write(QStringLiteral("long.vlojson"), jsonDrawingOfSize(101))).documentDictionary());
        EXPECT_FALSE(read(files.path(QStringLiteral("absent.vlojson"))).documentDictionary());
    }
}

TEST(CLVQLDrawingRep, thePreviewTriesEveryFormAndTheThumbnailOnlyTheExtensions)
{
    test::PluginFiles files;
    const PlistDictionary drawing = plistDictionary({{"CLVLayersList", PlistArray()}, {"Padding", plistString(std::string(120, 'p').c_str())}});
    struct Row {
        const char *name;
        QString path;
        bool previewReads;
        QString fileType;
        QString icon;
        bool thumbnailReads;
    };
    // Each row has a file name of its own, since all the files are written before the first is
    // read. The first row holds a valid drawing whose content contradicts its extension: the
    // preview finds it, the thumbnail does not. XML in a .vlodata file is read by both.
    const Row rows[] = {
        {"JSON saved as .vlodoc", files.writeJson(QStringLiteral("json.vlodoc"), drawing), true, QStringLiteral("Text Format"),
         QStringLiteral("CLDrawFileQL"), false},
        {"JSON", files.writeJson(QStringLiteral("plain.vlojson"), drawing), true, QStringLiteral("JSON Format"), QStringLiteral("CLDrawFileQL"), true},
        {"XML as .vlodata", files.writeXml(QStringLiteral("xml.vlodata"), drawing), true, QStringLiteral("Binary Format"),
         QStringLiteral("CLDrawDataQL"), true},
        {"XML of another name", files.writeXml(QStringLiteral("xml.other"), drawing), true, QString(), QString(), false},
        {"no drawing", files.write(QStringLiteral("text.vlodoc"), QByteArray(200, 'a')), false, QStringLiteral("Text Format"),
         QStringLiteral("CLDrawFileQL"), false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const CLVQLDrawingRep preview = CLVQLDrawingRep::readForPreview(row.path);
        EXPECT_EQ(preview.documentDictionary().has_value(), row.previewReads);
        EXPECT_EQ(preview.fileTypeString(), row.fileType);
        EXPECT_EQ(preview.fileIconName(), row.icon);
        EXPECT_EQ(CLVQLDrawingRep::readForThumbnail(row.path).documentDictionary().has_value(), row.thumbnailReads);
    }
}

TEST(CLVQLDrawingRep, theStoredPictureIsTypedByItsKeyAndLeadingBytes)
{
    test::PluginFiles files;
    const QByteArray pdf = "%PDF-1.4 and the rest of a PDF";
    const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + "IHDR and more";
    const QByteArray typedstream = QByteArray("\x04\x0bstreamtyped\x81\xe8\x03", 16);
    struct Row {
        const char *name;
        std::optional<QByteArray> pdfKey, bitmapKey;
        CLVQLDrawingRep::PictureKey key;
        FileTypeCode type;
    };
    // With both keys present the PDF wins. The typedstream bytes take the type their key implies,
    // PDF or JPEG. Eight bytes are too few to be typed, even though %PDF-1.4 begins like a PDF;
    // the key is reported all the same.
    const Row rows[] = {
        {"both keys show the PDF", pdf, png, CLVQLDrawingRep::PictureKey::Pdf, FileTypeCode::PDF},
        {"bitmap alone", std::nullopt, png, CLVQLDrawingRep::PictureKey::Bitmap, FileTypeCode::PNG},
        {"typedstream under the PDF key", typedstream, std::nullopt, CLVQLDrawingRep::PictureKey::Pdf, FileTypeCode::PDF},
        {"typedstream under the bitmap key", std::nullopt, typedstream, CLVQLDrawingRep::PictureKey::Bitmap, FileTypeCode::JPEG},
        {"eight bytes stay untyped", QByteArray("%PDF-1.4"), std::nullopt, CLVQLDrawingRep::PictureKey::Pdf, FileTypeCode::Unrecognized},
        {"neither key", std::nullopt, std::nullopt, CLVQLDrawingRep::PictureKey::None, FileTypeCode::Unrecognized},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Built anew for each row, so that a key from the row before cannot remain.
        PlistDictionary drawing = plistDictionary({{"CLVLayersList", PlistArray()}, {"Padding", plistString(std::string(120, 'p').c_str())}});
        if (row.pdfKey)
            drawing.insert(QStringLiteral("AAA_CLVQuicklookData"), PlistValue::data(*row.pdfKey));
        if (row.bitmapKey)
            drawing.insert(QStringLiteral("BBB_CLVQuicklookData"), PlistValue::data(*row.bitmapKey));
        const QString path = files.writeXml(QStringLiteral("drawing.vlodoc"), drawing);
        const CLVQLDrawingRep thumbnail = CLVQLDrawingRep::readForThumbnail(path);
        EXPECT_EQ(thumbnail.pictureKey(), row.key);
        EXPECT_EQ(thumbnail.previewFileType(), row.type);
        EXPECT_EQ(CLVQLDrawingRep::readForPreview(path).pictureKey(), row.key);
    }
}

// A file larger than the document readers take is refused before it is read into memory.
TEST(CLVQLDrawingRep, filesAboveTheReadersCapAreRefused)
{
    test::PluginFiles files;
    const QString path = files.write(QStringLiteral("big.vlojson"), jsonDrawingOfSize(600 * 1024));
    // The limit is looked up at each reading, so the second one below succeeds with the variable
    // gone and proves the file itself good. At 1 the 614,400 bytes are refused though they are
    // less than a megabyte: the cap on a file's size is lower than the memory limit.
    qputenv("CLV_DOC_MEMORY_LIMIT_MB", "1");
    const bool readUnderCap = CLVQLDrawingRep::readForThumbnail(path).documentDictionary().has_value();
    // Unset before the checks, as the variable would cap later tests in this process too.
    qunsetenv("CLV_DOC_MEMORY_LIMIT_MB");
    EXPECT_FALSE(readUnderCap);
    EXPECT_TRUE(CLVQLDrawingRep::readForThumbnail(path).documentDictionary().has_value());
}

} // namespace
} // namespace velloran
