// Text areas as SVG through the layout a canvas gives them: one tspan per line at its baseline,
// text after a tab at its stop, raised text on its own line, Tiny per-line texts, the filled box,
// the turn, the leaders, the Outline mode, and the fonts recorded for embedding; the box under a
// pattern overlay and a gradient written as bands, the vector shadow with its leaders, and the
// leaders' arrow heads, and the highlights behind characters.
#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVMutableArrow.h"
#include "attributes/CLVPattern.h"
#include "attributes/CLVShadow.h"
#include "formats/svg/GraphicSvg.h"
#include "formats/svg/SvgExportContext.h"
#include "formats/svg/SvgFonts.h"
#include "formats/svg/TextAreaSvg.h"
#include "foundation/NumberText.h"
#include "support/RsvgPaint.h"
#include "text/TextDrawingFixtures.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace velloran {
namespace {

// Builds text areas in fixtures, exports them to an SVG element tree and checks that tree: element
// names, order of children, ids, positions and styles. Small helpers make the text, run the
// export, gather elements by name and read their attributes; a value that is absent comes back as
// NaN or an empty string. Leaders, gradients and definitions have their own fixtures, since those
// tests need more setup. The last test also paints the exported document and compares counts of
// painted pixels.
std::shared_ptr<TextRunAttributes> areaRun(double size, const Color &color = Color::gray(0))
{
    auto attributes = std::make_shared<TextRunAttributes>();
    attributes->font = test::dejaVuSans(size);
    attributes->foreColor = color;
    // The paragraph style is filled in, though with defaults, so that a test can go straight
    // through it to set tab stops.
    attributes->paragraphStyle = ParagraphStyle{};
    return attributes;
}

// One run covers the whole string. Its length is the QString size, so tabs and line breaks count
// as one character each when a test later splits the runs.
AttributedText areaText(const QString &string, double size = 12)
{
    return {string, {{0, Index(string.size()), areaRun(size)}}};
}

// The context lives for this call alone, so nothing gathered in one export reaches the next. A
// test that reads the context afterwards has to make its own instead.
std::shared_ptr<CLVXMLElement> areaSvg(test::DrawnTextAreaFixture &fixture, const SvgExportOptions &options = {})
{
    SvgExportContext svgContext(options);
    return svgTextAreaRepresentation(*fixture.area, *fixture.area, svgContext);
}

// Every element of the tree of that name, in document order.
void areaCollect(const std::shared_ptr<CLVXMLElement> &element, const QString &name, std::vector<CLVXMLElement *> &found)
{
    // A null root leaves the list empty, so the caller's size assertion reports the failure
    // instead of a crash here.
    if (!element)
        return;
    // The element itself is tested before its children: a search from a root "g" for "g" includes
    // that root, and indexes into the result follow document order.
    if (element->name() == name)
        found.push_back(element.get());
    for (const std::shared_ptr<CLVXMLElement> &child : element->children())
        areaCollect(child, name, found);
}

// The result holds plain pointers into the tree. The caller must keep the root's shared pointer in
// a variable for as long as it uses them.
std::vector<CLVXMLElement *> areaElements(const std::shared_ptr<CLVXMLElement> &root, const char *name)
{
    std::vector<CLVXMLElement *> found;
    areaCollect(root, QString::fromLatin1(name), found);
    return found;
}

// NaN stands for a missing element or attribute. Comparisons with NaN are false, so EXPECT_NEAR,
// EXPECT_GT and the like fail on it, where a 0 could pass by chance.
double areaNumber(const CLVXMLElement *element, const char *name)
{
    const std::optional<QString> value = element ? element->valueForName(QString::fromLatin1(name)) : std::nullopt;
    return value ? value->toDouble() : std::nan("");
}

// An element that is no text element, or one without text, gives an empty string. The cast also
// accepts a null pointer.
QString areaTextOf(const CLVXMLElement *element)
{
    const auto *text = dynamic_cast<const CLVXMLTextElement *>(element);
    return text && text->text() ? *text->text() : QString();
}

// Positions are checked within ranges, since the exact ascent and padding come from the font and
// the layout. The count is asserted first because the later lines index into the spans.
TEST(TextAreaSvg, TwoLinesGiveTwoSpansAtTheirBaselines)
{
    test::DrawnTextAreaFixture fixture(areaText(QStringLiteral("First line\nSecond")), {20, 30, 200, 100});
    const std::shared_ptr<CLVXMLElement> svg = areaSvg(fixture);
    ASSERT_TRUE(svg);
    EXPECT_EQ(svg->name(), QStringLiteral("text"));
    EXPECT_EQ(svg->elementID(), fixture.area->graphicTagString_Required());
    const auto spans = areaElements(svg, "tspan");
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_EQ(areaTextOf(spans[0]), QStringLiteral("First line"));
    EXPECT_EQ(areaTextOf(spans[1]), QStringLiteral("Second"));
    EXPECT_NEAR(areaNumber(spans[0], "x"), areaNumber(spans[1], "x"), 0.01);
    // The box starts at x = 20, so a larger value shows that the line's padding is included in the
    // written position.
    EXPECT_GT(areaNumber(spans[0], "x"), 20);
    // The first baseline lies one ascent below the box's top; the second a line lower.
    EXPECT_GT(areaNumber(spans[0], "y"), 30 + 8);
    // With the box's top at 30, the baseline must fall between 38 and 46, which suits the ascent
    // of a 12 point font.
    EXPECT_LT(areaNumber(spans[0], "y"), 30 + 16);
    EXPECT_NEAR(areaNumber(spans[1], "y") - areaNumber(spans[0], "y"), 14, 1.5);
    EXPECT_EQ(svg->valueForName(u"font-family"), test::dejaVuSansFamily());
    // An area that is not turned carries no transform at all, not even an identity matrix.
    EXPECT_FALSE(svg->valueForName(u"transform"));
}

// A box fitted to its text's width (Text Box > Fit Width) writes the whole line as one span, at
// any size: a line that exactly fills its box is not broken.
TEST(TextAreaSvg, ABoxFittedToItsTextWritesTheWholeLine)
{
    // The rows mix short and long strings with whole and fractional sizes, because a rounding
    // difference between the fitted width and the measured line would break the line at some sizes
    // and not at others.
    const struct {
        const char *text;
        double size;
    } rows[] = {{"Hg", 12}, {"4000", 10}, {"Hg", 72}, {"4000", 27.3}, {"Level", 7.7}, {"Wide words here", 33}};
    for (const auto &row : rows) {
        const QString string = QString::fromLatin1(row.text);
        SCOPED_TRACE(string.toStdString() + " at " + std::to_string(row.size));
        // The box starts much wider than its text, so the text is on one line before the fit. For
        // "Hg" at 12 points it is 4 * 12 * 2 = 96 wide and 36 high.
        test::DrawnTextAreaFixture fixture(areaText(string, row.size), {10, 10, 4 * row.size * string.size(), 3 * row.size});
        // The fit has to report success; otherwise the box would keep its generous width and the
        // check for a single span would prove nothing.
        ASSERT_TRUE(fixture.area->fitBoxWithUndo(CLVTextArea::BoxFit::Width));
        const std::shared_ptr<CLVXMLElement> svg = areaSvg(fixture);
        const auto spans = areaElements(svg, "tspan");
        ASSERT_EQ(spans.size(), 1u);
        EXPECT_EQ(areaTextOf(spans[0]), string);
    }
}

// A tab splits a line into two spans, because the text after it needs an x of its own. The tab
// character stays at the end of the first span.
TEST(TextAreaSvg, TextAfterATabStartsAtTheStop)
{
    AttributedText text = areaText(QStringLiteral("Word\tNext"));
    auto withStop = areaRun(12);
    withStop->paragraphStyle->tabStops = {{60, kTextAlignmentLeft}};
    // Replaces the attributes and leaves the run's range as areaText set it, so the stop applies
    // to the whole string.
    text.runs[0].attributes = withStop;
    test::DrawnTextAreaFixture fixture(text, {20, 30, 300, 100});
    const std::shared_ptr<CLVXMLElement> svg = areaSvg(fixture);
    const auto spans = areaElements(svg, "tspan");
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_EQ(areaTextOf(spans[0]), QStringLiteral("Word\t"));
    EXPECT_EQ(areaTextOf(spans[1]), QStringLiteral("Next"));
    // The stop lies 60 points into the line (past the container's small padding).
    EXPECT_GE(areaNumber(spans[1], "x") - 20, 60 - 0.01);
    // Together with the line above, x must lie between about 80 and 86: box left 20, stop 60 and
    // up to 6 for padding.
    EXPECT_LE(areaNumber(spans[1], "x") - 20, 60 + 6);
    EXPECT_NEAR(areaNumber(spans[1], "y"), areaNumber(spans[0], "y"), 0.01);
}

// Raised text gets a span of its own, but its y stays the baseline of its line. A span placed by
// its raised position could be taken for another line.
TEST(TextAreaSvg, SuperscriptOnTheThirdLineKeepsItsLine)
{
    AttributedText text = areaText(QStringLiteral("one\ntwo\nthree up"));
    auto raised = areaRun(12);
    raised->superscript = 1;
    // "one" and "two" with their line breaks take characters 0 to 7 and "three " takes 8 to 13, so
    // "up" starts at 14 and is 2 long. The runs must cover all 16 characters.
    text.runs = {{0, 14, areaRun(12)}, {14, 2, raised}};
    test::DrawnTextAreaFixture fixture(text, {0, 0, 200, 100});
    const std::shared_ptr<CLVXMLElement> svg = areaSvg(fixture);
    const auto spans = areaElements(svg, "tspan");
    // The spans are "one", "two", "three " and "up": one for each line, and one more where the
    // attributes change on the third.
    ASSERT_EQ(spans.size(), 4u);
    EXPECT_EQ(areaTextOf(spans[3]), QStringLiteral("up"));
    EXPECT_NEAR(areaNumber(spans[3], "y"), areaNumber(spans[2], "y"), 0.01);
    EXPECT_GT(areaNumber(spans[3], "x"), areaNumber(spans[2], "x") + 20);
}

// In the Tiny profile a single line is a bare text element holding its own string and position.
// Two lines become two text elements in a group, with no tspan in either form.
TEST(TextAreaSvg, TinyWritesBareTextPerLine)
{
    SvgExportOptions tiny;
    tiny.profile = SvgProfile::Tiny12;
    test::DrawnTextAreaFixture one(areaText(QStringLiteral("Alone")), {0, 0, 200, 100});
    const std::shared_ptr<CLVXMLElement> bare = areaSvg(one, tiny);
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->name(), QStringLiteral("text"));
    EXPECT_TRUE(bare->children().empty());
    EXPECT_EQ(areaTextOf(bare.get()), QStringLiteral("Alone"));
    EXPECT_TRUE(bare->valueForName(u"x"));

    test::DrawnTextAreaFixture two(areaText(QStringLiteral("Up\nDown")), {0, 0, 200, 100});
    const std::shared_ptr<CLVXMLElement> group = areaSvg(two, tiny);
    ASSERT_TRUE(group);
    EXPECT_EQ(group->name(), QStringLiteral("g"));
    // The group's id has a prefix before the area's tag, unlike the text element of the ordinary
    // profile, whose id is the tag itself.
    EXPECT_EQ(group->elementID(), QStringLiteral("text_group_") + two.area->graphicTagString_Required());
    const auto texts = areaElements(group, "text");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(areaTextOf(texts[1]), QStringLiteral("Down"));
    EXPECT_TRUE(areaElements(group, "tspan").empty());
}

// A fill turns the result from a bare text element into a group. SVG paints children in document
// order, so the box must come first or it would cover the text.
TEST(TextAreaSvg, FilledAreaWritesItsBoxBeforeTheText)
{
    test::DrawnTextAreaFixture fixture(areaText(QStringLiteral("Boxed")), {10, 10, 120, 40});
    auto style = std::make_shared<CLVMutableGraphicStyle>();
    style->setDrawsFill(true);
    style->setFillColor(Color::srgb(1, 1, 0));
    style->setDrawsLine(false);
    fixture.area->setGraphicStyle(style);
    const std::shared_ptr<CLVXMLElement> group = areaSvg(fixture);
    ASSERT_TRUE(group);
    const QString tag = fixture.area->graphicTagString_Required();
    EXPECT_EQ(group->elementID(), tag + QStringLiteral("_textGroup"));
    ASSERT_EQ(group->children().size(), 2u);
    EXPECT_EQ(group->children()[0]->elementID(), tag + QStringLiteral("_textRect"));
    EXPECT_EQ(group->children()[1]->name(), QStringLiteral("text"));
}

// Highlighted characters are written as rectangles of their colour behind the text, where the
// canvas paints them; a transparent highlight, or none, writes none.
TEST(TextAreaSvg, HighlightsAreRectanglesUnderTheirCharacters)
{
    AttributedText text = areaText(QStringLiteral("plain marked"));
    // A copy of the attributes is needed here. Setting the highlight on the shared object would
    // colour the first run as well.
    auto marked = std::make_shared<TextRunAttributes>(*text.runs.front().attributes);
    marked->backColor = Color::srgb(1, 1, 0);
    // "plain " is characters 0 to 5 and "marked" 6 to 11, so the two runs of 6 meet at the start
    // of the highlighted word.
    text.runs = {{0, 6, text.runs.front().attributes}, {6, 6, marked}};
    test::DrawnTextAreaFixture fixture(text, {10, 10, 200, 40});
    const std::shared_ptr<CLVXMLElement> group = areaSvg(fixture);
    ASSERT_TRUE(group);
    const QString tag = fixture.area->graphicTagString_Required();
    EXPECT_EQ(group->elementID(), tag + QStringLiteral("_textGroup"));
    ASSERT_EQ(group->children().size(), 2u);
    const CLVXMLElement *rect = group->children()[0].get();
    EXPECT_EQ(rect->name(), QStringLiteral("rect"));
    EXPECT_EQ(rect->elementID(), tag + QStringLiteral("_highlight1"));
    // The colour is yellow as hex digits, and the stroke is switched off so that the rectangle
    // gets no outline.
    EXPECT_EQ(rect->valueForName(QStringLiteral("style")), QStringLiteral("fill:#ffff00;stroke:none"));
    // Over "marked" alone, one line high: after "plain " and about six letters wide.
    const std::vector<SvgTextLinePiece> lines = fixture.area->svgLinePieces();
    ASSERT_EQ(lines.size(), 1u);
    // The offset is taken from the line piece of the same area, so the check does not depend on
    // the padding. "plain " must push the rectangle more than 25 points to the right.
    EXPECT_GT(areaNumber(rect, "x"), lines.front().rect.minX() + 25);
    EXPECT_GT(areaNumber(rect, "width"), 35);
    EXPECT_LT(areaNumber(rect, "width"), 60);
    EXPECT_NEAR(areaNumber(rect, "y"), lines.front().rect.minY(), 0.5);
    EXPECT_NEAR(areaNumber(rect, "height"), 14, 1);
    EXPECT_EQ(group->children()[1]->name(), QStringLiteral("text"));

    // The second run in text still points to this object, so changing it here changes the text
    // given to the next fixture. The colour stays yellow, with an alpha of 0.
    marked->backColor = Color::srgb(1, 1, 0, 0);
    test::DrawnTextAreaFixture clear(text, {10, 10, 200, 40});
    const std::shared_ptr<CLVXMLElement> plain = areaSvg(clear);
    ASSERT_TRUE(plain);
    // With nothing to draw behind the characters the group falls away too, and the text element is
    // the root again.
    EXPECT_EQ(plain->name(), QStringLiteral("text"));
    EXPECT_TRUE(areaElements(plain, "rect").empty());
}

// A turn of 0.01 radians, a little over half a degree, is left out. At 0.5 radians a matrix is
// written, and its first entry is the cosine, 0.87758.
TEST(TextAreaSvg, OnlyANoticeableTurnIsWritten)
{
    test::DrawnTextAreaFixture fixture(areaText(QStringLiteral("Turn")), {0, 0, 100, 40});
    fixture.area->setRotateRadiansText(0.01);
    EXPECT_FALSE(areaSvg(fixture)->valueForName(u"transform"));
    fixture.area->setRotateRadiansText(0.5);
    const std::optional<QString> transform = areaSvg(fixture)->valueForName(u"transform");
    ASSERT_TRUE(transform);
    EXPECT_TRUE(transform->startsWith(QStringLiteral("matrix(0.87758"))) << transform->toStdString();
}

TEST(TextAreaSvg, OutlineModeWritesPathsOnly)
{
    test::DrawnTextAreaFixture fixture(areaText(QStringLiteral("Shape")), {0, 0, 200, 40});
    SvgExportOptions outline;
    outline.fontMode = SvgFontMode::Outline;
    const std::shared_ptr<CLVXMLElement> svg = areaSvg(fixture, outline);
    ASSERT_TRUE(svg);
    EXPECT_TRUE(areaElements(svg, "text").empty());
    // "Shape" has five letters, so at least five paths are expected; more are allowed.
    EXPECT_GE(areaElements(svg, "path").size(), 5u);
}

// The export gathers fonts in its context, so this test keeps the context alive to read the tables
// after the export.
TEST(TextAreaSvg, EmbeddedFontsRecordTheGlyphsShown)
{
    test::DrawnTextAreaFixture fixture(areaText(QStringLiteral("Zebra")), {0, 0, 200, 40});
    SvgExportOptions options;
    options.glyphs = SvgGlyphSet::OnlyGlyphsUsed;
    SvgExportContext svgContext(options);
    ASSERT_TRUE(svgTextAreaRepresentation(*fixture.area, *fixture.area, svgContext));
    SvgFontTables *tables = svgFontTables(svgContext);
    ASSERT_TRUE(tables);
    ASSERT_EQ(tables->gatheredFonts().size(), 1u);
    EXPECT_EQ(tables->gatheredFonts()[0].name, test::dejaVuSansFamily());
    // "Zebra" has five different letters, so the expected count does not depend on how repeated
    // characters are recorded.
    EXPECT_EQ(tables->gatheredFonts()[0].characters.size(), 5u);
}

// "a<tab>b", an empty line, then two more lines with a tab; one stop at 150 carrying the leader.
struct AreaLeaderFixture {
    test::DrawnTextAreaFixture fixture;
    explicit AreaLeaderFixture(const CLVTabLeader &leader)
        : fixture(areaText(QStringLiteral("a\tb\n\nc\td\ne\tf")), {10, 20, 300, 120})
    {
        CLVTabs tabs = CLVTabs::makeDefaultDefault();
        CLVTabStop stop;
        stop.setPositionTabStop(150);
        stop.setLeaderTabStop(leader);
        tabs.setStopsTab(std::vector<CLVTabStop>{stop});
        // The text has 12 characters: 4 in the first line with its break, 1 for the empty line, 4
        // for the next and 3 for the last. The range must be changed along with the string.
        tabs.setRangeTab({0, 12});
        fixture.area->setTabs(std::vector<CLVTabs>{tabs});
        // This comes after setTabs, because the stops being applied are the ones just given to the
        // area.
        fixture.area->applyTabsToParagraphs();
    }
};

// Derives the line height back from the dot's radius instead of fixing it, so the test checks the
// proportions of dots and gaps and not one exact font metric.
TEST(TextAreaSvg, DottedLeadersPlaceDotsEveryTwoWidths)
{
    CLVTabLeader leader;
    leader.setOnLeader(true);
    leader.setTypeLeader(kTabLeaderDots);
    leader.setWeightLeader(0);
    AreaLeaderFixture leaders(leader);
    const std::shared_ptr<CLVXMLElement> group = areaSvg(leaders.fixture);
    ASSERT_TRUE(group);
    const QString tag = leaders.fixture.area->graphicTagString_Required();
    const auto groups = areaElements(group, "g");
    ASSERT_FALSE(groups.empty());
    EXPECT_EQ(group->children().front()->elementID(), tag + QStringLiteral("_TextLineLeaders"));
    const auto dots = areaElements(group, "circle");
    ASSERT_GE(dots.size(), 10u);
    const double r = areaNumber(dots[0], "r");
    const double lineHeight = r * 2 / 0.015;
    EXPECT_GT(lineHeight, 10) << "a weight of 0 is raised to 0.015 of the line height";
    EXPECT_LT(lineHeight, 20);
    // Centres lie two diameters apart, which is four radii: about 0.42 for a radius of 0.105.
    EXPECT_NEAR(areaNumber(dots[1], "cx") - areaNumber(dots[0], "cx"), 4 * r, 1e-3);
    EXPECT_EQ(dots[0]->elementID(), tag + QStringLiteral("_TL_0_C_0"));
    // The text is the last child, after the leaders.
    EXPECT_EQ(group->children().back()->name(), QStringLiteral("text"));
}

TEST(TextAreaSvg, DashedLeadersRunBackAndAlternateColoursRestartAfterAnEmptyLine)
{
    CLVTabLeader leader;
    leader.setOnLeader(true);
    leader.setTypeLeader(kTabLeaderSolid);
    leader.setDashPatternLeader(CLVDashPattern::sharedDefaultDefault());
    // Turned off so that the leader uses the red set below and not the colour of the text.
    leader.setColorFromTextLeader(false);
    leader.setColorLeader(Color::srgb(1, 0, 0));
    leader.setUseAlternateColorLeader(true);
    leader.setAlternateColorLeader(Color::srgb(0, 0, 1));
    AreaLeaderFixture leaders(leader);
    const std::shared_ptr<CLVXMLElement> svg = areaSvg(leaders.fixture);
    const auto lines = areaElements(svg, "line");
    // Three of the four lines contain a tab, and the empty line gets no leader.
    ASSERT_EQ(lines.size(), 3u);
    for (const CLVXMLElement *line : lines)
        EXPECT_GT(areaNumber(line, "x1"), areaNumber(line, "x2"));
    // The colour may stand on the line or on its parent, so the line's own style is looked at
    // first and the parent's counts if the line names neither colour. What is not found to be blue
    // is reported as red.
    const auto colourOf = [](const CLVXMLElement *line) {
        const QString style = line->valueForName(u"style").value_or(QString());
        const QString parent = line->parent() ? line->parent()->valueForName(u"style").value_or(QString()) : QString();
        return style.contains(QStringLiteral("#0000ff")) || (!style.contains(QStringLiteral("#ff0000")) && parent.contains(QStringLiteral("#0000ff")))
                   ? 'b'
                   : 'r';
    };
    EXPECT_EQ(colourOf(lines[0]), 'r');
    EXPECT_EQ(colourOf(lines[1]), 'r') << "the empty line starts the alternation again";
    EXPECT_EQ(colourOf(lines[2]), 'b');
    // One leader on each of three lines: their ids (and the marker ids made from them) differ.
    std::set<QString> ids;
    for (const CLVXMLElement *line : lines)
        ids.insert(line->elementID().value_or(QString()));
    // Lines without an id all add the same empty string, so missing ids show up here as repeats
    // too.
    EXPECT_EQ(ids.size(), lines.size()) << "ids of leaders on different lines repeat";
}

// Runs the scope with definitions the test can read.
struct AreaSvgRig {
    CLVXMLElement defs{QStringLiteral("defs")};
    SvgExportContext svgContext{SvgExportOptions()};
    AreaSvgRig()
    {
        // The callback holds a pointer to this rig, so the rig must stay where it was built and
        // must not be copied or moved. Being declared first, the definitions also outlive the
        // context that refers to them.
        svgContext.definitions = [this]() -> CLVXMLElement & { return defs; };
    }
};

// SVG has linear and radial gradients but no conical one, so a conical fill has to be written as
// separate bands. Three levels over the range 0 to 100 keep the output small.
std::shared_ptr<const CLVGradientFill> areaBandsGradient()
{
    CLVMutableGradientFill plain;
    plain.setGradientFillType(GradientFillType::Vertical);
    auto fill = std::make_shared<CLVMutableGradientFill>(plain, GradientFillType::Conical);
    fill->setStartGradientColor(Color::srgb(1, 0, 0));
    fill->setEndGradientColor(Color::srgb(0, 0, 1));
    fill->setLevelsOfGradient(3);
    fill->setStartGradient(0);
    fill->setFinishGradient(100);
    return fill;
}

void areaFill(test::DrawnTextAreaFixture &fixture, bool line)
{
    auto style = std::make_shared<CLVMutableGraphicStyle>();
    style->setDrawsFill(true);
    style->setFillColor(Color::srgb(1, 1, 0));
    style->setDrawsLine(line);
    fixture.area->setGraphicStyle(style);
}

QString areaStyle(const std::shared_ptr<CLVXMLElement> &element)
{
    // A null element and a missing style both read as an empty string, so checks that look for a
    // prefix fail on them without a crash.
    return element ? element->valueForName(u"style").value_or(QString()) : QString();
}

// An overlay pattern needs two boxes, one for the fill and one for the pattern above it; a
// gradient written as bands adds a wrapper around the lower box. The three cases cover each
// feature alone and both together.
TEST(TextAreaSvg, APatternOverTheFillWritesTheBoxTwiceAndAnUnsaidGradientItsBands)
{
    QTemporaryDir folder;
    QImage tile(4, 4, QImage::Format_RGB32);
    tile.fill(Qt::magenta);
    auto overlay = std::make_shared<CLVMutablePattern>();
    overlay->setImagePattern(tile);
    overlay->setPatternOverlay(true);
    struct Case {
        const char *name;
        bool pattern;
        bool gradient;
    };
    for (const Case &c : {Case{"pattern over fill", true, false}, Case{"bands", false, true}, Case{"pattern over bands", true, true}}) {
        test::DrawnTextAreaFixture fixture(areaText(QStringLiteral("Boxed")), {10, 10, 120, 40});
        // The outline is switched on so that the later check for a missing stroke on the lower box
        // has something to detect.
        areaFill(fixture, true);
        if (c.pattern)
            fixture.area->setGraphicPattern(overlay);
        if (c.gradient)
            fixture.area->setGradientFill(areaBandsGradient());
        AreaSvgRig rig;
        // The destination lies in the temporary folder, which is removed when the test ends, along
        // with whatever the export puts beside it.
        rig.svgContext.destinationPath = folder.filePath(QStringLiteral("Areas.svg"));
        const std::shared_ptr<CLVXMLElement> group = svgTextAreaRepresentation(*fixture.area, *fixture.area, rig.svgContext);
        ASSERT_TRUE(group) << c.name;
        const QString tag = fixture.area->graphicTagString_Required();
        const auto &children = group->children();
        // With a pattern the children are the lower box, the upper box and the text. Without one
        // there is a single box, or its gradient wrapper, and the text.
        ASSERT_EQ(children.size(), c.pattern ? 3u : 2u) << c.name;
        EXPECT_EQ(children.back()->name(), QStringLiteral("text")) << c.name;
        // Bands go under the box that carries the gradient, in the gradient's wrapper.
        std::shared_ptr<CLVXMLElement> under = children[0];
        if (c.gradient) {
            EXPECT_EQ(under->elementID(), QStringLiteral("vectorGradient_") + tag) << c.name;
            // The box is the last child of the wrapper, painted after the bands. It has no fill of
            // its own, which would hide them.
            under = under->children().back();
            EXPECT_TRUE(areaStyle(under).startsWith(QStringLiteral("fill:none"))) << c.name;
        }
        if (!c.pattern) {
            EXPECT_EQ(under->elementID(), tag + QStringLiteral("_textRect")) << c.name;
            // The remaining checks concern the pair of boxes, which exists in the pattern cases
            // alone.
            continue;
        }
        EXPECT_EQ(under->elementID(), tag + QStringLiteral("_textRect_a")) << c.name;
        EXPECT_FALSE(areaStyle(under).contains(QStringLiteral("ptrn_"))) << c.name;
        EXPECT_FALSE(areaStyle(under).contains(QStringLiteral("stroke:#"))) << "the fill alone goes under: " << c.name;
        const std::shared_ptr<CLVXMLElement> over = children[1];
        EXPECT_EQ(over->elementID(), tag + QStringLiteral("_textRect_b")) << c.name;
        EXPECT_TRUE(areaStyle(over).startsWith(QStringLiteral("fill:url(#ptrn_"))) << areaStyle(over).toStdString();
        // The bands belong under the lower box. Repeated with the upper one, they would be painted
        // over the fill a second time.
        EXPECT_TRUE(areaElements(over, "clipPath").empty() && areaElements(over, "g").empty()) << "no second bands: " << c.name;
        // The area's own pattern and style are back.
        EXPECT_EQ(fixture.area->graphicPattern(), overlay);
        EXPECT_TRUE(fixture.area->graphicStyle()->drawsLine());
    }
    // The area draws its overlay in its own box: the layer writes no backing copy of it.
    test::DrawnTextAreaFixture backed(areaText(QStringLiteral("Boxed")), {10, 10, 120, 40});
    areaFill(backed, false);
    backed.area->setGraphicPattern(overlay);
    EXPECT_FALSE(backed.area->svgNeedsBacking(nullptr));
}

// The shadow is a copy of the leaders and the text in the shadow colour, moved as one group and
// placed before the area. The yellow box is there to show that it is left out of the copy.
TEST(TextAreaSvg, AVectorShadowCopiesTheTextAndItsLeadersWithoutTheBox)
{
    CLVTabLeader leader;
    leader.setOnLeader(true);
    leader.setTypeLeader(kTabLeaderSolid);
    AreaLeaderFixture leaders(leader);
    areaFill(leaders.fixture, false);
    auto shadow = std::make_shared<CLVMutableShadow>();
    shadow->setShadowOn(true);
    shadow->setShadowMethod(ShadowMethod::Vector);
    shadow->setShadowColor(Color::srgb(0, 0, 1));
    shadow->setShadowDrop(6);
    // With the matrix off, the expected transform of the copy is a plain translation, which the
    // check below builds from the shift.
    shadow->setShadowAffineMatrixOn(false);
    leaders.fixture.area->setGraphicShadow(shadow);
    AreaSvgRig rig;
    // Uses the call for a whole graphic, whose result here is a group holding both the shadow and
    // the area's own group.
    const std::shared_ptr<CLVXMLElement> svg = svgRepresentationCallTop0(*leaders.fixture.area, rig.svgContext);
    ASSERT_TRUE(svg);
    const QString tag = leaders.fixture.area->graphicTagString_Required();
    EXPECT_EQ(svg->elementID(), tag + QStringLiteral("_shadowGroup"));
    ASSERT_EQ(svg->children().size(), 2u);
    const std::shared_ptr<CLVXMLElement> copy = svg->children()[0];
    EXPECT_EQ(copy->elementID(), QStringLiteral("text_leader_shadow_") + tag);
    ASSERT_EQ(copy->children().size(), 2u);
    EXPECT_EQ(copy->children()[0]->elementID(), tag + QStringLiteral("_shadow_TextLineLeaders"));
    EXPECT_EQ(copy->children()[1]->name(), QStringLiteral("text"));
    // The text of an element includes its markup and its children, so the colour is found whether
    // it stands on the text element or on a span.
    EXPECT_TRUE(copy->children()[1]->text().contains(QStringLiteral("#0000ff"))) << "the text in the shadow colour";
    EXPECT_TRUE(areaElements(copy, "path").empty()) << "the box casts no shadow";
    // Moved by the shift from the box's corner.
    const Point shift = shadow->shadowShift();
    // The expected string is made with the export's matrix writer and number of digits, so
    // rounding cannot make the two differ.
    EXPECT_EQ(copy->valueForName(u"transform"),
              svgMatrixString(AffineTransform::translation(shift.x, shift.y), kExportNumberDigits));
    // The area itself: its box, leaders and text, its own colours back.
    EXPECT_EQ(svg->children()[1]->elementID(), tag + QStringLiteral("_textGroup"));
    EXPECT_FALSE(svg->children()[1]->text().contains(QStringLiteral("#0000ff")));
}

// The SVG document holding the definitions and the element.
QString areaSvgDocument(const CLVXMLElement &defs, const CLVXMLElement &element)
{
    // The definitions go into the document with the element, so that its url(#...) references find
    // their markers. The size of 400 by 200 holds the whole leader fixture, which ends at 310 by
    // 140.
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"200\">\n") + defs.text()
           + element.text() + QStringLiteral("</svg>\n");
}

TEST(TextAreaSvg, LeaderArrowHeadsAreMarkersThatRender)
{
    CLVTabLeader plain;
    plain.setOnLeader(true);
    plain.setTypeLeader(kTabLeaderSolid);
    plain.setWeightLeader(0.1);
    // Copied before the arrow is set, so the two leaders differ in the arrow alone and any extra
    // paint comes from the heads.
    CLVTabLeader arrowed = plain;
    CLVMutableArrow arrow;
    arrow.setArrowAtBackEnd(true);
    arrow.setArrowSize(10);
    arrowed.setArrowLeader(arrow.arrow());
    QTemporaryDir folder;
    // An entry stays empty when no pixel count can be had, which is kept apart from a count of 0.
    std::optional<int> painted[2];
    for (int i = 0; i < 2; ++i) {
        AreaLeaderFixture leaders(i ? arrowed : plain);
        AreaSvgRig rig;
        const std::shared_ptr<CLVXMLElement> svg = svgTextAreaRepresentation(*leaders.fixture.area, *leaders.fixture.area,
                                                                             rig.svgContext);
        ASSERT_TRUE(svg);
        const auto lines = areaElements(svg, "line");
        ASSERT_EQ(lines.size(), 3u);
        const QString style = lines[0]->valueForName(u"style").value_or(QString());
        // Checks both ways: the arrowed leader must name an end marker and the plain one must not.
        EXPECT_EQ(style.contains(QStringLiteral("marker-end:url(#")), i == 1) << style.toStdString();
        // Three leaders with the same head add one marker to the definitions; plain leaders add
        // nothing.
        EXPECT_EQ(rig.defs.children().size(), i ? 1u : 0u) << "the equal heads share one marker";
        painted[i] = test::rsvgPaintedPixels(areaSvgDocument(rig.defs, *svg), folder, QStringLiteral("leaders_%1").arg(i));
    }
    // The skip comes after the loop, so the checks on the markup have run even where the image
    // cannot be painted.
    if (!painted[0] || !painted[1])
        GTEST_SKIP() << "no rsvg-convert";
    // The arrowed drawing must have more than 60 extra painted pixels, 20 for each head. A marker
    // that is referenced but does not render would leave the counts about equal.
    EXPECT_GT(*painted[1], *painted[0] + 3 * 20) << "each of the three heads paints";
}

} // namespace
} // namespace velloran
