/*
 * Feeds SVG path texts to the path-data parser and compares the path, the flags and the error that
 * come back. Most cases go through one helper that starts from an empty path and zero flags, and
 * the path is then written out as short text so that a table row can state a whole result. Arcs
 * are checked by geometry instead, with points sampled along their cubics. The closing tests cover
 * the reuse of the scratch buffer, seeded random text and parsing on several threads at once.
 */
#include "foundation/SvgPathData.h"

#include "foundation/CLVError.h"
#include "SvgPathDataTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <thread>
#include <vector>

using namespace velloran;
using pathtest::describePath;

namespace {

// Everything one parse gives back. On failure the path still holds what was appended before the
// error, so tests can check both together.
struct ParseResult {
    bool ok = false;
    BezierPath path;
    std::uint64_t flags = 0;
    CLVError error;
};

// Each call has its own path, scratch buffer and flags, so nothing carries over between cases.
// Tests about reuse or about flags set beforehand call the parser directly.
ParseResult parse(const QString &text, double scale = 1.0)
{
    ParseResult result;
    QByteArray scratch;
    result.ok = parseSVGPathData(text, result.path, scratch, result.flags, &result.error, scale);
    return result;
}

// The elements text is in the form describePath writes, with coordinates rounded to two decimals,
// so 6.67 stands for two thirds of 10.
struct PathDataCase {
    const char *name;
    const char *text;
    const char *elements;
};

} // namespace

TEST(SvgPathData, TableOfPathTexts)
{
    // A quadratic's controls lie two thirds of the way from each end to its own control. For Q10
    // 10 20 0 from the origin that gives (6.67, 6.67) and (13.33, 6.67). A following T40 0 mirrors
    // (10, 10) about (20, 0) to (30, -10), hence 26.67 -6.67 and 33.33 -6.67. A close is followed
    // by a move back to the subpath's start, which is why closed rows end in Z and an M.
    const PathDataCase cases[] = {
        {"moves, implicit lines and a close", "M10 10 20 20 30 10z", "M 10 10 L 20 20 L 30 10 Z M 10 10"},
        {"relative move, line, h and v", "m10 10 l5 0 h5 v5", "M 10 10 L 15 10 L 20 10 L 20 15"},
        {"relative implicit repeat draws relative lines", "m1 1 2 2", "M 1 1 L 3 3"},
        {"absolute h and v", "M1 2 H10 V20", "M 1 2 L 10 2 L 10 20"},
        {"sign and second point end numbers", "M10-5L1.5.5", "M 10 -5 L 1.5 0.5"},
        {"exponents", "M1e2,1E-1 L-1e+1 .5e1", "M 100 0.1 L -10 5"},
        {"separators of every kind", "M\t1,\r\n2 ,L3 4", "M 1 2 L 3 4"},
        {"cubic", "M0 0C0 10 10 10 10 0", "M 0 0 C 0 10 10 10 10 0"},
        {"smooth cubic reflects the last control", "M0 0 C0 10 10 10 10 0 S20 -10 20 0",
         "M 0 0 C 0 10 10 10 10 0 C 10 -10 20 -10 20 0"},
        {"smooth cubic after a line starts at the current point", "M0 0 L5 0 s5 5 5 0",
         "M 0 0 L 5 0 C 5 0 10 5 10 0"},
        {"quadratic becomes a cubic", "M0 0 Q10 10 20 0", "M 0 0 C 6.67 6.67 13.33 6.67 20 0"},
        {"smooth quadratic reflects the control", "M0 0 Q10 10 20 0 T40 0",
         "M 0 0 C 6.67 6.67 13.33 6.67 20 0 C 26.67 -6.67 33.33 -6.67 40 0"},
        {"smooth quadratic alone uses the current point", "M0 0 t20 0", "M 0 0 C 0 0 6.67 0 20 0"},
        {"line after a close starts at the subpath start", "M5 5 L10 0 L10 10 Z l1 1",
         "M 5 5 L 10 0 L 10 10 Z M 5 5 L 6 6"},
        {"command letters directly after numbers", "M0 0L10 10m5 5l1 1", "M 0 0 L 10 10 M 15 15 L 16 16"},
        {"upper-case command after a number and a space", "M0 0L 10 10", "M 0 0 L 10 10"},
        {"units", "M1in 2pt L1pc 1mm L1cm 1em L2ex 3px", "M 72 2 L 12 2.83 L 28.35 12 L 18 3"},
        {"unit directly before a command", "M1pt 2ptm1 1", "M 1 2 M 2 3"},
        {"text ending inside a command drops its numbers", "M0 0 L10", "M 0 0"},
        {"arc to the current point appends nothing", "M0 0 A10 10 0 0 1 0 0", "M 0 0"},
        {"arc with a zero radius is a line", "M0 0 A0 10 0 0 1 20 0", "M 0 0 L 20 0"},
        {"empty text", "", ""},
    };
    for (const PathDataCase &c : cases) {
        SCOPED_TRACE(c.name);
        const ParseResult result = parse(QString::fromUtf8(c.text));
        EXPECT_TRUE(result.ok);
        EXPECT_TRUE(result.error.isNull());
        EXPECT_EQ(describePath(result.path), c.elements);
    }
}

TEST(SvgPathData, FlagsRecordCommandsAndElements)
{
    // The expected value is the union of what the text's commands and elements contribute. The two
    // extra pairs after the move count as appended lines although no line command is written.
    EXPECT_EQ(parse("M10 10 20 20 30 10z").flags, kSvgPathMoveCode | kSvgPathAppendedLine | kSvgPathFirstClose);
    EXPECT_EQ(parse("m0 0 h5 V5 q1 1 2 2 a1 1 0 0 1 3 3").flags,
              std::uint64_t(kSvgPathMoveCode | 1 | 0x301 | 0x500 | 0x2009 | 0x19 | 4 | 8 | 16));
    // The first close and any later one have separate bits, so a text with two closed subpaths
    // sets both, and a text with a single close leaves the later bit clear.
    const std::uint64_t twoClosed = parse("M0 0 L1 0 L1 1 Z M5 5 L6 5 L6 6 Z").flags;
    EXPECT_EQ(twoClosed & (kSvgPathFirstClose | kSvgPathLaterClose), kSvgPathFirstClose | kSvgPathLaterClose);
    EXPECT_EQ(parse("M0 0 L1 0 z").flags & kSvgPathLaterClose, 0u);

    // Bits are only added to what the caller passes.
    BezierPath path;
    QByteArray scratch;
    // A bit set before the call must survive it, since the parser adds its bits to the caller's
    // value. The null error pointer shows that the error argument may be left out.
    std::uint64_t flags = 0x8000000000ULL;
    ASSERT_TRUE(parseSVGPathData(u"M0 0 L1 1", path, scratch, flags, nullptr, 1.0));
    EXPECT_EQ(flags, 0x8000000000ULL | kSvgPathMoveCode | kSvgPathLineCode);
}

TEST(SvgPathData, ScaleAppliesToPlainAndPixelNumbersOnly)
{
    EXPECT_EQ(describePath(parse("M0 0 10 10", 2).path), "M 0 0 L 20 20");
    // At scale 2 the pixel value 3 becomes 6, while 3pt has a fixed size and stays 3.
    EXPECT_EQ(describePath(parse("M3px 3pt", 2).path), "M 6 3");
    // Radii and end scale, the rotation does not: the half ellipse with its long axis along y
    // passes through (10, 20); turned by 180 it would run elsewhere.
    const ParseResult arc = parse("M0 0 A10 5 90 0 1 0 20", 2);
    // Three elements are the move and two cubics, one for each quarter turn. The third point of
    // element 1 is therefore the joint halfway along the arc, here on the short axis: the scaled
    // radii are 20 and 10, and the centre is (0, 20).
    ASSERT_EQ(arc.path.elementCount(), 3);
    EXPECT_TRUE(pointsNear(arc.path.elementPoints(1)[2], {10, 20}, 1e-9));
    EXPECT_TRUE(pointsNear(arc.path.currentPoint(), {0, 40}, 1e-9));
}

TEST(SvgPathData, HalfCircleArcsFollowTheSweepFlag)
{
    for (const auto &[text, through] : {std::pair{"M0 0 A10 10 0 0 1 20 0", Point{10, -10}},
                                         std::pair{"M0 0 A10 10 0 0 0 20 0", Point{10, 10}},
                                         // radii too small to reach are grown to 10
                                         std::pair{"M0 0 A1 1 0 0 1 20 0", Point{10, -10}}}) {
        SCOPED_TRACE(text);
        const ParseResult result = parse(text);
        ASSERT_TRUE(result.ok);
        ASSERT_EQ(result.path.elementCount(), 3);
        EXPECT_TRUE(pointsNear(result.path.elementPoints(1)[2], through, 1e-9));
        EXPECT_TRUE(pointsNear(result.path.currentPoint(), {20, 0}, 1e-9));
        // The circle has its centre at (10, 0) and radius 10. A cubic strays from a quarter circle
        // by up to about 0.03 percent of the radius, 0.0027 here, which the tolerance of 0.003
        // just allows. Steps of 0.125 are exact in binary, so t reaches 1 and the end point is
        // tested too.
        pathtest::forEachCubic(result.path, [](Point p0, Point c1, Point c2, Point p3) {
            for (double t = 0; t <= 1; t += 0.125)
                EXPECT_NEAR(pointDistance(pathtest::cubicPointAt(p0, c1, c2, p3, t), {10, 0}), 10, 0.003);
        });
    }
}

TEST(SvgPathData, LargeArcAndRotatedEllipse)
{
    // Chord from (0, 0) to (10, 10) on circles of radius 10: the small arc turns 90 degrees, the
    // large one 270.
    EXPECT_EQ(parse("M0 0 A10 10 0 0 1 10 10").path.elementCount(), 2);
    const ParseResult large = parse("M0 0 A10 10 0 1 1 10 10");
    // One cubic covers at most a quarter turn here: 90 degrees need a move and one cubic, 270
    // degrees a move and three.
    EXPECT_EQ(large.path.elementCount(), 4);
    EXPECT_TRUE(pointsNear(large.path.currentPoint(), {10, 10}, 1e-9));

    // An ellipse turned by 90 degrees: its long axis (20) runs along y, from (0, 0) to (0, 40).
    const ParseResult turned = parse("M0 0 A20 10 90 0 1 0 40");
    ASSERT_EQ(turned.path.elementCount(), 3);
    EXPECT_TRUE(pointsNear(turned.path.elementPoints(1)[2], {10, 20}, 1e-9));
    pathtest::forEachCubic(turned.path, [](Point p0, Point c1, Point c2, Point p3) {
        const Point mid = pathtest::cubicPointAt(p0, c1, c2, p3, 0.5);
        // Dividing by the half axes, 10 along x and 20 along y about the centre (0, 20), turns the
        // ellipse into a unit circle, so the squares must add up to 1.
        const double dx = mid.x / 10;
        const double dy = (mid.y - 20) / 20;
        EXPECT_NEAR(dx * dx + dy * dy, 1, 0.001);
    });
}

TEST(SvgPathData, MalformedTextStopsWithTheCatalogueError)
{
    // The kept column is the path left after the failure: commands completed before the fault
    // stay, the one being read is dropped. A unit must follow its number directly, so "5p 5" is a
    // units error while the p in "1 px" is an illegal character. 1e308in fails although 1e308 fits
    // a double, because an inch multiplies it by 72.
    const struct {
        const char *name;
        const char *text;
        CLVErrorCode code;
        const char *kept;
    } cases[] = {
        {"stray letter after a complete command", "M0 0 L10 10 X", CLVErrorCode::SVGIllegalCharacter, "M 0 0 L 10 10"},
        {"letter while a command lacks numbers", "M0 0 L10 z", CLVErrorCode::SVGIllegalCharacter, "M 0 0"},
        {"command letter right after a command letter", "M L1 1", CLVErrorCode::SVGIllegalCharacter, ""},
        {"lone sign", "M0 0 L - 5", CLVErrorCode::SVGIllegalCharacter, "M 0 0"},
        {"character outside the grammar", "M0 0 L1 1 \xE2\x82\xAC", CLVErrorCode::SVGIllegalCharacter, "M 0 0 L 1 1"},
        {"unit letter without a number", "M0 0 L 1 px", CLVErrorCode::SVGIllegalCharacter, "M 0 0"},
        {"one-letter unit", "M0 0 L5p 5", CLVErrorCode::SVGUnits, "M 0 0"},
        {"three-letter unit", "M0 0 L5pxx 5", CLVErrorCode::SVGUnits, "M 0 0"},
        {"unknown two-letter unit", "M0 0 L5nx 5", CLVErrorCode::SVGUnits, "M 0 0"},
        {"numbers after a close", "M0 0 L1 1 Z 5 5", CLVErrorCode::SVGParse, "M 0 0 L 1 1 Z M 0 0"},
        {"numbers before any command", "10 10", CLVErrorCode::SVGParse, ""},
        {"number beyond a double", "M0 0 L1e999 0", CLVErrorCode::SVGParse, "M 0 0"},
        {"unit overflowing a double", "M0 0 L1e308in 0", CLVErrorCode::SVGParse, "M 0 0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const ParseResult result = parse(QString::fromUtf8(c.text));
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error.code(), c.code);
        EXPECT_EQ(describePath(result.path), c.kept);
    }
    // The message texts are compared word for word, one for each error code used in the table.
    EXPECT_EQ(parse("M0 0 X").error.description(), "SVG Parse Error of Points sequence, illegal character.");
    EXPECT_EQ(parse("M0 0 L5p 5").error.description(), "SVG Error: invalid Units specification.");
    EXPECT_EQ(parse("Z 1").error.description(), "SVG Parse Error.");
}

TEST(SvgPathData, ScratchIsZeroedAndUnconvertibleTextAppendsNothing)
{
    BezierPath path;
    QByteArray scratch;
    std::uint64_t flags = 0;
    ASSERT_TRUE(parseSVGPathData(u"M1 2 L3 4", path, scratch, flags, nullptr, 1.0));
    // The text has nine characters, so the buffer must offer at least one byte beyond it. It must
    // come back all zero, with nothing of the parsed text left in it.
    EXPECT_GE(scratch.size(), 10);
    EXPECT_TRUE(std::all_of(scratch.cbegin(), scratch.cend(), [](char c) { return c == 0; }));

    // A buffer kept from a longer path, reused for a shorter one and grown again, stays clear.
    const auto scratchIsClear = [&scratch] { return std::all_of(scratch.cbegin(), scratch.cend(), [](char c) { return c == 0; }); };
    BezierPath longer;
    ASSERT_TRUE(parseSVGPathData(u"M10 20 C30 40 50 60 70 80 C90 100 110 120 130 140 z", longer, scratch, flags, nullptr, 1.0));
    ASSERT_TRUE(parseSVGPathData(u"M5 6", path, scratch, flags, nullptr, 1.0));
    EXPECT_TRUE(scratchIsClear());
    // A caller's buffer that is too short and full of other bytes must be grown and cleared as
    // well; the text here has 14 characters.
    scratch = QByteArray(4, 'x');
    ASSERT_TRUE(parseSVGPathData(u"M1 2 L3 4 L5 6", path, scratch, flags, nullptr, 1.0));
    EXPECT_TRUE(scratchIsClear());

    // A lone surrogate cannot become UTF-8.
    const QChar lone[] = {QChar(u'M'), QChar(char16_t(0xD800)), QChar(u'1')};
    BezierPath untouched;
    flags = 0;
    // The conversion fails for the text as a whole, so the M and the 1 around the surrogate are
    // not parsed either. The call still reports success, with no path and no flags. The flags were
    // set back to 0 because the earlier calls had added bits.
    EXPECT_TRUE(parseSVGPathData(QStringView(lone, 3), untouched, scratch, flags, nullptr, 1.0));
    EXPECT_TRUE(untouched.isEmpty());
    EXPECT_EQ(flags, 0u);
}

TEST(SvgPathData, RandomTextNeverFailsWithoutAnError)
{
    // Seeded noise over the grammar's own characters: every outcome is a path with either
    // success or a catalogue error, never a crash or a failure without an error.
    std::mt19937 engine(20240611);
    // The alphabet holds digits and e, so numbers too large for a double can come up, as can
    // units, signs and flags in places where they do not belong.
    const std::string alphabet = "MmLlHhVvCcSsQqTtAaZz0123456789+-.eE ,\tpxtcimn%";
    std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> length(0, 60);
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        for (int i = length(engine); i > 0; --i)
            text += alphabet[pick(engine)];
        SCOPED_TRACE(text);
        const ParseResult result = parse(QString::fromStdString(text));
        // Success and a null error must go together in both directions. The bounds check then
        // makes sure that no infinite or undefined coordinate got into the path, even when the
        // parse stopped halfway.
        EXPECT_EQ(result.ok, result.error.isNull());
        EXPECT_TRUE(isFinitePoint(result.path.controlPointBounds().origin));
    }
}

TEST(SvgPathData, ParsersOnSeveralThreadsAgreeWithOneThread)
{
    // Each repeat ends in a close, which puts the current point back at the start, so the 400
    // repeats do not drift away. The changing line ends and arc rotations keep the repeats from
    // being identical.
    QString text = QStringLiteral("M0 0");
    for (int i = 0; i < 400; ++i)
        text += QStringLiteral(" l%1 %2 a5 3 %3 0 1 4 -2 q1 2 3 4 t2 1 s1 1 2 0 z").arg(i % 7).arg(i % 5).arg(i * 13);
    const ParseResult expected = parse(text);
    ASSERT_TRUE(expected.ok);
    std::vector<ParseResult> results(4);
    {
        // The result vector has its full size before the threads start, so each thread writes to
        // its own element and none of them moves. The threads must be joined before their vector
        // is destroyed, as destroying a running std::thread ends the program. The comparisons wait
        // until after the joins.
        std::vector<std::thread> threads;
        for (ParseResult &result : results)
            threads.emplace_back([&result, &text] { result = parse(text); });
        for (std::thread &thread : threads)
            thread.join();
    }
    for (const ParseResult &result : results) {
        EXPECT_EQ(result.path, expected.path);
        EXPECT_EQ(result.flags, expected.flags);
    }
}
