/*
 * Writes Bezier paths into an archive store, reads them back through a second store loaded from
 * the first one's dictionary, and compares the geometry, so the result rests on the written data
 * alone. JSON drawings take the normalized form, an outline with a transform; other drawings take
 * the scaled form, an outline with a rectangle. The remaining tests build archives or dictionaries
 * directly to pin down matching, refused placements and number formatting.
 */
#include "foundation/NumberText.h"
#include "model/archive/ArchiveStoreMatch.h"
#include "model/archive/ArchivedBezierPath.h"
#include "model/archive/CLVArchiveStore.h"
#include "model/archive/FileTypes.h"
#include "support/PlistTestValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace velloran {
namespace {

using test::key;

// An outline of lines and curves with points spread irregularly over about 100 x 60 units.
BezierPath outline(int elements)
{
    // The opening move counts as an element too: outline(17) is one move and sixteen segments, and
    // every third segment is a curve.
    BezierPath path;
    path.moveTo({0, 0});
    for (int i = 1; i < elements; ++i) {
        const double x = 10.0 * i + 7.0 * std::sin(i * 1.7);
        const double y = 30.0 + 25.0 * std::cos(i * 0.9);
        if (i % 3 == 0)
            path.curveTo({x, y}, {x - 4, y + 9}, {x - 2, y - 5});
        else
            path.lineTo({x, y});
    }
    return path;
}

// A failed ASSERT leaves only this helper, so the calling test runs on. Equal counts keep i valid
// for the expected path, and equal kinds give both elements the same number of points, which keeps
// b[p] in range.
void expectPathsNear(const BezierPath &actual, const BezierPath &expected, double tolerance)
{
    ASSERT_EQ(actual.elementCount(), expected.elementCount());
    for (Index i = 0; i < actual.elementCount(); ++i) {
        ASSERT_EQ(actual.elementAt(i), expected.elementAt(i)) << "element " << i;
        const auto a = actual.elementPoints(i);
        const auto b = expected.elementPoints(i);
        for (std::size_t p = 0; p < a.size(); ++p) {
            EXPECT_NEAR(a[p].x, b[p].x, tolerance) << "element " << i;
            EXPECT_NEAR(a[p].y, b[p].y, tolerance) << "element " << i;
        }
    }
}

// The path as the Bezier graphic writes it: scaled except in JSON drawings.
PlistValue writePath(const BezierPath &path, CLVArchiveStore *store)
{
    const bool normalized = store && store->fileType() == static_cast<std::int32_t>(FileTypeCode::NativeJSON);
    CLVBezPathArchive archive = normalized ? CLVBezPathArchive::makeNormalized(path) : CLVBezPathArchive(path);
    // makeNormalized has settled the form by the time it returns, so its method is merely read,
    // while a plain archive picks its form in bezPathArchiveMethod_Apply, which must run before
    // the writing below. A path that refuses the expected form gives an empty value.
    const BezPathArchiveMethod method = normalized ? archive.bezPathArchiveMethod() : archive.bezPathArchiveMethod_Apply();
    if (method != (normalized ? BezPathArchiveMethod::Normalized : BezPathArchiveMethod::Scaled))
        return {};
    archive.setArchiveStoreRef(store);
    PlistValue written = archive.propertyListRepresentation(ArchiveWriting{});
    archive.setArchiveStoreRef(nullptr);
    return written;
}

std::optional<BezierPath> readPath(const PlistValue &written, CLVArchiveStore *store)
{
    CLVBezPathArchive archive;
    archive.setArchiveStoreRef(store);
    archive.loadPropertyListRepresentation(written);
    return archive.bezierPath();
}

// Writes the paths into one store, reads them back through a store loaded from its dictionary.
std::vector<std::optional<BezierPath>> roundTrip(const std::vector<BezierPath> &paths, FileTypeCode type,
                                                 std::vector<PlistValue> *replies = nullptr,
                                                 std::optional<PlistDictionary> *storeDictionary = nullptr)
{
    CLVArchiveStore writer(static_cast<std::int32_t>(type));
    std::vector<PlistValue> written;
    for (const BezierPath &path : paths)
        written.push_back(writePath(path, &writer));
    // Taken once all paths are written, so it covers every one of them; the reader knows nothing
    // but this dictionary.
    const std::optional<PlistDictionary> dictionary = writer.propertyListRepresentation();
    CLVArchiveStore reader;
    if (dictionary)
        reader.loadPropertyListRepresentation(*dictionary);
    std::vector<std::optional<BezierPath>> read;
    for (const PlistValue &value : written)
        read.push_back(readPath(value, &reader));
    if (replies)
        *replies = written;
    if (storeDictionary)
        *storeDictionary = dictionary;
    return read;
}

Index storedPathCount(const PlistDictionary &storeDictionary)
{
    // Adds up the matches in each bin of each match store. Whatever was written counts, so the
    // figure is a number of paths only when the store received nothing else.
    Index count = 0;
    for (const PlistValue &matchStore : storeDictionary.value(key("Archive_Stores")).toArray())
        for (const PlistValue &bin : matchStore.toDictionary().value(key("Match_Hashes")).toArray())
            count += bin.toDictionary().value(key("BinMatches")).toArray().count();
    return count;
}

TEST(ArchivedBezierPath, movedAndResizedCopiesShareOneStoredPath)
{
    // Copy i is stretched by 1 + 0.1i in x and 2 - 0.05i in y, then shifted: copy 10 is twice as
    // wide and 1.5 times as high. With no rotation or shear, a rectangle is enough to restore each
    // copy.
    const BezierPath original = outline(40);
    std::vector<BezierPath> copies;
    for (int i = 0; i < 20; ++i)
        copies.push_back(original.transformed(AffineTransform{1.0 + 0.1 * i, 0, 0, 2.0 - 0.05 * i, 30.0 * i, -7.0 * i}));

    std::vector<PlistValue> replies;
    std::optional<PlistDictionary> storeDictionary;
    const auto read = roundTrip(copies, FileTypeCode::NativeXML, &replies, &storeDictionary);
    ASSERT_TRUE(storeDictionary);
    EXPECT_EQ(storedPathCount(*storeDictionary), 1);
    std::set<QString> rects;
    for (std::size_t i = 0; i < copies.size(); ++i) {
        SCOPED_TRACE(i);
        const PlistDictionary &reply = replies[i].toDictionary();
        EXPECT_EQ(reply.value(key("index")).toString(), replies[0].toDictionary().value(key("index")).toString());
        EXPECT_EQ(reply.count(), 2);
        rects.insert(reply.value(key(kArchivedPathScaleRectKey)).toString());
        ASSERT_TRUE(read[i]);
        expectPathsNear(*read[i], copies[i], 1e-6);
    }
    // Twenty different rectangles show that the placement is kept per copy; replies without one
    // would all give the same text and shrink the set.
    EXPECT_EQ(rects.size(), copies.size());
}

TEST(ArchivedBezierPath, rotatedCopiesShareOneNormalisedPathInJsonDrawings)
{
    // Turns of 0 to 185 degrees change the bounding box in ways a rectangle can't undo, so these
    // copies share an outline only if each keeps a full transform.
    const BezierPath original = outline(24);
    std::vector<BezierPath> copies;
    for (int i = 0; i < 6; ++i) {
        AffineTransform place = AffineTransform::rotationDegrees(37.0 * i);
        place.scale(0.5 + i);
        place.translate(100.0 * i, 5.0);
        copies.push_back(original.transformed(place));
    }
    std::vector<PlistValue> replies;
    std::optional<PlistDictionary> storeDictionary;
    const auto read = roundTrip(copies, FileTypeCode::NativeJSON, &replies, &storeDictionary);
    ASSERT_TRUE(storeDictionary);
    EXPECT_EQ(storedPathCount(*storeDictionary), 1);
    for (std::size_t i = 0; i < copies.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(replies[i].toDictionary().value(key(kArchivedPathNormalizeTransformKey)).isString());
        ASSERT_TRUE(read[i]);
        expectPathsNear(*read[i], copies[i], 1e-5);
    }
}

TEST(ArchivedBezierPath, pathsWithoutExtentTakeNoStoredForm)
{
    // The x values alternate between 5 and 5.00001, a width too small to count as extent. Thirteen
    // elements rule out a short path as the cause.
    BezierPath point;
    point.moveTo({5, 5});
    for (int i = 0; i < 12; ++i)
        point.lineTo({5 + 0.00001 * (i % 2), 5});
    EXPECT_EQ(CLVBezPathArchive::makeNormalized(point).bezPathArchiveMethod(), BezPathArchiveMethod::AsGiven);
    EXPECT_FALSE(CLVBezPathArchive::makeNormalized(point).bezierPath());

    // The box is 110 wide and 0 high: one flat direction is enough to refuse the scaled form.
    BezierPath horizontal;
    horizontal.moveTo({0, 3});
    for (int i = 1; i < 12; ++i)
        horizontal.lineTo({10.0 * i, 3});
    CLVBezPathArchive flat(horizontal);
    EXPECT_EQ(flat.bezPathArchiveMethod_Apply(), BezPathArchiveMethod::AsGiven);

    // The 10 by 10 box would be usable, so it is the count of two elements that keeps this path as
    // given.
    BezierPath twoElements;
    twoElements.moveTo({0, 0});
    twoElements.lineTo({10, 10});
    CLVBezPathArchive shortPath(twoElements);
    EXPECT_EQ(shortPath.bezPathArchiveMethod_Apply(), BezPathArchiveMethod::AsGiven);
}

TEST(ArchivedBezierPath, matchesByElementKindsAndBinsByElementCount)
{
    BezierPath lines;
    lines.moveTo({0, 0});
    lines.lineTo({10, 0});
    lines.lineTo({10, 10});
    // The control points sit on the curve's two ends, so it draws the same line as the first
    // segment of the other path. The kinds still differ, and that prevents the match.
    BezierPath curve;
    curve.moveTo({0, 0});
    curve.curveTo({10, 0}, {0, 0}, {10, 0});
    curve.lineTo({10, 10});
    const CLVBezPathArchive a(lines);
    const CLVBezPathArchive b(curve);
    const CLVBezPathArchive moved(lines.transformed(AffineTransform::translation(50, 50)));
    EXPECT_FALSE(a.targetMatches(b));
    EXPECT_TRUE(a.targetMatches(moved));

    // Seventeen elements land in bin 1 just as a single element does, which fits a count taken
    // modulo 16. An archive without a path goes to bin 0.
    EXPECT_EQ(CLVBezPathArchive(outline(17)).hashIndex(), 1);
    BezierPath single;
    single.moveTo({1, 1});
    EXPECT_EQ(CLVBezPathArchive(single).hashIndex(), 1);
    EXPECT_EQ(CLVBezPathArchive().hashIndex(), 0);
}

TEST(ArchivedBezierPath, writtenWithoutAStoreHoldsEverythingInPlace)
{
    const BezierPath path = outline(15);
    const PlistValue written = writePath(path, nullptr);
    ASSERT_TRUE(written.isDictionary());
    // With no store to refer to, the value must hold the outline itself and also the rectangle,
    // without which the outline couldn't be put back at its size and place.
    EXPECT_TRUE(written.toDictionary().contains(key(kArchivedPathDataKey)));
    EXPECT_TRUE(written.toDictionary().contains(key(kArchivedPathScaleRectKey)));
    const std::optional<BezierPath> read = readPath(written, nullptr);
    ASSERT_TRUE(read);
    expectPathsNear(*read, path, 1e-6);
}

TEST(ArchivedBezierPath, malformedPlacementsAreIgnored)
{
    const QString unitPath = key("M 0 0 L 1 0 L 1 1");
    // Each row adds one unusable placement to good path data. Only the placement may be dropped:
    // the archive keeps its path, with the points as written.
    const struct {
        const char *name;
        const char *key;
        const char *value;
    } rows[] = {
        {"singular transform", kArchivedPathNormalizeTransformKey, "0 0 0 0 1 2"},
        {"not-a-number coefficient", kArchivedPathNormalizeTransformKey, "nan 0 0 1 0 0"},
        {"infinite coefficient", kArchivedPathNormalizeTransformKey, "1 0 0 1 inf 0"},
        {"five parts", kArchivedPathNormalizeTransformKey, "1 0 0 1 0"},
        {"double space", kArchivedPathNormalizeTransformKey, "1  0 0 1 0 0"},
        {"trailing text", kArchivedPathNormalizeTransformKey, "1 0 0 1 0 0x"},
        {"not-a-number rectangle", kArchivedPathScaleRectKey, "{{nan, 0}, {2, 2}}"},
        {"three-number rectangle", kArchivedPathScaleRectKey, "{{1, 0}, {2}}"},
        {"seven parts", kArchivedPathNormalizeTransformKey, "1 0 0 1 0 0 0"},
        {"empty transform", kArchivedPathNormalizeTransformKey, ""},
        {"five-number rectangle", kArchivedPathScaleRectKey, "{{1, 0}, {2, 2}, 3}"},
        {"rectangle with a tab", kArchivedPathScaleRectKey, "{{1, 0}, {2,\t2}}"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        PlistDictionary written;
        written.insert(key(kArchivedPathDataKey), PlistValue::string(unitPath));
        written.insert(key(row.key), PlistValue::string(key(row.value)));
        CLVBezPathArchive archive;
        archive.loadPropertyListRepresentation(PlistValue(written));
        EXPECT_EQ(archive.bezPathArchiveMethod(), BezPathArchiveMethod::AsGiven);
        ASSERT_TRUE(archive.bezierPath());
        EXPECT_EQ(archive.bezierPath()->elementPoints(2)[0], (Point{1, 1}));
    }

    PlistDictionary placed;
    placed.insert(key(kArchivedPathDataKey), PlistValue::string(unitPath));
    placed.insert(key(kArchivedPathNormalizeTransformKey), PlistValue::string(key("2 0 0 2 10 0")));
    CLVBezPathArchive archive;
    archive.loadPropertyListRepresentation(PlistValue(placed));
    EXPECT_EQ(archive.bezPathArchiveMethod(), BezPathArchiveMethod::Normalized);
    // The stored transform leads from the drawing to the stored outline, so reading applies its
    // inverse: (1, 1) becomes ((1 - 10) / 2, (1 - 0) / 2) = (-4.5, 0.5). A singular transform has
    // no inverse, hence its row above.
    EXPECT_EQ(archive.bezierPath()->elementPoints(2)[0], (Point{-4.5, 0.5}));

    // Braces, commas and spaces separate the rectangle's numbers however many stand together.
    PlistDictionary scaled;
    scaled.insert(key(kArchivedPathDataKey), PlistValue::string(unitPath));
    scaled.insert(key(kArchivedPathScaleRectKey), PlistValue::string(key("{{1,0},  {2, 4}}")));
    CLVBezPathArchive scaledArchive;
    scaledArchive.loadPropertyListRepresentation(PlistValue(scaled));
    EXPECT_EQ(scaledArchive.bezPathArchiveMethod(), BezPathArchiveMethod::Scaled);
    // The rectangle is an origin and a size, and scaling comes before moving: (1 * 2 + 1, 1 * 4 +
    // 0) = (3, 4).
    EXPECT_EQ(scaledArchive.bezierPath()->elementPoints(2)[0], (Point{3, 4}));
}

// A unit-square outline placed in a large box is written with the digits the box needs: two
// more for a box 350 units wide at 12 digits.
TEST(ArchivedBezierPath, wideOutlinesAreWrittenWithMoreDigits)
{
    // The box is 350 by 3. Scaled to the unit square, the last x is (350 / 3) / 350 and the middle
    // y is 1 / 3, both one third, so the fourteen threes looked for below are the 12 digits plus
    // two.
    BezierPath wide;
    wide.moveTo({0, 0});
    wide.lineTo({350, 1});
    wide.lineTo({350.0 / 3.0, 3});
    std::optional<PlistDictionary> storeDictionary;
    roundTrip({wide}, FileTypeCode::NativeXML, nullptr, &storeDictionary);
    ASSERT_TRUE(storeDictionary);
    const PlistDictionary &matchStore = storeDictionary->value(key("Archive_Stores")).toArray().at(0).toDictionary();
    const PlistDictionary &stored = matchStore.value(key("Match_Hashes")).toArray().at(0).toDictionary()
                                        .value(key("BinMatches")).toArray().at(0).toDictionary();
    EXPECT_TRUE(stored.value(key(kArchivedPathDataKey)).toString().contains(key("0.33333333333333")))
        << qPrintable(stored.value(key(kArchivedPathDataKey)).toString());
}

TEST(ArchivedBezierPath, pathDataRefusesPointsThatAreNotFinite)
{
    BezierPath path;
    path.moveTo({0, 0});
    // The call takes the end point first, but the text has the control point (2, 3) before the end
    // (4, 0). Closing adds the Z and a move back to the start.
    path.quadraticCurveTo({4, 0}, {2, 3});
    path.closePath();
    EXPECT_EQ(archivedPathData(path, 12), "M 0 0 Q 2 3 4 0 Z M 0 0");
    path.lineTo({std::numeric_limits<double>::infinity(), 1});
    EXPECT_FALSE(archivedPathData(path, 12));
}

} // namespace
} // namespace velloran
