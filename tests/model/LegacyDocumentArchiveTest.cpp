// A whole drawing of the oldest releases: the document dictionary itself archived in the
// typedstream format, with a colour and an image that sit in its tree as objects rather than as
// bytes under their keys. Opened as the binary document form is, from a file.
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVPattern.h"
#include "model/document/CLVDocument.h"
#include "model/archive/FileTypes.h"
#include "model/graphic/CLVGraphic.h"
#include "model/layer/CLVLayer.h"
#include "support/TypedstreamBytes.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::StreamBytes;

// Marks of the class records below: the table count after each class name + 145.
constexpr int kStringMark = 151;
constexpr int kArrayMark = 154;
constexpr int kDictionaryMark = 156;

StreamBytes &legacyString(StreamBytes &s, QByteArrayView text)
{
    return s.markedObject(kStringMark).stringContents(text);
}

// One layer "Plan" with one graphic whose style's fill colour is an RGB colour object and whose
// pattern's tile is an image object embedding a 3 x 2 PNG; the comments give table indices.
QByteArray legacyDocumentArchive(const QByteArray &tilePng)
{
    StreamBytes s;
    s.header();                                                              // 0
    s.root("NSMutableDictionary", "NSDictionary");                           // 1, 2
    s.bytes({0x84, 0x84}).name("NSObject");                                  // 3
    s.bytes({0x85, 0x84, 0x01, 0x69}).count(1);                              // 4 the document
    s.newClassObject("NSString", 1).bytes({0x95, 0x84, 0x01, 0x2B});         // 5, mark 151
    s.stringContents("CLVLayersList");                                       // 6
    s.newClassObject("NSMutableArray").bytes({0x84, 0x84}).name("NSArray");  // 7, 8: marks 153, 154
    s.bytes({0x95, 0x99}).count(1);                                          // 9 the layers
    s.newClassObject("NSDictionary").bytes({0x95, 0x99}).count(2);           // 10 (mark 156), 11
    legacyString(s, "LayerName");
    legacyString(s, "Plan");
    legacyString(s, "GraphicsList");
    s.markedObject(kArrayMark).count(1);
    s.markedObject(kDictionaryMark).count(4); // the graphic
    legacyString(s, "Class");
    legacyString(s, "CLVGraphic");
    legacyString(s, "Bounds");
    legacyString(s, "{{10, 20}, {40, 30}}");
    legacyString(s, "GraphicStyle");
    s.markedObject(kDictionaryMark).count(2);
    legacyString(s, "DrawsFill");
    legacyString(s, "YES");
    legacyString(s, "FillColor");
    s.newClassObject("NSColor").bytes({0x95, 0x99});
    s.bytes({1}).count(4).text("ffff").float32(0.25f).float32(0.5f).float32(0.75f).bytes({1}).end();
    s.end(); // the style
    legacyString(s, "GraphicPattern");
    s.markedObject(kDictionaryMark).count(2);
    legacyString(s, "PatternFill");
    legacyString(s, "YES");
    legacyString(s, "ImagePattern");
    s.newClassObject("NSImage").bytes({0x95, 0x99});
    s.text(QByteArray(33, 0x01)).count(3).count(2);
    s.bytes({0x85, 0x92, 0x84, 0x84, 0x84}).name("NSBitmapImageRep").bytes({0x95, 0x99});
    s.name("NSImageRep").bytes({0x85, 0x84, 0x01, 0x69});
    s.count(std::uint64_t(tilePng.size())).name("[" + QByteArray::number(tilePng.size()) + "c]", std::nullopt);
    s.text(tilePng);
    s.end(); // the pattern, after the image's last byte
    s.end(); // the graphic
    s.end(); // the graphics
    s.end(); // the layer
    s.end(); // the layers
    s.end(); // the document
    return s.data();
}

TEST(LegacyDocumentArchive, coloursAndImagesInTheTreeReachTheirGraphics)
{
    QImage tile(3, 2, QImage::Format_RGB32);
    tile.fill(qRgb(0, 0, 255));
    tile.setPixel(1, 0, qRgb(0, 255, 0));
    QByteArray png;
    {
        QBuffer buffer(&png);
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
        ASSERT_TRUE(tile.save(&buffer, "PNG"));
    }
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("oldest.vlodata"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(legacyDocumentArchive(png));
    }
    CLVError error;
    const std::shared_ptr<CLVDocument> document = CLVDocument::facelessDocumentWithContentsOfURL(
        path, typeNameForFileType(FileTypeCode::NativeBinary), &CLVDocument::readLayersWithDocumentReaders, &error);
    ASSERT_TRUE(document) << error.description().toStdString() << " " << error.failureReason().toStdString();
    ASSERT_EQ(document->layers().size(), 1u);
    const auto &graphics = document->layers().front()->graphics();
    ASSERT_EQ(graphics.size(), 1u);
    const CLVGraphic &graphic = *graphics.front();
    EXPECT_EQ(graphic.graphicStyle()->fillColor(), Color::srgb(0.25, 0.5, 0.75, 1));
    ASSERT_TRUE(graphic.graphicPattern());
    EXPECT_TRUE(graphic.graphicPattern()->patternFill());
    const QImage read = graphic.graphicPattern()->imagePattern().image;
    ASSERT_EQ(read.size(), QSize(3, 2));
    EXPECT_EQ(read.pixel(1, 0) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(read.pixel(0, 1) & 0xFFFFFF, 0x0000FFu);
}

} // namespace
} // namespace velloran
