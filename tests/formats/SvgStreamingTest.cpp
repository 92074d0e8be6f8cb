// The SVG written graphic by graphic: the same text whatever sink takes it, a sink that refuses
// bytes ends the write, the definitions stand before the layers that use them, and an opened
// drawing written from its own layers reads as the same drawing written from its dictionary.
#include "formats/export/SvgExportRoutes.h"
#include "formats/svg/SvgDocumentWriter.h"
#include "formats/svg/SvgExportOptions.h"
#include "foundation/CLVError.h"
#include "model/archive/FileTypes.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/GraphicTag.h"
#include "model/layer/CLVLayer.h"
#include "platform/ByteSink.h"
#include "support/FakeDocumentServices.h"
#include "support/RecordingByteSink.h"
#include "support/TestData.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// A drawing that cannot be opened is recorded as a failure here and comes back null, so each
// caller asserts on the pointer before using it.
std::shared_ptr<CLVDocument> streamingOpen(const QString &name)
{
    // Static, so that one set of services serves every open and outlives the documents handed back
    // to the tests.
    static test::FakeDocumentServices services;
    const QString path = test::testDataPath(name);
    CLVError error;
    std::shared_ptr<CLVDocument> document = CLVDocument::facelessDocumentWithContentsOfURL(
        services, path, typeNameForFileType(fileTypeForExtension(QFileInfo(path).suffix())),
        &CLVDocument::readLayersWithDocumentReaders, &error);
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which GoogleTest allows
    // only in functions returning void.
    EXPECT_TRUE(document) << name.toStdString() << ": " << error.description().toStdString();
    return document;
}

// The definitions' id is made afresh for every file: it is left out of comparisons.
QString streamingSteady(const QByteArray &text)
{
    // The replacement covers every match, so the definition and the references to it change alike:
    // "defs_0A1B2C3D" and "url(#defs_0A1B2C3D)" become "defs_" and "url(#defs_)".
    return QString::fromUtf8(text).replace(QRegularExpression(QStringLiteral("defs_[0-9A-F]{8}")), QStringLiteral("defs_"));
}

// The whole drawing area of the document into the sink; false when the sink refused a piece.
bool streamingSvg(CLVDocument &document, ByteSink &sink, const SvgExportOptions &options = {})
{
    // Set anew before every write, because the tests write one document several times and compare
    // the texts: each write has to start from the same first count.
    setGraphicTagCounts({1000, nGraphicsCreated()});
    SvgDrawingSource source;
    document.loadVisibleLayers(&source.visibleLayers);
    source.activeLayer = document.activeLayer();
    source.documentSize = document.documentSize();
    // The callbacks hold the document by reference, which is enough because the source lives no
    // longer than this call. The return type is spelled out because a lambda would otherwise
    // deduce a plain value and return a copy of the element instead of the document's own.
    source.definitions = [&document]() -> CLVXMLElement & { return document.getSVGDefs(); };
    source.madeDefinitions = [&document] { return document.svgDefs(); };
    source.dropDefinitions = [&document] { document.setSVGDefs(nullptr); };
    return writeSvgForDrawing(source, options, 2, sink);
}

// Shared by the test of the sinks and the test of the two routes, so a drawing added here goes
// through both.
const char *const kStreamingDrawings[] = {"gradient.vlojson", "shadows.vlojson", "arrows.vlojson", "export.vlodoc",
                                          "csv-group.vlojson"};

TEST(SvgStreaming, EverySinkTakesTheSameTextAndARefusingOneEndsTheWrite)
{
    for (const char *name : kStreamingDrawings) {
        SCOPED_TRACE(name);
        const std::shared_ptr<CLVDocument> document = streamingOpen(QString::fromLatin1(name));
        ASSERT_TRUE(document);
        // The first argument is the piece size; 1 << 20 is 1048576 bytes, against 7 for the sink
        // below.
        test::RecordingByteSink whole(std::size_t(1) << 20);
        ASSERT_TRUE(streamingSvg(*document, whole));
        // Handed over in pieces of a few bytes: the layers' text is let out many times.
        test::RecordingByteSink pieces(7);
        ASSERT_TRUE(streamingSvg(*document, pieces));
        EXPECT_EQ(streamingSteady(pieces.bytes), streamingSteady(whole.bytes));
        const QByteArray written = whole.bytes;
        ASSERT_GT(written.size(), 100);
        // The limits refuse at the first byte, early, midway and at the very last byte: a text of
        // 1000 bytes gives 0, 50, 500 and 999. The size check above keeps 50 below the whole
        // length. The fresh id does not disturb the last limit, as it has eight digits in every
        // write and so leaves the length unchanged.
        for (const qsizetype capacity : {qsizetype(0), qsizetype(50), written.size() / 2, written.size() - 1}) {
            SCOPED_TRACE(capacity);
            test::RecordingByteSink full(64, std::size_t(capacity));
            EXPECT_FALSE(streamingSvg(*document, full));
            EXPECT_TRUE(full.failed());
            EXPECT_LT(full.bytes.size(), written.size());
        }
    }
}

TEST(SvgStreaming, DefinitionsComeFirstAndNoIdIsWrittenTwice)
{
    const std::shared_ptr<CLVDocument> document = streamingOpen(QStringLiteral("shadows.vlojson"));
    ASSERT_TRUE(document);
    // Two graphics of one name, written by their names: the later takes the name with "_2".
    std::vector<std::shared_ptr<CLVGraphic>> graphics;
    // Layer by layer, and in each layer in its own order, so the first entry is the earlier of the
    // two renamed below and keeps the plain name.
    for (const std::shared_ptr<CLVLayer> &layer : document->layers())
        for (const std::shared_ptr<CLVGraphic> &graphic : layer->graphics())
            graphics.push_back(graphic);
    ASSERT_GE(graphics.size(), 2U);
    graphics[0]->setNameGraphic(QStringLiteral("twin"));
    graphics[1]->setNameGraphic(QStringLiteral("twin"));
    SvgExportOptions options;
    // With this off the ids come from the graphics' names, which is what makes the two twins
    // collide.
    options.domIds = false;
    test::RecordingByteSink sink(64);
    ASSERT_TRUE(streamingSvg(*document, sink, options));
    const QString text = QString::fromUtf8(sink.bytes);

    QXmlStreamReader reader(text);
    QStringList ids;
    qsizetype firstLayerAt = -1;
    QStringList definedBeforeLayers;
    // Malformed text also ends this loop, since atEnd() turns true on an error; hasError()
    // afterwards tells the two endings apart.
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QString id = reader.attributes().value(QStringLiteral("id")).toString();
        if (!id.isEmpty())
            ids.append(id);
        // This has to stand before the check below, so that the layer's own id is not counted as a
        // definition. For ids "defs_1", "blur", "layer1" it becomes 3 at the third, and the list
        // keeps the first two. Afterwards only its sign matters.
        if (firstLayerAt < 0 && reader.name() == QStringLiteral("g") && id.startsWith(QStringLiteral("layer")))
            firstLayerAt = ids.size();
        if (firstLayerAt < 0 && !id.isEmpty())
            definedBeforeLayers.append(id);
    }
    ASSERT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    // A set drops repeats, so an id written twice makes it smaller than the list.
    EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), ids.size());
    EXPECT_TRUE(ids.contains(QStringLiteral("twin")));
    EXPECT_TRUE(ids.contains(QStringLiteral("twin_2")));
    // Every reference names a definition written before the first layer.
    const QRegularExpression reference(QStringLiteral("url\\(#([^)]+)\\)"));
    int references = 0;
    for (auto match = reference.globalMatch(text); match.hasNext(); ++references) {
        const QString target = match.next().captured(1);
        EXPECT_TRUE(definedBeforeLayers.contains(target)) << target.toStdString();
    }
    // Without a single reference the loop above would check nothing and still pass.
    EXPECT_GT(references, 0);
    EXPECT_TRUE(text.endsWith(QStringLiteral("</svg>\n")));
}

TEST(SvgStreaming, AnOpenedDrawingWritesAsItsDictionaryWrites)
{
    for (const char *fixture : kStreamingDrawings) {
        const QString name = QString::fromLatin1(fixture);
        SCOPED_TRACE(name.toStdString());
        const std::shared_ptr<CLVDocument> document = streamingOpen(name);
        ASSERT_TRUE(document);
        // The dictionary is taken before either write, so it holds the drawing as it was opened.
        const PlistDictionary dictionary = document->documentDictionaryForDocumentIncludeLayers(true, FileTypeCode::SVG);
        CLVError error;
        setGraphicTagCounts({1000, nGraphicsCreated()});
        const std::optional<QByteArray> fromDictionary =
            dataWriteSVG(dictionary, std::nullopt, SvgExportOptions(), nullptr, QString(), &error);
        // Fatal, because the optional is dereferenced in the comparison at the end.
        ASSERT_TRUE(fromDictionary) << error.description().toStdString();
        // Repeated for the second route, so that both texts start from the same first count.
        setGraphicTagCounts({1000, nGraphicsCreated()});
        ByteArraySink sink;
        ASSERT_TRUE(writeSVGForOpenedDocument(*document, std::nullopt, SvgExportOptions(), nullptr, QString(), sink, &error));
        EXPECT_EQ(streamingSteady(sink.bytes()), streamingSteady(*fromDictionary));
    }
}

} // namespace
} // namespace velloran
