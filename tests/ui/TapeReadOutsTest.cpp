// The measuring tape's texts and places: the cursor read-out of each kind of place found, the
// statistics of a dragged tape, the ticks and numbers along its picture and where the extended
// cursor's edge read-outs sit.
#include "model/document/CLVDocument.h"
#include "model/layer/CLVLayer.h"
#include "model/properties/CLVDisplayDetails.h"
#include "model/ruler/CLVTickPattern.h"
#include "ui/tape/CLVMeasuringTape.h"
#include "ui/tape/CLVTape.h"
#include "ui/tape/CLVTapeSpec.h"
#include "ui/tape/TapeReadOuts.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velloran {
namespace {

// Checks the tape's text and layout functions directly, without a window, by comparing their
// results with tables of expected values. This struct supplies the document, layer and display
// details that the read-out and statistics functions format with, at a scale of 1 and origin 0 so
// that only the units affect the numbers. The marks and places tests need no document and pass
// plain sizes and points. The last test sends a tape specification through its property list form
// and then loads unusable data into fresh ones.
struct ReadOutLayer {
    explicit ReadOutLayer(const CLVUnits &units = CLVUnits::points())
    {
        layer.clvScale().setScaleScale(1);
        layer.clvScale().setUnits(units);
        layer.clvScale().setOrigin({0, 0});
    }
    // The document must stay the first member: members are initialized in the order of
    // declaration, and the two references below point into it.
    CLVDocument document;
    CLVLayer &layer = *document.activeLayer();
    CLVDisplayDetails &details = document.displayDetails();
};

TEST(TapeReadOut, eachStateShowsItsTextBackgroundAndAngle)
{
    ReadOutLayer drawing;
    CLVDisplayDetails &d = drawing.details;
    const CLVLayer &layer = drawing.layer;
    const Point p{10, 20};
    // The expected coordinates and lengths come from the same display details, so these rows check
    // how a text is put together and not how a number is formatted.
    const QString x = d.across(p.x, layer);
    const QString y = d.down(p.y, layer);
    // An angle that cannot be given becomes an empty string here.
    const auto angle = [&](double radians) { return d.angle(radians, layer).value_or(QString()); };
    // A quarter turn in radians, the angle of a mark with width 0 and a positive height.
    const double quarter = std::atan2(1.0, 0.0);
    struct Row {
        std::int64_t state;
        // A row sets only the mark fields that its state reads; the others keep their defaults.
        TapeMarkInfo mark;
        QString text;
        // Empty means that the state names no background colour, as for the unknown state 12345.
        std::optional<QString> background;
        TapeReadOutStyle style;
    };
    // Width 3 and height 4 give length 5 and the angle atan2(4, 3), about 53.1 degrees. With
    // percentage bases, height 5 of 20 reads 25.0%, and height 15 of 40 with width 10 of 50 reads
    // 37.5% and 20.0%, Y first. Without them the plain lengths appear with three decimals. States
    // 99337 and 99338 get the same mark: the minimum is its width, the maximum its height.
    const Row rows[] = {
        {99321, {}, QStringLiteral("x: %1  y: %2").arg(x, y), QStringLiteral("CLV_Tape_Free_Background"), TapeReadOutStyle::Cursor},
        {99322, {}, QStringLiteral("x: %1  y: %2").arg(x, y), QStringLiteral("CLV_Tape_Snapped_Background"), TapeReadOutStyle::Snapped},
        {99323, {.width = 100}, QStringLiteral("w: %1 @ y= %2").arg(d.length(100, layer), y), QStringLiteral("CLV_Tape_Width"),
         TapeReadOutStyle::Snapped},
        {99324, {.height = 60}, QStringLiteral("h: %1 @ x= %2").arg(d.length(60, layer), x), QStringLiteral("CLV_Tape_Width"),
         TapeReadOutStyle::Snapped},
        {99325, {.width = 3, .height = 4}, QStringLiteral("W: %1 H: %2").arg(d.length(3, layer), d.length(4, layer)),
         QStringLiteral("CLV_Tape_Polar"), TapeReadOutStyle::Snapped},
        {99328, {.width = 3, .height = 4}, QStringLiteral("L: %1 A: %2").arg(d.length(5, layer), angle(std::atan2(4.0, 3.0))),
         QStringLiteral("CLV_Tape_Width"), TapeReadOutStyle::Snapped},
        {99329, {.width = 0, .height = 1}, QStringLiteral("x: %1  y: %2  A: %3").arg(x, y, angle(quarter)),
         QStringLiteral("CLV_Tape_Width"), TapeReadOutStyle::Snapped},
        {99331, {.width = 0, .height = 2}, QStringLiteral("R: %1  A: %2").arg(d.length(2, layer), angle(quarter)),
         QStringLiteral("CLV_Tape_Polar"), TapeReadOutStyle::Snapped},
        {99332, {.height = 2.5}, QStringLiteral("Cycles: 2.500"), QStringLiteral("CLV_Tape_Polar"), TapeReadOutStyle::Snapped},
        {99334, {.height = 5, .yPercentBase = 20}, QStringLiteral("Amplitude: 25.0%"), QStringLiteral("CLV_Tape_Polar"),
         TapeReadOutStyle::Snapped},
        {99334, {.height = 5}, QStringLiteral("Amplitude: 5.000"), QStringLiteral("CLV_Tape_Polar"), TapeReadOutStyle::Snapped},
        // The function curves' own measures, lengths in the drawing's units.
        {99333, {.height = 0.5}, QStringLiteral("Phase: 0.500"), QStringLiteral("CLV_Tape_Polar"), TapeReadOutStyle::Snapped},
        {99335, {.width = 12.25}, QStringLiteral("Sigma: 12.250"), QStringLiteral("CLV_Tape_Polar"), TapeReadOutStyle::Snapped},
        {99336, {.height = -0.25}, QStringLiteral("Shift: -0.250"), QStringLiteral("CLV_Tape_Polar"), TapeReadOutStyle::Snapped},
        {99337, {.width = -2, .height = 3}, QStringLiteral("X Min: -2.000"), QStringLiteral("CLV_Tape_Polar"),
         TapeReadOutStyle::Snapped},
        {99338, {.width = -2, .height = 3}, QStringLiteral("X Max: 3.000"), QStringLiteral("CLV_Tape_Polar"),
         TapeReadOutStyle::Snapped},
        {99339, {.width = 7}, QStringLiteral("Knee: 7.000"), QStringLiteral("CLV_Tape_Polar"), TapeReadOutStyle::Snapped},
        {99340, {.width = 10, .height = 15, .xPercentBase = 50, .yPercentBase = 40}, QStringLiteral("Y: 37.5% X: 20.0%"),
         QStringLiteral("CLV_Tape_Polar"), TapeReadOutStyle::Snapped},
        {99340, {.width = 10, .height = 15}, QStringLiteral("Y: 15.000 X: 10.000"), QStringLiteral("CLV_Tape_Polar"),
         TapeReadOutStyle::Snapped},
        // A reference for Y alone gives lengths, never a division by zero.
        {99340, {.width = 10, .height = 15, .yPercentBase = 40}, QStringLiteral("Y: 15.000 X: 10.000"),
         QStringLiteral("CLV_Tape_Polar"), TapeReadOutStyle::Snapped},
        {99341, {.xPercentBase = 0.25, .yPercentBase = 0.5}, QStringLiteral("25.0% : 50.0%"), std::nullopt, TapeReadOutStyle::Cursor},
        {12345, {}, QStringLiteral("???"), std::nullopt, TapeReadOutStyle::Cursor},
    };
    for (const Row &row : rows) {
        // Some states occur in several rows, so a failure is pinned to its row by the state
        // together with the expected text.
        SCOPED_TRACE(row.state);
        const TapeReadOut readOut = tapeReadOut(row.state, p, row.mark, d, layer);
        EXPECT_EQ(readOut.text, row.text);
        EXPECT_EQ(readOut.backgroundColorName, row.background);
        EXPECT_EQ(readOut.style, row.style);
    }
    // The states with an angle hand it on for the dropped lines.
    EXPECT_DOUBLE_EQ(tapeReadOut(99328, p, {.width = 3, .height = 4}, d, layer).angle.value_or(-1), std::atan2(4.0, 3.0));
    // This state takes its angle from the mark in degrees and hands it on in radians, so 90
    // becomes a quarter turn. The fallback of -1 makes a missing angle fail.
    EXPECT_DOUBLE_EQ(tapeReadOut(99327, p, {.angleDegrees = 90}, d, layer).angle.value_or(-1), quarter);
    EXPECT_FALSE(tapeReadOut(99322, p, {}, d, layer).angle);
}

TEST(TapeStatistics, lengthInTheDrawingsUnitsAndTheAngleAsSeenOnScreen)
{
    // An inch is 72 points, so the 144 points from x 100 to 244 read 2.00.
    ReadOutLayer inches(CLVUnits::inches());
    const Point start{100, 100};
    struct Row {
        Point end;
        const char *text;
    };
    // Angles count upwards on the screen although y grows downwards: an end at y 28 lies above the
    // start and gives 90, one at 172 gives -90. Straight left must read 180.0 and not -180.0,
    // which atan2 would return for a negative zero in y.
    const Row rows[] = {
        {{244, 100}, "L: 2.00 A: 0.0"},
        {{100, 28}, "L: 1.00 A: 90.0"},
        {{100, 172}, "L: 1.00 A: -90.0"},
        {{28, 100}, "L: 1.00 A: 180.0"},
    };
    for (const Row &row : rows)
        EXPECT_EQ(tapeStatisticsText(start, row.end, 0, inches.layer), QString::fromLatin1(row.text));
    // Control: the differences along the drawing's axes.
    EXPECT_EQ(tapeStatisticsText(start, {244, 172}, kTapeDeltasFlag, inches.layer), QStringLiteral("Delta X: 2.00 Y: 1.00"));
}

TEST(MeasuringTapeMarks, ticksFromTheLineNumbersBetweenTheEndsAndNothingWhenTooShort)
{
    const CLVTickPattern pattern;
    // With an empty pattern the expected count would be 0 and the loop over the ticks would check
    // nothing.
    ASSERT_FALSE(pattern.tickLengths().empty());
    // A tick needs both a length and a position, so the shorter list decides how many an interval
    // has.
    const std::size_t perInterval = std::min(pattern.tickLengths().size(), pattern.tickPositions().size());
    // Five whole steps of 100 on a picture 520 long and 30 high.
    const MeasuringTapeMarks marks = measuringTapeMarks(520, 30, 100, 2, pattern);
    // 520 / 100 gives five whole steps; the remaining 20 points get no ticks.
    EXPECT_EQ(marks.ticks.size(), 5 * perInterval);
    // The numbers stand at 100, 200 and 300 with the values 2, 4 and 6, one step adding 2. The
    // count must hold before front() and back() are used.
    ASSERT_EQ(marks.numbers.size(), 3u) << "neither at 0 nor at the last tick";
    EXPECT_EQ(marks.numbers.front().x, 100);
    EXPECT_EQ(marks.numbers.front().value, 2);
    EXPECT_EQ(marks.numbers.back().x, 300);
    EXPECT_EQ(marks.numbers.back().value, 6);
    for (const QLineF &tick : marks.ticks) {
        EXPECT_EQ(tick.y1(), 30) << "every tick starts on the tape's line";
        // A tick rises at most 0.8 of the height: 30 - 24 = 6 is the highest y2 allowed, with a
        // little room for rounding.
        EXPECT_GE(tick.y2(), 30 - 0.8 * 30 - 1e-9);
    }
    EXPECT_TRUE(measuringTapeMarks(90, 30, 100, 2, pattern).ticks.empty()) << "shorter than a step";
    // 520 whole steps would fit here, so it is the smallness of the step that suppresses the
    // ticks.
    EXPECT_TRUE(measuringTapeMarks(520, 30, 1, 2, pattern).ticks.empty()) << "a step of 1 point";
    EXPECT_TRUE(measuringTapeMarks(0, 30, 100, 2, pattern).ticks.empty()) << "no visible area";
}

TEST(TapeReadOutPlaces, alongTheEdgesInTheCornersOrAtTheCursor)
{
    // The visible area is 600 by 400, and the cursor is well inside it, so edge, corner and cursor
    // places cannot be confused.
    const QPoint cursor{300, 200};
    const QPoint topLeft{100, 50};
    const QPoint bottomRight{700, 450};
    const QSize horizontal{60, 16};
    const QSize vertical{50, 16};
    struct Row {
        int position;
        QPoint horizontal;
        QPoint vertical;
    };
    // Position 0 follows the cursor along the edges: x is 300 + 6 for the horizontal read-out, y
    // is 200 - 5 for the vertical one. Positions 1 to 4 go round the corners from the top left and
    // ignore the cursor. On the right each read-out's own width counts: 700 - 60 - 12 = 628 and
    // 700 - 50 - 5 = 645. Position 5 puts both at the cursor, the horizontal one 16 lower.
    const Row rows[] = {
        {0, {306, 70}, {106, 195}},
        {1, {112, 70}, {105, 89}},
        {2, {628, 70}, {645, 89}},
        {3, {628, 446}, {645, 427}},
        {4, {112, 446}, {105, 427}},
        {5, {300, 216}, {300, 200}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.position);
        const TapeReadOutPlaces places = tapeReadOutPlaces(row.position, cursor, topLeft, bottomRight, horizontal, vertical);
        EXPECT_EQ(places.horizontal, row.horizontal);
        EXPECT_EQ(places.vertical, row.vertical);
    }
}

TEST(TapeSpec, onlyTheCursorTextTravelsAndBadDataChangesNothing)
{
    CLVTapeSpec written;
    written.tapeCusorStringAttributes().font.setPointSize(17);
    written.tapeCusorStringAttributes().color = QColor(255, 0, 0);
    const PlistDictionary stored = written.propertyListRepresentation();
    ASSERT_EQ(stored.value(u"TapeCursorAttribute").type(), PlistValue::Type::Data);
    // Only the cursor text's attributes are written; a second key here would mean that another
    // setting had begun to travel.
    EXPECT_EQ(stored.count(), 1);

    CLVTapeSpec read;
    // Taken before loading, so the later comparison shows that the load left the snapped text's
    // colour alone.
    const QColor snapped = read.snappedTapeCusorStringAttributes().color;
    read.loadPropertyListRepresentation(stored);
    EXPECT_EQ(read.tapeCusorStringAttributes().font.pointSize(), 17);
    // rgb() compares the 8-bit channels only, as QColor's own equality would also compare the
    // colour model and the finer components.
    EXPECT_EQ(read.tapeCusorStringAttributes().color.rgb(), QColor(255, 0, 0).rgb());
    EXPECT_EQ(read.snappedTapeCusorStringAttributes().color, snapped);

    // No key, or bytes that are no property list: the tape settings stay as they were.
    for (const PlistDictionary &bad : {PlistDictionary{}, [] {
             PlistDictionary damaged;
             // The key and its type are right and the bytes begin like a binary property list, so
             // the load gets past the lookup and has to cope with the content itself.
             damaged.insert(QStringLiteral("TapeCursorAttribute"), PlistValue::data(QByteArray("bplist00\x01junk")));
             return damaged;
         }()}) {
        // Each bad dictionary gets a new specification, so nothing carries over from one case to
        // the next, and the result is compared with untouched defaults.
        CLVTapeSpec kept;
        kept.loadPropertyListRepresentation(bad);
        EXPECT_EQ(kept.tapeCusorStringAttributes().font, CLVTapeSpec().tapeCusorStringAttributes().font);
        EXPECT_EQ(kept.tapeCusorStringAttributes().color, CLVTapeSpec().tapeCusorStringAttributes().color);
    }
}

} // namespace
} // namespace velloran
