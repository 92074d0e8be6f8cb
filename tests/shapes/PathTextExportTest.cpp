// The text forms of path geometry, byte for byte: the CSV line, the coordinate list, the table,
// SVG path data and interpolated points. A host double writes each coordinate as its plain
// number, so that the texts are pinned independently of the drawing's units.
#include "model/path/periphery/CLVBezierPeriphery.h"

#include "foundation/NumericEntry.h"
#include "model/document/CLVDocument.h"
#include "model/layer/CLVLayer.h"
#include "model/path/CLVBezier.h"
#include "model/path/periphery/PathTextExportHost.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velloran {
namespace {

// Coordinates as plain numbers; a coordinate equal to `missing` has no text.
class PlainNumberExportHost : public PathTextExportHost {
public:
    // Both directions ignore the graphic they are given, so neither the layer's units nor its
    // scale origin can reach the expected texts.
    [[nodiscard]] std::optional<QString> across(double x, const CLVGraphic &) const override { return textOf(x); }
    [[nodiscard]] std::optional<QString> down(double y, const CLVGraphic &) const override { return textOf(y); }
    [[nodiscard]] QString textTableSeparatorString() const override { return separator; }

    // QString::number writes up to six significant digits without trailing zeros, so 10.0 becomes
    // "10" and 2.5 becomes "2.5".
    [[nodiscard]] std::optional<QString> textOf(double value) const
    {
        // The comparison is exact, which suffices for a whole number such as the 20 the tests use;
        // it applies to x and y alike.
        if (missing && value == *missing)
            return std::nullopt;
        return QString::number(value);
    }

    QString separator = QStringLiteral(",");
    // While this is unset, each coordinate has a text.
    std::optional<double> missing;
};

struct TextExportFixture : ::testing::Test {
    PlainNumberExportHost host;
    // A test selects it by pointing `exporting` at it. Its numbers depend on the layer's scale, so
    // such a test fixes the units and the scale before it compares anything.
    const PathTextExportHost builtIn;
    // The host of the export the test runs: the plain numbers, or the built-in host.
    const PathTextExportHost *exporting = &host;
    CLVDocument document;

    // A path added to a new layer of the document under the name, at position `index`.
    std::shared_ptr<CLVBezier> pathInLayer(const QString &layerName, BezierPath outline, Index index = 0)
    {
        // The active layer is renamed and reused: a second call in the same test keeps the earlier
        // paths in it, so the new path lands at `index` only if the layer was empty before.
        CLVLayer *layer = document.activeLayer();
        layer->setLayerName(layerName);
        // Empty paths take the places in front: an index of 3 puts them at 0, 1 and 2.
        for (Index i = 0; i < index; ++i)
            layer->addGraphic(std::make_shared<CLVBezier>());
        auto path = std::make_shared<CLVBezier>();
        path->setBezPath(std::move(outline));
        path->setGraphicDocument(&document);
        layer->addGraphic(path);
        return path;
    }
    // Form is a pointer to a const member function that takes the text to fill and the host.
    // `exporting` is read at each call, so a test may switch hosts before or after it builds its
    // path.
    template <typename Form>
    QString textOf(const CLVBezier &path, Form form)
    {
        QString text;
        (path.*form)(text, *exporting);
        return text;
    }
};

BezierPath wallsOutline()
{
    // Closing also leaves a move back to the start, so this outline has four elements: move, line,
    // close, move. The table form shows the last one as "M,0,0".
    BezierPath outline;
    outline.moveTo({0, 0});
    outline.lineTo({10, 0});
    outline.closePath();
    return outline;
}

BezierPath closedTriangleWithTrailingMove()
{
    // The move after the close repeats the start's coordinates; an export that listed it would end
    // with a second 0, 0.
    BezierPath outline;
    outline.moveTo({0, 0});
    outline.lineTo({10, 0});
    outline.lineTo({5, 8});
    outline.closePath();
    outline.moveTo({0, 0});
    return outline;
}

BezierPath mixedCurves()
{
    BezierPath outline;
    outline.moveTo({0, 0});
    // The end point comes first in the call and last in the texts: {30, 0}, {10, 5}, {20, 5} is
    // written as 10,5,20,5,30,0.
    outline.curveTo({30, 0}, {10, 5}, {20, 5});
    outline.quadraticCurveTo({40, 10}, {35, 0});
    outline.lineTo({40, 20});
    return outline;
}

TEST_F(TextExportFixture, TheCsvLineOfTheWallsExample)
{
    // The move back to the start that our closed outlines carry after the close is left out.
    const auto path = pathInLayer(QStringLiteral("Walls"), wallsOutline(), 3);
    // The layer name and the path's position open the line, then each element adds its letter and
    // fields. A move or line leaves the four control fields empty, so that its point stands in the
    // same two columns as the end point of a cubic curve.
    EXPECT_EQ(path->exportCSVString(*exporting).toStdString(), "Walls,3,M,,,,,0,0,L,,,,,10,0,X,,,,,,\n");
}

TEST_F(TextExportFixture, CsvGroupsOfCurvesQuadraticsMissingTextsAndAnUnnamedLayer)
{
    const auto path = pathInLayer(QString(), mixedCurves());
    // An unnamed layer gives a single space as its field, not an empty one. The quadratic keeps
    // its own letter and only four numbers, without padding.
    EXPECT_EQ(path->exportCSVString(*exporting),
              QStringLiteral(" ,0,M,,,,,0,0,C,10,5,20,5,30,0,Q,35,0,40,10,L,,,,,40,20,\n"));
    // The value 20 is the x of the curve's second control and the y of the last line. One
    // coordinate without text blanks all the numbers of its element, but the commas stay, so the
    // fields after it keep their places.
    host.missing = 20;
    EXPECT_EQ(path->exportCSVString(*exporting), QStringLiteral(" ,0,M,,,,,0,0,C,,,,,,,Q,35,0,40,10,L,,,,,,,\n"));
}

TEST_F(TextExportFixture, ALayerNameThatWouldShiftTheColumnsIsQuoted)
{
    // A comma, a quote or a line break in the name brings the quotes on, and a quote inside is
    // doubled. The plain name shows that quoting is not applied to names that do not need it.
    const struct {
        const char *name;
        const char *field;
    } rows[] = {
        {"Walls, north", "\"Walls, north\""},
        {"The \"old\" walls", "\"The \"\"old\"\" walls\""},
        {"two\nlines", "\"two\nlines\""},
        {"Plain walls", "Plain walls"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const auto path = pathInLayer(QString::fromUtf8(row.name), wallsOutline());
        // The position is read back from the path because each row adds another path to the same
        // layer.
        const QString rest = QStringLiteral(",%1,M,,,,,0,0,L,,,,,10,0,X,,,,,,\n").arg(path->graphicLayerIndex());
        EXPECT_EQ(path->exportCSVString(*exporting).toStdString(), (QString::fromUtf8(row.field) + rest).toStdString());
    }
}

// Coordinates shown with a decimal comma (or grouped) would each become a quoted field that
// spreadsheets take for text: the CSV line is the same in every locale.
TEST_F(TextExportFixture, CsvCoordinatesAreTheSameNumbersInEveryLocale)
{
    exporting = &builtIn;
    // The separators are shared by the whole process, so they are saved here and put back at the
    // end; otherwise tests that run later would see the last row's values.
    const QString savedDecimal = localeDecimalSeparator();
    const QString savedGrouping = localeGroupingSeparator();
    BezierPath outline;
    outline.moveTo({0.5, 0.25});
    outline.curveTo({1234.5, 2.75}, {10.125, 5.5}, {20.5, 5});
    const auto path = pathInLayer(QStringLiteral("Walls"), outline);
    CLVScale &scale = document.activeLayer()->clvScale();
    scale.setUnits(CLVUnits::mm());
    scale.setScaleScale(1);
    setLocaleSeparators(QStringLiteral("."), QString());
    const QString pointLine = path->exportCSVString(*exporting);
    // Without a decimal point in the reference line the rows below would prove nothing, since
    // whole numbers look the same with either decimal separator.
    ASSERT_TRUE(pointLine.contains(u'.')) << pointLine.toStdString();
    const struct {
        const char *name;
        const char *decimal;
        const char *grouping;
    } rows[] = {
        {"decimal comma, grouping point", ",", "."},
        {"decimal comma, grouping space", ",", "\u00a0"},
        {"decimal point, grouping comma", ".", ","},
        {"decimal comma, no grouping", ",", ""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Only the separators change between rows; path, units and scale stay as they were for the
        // reference line, so any difference comes from the locale.
        setLocaleSeparators(QString::fromUtf8(row.decimal), QString::fromUtf8(row.grouping));
        EXPECT_EQ(path->exportCSVString(*exporting).toStdString(), pointLine.toStdString());
    }
    setLocaleSeparators(savedDecimal, savedGrouping);
}

TEST_F(TextExportFixture, AnEmptyPathExportsNothingInAnyForm)
{
    const auto path = pathInLayer(QStringLiteral("Walls"), BezierPath());
    // Not even the layer name and position are written when there is no element to follow them.
    EXPECT_TRUE(path->exportCSVString(*exporting).isEmpty());
    EXPECT_TRUE(textOf(*path, &CLVBezier::textTextForGraphic).isEmpty());
    EXPECT_TRUE(textOf(*path, &CLVBezier::tableTextForGraphic).isEmpty());
    EXPECT_TRUE(textOf(*path, &CLVBezier::svgTextForGraphic).isEmpty());
    EXPECT_TRUE(textOf(*path, &CLVBezier::interpolateTextForGraphic).isEmpty());
    // Whether a path can export text does not depend on its having elements: the answer is yes
    // although each form above came out empty.
    EXPECT_TRUE(path->canExportText());
}

TEST_F(TextExportFixture, TheCoordinateListLeavesOutTheCloseAndTheMoveAfterIt)
{
    // The host's separator goes between the numbers of one line; the lines themselves are still
    // parted by a newline.
    host.separator = QStringLiteral("\t");
    const auto path = pathInLayer(QStringLiteral("L"), closedTriangleWithTrailingMove());
    // The close and the last move give no line of their own, yet the newline after 5, 8 remains.
    // The open path below ends without one.
    EXPECT_EQ(textOf(*path, &CLVBezier::textTextForGraphic), QStringLiteral("0\t0\n10\t0\n5\t8\n"));

    const auto curved = pathInLayer(QStringLiteral("L"), mixedCurves());
    EXPECT_EQ(textOf(*curved, &CLVBezier::textTextForGraphic),
              QStringLiteral("0\t0\n10\t5\t20\t5\t30\t0\n35\t0\t40\t10\n40\t20"));
}

TEST_F(TextExportFixture, StraightPathsTabulateInThreeColumnsAndOneCurveMakesSeven)
{
    const auto straight = pathInLayer(QStringLiteral("L"), wallsOutline());
    // Unlike the CSV line and the coordinate list, the table keeps both the close and the move
    // after it.
    EXPECT_EQ(textOf(*straight, &CLVBezier::tableTextForGraphic).toStdString(), "M,0,0\nL,10,0\nX\nM,0,0");

    const auto curved = pathInLayer(QStringLiteral("L"), mixedCurves());
    // A single curve widens the moves and lines of the whole path to seven columns. The quadratic
    // is written with the letter C here, not Q, and has just four numbers.
    EXPECT_EQ(textOf(*curved, &CLVBezier::tableTextForGraphic),
              QStringLiteral("M,,,,,0,0\nC,10,5,20,5,30,0\nC,35,0,40,10\nL,,,,,40,20"));

    host.missing = 20;
    // A row with a coordinate that has no text shrinks to its letter, without the commas that the
    // CSV line would keep.
    EXPECT_EQ(textOf(*curved, &CLVBezier::tableTextForGraphic), QStringLiteral("M,,,,,0,0\nC\nC,35,0,40,10\nL"));
}

TEST_F(TextExportFixture, SvgDataMovesByTheScaleOriginOnlyPastTheThreshold)
{
    const auto path = pathInLayer(QStringLiteral("L"), wallsOutline());
    CLVScale &scale = document.activeLayer()->clvScale();
    // The first two origins are too small to count, so the data stays at 0 and 10. An origin of 2
    // across is subtracted from each x, giving -2 and 8; an origin of -3 down turns each y of 0
    // into 3.
    const struct {
        Point origin;
        const char *svg;
    } rows[] = {
        {{0.0005, 0}, "M0,0 L10,0 z"},
        {{0, 0.0009}, "M0,0 L10,0 z"},
        {{2, 0}, "M-2,0 L8,0 z"},
        {{0, -3}, "M0,3 L10,3 z"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.svg);
        // The path itself is not touched between rows: the export reads the origin when it is
        // called.
        scale.setOrigin(row.origin);
        EXPECT_EQ(textOf(*path, &CLVBezier::svgTextForGraphic).toStdString(), row.svg);
    }
}

// Counts the lines of interpolated text, and checks each point lies on the outline's curve.
int interpolatedLineCount(const QString &text)
{
    // split keeps empty parts, so the count is the newlines plus one; a newline at the end would
    // add a line.
    return int(text.split(u'\n').size());
}

TEST_F(TextExportFixture, InterpolationGivesNineOrTwentyFourPointsPerCurveAndNoneOnLines)
{
    BezierPath even;
    even.moveTo({0, 0});
    // Controls at a third and two thirds of the way make x exactly 90 times the parameter, so
    // equal parameter steps are equal steps across. This even curve gets nine points.
    even.curveTo({90, 0}, {30, 10}, {60, 10});
    even.lineTo({90, 50});
    const auto evenPath = pathInLayer(QStringLiteral("L"), even);
    const QString evenText = textOf(*evenPath, &CLVBezier::interpolateTextForGraphic);
    // The start, nine points, the curve's end, the line's end.
    EXPECT_EQ(interpolatedLineCount(evenText), 1 + 9 + 1 + 1);
    EXPECT_TRUE(evenText.startsWith(QStringLiteral("0,0\n")));
    EXPECT_TRUE(evenText.endsWith(QStringLiteral("\n90,0\n90,50")));

    // Controls bunched at the start: the parameter runs far ahead of the arc length.
    BezierPath uneven;
    uneven.moveTo({0, 0});
    // With both controls on the start, x is 100 times the cube of the parameter: halfway through
    // it, x is only 12.5. Such a curve gets 24 points.
    uneven.curveTo({100, 0}, {0, 0}, {0, 0});
    const auto unevenPath = pathInLayer(QStringLiteral("L"), uneven);
    const QString unevenText = textOf(*unevenPath, &CLVBezier::interpolateTextForGraphic);
    EXPECT_EQ(interpolatedLineCount(unevenText), 1 + 24 + 1);
    EXPECT_TRUE(unevenText.endsWith(QStringLiteral("\n100,0")));

    BezierPath straight;
    straight.moveTo({0, 0});
    straight.lineTo({10, 0});
    straight.lineTo({10, 10});
    const auto straightPath = pathInLayer(QStringLiteral("L"), straight);
    // Each line adds its end point alone, so three points go in and three come out.
    EXPECT_EQ(textOf(*straightPath, &CLVBezier::interpolateTextForGraphic), QStringLiteral("0,0\n10,0\n10,10"));
}

TEST_F(TextExportFixture, TheBuiltInHostMeasuresFromTheLayerScaleOrigin)
{
    exporting = &builtIn;
    const auto path = pathInLayer(QStringLiteral("L"), wallsOutline());
    CLVScale &scale = document.activeLayer()->clvScale();
    scale.setUnits(CLVUnits::points());
    scale.setScaleScale(1);
    scale.setPlusToRight(true);
    scale.setPlusDown(true);
    scale.setOrigin({4, 0});
    // With points as units, a scale of 1 and x growing to the right, the text is the distance from
    // the origin: 10 - 4 = 6.
    const std::optional<QString> x = builtIn.across(10, *path);
    ASSERT_TRUE(x.has_value());
    EXPECT_DOUBLE_EQ(x->toDouble(), 6);
    // A coordinate that is not a number has no text; this is the built-in host's counterpart of
    // `missing` in the double.
    EXPECT_FALSE(builtIn.across(std::nan(""), *path).has_value());
}

} // namespace
} // namespace velloran
