/*
 * Checks the conversions between geometry values and property list dictionaries in both
 * directions. Writers turn points, sizes, transforms and path elements into dictionaries whose
 * numbers are text, with a precision taken from ArchiveWriting. Readers are given that output
 * back, and also hand-built dictionaries with missing, mistyped or out-of-range entries, where
 * they must fall back to a default instead of failing. Round trips compare exactly only where the
 * numbers survive being written as decimal text.
 */
#include "foundation/GeometryDictionaries.h"

#include "foundation/NumberText.h"

#include <gtest/gtest.h>

#include <limits>

using namespace velloran;

namespace {

// Builds by hand the partial or mistyped dictionaries that the readers have to cope with. Keys are
// read as Latin-1.
PlistDictionary dictionaryOf(std::initializer_list<std::pair<const char *, PlistValue>> entries)
{
    PlistDictionary dictionary;
    for (const auto &[key, value] : entries)
        dictionary.insert(QString::fromLatin1(key), value);
    return dictionary;
}

PlistValue text(const char *number) { return PlistValue::string(QString::fromLatin1(number)); }

// Fails the running test, naming the key, when the value is not text, so a number stored as a real
// is caught even if its value is right. EXPECT is used because ASSERT cannot stand in a function
// that returns a value.
QString textUnder(const PlistDictionary &dictionary, const char *key)
{
    const PlistValue &value = dictionary.value(QString::fromLatin1(key));
    EXPECT_TRUE(value.isString()) << key;
    return value.toString();
}

// The fractional 8.5 lets the tests see a decimal in the written text, and it is exact in binary,
// so the path can be compared with == after a round trip.
BezierPath closedTriangle()
{
    BezierPath path;
    path.moveTo({0, 0});
    path.lineTo({10, 0});
    path.lineTo({5, 8.5});
    path.closePath();
    return path;
}

} // namespace

TEST(GeometryDictionaries, PointsAndSizesAsNumberText)
{
    const PlistDictionary point = plistFromPoint({1.5, -2}, ArchiveWriting{});
    EXPECT_EQ(point.count(), 2);
    EXPECT_EQ(textUnder(point, "X"), "1.5");
    EXPECT_EQ(textUnder(point, "Y"), "-2");
    EXPECT_EQ(pointFromPlist(point), Point(1.5, -2));

    // One third is cut to twelve digits in the text and would not read back as the same double.
    // The round trip below therefore uses 0.25 and 7, which decimal text holds exactly.
    const PlistDictionary size = plistFromSize({640, 1.0 / 3.0}, ArchiveWriting{});
    EXPECT_EQ(textUnder(size, "W"), "640");
    EXPECT_EQ(textUnder(size, "H"), "0.333333333333");
    EXPECT_EQ(sizeFromPlist(plistFromSize({0.25, 7}, ArchiveWriting{})), Size(0.25, 7));

    // The 3 in ArchiveWriting shortens the same third to three digits.
    EXPECT_EQ(textUnder(plistFromPoint({1.0 / 3.0, 0}, ArchiveWriting{3}), "X"), "0.333");
}

TEST(GeometryDictionaries, ReadersTakeAnyNumberAndMissingKeysAsZero)
{
    struct Row {
        const char *name;
        PlistDictionary dictionary;
        Point expected;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // A bad coordinate costs only itself: each one is read on its own and becomes 0 when absent,
    // not numeric or not finite. Text is read as far as it forms a number, so " 4.5pt" gives 4.5
    // and "1e2" gives 100, while "1e999" overflows a double and counts as 0.
    const Row rows[] = {
        {"missing y", dictionaryOf({{"X", text("4")}}), {4, 0}},
        {"empty", PlistDictionary(), {0, 0}},
        {"numbers", dictionaryOf({{"X", PlistValue::real(2.5)}, {"Y", PlistValue::integer(-3)}}), {2.5, -3}},
        {"text with spaces and a tail", dictionaryOf({{"X", text(" 4.5pt")}, {"Y", text("1e2")}}), {4.5, 100}},
        {"boolean", dictionaryOf({{"X", PlistValue::boolean(true)}, {"Y", PlistValue::boolean(false)}}), {1, 0}},
        {"not a number", dictionaryOf({{"X", text("abc")}, {"Y", PlistValue(PlistArray())}}), {0, 0}},
        {"non-finite values", dictionaryOf({{"X", PlistValue::real(std::nan(""))}, {"Y", PlistValue::real(-inf)}}), {0, 0}},
        {"number text beyond range", dictionaryOf({{"X", text("1e999")}, {"Y", text("nan")}}), {0, 0}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(pointFromPlist(row.dictionary), row.expected);
    }
    EXPECT_EQ(sizeFromPlist(dictionaryOf({{"H", text("9")}})), Size(0, 9));
}

TEST(GeometryDictionaries, TransformDictionaries)
{
    // A default transform is the identity, so the diagonal must be written as 1 and the other four
    // coefficients as 0.
    const PlistDictionary identity = plistFromTransformStruct({}, ArchiveWriting{});
    const char *keys[] = {"coefficientM11", "coefficientM12", "coefficientM21", "coefficientM22", "coefficientTX", "coefficientTY"};
    const char *identityTexts[] = {"1", "0", "0", "1", "0", "0"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(textUnder(identity, keys[i]), identityTexts[i]) << keys[i];

    // A null transform is written as six zeros, which is not the identity. Reading them back still
    // gives the identity: the determinant is 0 * 0 - 0 * 0 = 0, so the matrix part is dropped and
    // only the translation (0, 0) remains.
    const PlistDictionary nothing = plistFromTransform(nullptr, ArchiveWriting{});
    for (const char *key : keys)
        EXPECT_EQ(textUnder(nothing, key), "0") << key;
    EXPECT_EQ(transformStructFromPlist(nothing), AffineTransform());

    struct Row {
        const char *name;
        PlistDictionary dictionary;
        AffineTransform expected;
    };
    // The determinant M11 * M22 - M12 * M21 decides whether the matrix part is kept. 0.000005 * 1
    // is too small and leaves the translation by 2, while 0.00001 * 1 is just enough. The quarter
    // turn has zeros on its diagonal, yet 0 * 0 - 1 * -1 = 1, so it is kept.
    const Row rows[] = {
        {"translation only", dictionaryOf({{"coefficientTX", text("12")}, {"coefficientTY", text("-3.5")}}),
         AffineTransform::translation(12, -3.5)},
        {"determinant 0.000005 reads as a translation",
         dictionaryOf({{"coefficientM11", text("0.000005")}, {"coefficientM22", text("1")}, {"coefficientTX", text("2")}}),
         AffineTransform::translation(2, 0)},
        {"determinant 0.00001 keeps its coefficients",
         dictionaryOf({{"coefficientM11", text("0.00001")}, {"coefficientM22", text("1")}, {"coefficientTX", text("2")}}),
         {0.00001, 0, 0, 1, 2, 0}},
        {"numbers as numbers",
         dictionaryOf({{"coefficientM11", PlistValue::integer(0)}, {"coefficientM12", PlistValue::real(1)},
                       {"coefficientM21", PlistValue::real(-1)}, {"coefficientM22", PlistValue::integer(0)}}),
         AffineTransform::rotationDegrees(90)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(transformStructFromPlist(row.dictionary), row.expected);
    }

    // The sine and cosine of 30 degrees have no short decimal form, so writing rounds them and the
    // comparison needs a tolerance instead of ==.
    AffineTransform turned = AffineTransform::rotationDegrees(30);
    turned.append(AffineTransform::translation(100.25, -4));
    const CLVAffineTrans read = transformFromPlist(plistFromTransform(&turned, ArchiveWriting{}));
    EXPECT_TRUE(transformsNear(read, turned, 1e-11));
    // Reading gives the Stretch method and no pure rotation mark, although the matrix part written
    // here is a plain turn by 30 degrees.
    EXPECT_EQ(read.textMorphMethod(), TextMorphMethod::Stretch);
    EXPECT_FALSE(read.pureRotation());
}

TEST(GeometryDictionaries, ElementArraysRoundTrip)
{
    const BezierPath triangle = closedTriangle();
    const PlistArray elements = plistFromBezierPath(triangle, ArchiveWriting{});
    // A closed path holds, after its close-path, the move back to the subpath's start.
    ASSERT_EQ(elements.count(), 5);
    const char *names[] = {"MoveToElement", "LineToElement", "LineToElement", "ClosePathElement", "MoveToElement"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(textUnder(elements.at(i).toDictionary(), "BezierPathElement"), names[i]);
    EXPECT_EQ(textUnder(elements.at(2).toDictionary().value(u"PositionPoint").toDictionary(), "Y"), "8.5");
    // The close-path entry holds its element name and nothing else, as closing needs no point.
    EXPECT_EQ(elements.at(3).toDictionary().count(), 1);
    EXPECT_EQ(bezierPathFromPlist(elements), triangle);

    BezierPath curves;
    curves.moveTo({1, 2});
    // The end point comes first in the call and the two control points after it, so (10, 10) must
    // land under PositionPoint, (3, 4) under Control1Point and (5, 6) under Control2Point. Three
    // different points make any swap visible.
    curves.curveTo({10, 10}, {3, 4}, {5, 6});
    curves.quadraticCurveTo({20, 0}, {15, -5});
    const PlistArray curveElements = plistFromBezierPath(curves, ArchiveWriting{});
    const PlistDictionary cubic = curveElements.at(1).toDictionary();
    EXPECT_EQ(pointFromPlist(cubic.value(u"PositionPoint").toDictionary()), Point(10, 10));
    EXPECT_EQ(pointFromPlist(cubic.value(u"Control1Point").toDictionary()), Point(3, 4));
    EXPECT_EQ(pointFromPlist(cubic.value(u"Control2Point").toDictionary()), Point(5, 6));
    const PlistDictionary quadratic = curveElements.at(2).toDictionary();
    // A quadratic curve has a single control point. It is stored under Control1Point, and the
    // second key is left out instead of being filled with zeros.
    EXPECT_EQ(textUnder(quadratic, "BezierPathElement"), "QuadToElement");
    EXPECT_EQ(pointFromPlist(quadratic.value(u"Control1Point").toDictionary()), Point(15, -5));
    EXPECT_FALSE(quadratic.contains(u"Control2Point"));
    EXPECT_EQ(bezierPathFromPlist(curveElements), curves);

    // A value outside the known element kinds gives an empty dictionary, not one with a made-up
    // name.
    EXPECT_TRUE(plistFromBezierElement(PathElement(9), {}, ArchiveWriting{}).isEmpty());
}

TEST(GeometryDictionaries, ElementArraysFromDamagedFiles)
{
    const PlistArray good = plistFromBezierPath(closedTriangle(), ArchiveWriting{});
    // Three entries here must be skipped without ending the read: an unknown element name, a
    // string where a dictionary belongs, and an empty dictionary. The point (99, 99) would show up
    // in the path if the unknown element were taken for a line.
    PlistArray damaged;
    damaged.append(good.at(0));
    damaged.append(dictionaryOf({{"BezierPathElement", text("ArcToElement")}, {"PositionPoint", PlistValue(plistFromPoint({99, 99}, ArchiveWriting{}))}}));
    damaged.append(text("LineToElement"));
    damaged.append(PlistDictionary());
    damaged.append(good.at(1));
    damaged.append(good.at(2));
    damaged.append(good.at(3));
    // The final move, good.at(4), was not copied, yet the paths are equal: reading the close-path
    // element adds the move back to the start by itself.
    EXPECT_EQ(bezierPathFromPlist(damaged), closedTriangle());

    // A line before any move starts its subpath at the zero point.
    PlistArray headless;
    headless.append(good.at(1));
    headless.append(good.at(2));
    const BezierPath read = bezierPathFromPlist(headless);
    // Two lines went in and three elements come out, the first being the added move. The test
    // stops here on another count, because the checks below index up to element 2.
    ASSERT_EQ(read.elementCount(), 3);
    EXPECT_EQ(read.elementAt(0), PathElement::MoveTo);
    EXPECT_EQ(read.elementPoints(0)[0], kZeroPoint);
    EXPECT_EQ(read.elementPoints(2)[0], Point(5, 8.5));

    // A point dictionary without coordinates reads as the zero point.
    PlistArray sparse;
    sparse.append(dictionaryOf({{"BezierPathElement", text("MoveToElement")}}));
    // The move above has no PositionPoint at all, and this line has one with only X, so they read
    // as (0, 0) and (3, 0).
    sparse.append(dictionaryOf({{"BezierPathElement", text("LineToElement")}, {"PositionPoint", PlistValue(dictionaryOf({{"X", text("3")}}))}}));
    const BezierPath sparseRead = bezierPathFromPlist(sparse);
    ASSERT_EQ(sparseRead.elementCount(), 2);
    EXPECT_EQ(sparseRead.elementPoints(0)[0], kZeroPoint);
    EXPECT_EQ(sparseRead.elementPoints(1)[0], Point(3, 0));
}

TEST(GeometryDictionaries, ReadingIntoAGivenPathKeepsItsSettings)
{
    BezierPath given;
    given.setLineWidth(4);
    given.moveTo({50, 50});
    given.lineTo({60, 60});
    // The given path lends its settings but not its elements: the result has the triangle's five,
    // not seven, and starts at (0, 0) instead of (50, 50).
    const BezierPath read = bezierPathFromPlist(plistFromBezierPath(closedTriangle(), ArchiveWriting{}), given);
    EXPECT_EQ(read.lineWidth(), 4);
    EXPECT_EQ(read.elementCount(), 5);
    EXPECT_EQ(read.elementPoints(0)[0], Point(0, 0));
    EXPECT_EQ(given.elementCount(), 2); // the caller's copy is untouched
}
