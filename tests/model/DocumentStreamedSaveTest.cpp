// Saving a drawing with its layers made a graphic at a time writes the bytes of the dictionary
// built whole, for every kind of drawing that takes a different route through the writer: shared
// styles and outlines through the archive store, groups, flat serialization, hidden, empty and
// unread layers, NUL characters that the XML form drops, and enough objects to widen the binary
// form's references.
#include "BezierTestSupport.h"
#include "StreamedSaveSupport.h"
#include "attributes/CLVGraphicStyle.h"
#include "foundation/JsonReader.h"
#include "model/graphic/CLVGraphic.h"
#include "model/group/CLVGroup.h"
#include "model/layer/CLVLayer.h"
#include "model/path/CLVBezier.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace velloran {
namespace {

// A null style leaves the graphic with the style it was constructed with, so one helper makes both
// styled and unstyled shapes.
std::shared_ptr<CLVGraphic> streamedSaveShape(double x, double y, const std::shared_ptr<const CLVGraphicStyle> &style)
{
    auto graphic = std::make_shared<CLVGraphic>();
    graphic->setHiddenBounds(Rect{{x, y}, {20.5, 30.25}});
    // The bounds are given by hand, so they are marked valid as well.
    graphic->setHiddenBoundsValid(true);
    if (style)
        graphic->setGraphicStyle(style);
    return graphic;
}

std::shared_ptr<CLVLayer> streamedSaveLayer(const QString &name, LayerState state)
{
    auto layer = std::make_shared<CLVLayer>();
    layer->setLayerName(name);
    layer->setLayerState(state);
    // The flag marks the layer's graphics as read; the case of a layer never read clears it again
    // on one layer.
    layer->setLayerLoaded(true);
    return layer;
}

std::shared_ptr<CLVDocument> streamedSaveDocument(CLVDocument::LayerList layers)
{
    auto document = std::make_shared<CLVDocument>();
    // Both time stamps get one fixed UTC moment, so the bytes depend on neither the clock nor the
    // time zone of the machine.
    const QDateTime fixed(QDate(2024, 2, 29), QTime(12, 34, 56), Qt::UTC);
    document->setCreateTimeStamp(fixed);
    document->setChangeTimeStamp(fixed);
    document->setLayers(std::move(layers));
    document->setDocLoadPhase(kDocLoadPhaseLoaded);
    return document;
}

// Paths sharing styles, shapes, and a group of shapes, on three layers.
std::shared_ptr<CLVDocument> pathsAndGroupsDrawing()
{
    // Both styles are made once, outside the loop, so that graphics on different layers hold the
    // same object. Over the three layers thin is used four times (the path of layer 1 and one
    // group member per layer) and thick five times (the paths of layers 0 and 2 and the last shape
    // of each layer).
    const auto thin = test::bezierTestStyle(true, true, 0.5);
    const auto thick = test::bezierTestStyle(false, true, 3.25);
    CLVDocument::LayerList layers;
    for (int l = 0; l < 3; ++l) {
        // The characters <, & and > need escaping in XML, so the name also exercises the text
        // escaping of that form.
        auto layer = streamedSaveLayer(QStringLiteral("Layer %1 <&>").arg(l), l == 0 ? LayerState::Active : LayerState::On);
        // Layers 0 and 2 get the same triangle and layer 1 a curve, so one outline occurs twice
        // and can be shared.
        auto path = test::bezierWithPath(l % 2 ? "M0 0C10 20 30 40 50 60L70 0Z" : "M5 5L25 5L25 25Z");
        path->setGraphicStyle(l % 2 ? thin : thick);
        layer->insertGraphic(path, kNotFound);
        auto group = std::make_shared<CLVGroup>();
        for (int g = 0; g < 3; ++g)
            group->groupAddGraphic(streamedSaveShape(l * 100 + g * 0.1, g * -7.75, g % 2 ? thin : nullptr));
        // The members reach from y -15.5 (the third, 2 * -7.75) to 30.25 (the first) and are at
        // most 20.7 wide together, so 21 by 46 encloses them.
        group->setHiddenBounds(Rect{{l * 100.0, -15.5}, {21, 46}});
        group->setHiddenBoundsValid(true);
        layer->insertGraphic(group, kNotFound);
        layer->insertGraphic(streamedSaveShape(3, 4, thick), kNotFound);
        layers.push_back(layer);
    }
    return streamedSaveDocument(layers);
}

// Two layers of 1500 shapes give 3000. Two-byte references can number 65,536 objects, so the
// shapes have to bring about 22 objects each to pass that; lowering the count can leave the case
// with narrower references.
std::shared_ptr<CLVDocument> manyShapesDrawing()
{
    const auto style = test::bezierTestStyle(true, false, 1);
    CLVDocument::LayerList layers;
    for (int l = 0; l < 2; ++l) {
        auto layer = streamedSaveLayer(QStringLiteral("Many %1").arg(l), l == 0 ? LayerState::Active : LayerState::On);
        // Shapes whose number divides by 3 stay unstyled: 500 of each layer's 1500, with the other
        // 1000 sharing one style.
        for (int g = 0; g < 1500; ++g)
            layer->insertGraphic(streamedSaveShape(g * 1.5, l * 7.0, g % 3 ? style : nullptr), kNotFound);
        layers.push_back(layer);
    }
    return streamedSaveDocument(layers);
}

const FileTypeCode kStreamedSaveForms[] = {FileTypeCode::NativeJSON, FileTypeCode::NativeXML, FileTypeCode::NativeBinary};

const char *streamedSaveFormName(FileTypeCode type)
{
    return type == FileTypeCode::NativeJSON ? "JSON" : type == FileTypeCode::NativeXML ? "XML" : "binary";
}

} // namespace

// One document per row goes through all three forms in turn, so a change that one save made to it
// would carry over into the next comparison.
TEST(DocumentStreamedSave, WritesTheBytesOfTheDictionaryBuiltWhole)
{
    struct Case {
        const char *name;
        // A function rather than a finished document, so each row builds its own drawing and may
        // alter it without touching the others.
        std::function<std::shared_ptr<CLVDocument>()> make;
        bool binaryFails = false;
    };
    const Case cases[] = {
        {"paths, groups and shared styles", pathsAndGroupsDrawing},
        {"written flat",
         [] {
             auto document = pathsAndGroupsDrawing();
             document->setDocumentSerialization(kDocumentSerializationFlat);
             return document;
         }},
        {"a hidden layer, kept as a skeleton too",
         [] {
             auto document = pathsAndGroupsDrawing();
             // Layer 1 is the one with the curve and the thin path style, while the Active layer 0
             // stays as it is.
             document->layers()[1]->setLayerState(LayerState::Off);
             return document;
         }},
        {"empty layers",
         [] {
             return streamedSaveDocument({streamedSaveLayer(QStringLiteral("Paper"), LayerState::Active),
                                          streamedSaveLayer(QStringLiteral("Empty"), LayerState::On)});
         }},
        {"a layer never read",
         [] {
             auto document = pathsAndGroupsDrawing();
             // Only the flag is cleared; the graphics stay in the layer, and both ways of writing
             // must treat them alike.
             document->layers()[2]->setLayerLoaded(false);
             return document;
         }},
        {"a NUL character in a layer name",
         [] {
             auto document = pathsAndGroupsDrawing();
             // The name is eight characters long with the NUL as the fourth, so text after the NUL
             // must be handled too.
             document->layers()[1]->setLayerName(QStringLiteral("Nul") + QChar(0) + QStringLiteral("Name"));
             return document;
         },
         true},
        {"references wider than two bytes", manyShapesDrawing},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        const std::shared_ptr<CLVDocument> document = row.make();
        for (FileTypeCode type : kStreamedSaveForms) {
            SCOPED_TRACE(streamedSaveFormName(type));
            const auto [whole, streamed] = test::wholeAndStreamedBytes(*document, type);
            // Empty bytes stand for a save that failed. Without this check two failed saves would
            // compare equal and the row would pass; only the NUL name in the binary form is
            // expected to end that way.
            EXPECT_EQ(whole.isEmpty(), row.binaryFails && type == FileTypeCode::NativeBinary);
            // The comparison is made inside EXPECT_TRUE so that a failure prints the two sizes and
            // not the full contents.
            EXPECT_TRUE(whole == streamed) << "whole " << whole.size() << " bytes, streamed " << streamed.size();
        }
    }
}

// The save itself streams: the file holds the stored bytes of a drawing that reads back whole.
TEST(DocumentStreamedSave, TheSaveWritesAFileThatReadsBack)
{
    const std::shared_ptr<CLVDocument> document = pathsAndGroupsDrawing();
    // The folder and the files in it are removed when the test ends.
    QTemporaryDir folder;
    for (FileTypeCode type : kStreamedSaveForms) {
        SCOPED_TRACE(streamedSaveFormName(type));
        const QString path = folder.filePath(QStringLiteral("drawing.") + extensionForFileType(type));
        CLVError error;
        ASSERT_TRUE(document->writeSafelyToURL(path, typeNameForFileType(type), &error)) << error.failureReason().toStdString();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        PlistDictionary dictionary;
        // JSON has a reader of its own. The XML and binary forms share plistFromData, which gets
        // no type and has to tell them apart by their bytes.
        if (type == FileTypeCode::NativeJSON) {
            ASSERT_TRUE(jsonDictionaryWithData(bytes, dictionary));
        }
        const PlistValue read = type == FileTypeCode::NativeJSON ? PlistValue(dictionary) : plistFromData(bytes);
        ASSERT_TRUE(read.isDictionary());
        const PlistArray layers = read.toDictionary().value(QString::fromLatin1(kLayersListKey)).toArray();
        // The save adds the "Paper" layer every drawing has.
        ASSERT_EQ(layers.count(), 4);
        // The path, the group and the single shape make three; the group's own members are not
        // counted at this level.
        EXPECT_EQ(layers.at(1).toDictionary().value(QString::fromLatin1(kGraphicsListKey)).toArray().count(), 3);
        EXPECT_TRUE(read.toDictionary().contains(QString::fromLatin1(kArchiveMatchStoreKey)));
    }
}

} // namespace velloran
