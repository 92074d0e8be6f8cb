// Brushes in files: a drawing saved in each native form and opened again keeps its brushes and
// stores equal ones once; a store written elsewhere, whose brush names its set, brush paths,
// styles and outlines by index in any order of stores, reads whole; damaged brush dictionaries
// read with their defaults and the drawing opens with every graphic.
#include "BezierTestSupport.h"

#include "attributes/CLVBrush.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVMutableBrush.h"
#include "model/archive/CLVArchiveStore.h"
#include "model/document/CLVDocument.h"
#include "model/document/DocFileWrapper.h"
#include "model/document/FileTypeWriting.h"
#include "model/layer/CLVLayer.h"
#include "model/path/CLVBezier.h"
#include "model/path/PathDictionaryKeys.h"
#include "platform/PropertyList.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

namespace velloran {
namespace {

PlistValue text(const char *value)
{
    return PlistValue::string(QString::fromUtf8(value));
}

PlistDictionary dictionary(std::initializer_list<std::pair<const char *, PlistValue>> entries)
{
    PlistDictionary made;
    for (const auto &[key, value] : entries)
        made.insert(QString::fromLatin1(key), value);
    return made;
}

PlistValue array(std::initializer_list<PlistValue> values)
{
    PlistArray made;
    for (const PlistValue &value : values)
        made.append(value);
    return PlistValue(std::move(made));
}

// Two mirrored cubics from (0, 0) to (100, 0) and back, filled green. Each call builds new
// objects, so sets from two calls are equal in content but share no pointers.
CLVBrushPathsPtr leafSet()
{
    BezierPath leaf;
    leaf.moveTo({0, 0});
    leaf.curveTo({100, 0}, {30, 20}, {70, 20});
    leaf.curveTo({0, 0}, {70, -20}, {30, -20});
    leaf.closePath();
    CLVMutableGraphicStyle green(*CLVGraphicStyle::sharedDefaultDefault());
    green.setFillColor(Color::srgb(0, 0.5, 0));
    green.setDrawsFill(true);
    return std::make_shared<const CLVBrushPaths>(
        std::vector<CLVBrushPathPtr>{std::make_shared<const CLVBrushPath>(leaf, std::make_shared<const CLVGraphicStyle>(green))},
        QStringLiteral("Leaf"));
}

// Also serves as the expected value after reading. Since each call makes another brush, a match
// has to come from comparing contents.
std::shared_ptr<const CLVBrush> cycleBrush()
{
    CLVMutableBrush brush(CLVBrush(), BrushType::Cycle, leafSet());
    brush.setStartCycleFraction(0.1);
    brush.setEndCycleFraction(0.9);
    brush.setSyncCycle(true);
    brush.setYScaleCycle(1.5);
    return brush.brush();
}

// The two transforms differ from each other, so a reader or writer that swapped them would fail
// the match. The interval of 42.5 and the count of 4 likewise differ from the zeros that damaged
// values read as.
std::shared_ptr<const CLVBrush> intervalBrush()
{
    CLVMutableBrush brush(CLVBrush(), BrushType::ReflectSequence, leafSet());
    brush.setIntervalSequenceBrush(42.5);
    brush.setCountSequenceBrush(4);
    brush.setBrushTransform(AffineTransform{0.5, 0, 0, 0.5, 0, 3});
    brush.setSequenceBrushTransform(AffineTransform{1, 0.1, -0.1, 1, 0, 0});
    brush.setBrushStyle(BrushStyle::FromPath);
    return brush.brush();
}

std::shared_ptr<CLVBezier> brushedPath(double y, std::shared_ptr<const CLVBrush> brush)
{
    auto path = std::make_shared<CLVBezier>();
    path->bezPath().moveTo({0, y});
    path->bezPath().lineTo({200, y});
    path->setBrush(std::move(brush));
    return path;
}

TEST(BrushArchive, brushesComeBackFromEachNativeFormAndEqualOnesAreStoredOnce)
{
    auto document = std::make_shared<CLVDocument>();
    auto layer = std::make_shared<CLVLayer>();
    // Two equal cycle brushes made apart, and a reflected sequence.
    layer->insertGraphic(brushedPath(0, cycleBrush()), kNotFound);
    layer->insertGraphic(brushedPath(50, cycleBrush()), kNotFound);
    layer->insertGraphic(brushedPath(100, intervalBrush()), kNotFound);
    // The layer and the document were built in memory, so their loaded states are set by hand
    // before anything is written.
    layer->setLayerLoaded(true);
    document->setLayers({layer});
    document->setDocLoadPhase(kDocLoadPhaseLoaded);

    QTemporaryDir folder;
    // Writes the same document in each form and opens it again before going on, so a form that
    // changed the document while saving would show in the later passes.
    for (FileTypeCode type : {FileTypeCode::NativeJSON, FileTypeCode::NativeXML, FileTypeCode::NativeBinary}) {
        SCOPED_TRACE(int(type));
        CLVError error;
        const std::optional<FileWrapper> written = document->fileWrapperOfType(typeNameForFileType(type), &error);
        ASSERT_TRUE(written) << error.description().toStdString();
        const QString path = folder.filePath(QStringLiteral("brushed.") + extensionForFileType(type));
        ASSERT_TRUE(writeFileWrapperAtomically(*written, path, &error));
        const std::shared_ptr<CLVDocument> opened = CLVDocument::facelessDocumentWithContentsOfURL(
            path, typeNameForFileType(type), &CLVDocument::readLayersWithDocumentReaders, &error);
        ASSERT_TRUE(opened) << error.description().toStdString();
        const auto &graphics = opened->layers().front()->graphics();
        // Stops the test here if a graphic was lost, because the checks below index into this
        // list.
        ASSERT_EQ(graphics.size(), 3u);
        const auto brushOf = [&](std::size_t i) { return std::dynamic_pointer_cast<CLVBezier>(graphics[i])->brush(); };
        EXPECT_TRUE(brushOf(0)->targetMatches(*cycleBrush()));
        // Compares pointers, not contents. The two brushes were made apart, so getting one object
        // back for both paths shows that the file held them as one entry.
        EXPECT_EQ(brushOf(0), brushOf(1));
        EXPECT_DOUBLE_EQ(brushOf(0)->yScaleCycle(), 1.5);
        const std::shared_ptr<const CLVBrush> reflected = brushOf(2);
        EXPECT_TRUE(reflected->targetMatches(*intervalBrush()));
        EXPECT_EQ(reflected->countSequenceBrush(), 4u);
        EXPECT_EQ(reflected->brushStyle(), BrushStyle::FromPath);
        EXPECT_EQ(reflected->nameBrush(), QStringLiteral("Leaf"));
        // The set's style has to exist before its colour is read; green comes from the leaf made
        // above.
        ASSERT_TRUE(reflected->brushGraphicStyle());
        EXPECT_EQ(reflected->brushGraphicStyle()->fillColor(), Color::srgb(0, 0.5, 0));
    }
}

// One stored value at bin 0, position 0 of its class: index text "0".
PlistValue storeOfOne(const char *className, PlistDictionary value)
{
    PlistArray matches;
    matches.append(PlistValue(std::move(value)));
    PlistArray hashes;
    hashes.append(PlistValue(dictionary({{"BinIndex", text("0")}, {"BinMatches", PlistValue(std::move(matches))}})));
    return PlistValue(dictionary({{"Class_Store", text(className)}, {"Match_Hashes", PlistValue(std::move(hashes))}}));
}

TEST(BrushArchive, indexTextsOfAStoreWrittenElsewhereResolveInAnyOrder)
{
    // The same text "0" stands for a different value at each step: the path names the brush, the
    // brush its set, the set its brush path, and the brush path its style and its outline. The key
    // under which the text stands decides which class's store is searched.
    PlistArray stores;
    // The brush first: its set, brush path, style and outline stores follow it.
    stores.append(storeOfOne("CLVBrush", dictionary({{"BrushType", text("Artistic")}, {"BrushPaths", text("0")}})));
    PlistArray brushPaths;
    brushPaths.append(text("0"));
    stores.append(storeOfOne("CLVBrushPaths",
                             dictionary({{"BrushPaths", PlistValue(brushPaths)}, {"NameBrushPath", text("Elsewhere")}})));
    // The outline is stored at unit size together with the rectangle it is scaled into. The stored
    // corner (1, 1) therefore becomes (100, 5), and the bounds checked later are exactly that
    // rectangle.
    stores.append(storeOfOne(
        "CLVBrushPath",
        dictionary({{"ABrushPath", PlistValue(dictionary({{"index", text("0")}, {"CLVScaleRect", text("{{0, -5}, {100, 10}}")}}))},
                    {"GStyleBrushPath", text("0")}})));
    CLVMutableGraphicStyle red(*CLVGraphicStyle::sharedDefaultDefault());
    red.setFillColor(Color::srgb(1, 0, 0));
    red.setDrawsFill(true);
    // The style's dictionary comes from the real writer without a store, so its values are in
    // place and need no further stores.
    stores.append(storeOfOne("CLVGraphicStyle", CLVGraphicStyle(red).propertyListRepresentation()));
    stores.append(storeOfOne("CLVBezPathArchive", dictionary({{"CLVScaledPath", text("M0 0 L1 0 L1 1 Z")}})));

    test::StoredBezier stored;
    stored.fileType = FileTypeCode::NativeXML;
    stored.store = dictionary({{"Archive_Stores", PlistValue(stores)}});
    auto plain = brushedPath(0, CLVBrush::sharedDefaultDefault());
    stored.graphic = plain->propertyListRepresentation();
    // The graphic is written without a store and then has its brush entry replaced by the index
    // text, so the brush can be found only through the stores.
    stored.graphic.insert(QString::fromLatin1(kClBezBrushKey), text("0"));

    const std::shared_ptr<CLVBezier> read = test::readStoredBezier(stored);
    ASSERT_TRUE(read);
    const CLVBrush &brush = *read->brush();
    EXPECT_EQ(brush.brushType(), BrushType::Artistic);
    // Checked with an assertion because the outline at index 0 is fetched and dereferenced below.
    ASSERT_EQ(brush.nBrushPaths(), 1);
    EXPECT_EQ(brush.nameBrush(), QStringLiteral("Elsewhere"));
    const CLVBrushPathPtr outline = brush.brushPathWithIndex(0);
    ASSERT_TRUE(outline->pathBrushPath());
    EXPECT_EQ(outline->boundsBrushPath(), Rect(0, -5, 100, 10));
    EXPECT_EQ(outline->gStyleBrushPath()->fillColor(), Color::srgb(1, 0, 0));

    // Written again, everything is in place and in the form this build reads without a store.
    const test::StoredBezier again = test::storeBezier(*read, std::nullopt);
    const PlistDictionary written = again.graphic.value(QString::fromLatin1(kClBezBrushKey)).toDictionary();
    const PlistDictionary set = written.value(QStringLiteral("BrushPaths")).toDictionary();
    const PlistDictionary first = set.value(QStringLiteral("BrushPaths")).toArray().at(0).toDictionary();
    // The outline is now a text under one key, and the key for an outline kept in a store is
    // absent. Finding both would leave two sources for the same outline.
    EXPECT_TRUE(first.value(QStringLiteral("SBrushPath")).isString());
    EXPECT_FALSE(first.contains(QStringLiteral("ABrushPath")));
    EXPECT_TRUE(first.value(QStringLiteral("GStyleBrushPath")).isDictionary());
    // Reading the nested dictionary alone must give an equal brush, which shows that nothing in it
    // still depends on the old store.
    EXPECT_TRUE(CLVBrush(written).targetMatches(brush));
}

TEST(BrushArchive, damagedBrushesReadWithTheirDefaultsAndTheDrawingOpensWhole)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The damage goes from single values to whole entries: a number that is not a number, values
    // too large for their field or for a double, containers of the wrong type, outlines that
    // cannot be read, an index that names nothing, and a plain integer in place of a brush.
    const std::vector<PlistValue> damaged{
        PlistValue(dictionary({{"BrushType", PlistValue::real(nan)}, {"BrushPaths", PlistValue(PlistArray())}})),
        PlistValue(dictionary({{"BrushType", text("Sequence")},
                               {"Count", PlistValue::real(1e300)},
                               {"Interval", text("-1e400")},
                               {"BrushTransform", PlistValue(dictionary({{"coefficientM11", text("nan")}}))},
                               {"BrushPaths", PlistValue(dictionary({{"BrushPaths", text("everything")}}))}})),
        PlistValue(dictionary({{"BrushType", text("Cycle")},
                               {"StartCycleFraction", PlistValue::real(-std::numeric_limits<double>::infinity())},
                               {"XScaleCycle", PlistValue(PlistDictionary())},
                               {"BrushPaths", PlistValue(dictionary({{"BrushPaths", array({
                                                                          PlistValue(dictionary({{"SBrushPath", PlistValue::integer(4)}})),
                                                                          PlistValue(dictionary({{"ABrushPath", text("77")}}))})}}))}})),
        text("99"),
        PlistValue::integer(5),
    };
    auto document = std::make_shared<CLVDocument>();
    auto layer = std::make_shared<CLVLayer>();
    // Starts from brushes with settings other than the defaults, so a default found after reading
    // cannot be a value left from the original.
    for (std::size_t i = 0; i < damaged.size(); ++i)
        layer->insertGraphic(brushedPath(double(i) * 20, intervalBrush()), kNotFound);
    layer->setLayerLoaded(true);
    document->setLayers({layer});
    document->setDocLoadPhase(kDocLoadPhaseLoaded);

    QTemporaryDir folder;
    CLVError error;
    // Saving a whole document first gives a complete file around the brushes. Only the brush
    // entries are then changed, so a failure to open points to them.
    const std::optional<FileWrapper> written = document->fileWrapperOfType(typeNameForFileType(FileTypeCode::NativeXML), &error);
    ASSERT_TRUE(written);
    const QString path = folder.filePath(QStringLiteral("damaged.vlodoc"));
    ASSERT_TRUE(writeFileWrapperAtomically(*written, path, &error));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    PlistDictionary root = plistFromData(file.readAll()).toDictionary();
    file.close();
    PlistArray layers = root.value(QStringLiteral("CLVLayersList")).toArray();
    PlistDictionary first;
    qsizetype layerIndex = 0;
    // Looks for the layer by its number of graphics and does not assume that it is the first in
    // the file. If none matches, the index reaches the count and the assertion below stops the
    // test.
    for (; layerIndex < layers.count(); ++layerIndex) {
        first = layers.at(layerIndex).toDictionary();
        if (first.value(QStringLiteral("GraphicsList")).toArray().count() == qsizetype(damaged.size()))
            break;
    }
    ASSERT_LT(layerIndex, layers.count());
    PlistArray graphics = first.value(QStringLiteral("GraphicsList")).toArray();
    // The dictionaries and arrays taken out here are local copies. A changed graphic has to be put
    // back into its array, the array into the layer, the layer into the list and the list into the
    // root, or the file would be written with the old brushes.
    for (std::size_t i = 0; i < damaged.size(); ++i) {
        PlistDictionary graphic = graphics.at(qsizetype(i)).toDictionary();
        graphic.insert(QString::fromLatin1(kClBezBrushKey), damaged[i]);
        graphics.replace(qsizetype(i), PlistValue(std::move(graphic)));
    }
    first.insert(QStringLiteral("GraphicsList"), PlistValue(std::move(graphics)));
    layers.replace(layerIndex, PlistValue(std::move(first)));
    root.insert(QStringLiteral("CLVLayersList"), PlistValue(std::move(layers)));
    // The old contents are dropped first, since the new text may be shorter and leftover bytes
    // would spoil the XML.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(plistToData(PlistValue(root), PlistFormat::Xml));
    // Closing writes out what is still buffered before the document is opened from the same path.
    file.close();

    const std::shared_ptr<CLVDocument> opened = CLVDocument::facelessDocumentWithContentsOfURL(
        path, typeNameForFileType(FileTypeCode::NativeXML), &CLVDocument::readLayersWithDocumentReaders, &error);
    ASSERT_TRUE(opened) << error.description().toStdString();
    const auto &read = opened->layers().front()->graphics();
    // One unreadable brush must not cost its graphic, so the count has to match before the entries
    // are compared by index.
    ASSERT_EQ(read.size(), damaged.size());
    const auto brushOf = [&](std::size_t i) { return std::dynamic_pointer_cast<CLVBezier>(read[i])->brush(); };
    EXPECT_EQ(brushOf(0)->brushType(), BrushType::None);
    EXPECT_EQ(brushOf(1)->brushType(), BrushType::Sequence);
    // The count of 1e300 does not fit the field and the interval text "-1e400" is beyond a double.
    // Both read as zero and are not clamped to the nearest limit.
    EXPECT_EQ(brushOf(1)->countSequenceBrush(), 0u);
    EXPECT_EQ(brushOf(1)->intervalSequenceBrush(), 0);
    // The set itself is a dictionary, but its list is a text, so it reads as a set without brush
    // paths.
    EXPECT_EQ(brushOf(1)->nBrushPaths(), 0);
    EXPECT_EQ(*brushOf(1)->brushTransform(), AffineTransform::identity());
    // Negative infinity falls back to 0, while the scale, given as a dictionary, falls back to 1;
    // a scale of 0 would flatten the brush.
    EXPECT_EQ(brushOf(2)->startCycleFraction(), 0);
    EXPECT_EQ(brushOf(2)->xScaleCycle(), 1);
    // Both outlines are unreadable, yet their entries stay in the set, so the positions of other
    // brush paths would not shift.
    EXPECT_EQ(brushOf(2)->nBrushPaths(), 2);
    // An index with no store entry, or of the wrong kind, leaves the path's default brush.
    EXPECT_FALSE(brushOf(3)->brushIsOn());
    EXPECT_FALSE(brushOf(4)->brushIsOn());
}

} // namespace
} // namespace velloran
