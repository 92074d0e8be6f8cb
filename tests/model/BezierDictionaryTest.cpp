// The dictionary form of path graphics: the shared path storage in each file form, the
// decorations this build keeps without drawing, the factory defaults of missing keys, and
// damaged dictionaries that must leave a valid path.
#include "BezierTestSupport.h"

#include "attributes/CLVArrow.h"
#include "attributes/CLVBrush.h"
#include "attributes/CLVCrossOver.h"
#include "attributes/CLVDashPattern.h"
#include "foundation/GeometryDictionaries.h"
#include "model/graphic/GraphicDictionaryKeys.h"
#include "model/path/CLVAnnotation.h"
#include "model/path/CLVBrushTrail.h"
#include "model/path/PathDictionaryKeys.h"
#include "platform/PropertyList.h"
#include "support/GeometryAssertions.h"
#include "support/TestData.h"

#include <QFile>

#include <array>
#include <limits>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

QString bezierDictKey(const char *key)
{
    return QString::fromLatin1(key);
}

// A polyline of the given number of elements (a move and lines) along a zigzag.
BezierPath zigzagWithElements(int count, double scale = 1)
{
    // The count includes the move. Odd points are lifted by 7, giving (0, 0), (10, 8), (20, 2),
    // (30, 10) and so on, so no two points coincide. The scale applies to both axes alike, which
    // keeps the shape similar and lets every file form share it.
    BezierPath path;
    path.moveTo({0, 0});
    for (int i = 1; i < count; ++i)
        path.lineTo({10.0 * i * scale, ((i % 2 ? 7.0 : 0.0) + i) * scale});
    return path;
}

// One path, the file it is stored for, and the one path key expected in the result. No file type
// means the graphic is written without an archive store.
struct PathStorageRow {
    const char *name;
    BezierPath path;
    std::optional<FileTypeCode> fileType;
    const char *storedKey;
};

TEST(BezierDictionary, storesEachPathInTheFormOfItsLengthAndFile)
{
    // All ten elements end at (5, 5) while their control points spread out. The path is long
    // enough for the store, but its end points give no length or direction to normalize by, so the
    // JSON form is expected to write path data.
    BezierPath tenCoincident;
    tenCoincident.moveTo({5, 5});
    for (int i = 1; i < 10; ++i)
        tenCoincident.curveTo({5, 5}, {5.0 + i, 0}, {0, 5.0 + i});
    // The rows sit on both sides of the limit: nine elements are written as path data even with a
    // store, ten go into the store. Without a store length does not matter, as there is nowhere to
    // share the path.
    const PathStorageRow rows[] = {
        {"nine elements with a store", zigzagWithElements(9), FileTypeCode::NativeBinary, kSVGPathKey},
        {"ten elements, property-list store", zigzagWithElements(10), FileTypeCode::NativeBinary, kPathArchiveKey},
        {"ten elements, XML store", zigzagWithElements(10), FileTypeCode::NativeXML, kPathArchiveKey},
        {"ten elements, JSON store", zigzagWithElements(10), FileTypeCode::NativeJSON, kPathArchiveKey},
        {"ten elements without a store", zigzagWithElements(10), std::nullopt, kSVGPathKey},
        {"ten coincident end points, JSON store", tenCoincident, FileTypeCode::NativeJSON, kSVGPathKey},
        {"empty path", BezierPath(), FileTypeCode::NativeBinary, kSVGPathKey},
    };
    for (const PathStorageRow &row : rows) {
        SCOPED_TRACE(row.name);
        auto bezier = std::make_shared<CLVBezier>();
        bezier->setBezPath(row.path);
        const StoredBezier stored = storeBezier(*bezier, row.fileType);
        // Checks all the path keys, not just the expected one, so that a path written twice in
        // different forms is caught too.
        for (const char *key : {kSVGPathKey, kPathArchiveKey, kClBezierPathKey})
            EXPECT_EQ(stored.graphic.contains(bezierDictKey(key)), key == std::string_view(row.storedKey)) << key;
        // The path keys replace the bounds, which are worked out again from the path.
        EXPECT_FALSE(stored.graphic.contains(bezierDictKey(kGraphicBoundsKey)));

        const std::shared_ptr<CLVBezier> read = readStoredBezier(stored);
        ASSERT_TRUE(read);
        // A stored path is normalized and placed again by its own rectangle or transform when
        // read, so the points may differ by rounding.
        expectPathNear(read->path(), row.path, 1e-6);
        // With no bounds key in the dictionary these come from the path that was read. An empty
        // path must give an empty rectangle.
        expectRectNear(read->hiddenBounds(), row.path.isEmpty() ? Rect() : row.path.bounds(), 1e-6);
    }
}

TEST(BezierDictionary, equalShapesShareOneStoredPathPerFileForm)
{
    // Property-list forms share paths that differ by position and independent scales; the JSON
    // form those that differ by position, uniform scale and rotation.
    auto small = std::make_shared<CLVBezier>();
    // Twelve elements, above the limit of ten, so that the path goes to the store and not into
    // path data.
    small->setBezPath(zigzagWithElements(12));
    auto large = std::make_shared<CLVBezier>();
    // Three times as large on both axes. The uniform scale matters: the JSON form would not share
    // a path stretched along one axis only.
    large->setBezPath(zigzagWithElements(12, 3));
    for (FileTypeCode fileType : {FileTypeCode::NativeBinary, FileTypeCode::NativeJSON}) {
        SCOPED_TRACE(int(fileType));
        // Both paths write into the same store, or there would be nothing to share. A new store
        // for each file type keeps the indexes of one form out of the other.
        CLVArchiveStore store{static_cast<std::int32_t>(fileType)};
        small->setArchiveStoreRef(&store);
        large->setArchiveStoreRef(&store);
        const PlistDictionary first = small->propertyListRepresentation();
        const PlistDictionary second = large->propertyListRepresentation();
        // The store lives for one turn of the loop and the paths live longer, so they must let go
        // of its address before it is destroyed.
        small->setArchiveStoreRef(nullptr);
        large->setArchiveStoreRef(nullptr);
        const PlistValue &a = first.value(bezierDictKey(kPathArchiveKey));
        const PlistValue &b = second.value(bezierDictKey(kPathArchiveKey));
        ASSERT_TRUE(a.isDictionary());
        ASSERT_TRUE(b.isDictionary());
        // The same index means both graphics point at a single stored shape; their size and place
        // are in the entry beside it.
        EXPECT_EQ(a.toDictionary().value(QStringLiteral("index")), b.toDictionary().value(QStringLiteral("index")));
        // The placement follows from what the form shares: a rectangle can express a position and
        // separate scales, while rotation needs a transform.
        const char *placement = fileType == FileTypeCode::NativeJSON ? "CLVNormalizeTransform" : "CLVScaleRect";
        EXPECT_TRUE(a.toDictionary().contains(bezierDictKey(placement)));
    }
}

TEST(BezierDictionary, readsAStoredFileWrittenElsewhere)
{
    QFile file(testDataPath(QStringLiteral("bezier/path-graphics.plist")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const PlistValue root = plistFromData(file.readAll());
    ASSERT_TRUE(root.isDictionary());
    const PlistDictionary &graphics = root.toDictionary();

    // Reads one named graphic with no store, since the entries in this file carry their paths and
    // settings inline.
    const auto read = [&](const char *name) {
        return std::dynamic_pointer_cast<CLVBezier>(
            CLVGraphic::graphicWithPropertyListRepresentation(graphics.value(QString::fromLatin1(name)), nullptr, nullptr));
    };
    const std::shared_ptr<CLVBezier> svg = read("svg");
    ASSERT_TRUE(svg);
    expectPathNear(svg->path(), bezierTestPath("M10,20 L110,20 L110,80 Z"), 1e-9);
    EXPECT_EQ(svg->graphicTagString(), QStringLiteral("7"));

    const std::shared_ptr<CLVBezier> elements = read("elements");
    ASSERT_TRUE(elements);
    expectPathNear(elements->path(), bezierTestPath("M0,40 C10,0 40,0 50,40 L0,40"), 1e-9);
    // Beside the element array the stored bounds stay.
    expectRectNear(elements->storedHiddenBounds(), {0, 0, 50, 40});

    const std::shared_ptr<CLVBezier> decorated = read("decorated");
    ASSERT_TRUE(decorated);
    EXPECT_TRUE(decorated->reversedPath());
    EXPECT_TRUE(decorated->arrow()->arrowAtFrontEnd());
    EXPECT_FALSE(decorated->arrow()->arrowAtBackEnd());
    EXPECT_TRUE(decorated->brushIsOn());
    EXPECT_TRUE(decorated->activeCrossOver());
    EXPECT_TRUE(decorated->annotationInUse());
    EXPECT_TRUE(decorated->dashPattern()->dash());
    EXPECT_EQ(decorated->dashPattern()->countDash(), 2);
    ASSERT_TRUE(decorated->recordedMouseOrBrushTrail());

    // What this build cannot draw yet is written back as it was read, with and without a store;
    // the arrow and the brush, which are modelled whole, are written whole and read back the same
    // (the brush without the phase, which an artistic brush does not use).
    const PlistDictionary &original = graphics.value(QStringLiteral("decorated")).toDictionary();
    // Goes through both forms, because a store may move parts of a graphic out of its dictionary
    // and they have to come back the same.
    for (std::optional<FileTypeCode> fileType : {std::optional<FileTypeCode>(), std::optional(FileTypeCode::NativeXML)}) {
        SCOPED_TRACE(fileType ? "through a store" : "without a store");
        const StoredBezier stored = storeBezier(*decorated, fileType);
        const std::shared_ptr<CLVBezier> again = readStoredBezier(stored);
        ASSERT_TRUE(again);
        // The graphic that was read is written once more without a store, so that its values are
        // inline and can be compared directly with those in the file.
        const StoredBezier plain = storeBezier(*again, std::nullopt);
        // The objects were made by separate readings, so they are compared by content and not by
        // address.
        EXPECT_TRUE(again->arrow()->targetMatches(*decorated->arrow()));
        EXPECT_TRUE(again->brush()->targetMatches(*decorated->brush()));
        EXPECT_EQ(again->brush()->brushStyle(), BrushStyle::FromPath);
        EXPECT_FALSE(plain.graphic.value(bezierDictKey(kClBezBrushKey)).toDictionary().contains(QStringLiteral("PhaseFraction")));
        // The annotation is written whole: its settings and text read back the same.
        ASSERT_TRUE(again->annotation());
        EXPECT_EQ(again->annotation()->annotationFormat(), kAnnotationFormatContour);
        EXPECT_EQ(again->annotation()->annotateSlide(), 3);
        EXPECT_EQ(again->annotation()->annotateText()->text, QStringLiteral("Along the path"));
        EXPECT_EQ(again->arrow()->arrowForm(), kArrowFormOpenDiamond);
        EXPECT_EQ(again->arrow()->arrowSize(), 12.5);
        for (const char *key : {kClBezCrossOverKey, kRecordedMouseTrailKey, kReversedPathKey}) {
            // Compared as raw property-list values, so even a change of spelling or number form in
            // what is passed through would show.
            EXPECT_EQ(plain.graphic.value(bezierDictKey(key)), original.value(bezierDictKey(key))) << key;
        }
    }
}

TEST(BezierDictionary, readsTheFirstPathKeyInOrder)
{
    PlistDictionary both;
    both.insert(bezierDictKey(kGraphicClassKey), PlistValue::string(QStringLiteral("CLVBezier")));
    both.insert(bezierDictKey(kSVGPathKey), PlistValue::string(QStringLiteral("M0,0 L10,0")));
    // The two keys hold different paths on purpose, one line against two, so the result tells
    // which of them was read.
    both.insert(bezierDictKey(kClBezierPathKey), PlistValue(plistFromBezierPath(bezierTestPath("M5,5 L6,6 L7,7"), ArchiveWriting{})));
    const std::shared_ptr<CLVBezier> read = readStoredBezier({both, std::nullopt});
    ASSERT_TRUE(read);
    expectPathNear(read->path(), bezierTestPath("M0,0 L10,0"), 0);
}

TEST(BezierDictionary, reversedPathIsYesOnlyForTheTextYes)
{
    // The null entry stands for a missing key, as against one that says NO.
    for (const char *value : std::array<const char *, 3>{"YES", "NO", nullptr}) {
        SCOPED_TRACE(value ? value : "missing");
        PlistDictionary dictionary;
        dictionary.insert(bezierDictKey(kGraphicClassKey), PlistValue::string(QStringLiteral("CLVBezier")));
        if (value)
            dictionary.insert(bezierDictKey(kReversedPathKey), PlistValue::string(QString::fromLatin1(value)));
        const std::shared_ptr<CLVBezier> read = readStoredBezier({dictionary, std::nullopt});
        ASSERT_TRUE(read);
        // The null test has to come first, because a string view must not be built from a null
        // pointer.
        EXPECT_EQ(read->reversedPath(), value && std::string_view(value) == "YES");
        // The key is written for a reversed path alone. A graphic read with NO is therefore
        // written without it, which reads back the same.
        EXPECT_EQ(storeBezier(*read, std::nullopt).graphic.contains(bezierDictKey(kReversedPathKey)), read->reversedPath());
    }
}

TEST(BezierDictionary, missingDecorationKeysReadAsTheFactoryDefaults)
{
    // New graphics take what the palettes give them; a stored graphic without the keys did not
    // have those, so it reads the factory values.
    PlistDictionary arrowed;
    arrowed.insert(bezierDictKey(kArrowBackEndKey), PlistValue::string(QStringLiteral("YES")));
    // User defaults are shared by the whole process, so this change would reach other tests if it
    // were not undone below.
    setUserDefault<CLVArrow>(std::make_shared<const CLVArrow>(arrowed));
    CLVMutableDashPattern dashed;
    dashed.setDash(true);
    dashed.setCountDash(2);
    dashed.setPatternDash({4, 2});
    setUserDefault<CLVDashPattern>(std::make_shared<const CLVDashPattern>(dashed));

    auto fresh = std::make_shared<CLVBezier>();
    // This expectation and the next show that the changed defaults really are in force; without
    // them the comparison further down would prove nothing.
    EXPECT_TRUE(fresh->arrow()->arrowWillDraw());
    EXPECT_TRUE(fresh->dashPattern()->dash());

    PlistDictionary bare;
    bare.insert(bezierDictKey(kGraphicClassKey), PlistValue::string(QStringLiteral("CLVBezier")));
    bare.insert(bezierDictKey(kSVGPathKey), PlistValue::string(QStringLiteral("M0,0 L1,1")));
    // Must be read while the changed defaults still stand, or falling back to them by mistake
    // would look the same as using the factory values.
    const std::shared_ptr<CLVBezier> read = readStoredBezier({bare, std::nullopt});
    // The factory values are put back before the next ASSERT, which would leave the test at once
    // on failure and carry the changed defaults into later tests.
    setUserDefault<CLVArrow>(CLVArrow::sharedDefaultDefault());
    setUserDefault<CLVDashPattern>(CLVDashPattern::sharedDefaultDefault());
    ASSERT_TRUE(read);
    // The addresses are compared: the graphic holds the shared factory object itself and not an
    // equal copy.
    EXPECT_EQ(read->arrow(), CLVArrow::sharedDefaultDefault());
    EXPECT_EQ(read->dashPattern(), CLVDashPattern::sharedDefaultDefault());
    EXPECT_EQ(read->brush(), CLVBrush::sharedDefaultDefault());
    EXPECT_FALSE(read->crossOver());
}

TEST(BezierDictionary, aDashThatIsOnWithoutDashesIsNotWritten)
{
    CLVMutableDashPattern empty;
    // The dash is switched on, but no count or lengths are given, so there is nothing to draw it
    // with.
    empty.setDash(true);
    auto bezier = bezierWithPath("M0,0 L10,10");
    bezier->setDashPattern(std::make_shared<const CLVDashPattern>(empty));
    const StoredBezier stored = storeBezier(*bezier, FileTypeCode::NativeBinary);
    // The empty pattern is dropped on writing, and a missing key reads as the factory pattern. The
    // switched-on state therefore does not survive storing.
    EXPECT_FALSE(stored.graphic.contains(bezierDictKey(kClBezDashPatternKey)));
    const std::shared_ptr<CLVBezier> read = readStoredBezier(stored);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->dashPattern(), CLVDashPattern::sharedDefaultDefault());
}

TEST(BezierDictionary, quadraticsBecomeCubicsOfTheSameShape)
{
    const auto source = bezierWithPath("M0,0 Q50,100 100,0 L100,50");
    // The parser gives cubics: build the quadratic directly.
    BezierPath quadratic;
    quadratic.moveTo({0, 0});
    // The end point comes first and the control point second, the reverse of the order in "Q50,100
    // 100,0".
    quadratic.quadraticCurveTo({100, 0}, {50, 100});
    quadratic.lineTo({100, 50});
    source->setBezPath(quadratic);

    CLVBezier converted;
    converted.clvinitWithCLVBez(*source);
    const BezierPath &path = converted.path();
    // Each quadratic becomes exactly one cubic, so element indexes mean the same before and after
    // the conversion.
    ASSERT_EQ(path.elementCount(), quadratic.elementCount());
    EXPECT_FALSE(path.hasQuadratics());
    // Each cubic control lies two thirds of the way from an end to the quadratic's control. From
    // (0, 0) towards (50, 100) that is (33.3, 66.7), and from (100, 0) it is (66.7, 66.7).
    expectPathNear(path, bezierTestPath("M0,0 C33.333333333,66.666666667 66.666666667,66.666666667 100,0 L100,50"), 1e-6);
    // The raised curve passes through the quadratic's mid point.
    EXPECT_NEAR(path.bounds().maxY(), 50, 1e-6);
}

// One damaged value under one path key, and the path that must be left after reading it.
struct DamagedPathRow {
    const char *name;
    const char *key;
    PlistValue value;
    BezierPath expected;
};

TEST(BezierDictionary, damagedPathKeysLeaveAValidPathAndTheGraphicLoads)
{
    // The entry is well formed, with an index and a rectangle, but no store holds the path it
    // names.
    PlistDictionary unknownIndex;
    unknownIndex.insert(QStringLiteral("index"), PlistValue::string(QStringLiteral("999999")));
    unknownIndex.insert(QStringLiteral("CLVScaleRect"), PlistValue::string(QStringLiteral("{{0, 0}, {10, 10}}")));
    // The outer array is of the right kind; its items, a bare word and a number, are not elements.
    PlistArray notElements;
    notElements.append(PlistValue::string(QStringLiteral("MoveToElement")));
    notElements.append(PlistValue::integer(7));
    // Path data that breaks off partway keeps the elements before the break. In the other rows
    // nothing can be read, and the path comes out empty.
    const DamagedPathRow rows[] = {
        {"malformed path data keeps what came before", kSVGPathKey, PlistValue::string(QStringLiteral("M0,0 L10,0 L1x,!")),
         bezierTestPath("M0,0 L10,0")},
        {"path data of the wrong kind", kSVGPathKey, PlistValue::integer(12), BezierPath()},
        {"a stored path index that is not in the store", kPathArchiveKey, PlistValue(unknownIndex), BezierPath()},
        {"a stored path index of the wrong kind", kPathArchiveKey, PlistValue::real(1.5), BezierPath()},
        {"older archived path data", kClBezPathKey, PlistValue::data(QByteArray("streamtyped garbage that is not a path")),
         BezierPath()},
        {"an element array holding no elements", kClBezierPathKey, PlistValue(notElements), BezierPath()},
        {"an element array of the wrong kind", kClBezierPathKey, PlistValue::string(QStringLiteral("M0,0")), BezierPath()},
    };
    for (const DamagedPathRow &row : rows) {
        SCOPED_TRACE(row.name);
        PlistDictionary dictionary;
        dictionary.insert(bezierDictKey(kGraphicClassKey), PlistValue::string(QStringLiteral("CLVBezier")));
        dictionary.insert(bezierDictKey(row.key), row.value);
        // Runs each row without a store and with an empty one, since looking up an index can fail
        // in either way.
        for (std::optional<FileTypeCode> store : {std::optional<FileTypeCode>(), std::optional(FileTypeCode::NativeXML)}) {
            StoredBezier stored{dictionary, std::nullopt};
            if (store)
                stored.store = PlistDictionary();
            const std::shared_ptr<CLVBezier> read = readStoredBezier(stored);
            ASSERT_TRUE(read);
            // No tolerance: the points kept must be exactly those parsed, with no stray element
            // from the damaged part.
            expectPathNear(read->path(), row.expected, 0);
            // It can be measured, drawn around and written again.
            (void)read->visibleBounds();
            // An empty path and a shortened one must both get through measuring and writing again.
            EXPECT_FALSE(read->propertyListRepresentation().isEmpty());
        }
    }
}

TEST(BezierDictionary, aDamagedRecordedTrailLeavesThePathWhole)
{
    // A dictionary, and so the right kind for a trail, but its values cannot be used: a limit that
    // is no number, a fit far outside any integer, and text where the points should be.
    PlistDictionary nonsense;
    nonsense.insert(QStringLiteral("ControlLimit"), PlistValue::string(QStringLiteral("nan")));
    nonsense.insert(QStringLiteral("FitBrushTrail"), PlistValue::string(QStringLiteral("1e300")));
    nonsense.insert(QStringLiteral("MouseTrailPoints"), PlistValue::string(QStringLiteral("{0, 0}")));
    struct Row {
        const char *name;
        PlistValue trail;
        bool kept;
    };
    // The kind decides whether there is a trail at all. A number is dropped, while a dictionary
    // gives a trail whose bad values are replaced.
    for (const Row &row : {Row{"a trail of the wrong kind", PlistValue::integer(3), false},
                           Row{"a trail of nonsense values", PlistValue(nonsense), true}}) {
        SCOPED_TRACE(row.name);
        PlistDictionary dictionary;
        dictionary.insert(bezierDictKey(kGraphicClassKey), PlistValue::string(QStringLiteral("CLVBezier")));
        dictionary.insert(bezierDictKey(kSVGPathKey), PlistValue::string(QStringLiteral("M0,0 C10,0 20,10 30,10")));
        dictionary.insert(bezierDictKey(kRecordedMouseTrailKey), row.trail);
        const std::shared_ptr<CLVBezier> read = readStoredBezier({dictionary, std::nullopt});
        ASSERT_TRUE(read);
        // The path is stored under its own key and must not depend on whether the trail could be
        // read.
        expectPathNear(read->path(), bezierTestPath("M0,0 C10,0 20,10 30,10"), 0);
        ASSERT_EQ(read->recordedMouseOrBrushTrail() != nullptr, row.kept);
        if (row.kept) {
            // Text in place of the points counts as none, the limit that is no number becomes 0,
            // and the fit of 1e300 becomes the smooth one instead of being forced into an integer.
            EXPECT_EQ(read->recordedMouseOrBrushTrail()->pointCount(), 0);
            EXPECT_EQ(read->recordedMouseOrBrushTrail()->errorLimit(), 0);
            EXPECT_EQ(read->recordedMouseOrBrushTrail()->fitBrushTrail(), kBrushTrailFitSmooth);
        }
    }
}

// Points that path data cannot hold are written as an element array, beside the bounds.
TEST(BezierDictionary, aPathWithPointsThatAreNotFiniteKeepsItsBounds)
{
    CLVBezier bezier;
    bezier.bezPath().moveTo({0, 0});
    bezier.bezPath().lineTo({std::numeric_limits<double>::quiet_NaN(), 2});
    // The bounds are set by hand and marked valid, because a path with a point that is no number
    // cannot be measured in any useful way.
    bezier.setHiddenBounds(Rect(1, 2, 3, 4));
    bezier.setHiddenBoundsValid(true);
    const PlistDictionary written = bezier.propertyListRepresentation();
    // Exactly one of the two forms is used. Path data would have to spell the nan as a number,
    // which its syntax does not allow.
    EXPECT_TRUE(written.contains(bezierDictKey(kClBezierPathKey)));
    EXPECT_FALSE(written.contains(bezierDictKey(kSVGPathKey)));
    EXPECT_EQ(written.value(bezierDictKey(kGraphicBoundsKey)).toString(), QStringLiteral("{{1, 2}, {3, 4}}"));
}

TEST(BezierDictionary, olderArchivedPathDataIsWrittenBackWhileThePathIsUntouched)
{
    const QByteArray legacy("typedstream bytes of an older path object");
    PlistDictionary dictionary;
    dictionary.insert(bezierDictKey(kGraphicClassKey), PlistValue::string(QStringLiteral("CLVBezier")));
    dictionary.insert(bezierDictKey(kGraphicBoundsKey), PlistValue::string(QStringLiteral("{{1, 2}, {3, 4}}")));
    dictionary.insert(bezierDictKey(kClBezPathKey), PlistValue::data(legacy));
    const std::shared_ptr<CLVBezier> read = readStoredBezier({dictionary, std::nullopt});
    ASSERT_TRUE(read);
    const PlistDictionary written = read->propertyListRepresentation();
    // The bytes are not understood but must come back unchanged, or merely opening and saving a
    // drawing would lose the path.
    EXPECT_EQ(written.value(bezierDictKey(kClBezPathKey)), PlistValue::data(legacy));
    EXPECT_FALSE(written.contains(bezierDictKey(kSVGPathKey)));
    // The path reads as empty here, so the stored bounds are what still tells where the graphic
    // lies and they must be written along with the bytes.
    EXPECT_TRUE(written.contains(bezierDictKey(kGraphicBoundsKey)));

    // The path is changed in place through the reference, without calling setBezPath, and the
    // writer has to notice this as well.
    read->bezPath().moveTo({0, 0});
    read->bezPath().lineTo({5, 5});
    const PlistDictionary replaced = read->propertyListRepresentation();
    // Once there is a new path the old bytes no longer describe the graphic. Keeping both would
    // leave two paths that disagree.
    EXPECT_FALSE(replaced.contains(bezierDictKey(kClBezPathKey)));
    EXPECT_TRUE(replaced.contains(bezierDictKey(kSVGPathKey)));
}

TEST(BezierDictionary, decorationsOfTheWrongKindKeepThePreviousOnes)
{
    PlistDictionary dictionary;
    dictionary.insert(bezierDictKey(kGraphicClassKey), PlistValue::string(QStringLiteral("CLVBezier")));
    // An integer stands under each decoration key, where a valid graphic has a dictionary.
    for (const char *key : {kClBezArrowKey, kClBezBrushKey, kClBezDashPatternKey, kClBezCrossOverKey, kClBezAnnotateKey})
        dictionary.insert(bezierDictKey(key), PlistValue::integer(3));
    const std::shared_ptr<CLVBezier> read = readStoredBezier({dictionary, std::nullopt});
    ASSERT_TRUE(read);
    // The arrow, brush and dash pattern must never be null, as the tests above use them without
    // checking. A bad value leaves those the new graphic began with.
    EXPECT_TRUE(read->arrow());
    EXPECT_TRUE(read->brush());
    EXPECT_TRUE(read->dashPattern());
    // A crossover and an annotation may be absent, so for these it is enough that none is in use.
    EXPECT_FALSE(read->activeCrossOver());
    EXPECT_FALSE(read->annotationInUse());
}

TEST(BezierDictionary, everyPathClassIsMadeByItsStoredName)
{
    const CLVGraphicClass *graphicClass = graphicClassNamed(QStringLiteral("CLVBezier"));
    ASSERT_TRUE(graphicClass);
    // The lookup by name must give the class object itself, not an equal one, so that classes can
    // be compared by address.
    EXPECT_EQ(graphicClass, &CLVBezier::staticGraphicClass());
    const std::shared_ptr<CLVGraphic> made = graphicClass->make();
    EXPECT_TRUE(std::dynamic_pointer_cast<CLVBezier>(made));
    EXPECT_EQ(made->graphicType(), QStringLiteral("CLVBezier"));
}

TEST(BezierDictionary, copiesOwnTheirPathAndCrossover)
{
    auto source = bezierWithPath("M0,0 L10,0 L10,10");
    PlistDictionary inactive;
    // The style is given but not the active key, so the path has a crossover object that is not in
    // force.
    inactive.insert(bezierDictKey(kStyleCrossOverKey), PlistValue::string(QStringLiteral("Arc")));
    source->setCrossOver(std::make_shared<const CLVCrossOver>(inactive));
    source->setReversedPath(true);

    const auto copy = std::dynamic_pointer_cast<CLVBezier>(source->copyWithZone());
    ASSERT_TRUE(copy);
    // Adds a fourth element to the copy; the source must keep its three, which shows that the two
    // do not share a path.
    copy->bezPath().lineTo({0, 10});
    EXPECT_EQ(source->path().elementCount(), 3);
    EXPECT_TRUE(copy->reversedPath());
    // A copy gets a crossover of its own; a conversion takes only an active one.
    ASSERT_TRUE(copy->crossOver());
    EXPECT_NE(copy->crossOver(), source->crossOver());
    // The cast picks the constructor that converts from any graphic. Passing the path itself would
    // call the copy constructor, which is not what is tested here.
    const CLVBezier converted(static_cast<const CLVGraphic &>(*source));
    EXPECT_FALSE(converted.crossOver());
    // Leaving out the inactive crossover must not cost the converted graphic its path.
    EXPECT_EQ(converted.path(), source->path());
}

} // namespace
} // namespace velloran::test
