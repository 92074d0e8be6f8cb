// The SVG reader's text: hand-written files read through the program's element table, checked
// through the text areas they give: strings, fonts, attributes, frames and rotations, and where
// the first glyph lands.
#include "formats/svg/in/SvgImport.h"
#include "formats/svg/in/SvgTextElements.h"

#include "model/group/CLVFreeTransformInteractive.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/group/CLVGroup.h"
#include "model/layer/CLVLayer.h"
#include "model/path/CLVAnnotation.h"
#include "model/path/CLVBezier.h"
#include "text/annotation/AnnotationTextLayout.h"
#include "text/area/CLVTextArea.h"
#include "text/layout/TextContainer.h"
#include "text/layout/TextLayoutManager.h"
#include "text/layout/TextStorage.h"

#include "SvgTestSupport.h"
#include "support/TestData.h"
#include "support/TestFonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainterPath>
#include <fontconfig/fontconfig.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace velloran {
namespace {

// The family fontconfig chooses for a name (a generic one stands for its class).
QString svgInstalledFamilyFor(const char *name)
{
    QString family;
    if (FcPattern *pattern = FcPatternCreate()) {
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(name));
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        if (FcPattern *match = FcFontMatch(nullptr, pattern, &result)) {
            FcChar8 *value = nullptr;
            if (FcPatternGetString(match, FC_FAMILY, 0, &value) == FcResultMatch)
                family = QString::fromUtf8(reinterpret_cast<const char *>(value));
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    return family;
}

SvgImportOutcome svgTextImport(const QByteArray &body)
{
    SvgImportSettings settings;
    settings.pointsPerPixel = 1;
    settings.nextGraphicTag = 0x100;
    const QByteArray data = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"600\" height=\"400\">" + body + "</svg>";
    return importSvgDrawing(data, settings);
}

void svgTextCollect(const std::shared_ptr<CLVGraphic> &graphic, std::vector<std::shared_ptr<CLVGraphic>> &out)
{
    out.push_back(graphic);
    if (CLVGroup *group = CLVGroup::asGroup(graphic.get()))
        for (const auto &member : group->groupArray())
            svgTextCollect(member, out);
}

std::vector<std::shared_ptr<CLVTextArea>> svgTextAreas(const SvgImportOutcome &outcome)
{
    std::vector<std::shared_ptr<CLVGraphic>> all;
    for (const auto &layer : outcome.layers)
        for (const auto &graphic : layer->graphics())
            svgTextCollect(graphic, all);
    std::vector<std::shared_ptr<CLVTextArea>> areas;
    for (const auto &graphic : all)
        if (auto area = std::dynamic_pointer_cast<CLVTextArea>(graphic))
            areas.push_back(area);
    return areas;
}

std::shared_ptr<CLVTextArea> svgTextOnlyArea(const QByteArray &body)
{
    const SvgImportOutcome outcome = svgTextImport(body);
    EXPECT_TRUE(outcome.ok) << test::svgErrorCode(outcome.error) << " " << body.constData();
    const auto areas = svgTextAreas(outcome);
    EXPECT_EQ(areas.size(), 1u) << body.constData();
    return areas.empty() ? nullptr : areas.front();
}

QString svgTextString(const QByteArray &body)
{
    const auto area = svgTextOnlyArea(body);
    return area ? area->clvContents() : QStringLiteral("<none>");
}

// Where the area draws its first glyph on its baseline, in document points, before any rotation.
Point svgTextGlyphZero(const CLVTextArea &area)
{
    const Rect bounds = const_cast<CLVTextArea &>(area).hiddenBounds();
    TextStorage storage(area.clvAttributedContents());
    TextLayoutManager manager;
    auto container = std::make_shared<TextContainer>(bounds.size);
    container->setLineFragmentPadding(area.lineFragmentPadding());
    manager.addTextContainer(container);
    manager.setTextStorage(&storage);
    const Point location = manager.locationForGlyphAtIndex(0).value_or(Point{-1e9, -1e9});
    manager.setTextStorage(nullptr);
    return {bounds.origin.x + location.x, bounds.origin.y + location.y};
}

double svgTextWidth(const QString &text, const QFont &font)
{
    return QFontMetricsF(TextLayoutManager::layoutFont(font)).horizontalAdvance(text);
}

const TextRunAttributes &svgTextFirstRun(const CLVTextArea &area)
{
    return *area.clvAttributedContents().runs.front().attributes;
}

TEST(SvgTextImport, characterDataWhiteSpaceAndSpanJoining)
{
    struct Case {
        const char *body;
        const char *expected;
    };
    const Case cases[] = {
        {"<text x='0' y='20'>  a \n b  </text>", "a b"},
        // Entities split the character data into pieces; the text is that of one piece.
        {"<text x='0' y='20'>  a&#x20;\n&#x20;b  </text>", "a b"},
        {"<text x='0' y='20'>a\t\tb</text>", "a b"},
        {"<text x='0' y='20' xml:space='preserve'>a\tb\n</text>", "a b "},
        {"<text><tspan x='0' y='20'>up</tspan><tspan x='0' y='50'>down</tspan></text>", "up\ndown"},
        {"<text><tspan x='0' y='20'>up</tspan>\n  <tspan x='0' y='50'>down</tspan>\n</text>", "up\ndown"},
        // Default handling: the spaces between spans, in them or beside them, separate words,
        // collapsed to one across the boundary; without any the words run on. A line break is a
        // space, as browsers read it.
        {"<text x='0' y='20'><tspan>Hello</tspan> <tspan>World</tspan></text>", "Hello World"},
        {"<text><tspan x='0' y='20'>A</tspan>   <tspan>B</tspan></text>", "A B"},
        {"<text x='0' y='20'><tspan>Hello</tspan>\n    <tspan>World</tspan></text>", "Hello World"},
        {"<text x='0' y='20'><tspan>Hello</tspan>\n<tspan>World</tspan></text>", "Hello World"},
        {"<text x='0' y='20'>two\r\nlines</text>", "two lines"},
        {"<text x='0' y='20'><tspan>one </tspan> <tspan> two</tspan></text>", "one two"},
        {"<text x='0' y='20'><tspan>Hel</tspan><tspan>lo</tspan></text>", "Hello"},
        {"<text x='0' y='20'>A<tspan>B</tspan></text>", "AB"},
        {"<text x='0' y='20'>Hello <tspan font-weight='bold'>bold</tspan> world</text>", "Hello bold world"},
        {"<text x='0' y='20'>  lead <tspan> mid </tspan>  trail  </text>", "lead mid trail"},
        {"<text x='0' y='20'><tspan>A<tspan>B</tspan> </tspan><tspan>C</tspan></text>", "AB C"},
        // A small dx is kerning, not a space.
        {"<text x='0' y='20'>Hello<tspan dx='0.5'>World</tspan></text>", "HelloWorld"},
        {"<text x='0' y='20'>Hello <tspan dx='0.5'>World</tspan></text>", "Hello World"},
        // Preserve handling keeps every space, between the spans too; white space before a span
        // placed anew shows nothing.
        {"<text x='0' y='20' xml:space='preserve'><tspan>Hello</tspan> <tspan>World</tspan></text>", "Hello World"},
        {"<text x='0' y='20' xml:space='preserve'><tspan>a</tspan>  \t<tspan>b</tspan></text>", "a   b"},
        {"<text x='0' y='20' xml:space='preserve'>A<tspan>B</tspan></text>", "AB"},
        {"<text xml:space='preserve'>\n  <tspan x='0' y='20'>up</tspan>\n  <tspan x='0' y='50'>down</tspan>\n</text>",
         "up\ndown"},
        // A preserved span in a text of default handling keeps its spaces.
        {"<text x='0' y='20'>a<tspan xml:space='preserve'>  b  </tspan>c</text>", "a  b  c"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(svgTextString(c.body), QString::fromUtf8(c.expected)) << c.body;
}

TEST(SvgTextImport, spacesAtTheTextsEndsMoveNoGlyph)
{
    // The words of two spans, however the file spaces them, start where the file puts the text
    // and centre on its anchor as the words written plainly do.
    const auto firstGlyph = [](const char *anchor, const char *content) {
        const QByteArray body = QByteArray("<text x='200' y='100' font-family='DejaVu Sans' font-size='20' text-anchor='")
            + anchor + "'>" + content + "</text>";
        const auto area = svgTextOnlyArea(body);
        return area ? svgTextGlyphZero(*area).x : -1e9;
    };
    for (const char *anchor : {"start", "middle", "end"}) {
        const double plain = firstGlyph(anchor, "two words");
        for (const char *content : {"<tspan>two</tspan> <tspan>words</tspan>", "  <tspan> two </tspan>\n  <tspan>words </tspan>  ",
                                    "\n  two\n  <tspan>words</tspan>\n"}) {
            EXPECT_NEAR(firstGlyph(anchor, content), plain, 0.01) << anchor << " " << content;
        }
    }
}

TEST(SvgTextImport, spansOnOneBaselineJoinWithTheSpacesTheirGapMakes)
{
    const QFont font(QStringLiteral("DejaVu Sans"), 10);
    const double end = svgTextWidth(QStringLiteral("xx"), font);
    const double space = svgTextWidth(QStringLiteral("x x"), font) - end;
    const auto joined = [&](double gap) {
        const QByteArray body = "<text font-family='DejaVu Sans' font-size='10'><tspan x='0' y='20'>xx</tspan><tspan x='"
            + QByteArray::number(end + gap * space) + "' y='20'>yy</tspan></text>";
        return svgTextString(body);
    };
    EXPECT_EQ(joined(3.5), QStringLiteral("xx    yy"));
    EXPECT_EQ(joined(0.5), QStringLiteral("xxyy"));
    EXPECT_EQ(joined(1.0), QStringLiteral("xx yy"));
}

TEST(SvgTextImport, fontSelection)
{
    struct Case {
        const char *attributes;
        const char *family;
        double size;
        bool bold;
        bool italic;
    };
    // A family that is not installed falls back to an installed one of its class: the family
    // fontconfig chooses for the class's generic name (serif, sans-serif, monospace).
    const Case cases[] = {
        {"font-family=\"'Nothing Known', serif\"", "serif", 12, false, false},
        {"font-family='DejaVu Sans, serif'", "DejaVu Sans", 12, false, false},
        {"font-family='Nothing, sans-serif'", "sans-serif", 12, false, false},
        {"font-family='Unknown Sans Thing'", "sans-serif", 12, false, false},
        {"font-family='Qwerty'", "sans-serif", 12, false, false},
        {"font-family='Avenir'", "sans-serif", 12, false, false},
        {"font-family='Helvetica Neue'", "sans-serif", 12, false, false},
        {"font-family='monospace'", "monospace", 12, false, false},
        {"font-size='medium'", "sans-serif", 12, false, false},
        {"font-size='30' font-style='italic'", "sans-serif", 30, false, true},
        {"font-weight='bold'", "sans-serif", 12, true, false},
        {"style='font: italic bold 12px/30px Georgia, serif'", "serif", 12, true, true},
    };
    for (const Case &c : cases) {
        const auto area = svgTextOnlyArea(QByteArray("<text x='0' y='30' ") + c.attributes + ">Text</text>");
        ASSERT_TRUE(area) << c.attributes;
        const QFont font = *svgTextFirstRun(*area).font;
        EXPECT_TRUE(QFontDatabase::hasFamily(font.family())) << c.attributes << " " << font.family().toStdString();
        EXPECT_EQ(font.family(), svgInstalledFamilyFor(c.family)) << c.attributes;
        EXPECT_DOUBLE_EQ(font.pointSizeF(), c.size) << c.attributes;
        EXPECT_EQ(font.bold(), c.bold) << c.attributes;
        EXPECT_EQ(font.italic(), c.italic) << c.attributes;
    }
    // Sizes relative to the parent's, and weights undoing the parent's bold.
    const auto inner = [](const char *outer, const char *own) {
        const auto area = svgTextOnlyArea(QByteArray("<g ") + outer + "><text x='0' y='30' " + own + ">T</text></g>");
        return area ? *svgTextFirstRun(*area).font : QFont();
    };
    EXPECT_NEAR(inner("font-size='10'", "font-size='larger'").pointSizeF(), 14, 1e-9);
    EXPECT_NEAR(inner("font-size='10'", "font-size='150%'").pointSizeF(), 15, 1e-9);
    EXPECT_FALSE(inner("font-weight='bold'", "font-weight='600'").bold());
}

// A text or font value that does not read is not given and noted; the text is still drawn, and a
// span outside a text is left out alone.
TEST(SvgTextImport, unreadableTextAndFontPropertiesAreNotGiven)
{
    struct Case {
        const char *body;
        const char *noted;
    };
    const Case cases[] = {
        {"<text x='0' y='20' text-decoration='underline overline'>T</text>", "text-decoration"},
        {"<text x='0' y='20' text-anchor='bottom'>T</text>", "text-anchor"},
        {"<text x='0' y='20' font-weight='all'>T</text>", "font-weight"},
        {"<text x='0' y='20' rotate=''>T</text>", "rotate"},
        {"<text x='0' y='20' xml:space='keep'>T</text>", "xml:space"},
        {"<text x='0' y='20' xml:space='squeeze'>T</text>", "xml:space"},
        {"<text x='0' y='20' style='font: bold Georgia'>T</text>", "font"},
        {"<text x='0' y='2z0'>T</text>", "y"},
        {"<text x='0' y='20' dx='1qq'>T</text>", "dx"},
        // A span outside a text.
        {"<text x='0' y='20'>T</text><g><tspan x='0' y='20'>T</tspan></g>", "<tspan>"},
        {"<text x='0' y='20'><g><tspan>T</tspan></g>U</text>", "<tspan>"},
    };
    for (const Case &c : cases) {
        const SvgImportOutcome outcome = svgTextImport(c.body);
        ASSERT_TRUE(outcome.ok) << c.body << " " << outcome.error.failureReason().toStdString();
        EXPECT_EQ(outcome.droppedFeatures, std::vector<std::string>{c.noted}) << c.body;
        EXPECT_FALSE(outcome.layers.empty()) << c.body;
    }
}

TEST(SvgTextImport, decorationsAndBaselineShift)
{
    const auto both = svgTextOnlyArea("<text x='0' y='20' text-decoration='underline, overline'>T</text>");
    ASSERT_TRUE(both);
    EXPECT_EQ(svgTextFirstRun(*both).underline, 1);
    ASSERT_TRUE(both->overlines());
    EXPECT_EQ(both->overlines()->count(), 1);
    // A baseline shift stops the parent's decoration.
    const auto shifted = svgTextOnlyArea(
        "<text x='0' y='20' text-decoration='line-through'>a<tspan baseline-shift='super'>b</tspan></text>");
    ASSERT_TRUE(shifted);
    const auto &runs = shifted->clvAttributedContents().runs;
    ASSERT_GE(runs.size(), 2u);
    EXPECT_EQ(runs.front().attributes->strike, 1);
    EXPECT_EQ(runs.back().attributes->strike, 0);
}

TEST(SvgTextImport, aTextsOpacityFadesTheTextAsAWholeNotItsColours)
{
    for (const char *body : {"<text x='0' y='20' fill='#ff0000' opacity='0.5'>T</text>",
                             "<text x='0' y='20' style='fill:#ff0000;opacity:50%'>T</text>"}) {
        SCOPED_TRACE(body);
        const SvgImportOutcome outcome = svgTextImport(body);
        ASSERT_TRUE(outcome.ok);
        ASSERT_EQ(outcome.layers.size(), 1u);
        ASSERT_EQ(outcome.layers.front()->graphics().size(), 1u);
        const CLVGroup *group = CLVGroup::asGroup(outcome.layers.front()->graphics().front().get());
        ASSERT_TRUE(group);
        EXPECT_DOUBLE_EQ(group->groupOpacity(), 0.5);
        const auto areas = svgTextAreas(outcome);
        ASSERT_EQ(areas.size(), 1u);
        ASSERT_TRUE(svgTextFirstRun(*areas.front()).foreColor);
        EXPECT_DOUBLE_EQ(svgTextFirstRun(*areas.front()).foreColor->alpha, 1);
    }
    // A span has no graphic of its own to fade: its opacity still goes into its colour.
    const auto spanned = svgTextOnlyArea("<text x='0' y='20' fill='#ff0000'>a<tspan fill='#ff0000' opacity='0.5'>b</tspan></text>");
    ASSERT_TRUE(spanned);
    const auto &runs = spanned->clvAttributedContents().runs;
    ASSERT_EQ(runs.size(), 2u);
    ASSERT_TRUE(runs.front().attributes->foreColor && runs.back().attributes->foreColor);
    EXPECT_DOUBLE_EQ(runs.front().attributes->foreColor->alpha, 1);
    EXPECT_NEAR(runs.back().attributes->foreColor->alpha, 0.5, 1e-6);
}

// paint-order with the stroke first: the outlines are drawn by a copy of the area laid under it,
// the area above keeping only the fills; spans in the normal order stay whole above.
TEST(SvgTextImport, paintOrderLaysTheOutlinesUnderTheFills)
{
    const auto strokes = [](const CLVTextArea &area) {
        std::vector<double> widths;
        for (const TextRun &run : area.clvAttributedContents().runs)
            widths.push_back(run.attributes->strokeWidth);
        return widths;
    };
    struct Case {
        const char *body;
        std::vector<double> below, above; // the signs of each run's stroke width
    } cases[] = {
        {"<text x='0' y='40' font-size='20' fill='red' stroke='blue' stroke-width='2' paint-order='stroke'>Ab</text>",
         {1}, {0}},
        {"<text x='0' y='40' font-size='20' fill='red' stroke='blue' stroke-width='2'>"
         "<tspan paint-order='markers stroke fill'>A</tspan><tspan>b</tspan></text>",
         {1, 0}, {0, -1}},
        // Nothing to lay under: the text stays one area.
        {"<text x='0' y='40' font-size='20' fill='none' stroke='blue' stroke-width='2' paint-order='stroke'>o</text>", {},
         {1}},
        {"<text x='0' y='40' font-size='20' fill='red' stroke='blue' stroke-width='2' paint-order='fill stroke'>o</text>",
         {}, {-1}},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.body);
        // A square before the text keeps a lone group from being read as a layer.
        const SvgImportOutcome outcome = svgTextImport(QByteArray("<rect width='1' height='1'/>") + row.body);
        ASSERT_TRUE(outcome.ok);
        ASSERT_EQ(outcome.layers.size(), 1u);
        ASSERT_EQ(outcome.layers.front()->graphics().size(), 2u);
        const auto areas = svgTextAreas(outcome);
        ASSERT_EQ(areas.size(), row.below.empty() ? 1u : 2u);
        const auto sign = [](std::vector<double> widths) {
            for (double &width : widths)
                width = (width > 0) - (width < 0);
            return widths;
        };
        EXPECT_EQ(sign(strokes(*areas.back())), row.above);
        if (row.below.empty())
            continue;
        const CLVGroup *pair = CLVGroup::asGroup(outcome.layers.front()->graphics().back().get());
        ASSERT_TRUE(pair);
        EXPECT_EQ(pair->groupArray().front(), areas.front());
        EXPECT_EQ(sign(strokes(*areas.front())), row.below);
        EXPECT_NE(areas.front()->graphicTagString(), areas.back()->graphicTagString());
        // Laid out alike, so that the outlines stand on the fills.
        EXPECT_EQ(areas.front()->hiddenBounds(), areas.back()->hiddenBounds());
    }
}

TEST(SvgTextImport, anchorsMoveTheFirstGlyphAlongTheTransform)
{
    const QFont font(QStringLiteral("DejaVu Sans"), 20);
    const double w = svgTextWidth(QStringLiteral("Hello"), font);
    const auto glyph = [&](const char *anchor, const char *transform) {
        const QByteArray body = QByteArray("<g transform='") + transform + "'><text x='100' y='100' font-family='DejaVu Sans' "
            "font-size='20' text-anchor='" + anchor + "'>Hello</text></g>";
        const auto area = svgTextOnlyArea(body);
        return area ? std::pair{svgTextGlyphZero(*area), area} : std::pair{Point{}, area};
    };
    struct Case {
        const char *anchor;
        double shift;
    };
    for (const Case c : {Case{"start", 0.0}, Case{"middle", -0.5}, Case{"end", -1.0}}) {
        const auto [p, area] = glyph(c.anchor, "translate(0,0)");
        EXPECT_NEAR(p.x, 100 + c.shift * w, 0.5) << c.anchor;
        EXPECT_NEAR(p.y, 100, 0.5) << c.anchor;
    }
    // Scaled by 2: the font doubles, so the width does too.
    {
        const auto [p, area] = glyph("end", "scale(2)");
        EXPECT_NEAR(p.x, 200 - 2 * w, 1.0);
        EXPECT_NEAR(p.y, 200, 0.5);
        EXPECT_NEAR(svgTextFirstRun(*area).font->pointSizeF(), 40, 1e-6);
    }
    // Turned by 30 degrees: the area turns, and the first glyph moves back along the turn.
    {
        const auto [unturned, area] = glyph("end", "rotate(30 100 100)");
        ASSERT_TRUE(area);
        const double theta = std::numbers::pi / 6;
        EXPECT_NEAR(area->rotateRadiansText(), theta, 1e-6);
        const Point p = area->rotationAboutCentre().transformPoint(unturned);
        EXPECT_NEAR(p.x, 100 - w * std::cos(theta), 0.5);
        EXPECT_NEAR(p.y, 100 - w * std::sin(theta), 0.5);
    }
}

TEST(SvgTextImport, skewGivesAFreeTransformGroupAroundACentredArea)
{
    const SvgImportOutcome outcome = svgTextImport("<g transform='skewX(20)'><text x='50' y='50'>Skewed</text></g>");
    ASSERT_TRUE(outcome.ok);
    ASSERT_EQ(outcome.layers.size(), 1u);
    const auto &graphics = outcome.layers.front()->graphics();
    ASSERT_EQ(graphics.size(), 1u);
    auto *group = dynamic_cast<CLVFreeTransformInteractive *>(graphics.front().get());
    ASSERT_TRUE(group);
    ASSERT_EQ(group->memberCount(), 1);
    EXPECT_TRUE(std::dynamic_pointer_cast<CLVTextArea>(group->groupArray().front()));
}

TEST(SvgTextImport, emShiftsNeedAnX)
{
    const auto shifted = svgTextOnlyArea("<text x='10' dx='2em' y='20' font-size='10'>T</text>");
    const auto plain = svgTextOnlyArea("<text x='30' y='20' font-size='10'>T</text>");
    ASSERT_TRUE(shifted && plain);
    EXPECT_NEAR(svgTextGlyphZero(*shifted).x, svgTextGlyphZero(*plain).x, 0.01);
}

TEST(SvgTextImport, anExShiftIsTheFontsXHeightInUserUnits)
{
    // DejaVu Sans stands its lower case 0.547 of its size tall: 10.9 user units at a size of 20
    // (measured at a screen's 96 dots per inch it was a third more, 14.6).
    QFont font(test::dejaVuSansFamily());
    font.setPixelSize(20);
    const double ex = QFontMetricsF(font).xHeight();
    ASSERT_NEAR(ex, 10.94, 0.2);
    const auto shifted = svgTextOnlyArea("<text x='10' dx='10ex' y='40' font-family='DejaVu Sans' font-size='20'>x</text>");
    const auto plain = svgTextOnlyArea("<text x='10' y='40' font-family='DejaVu Sans' font-size='20'>x</text>");
    ASSERT_TRUE(shifted && plain);
    EXPECT_NEAR(svgTextGlyphZero(*shifted).x - svgTextGlyphZero(*plain).x, 10 * ex, 0.5);
}

TEST(SvgTextImport, splittingIntoTextAreas)
{
    struct Case {
        const char *body;
        std::size_t areas;
    };
    const Case cases[] = {
        {"<text><tspan x='10' y='20' rotate='30'>one</tspan></text>", 1},
        {"<text><tspan x='10' y='20'>one</tspan><tspan x='60' y='20' rotate='30'>two</tspan></text>", 2},
        {"<text><tspan x='10' y='10'>a</tspan><tspan x='10' y='30'>b</tspan><tspan x='10' y='50'>c</tspan></text>", 1},
        {"<text><tspan x='10' y='10'>a</tspan><tspan x='200' y='60'>b</tspan></text>", 2},
        {"<text x='10' y='10'></text>", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(svgTextAreas(svgTextImport(c.body)).size(), c.areas) << c.body;

    const auto turned = svgTextAreas(
        svgTextImport("<text><tspan x='10' y='20'>one</tspan><tspan x='60' y='20' rotate='30'>two</tspan></text>"));
    ASSERT_EQ(turned.size(), 2u);
    EXPECT_NEAR(turned[1]->rotateRadiansText(), std::numbers::pi / 6, 1e-6);
}

TEST(SvgTextImport, rowsFurtherApartThanTheFontsLinesKeepTheirSpacing)
{
    const auto spacing = [](int step) {
        QByteArray body = "<text font-family='DejaVu Sans' font-size='12'>";
        for (int row = 0; row < 3; ++row)
            body += "<tspan x='10' y='" + QByteArray::number(20 + row * step) + "'>row</tspan>";
        const auto area = svgTextOnlyArea(body + "</text>");
        return area ? area->graphicParagraph().lineSpacing() : -1.0;
    };
    EXPECT_NEAR(spacing(30), 30, 1e-9);
    EXPECT_NEAR(spacing(20), 0, 1e-9);
}

TEST(SvgTextImport, symbolFontsAreRecodedWithoutARowOfTheSetInUse)
{
    // No font map set is in use: the built-in maps still recode the symbol fonts they know, and
    // the text is drawn in an installed family that has the characters.
    const auto area = svgTextOnlyArea("<text x='0' y='30' font-family='Symbol'>abgdp</text>");
    ASSERT_TRUE(area);
    EXPECT_EQ(area->clvContents(), QString::fromUtf8("\u03B1\u03B2\u03B3\u03B4\u03C0"));
    const QFont font = *svgTextFirstRun(*area).font;
    EXPECT_TRUE(QFontDatabase::hasFamily(font.family())) << font.family().toStdString();
    // A family that is neither installed nor a symbol font keeps its characters.
    const auto plain = svgTextOnlyArea("<text x='0' y='30' font-family='Avenir'>abgdp</text>");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->clvContents(), QStringLiteral("abgdp"));
}

TEST(SvgTextImport, textAlongAPathBecomesThePathsAnnotation)
{
    const SvgImportOutcome outcome = svgTextImport(
        "<path id='p' d='M10 100 C 50 20 150 20 200 100' fill='none' stroke='black'/>"
        "<text x='0' y='0'>Before <textPath href='#p'>Along the curve</textPath></text>");
    ASSERT_TRUE(outcome.ok) << test::svgErrorCode(outcome.error);
    const auto areas = svgTextAreas(outcome);
    ASSERT_EQ(areas.size(), 1u);
    // The path's characters never join the text that holds them.
    EXPECT_EQ(areas.front()->clvContents(), QStringLiteral("Before"));
    const CLVBezier *path = nullptr;
    for (const auto &graphic : outcome.layers.front()->graphics())
        if (auto *bezier = dynamic_cast<const CLVBezier *>(graphic.get()))
            path = bezier;
    ASSERT_TRUE(path);
    ASSERT_TRUE(path->annotation());
    EXPECT_EQ(path->annotation()->annotateText()->text, QStringLiteral("Along the curve"));
    // Each character follows the path's turns.
    EXPECT_EQ(path->annotation()->annotationFormat(), kAnnotationFormatContour);
}

TEST(SvgTextImport, textAfterAPathGoesOnWhereThePathTextEnds)
{
    const SvgImportOutcome outcome = svgTextImport(
        "<path id='line' d='M10 100 L 400 100' fill='none' stroke='black'/>"
        "<text font-family='DejaVu Sans' font-size='20'><tspan x='10' y='40'>Before</tspan>"
        "<textPath href='#line'>Along</textPath><tspan>after</tspan></text>");
    ASSERT_TRUE(outcome.ok) << test::svgErrorCode(outcome.error);
    const auto areas = svgTextAreas(outcome);
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_EQ(areas[1]->clvContents(), QStringLiteral("after"));
    const QFont font = svgTextFirstRun(*areas[1]).font.value_or(QFont());
    const Point after = svgTextGlyphZero(*areas[1]);
    EXPECT_NEAR(after.x, 10 + svgTextWidth(QStringLiteral("Along"), font), 1.0);
    EXPECT_NEAR(after.y, 100, 1.0);

    // The path text stands on its path: shifted by the ascender of the font as the layout sets it
    // (at 72 dots per inch, not the screen's), turned and slid by nothing.
    const CLVBezier *path = dynamic_cast<const CLVBezier *>(outcome.layers.front()->graphics().front().get());
    ASSERT_TRUE(path && path->annotation());
    EXPECT_NEAR(path->annotation()->annotateShift(), -QFontMetricsF(TextLayoutManager::layoutFont(font)).ascent(), 0.5);
    EXPECT_EQ(path->annotation()->propertyListRepresentation().toDictionary().value(QStringLiteral("AnnotateSlide")).toString(),
              QStringLiteral("0"));
}

TEST(SvgTextImport, textOnADefinedPathStartsAtItsOffsetAndAnchor)
{
    // A path among the definitions draws nothing, yet the text along it is drawn: on an undrawn
    // copy. The start is the offset (a length, or a percentage of the path's 200 units), moved
    // back by half the text's advance for a middle anchor and by all of it for an end anchor.
    struct Case {
        const char *offset;
        const char *anchor;
        double along;
        double advanceShare;
    };
    for (const Case &c : {Case{"40", "start", 40, 0}, Case{"50%", "middle", 100, 0.5}, Case{"75%", "end", 150, 1}}) {
        const QByteArray body = QByteArray("<defs><path id='p' d='M0 50 L200 50'/></defs>"
                                           "<text font-family='DejaVu Sans' font-size='20' text-anchor='")
            + c.anchor + "'><textPath href='#p' startOffset='" + c.offset + "'>Mid</textPath></text>";
        const SvgImportOutcome outcome = svgTextImport(body);
        ASSERT_TRUE(outcome.ok) << test::svgErrorCode(outcome.error);
        const CLVBezier *path = nullptr;
        for (const auto &graphic : outcome.layers.front()->graphics())
            if (auto *bezier = dynamic_cast<const CLVBezier *>(graphic.get()); bezier && bezier->annotation())
                path = bezier;
        ASSERT_TRUE(path) << c.offset;
        EXPECT_FALSE(path->graphicStyle()->drawsFill());
        EXPECT_FALSE(path->graphicStyle()->drawsLine());
        const AttributedText &text = *path->annotation()->annotateText();
        ASSERT_FALSE(text.runs.empty());
        const QFont font = TextLayoutManager::layoutFont(*text.runs.front().attributes->font);
        const double advance = QFontMetricsF(font).horizontalAdvance(QStringLiteral("Mid"));
        EXPECT_NEAR(path->annotation()->annotatePosition(), (c.along - c.advanceShare * advance) / 2, 0.01) << c.offset;
    }
}

TEST(SvgTextImport, textOnAPathKeepsItsKerningAndEndsAtItsAnchor)
{
    // The path's annotation lays each character alone, where the font's pairs (A V, T o) kern
    // no longer: the text along the path keeps the spacing of the text laid whole, and an end
    // anchor at 100 % ends it at the path's end (the anchor moves the text back; its characters
    // are not aligned again within their own boxes).
    installAnnotationTextLayout();
    struct Case {
        const char *anchor;
        const char *offset;
        double start; // where the text's advance starts along the 300 units, for an advance A
        double share; // the share of A the anchor moves it back by
    };
    const QString word = QStringLiteral("AVATo");
    for (const Case &c : {Case{"start", "0", 0, 0}, Case{"end", "100%", 300, 1}, Case{"middle", "50%", 150, 0.5}}) {
        SCOPED_TRACE(c.anchor);
        const QByteArray body = QByteArray("<defs><path id='p' d='M0 100 L300 100'/></defs>"
                                           "<text font-family='DejaVu Sans' font-size='40' text-anchor='")
            + c.anchor + "'><textPath href='#p' startOffset='" + c.offset + "'>AVATo</textPath></text>";
        const SvgImportOutcome outcome = svgTextImport(body);
        ASSERT_TRUE(outcome.ok) << test::svgErrorCode(outcome.error);
        CLVBezier *path = nullptr;
        for (const auto &graphic : outcome.layers.front()->graphics())
            if (auto *bezier = dynamic_cast<CLVBezier *>(graphic.get()); bezier && bezier->annotation())
                path = bezier;
        ASSERT_TRUE(path && path->annotation());
        CLVAnnotation &annotation = *path->annotation();
        EXPECT_EQ(annotation.annotateText()->text, word);
        annotation.buildAnnotationForPath(*path, nullptr);
        const std::vector<AnnotationLayout::GlyphOutline> glyphs = annotation.annotationLayout()->glyphOutlines(annotation);
        ASSERT_EQ(glyphs.size(), std::size_t(word.size()));

        // Each glyph where the text laid out whole puts it: its left edge at its pen position
        // plus its own bearing.
        const QFont font = TextLayoutManager::layoutFont(test::dejaVuSans(40));
        const QFontMetricsF metrics(font);
        const double advance = metrics.horizontalAdvance(word);
        ASSERT_LT(advance, metrics.horizontalAdvance(QStringLiteral("A")) * 2 + metrics.horizontalAdvance(QStringLiteral("VATo")) - 1)
            << "the font kerns these pairs";
        const double start = c.start - c.share * advance;
        for (const AnnotationLayout::GlyphOutline &glyph : glyphs) {
            const Index i = glyph.characterIndex;
            QPainterPath alone;
            alone.addText(0, 0, font, word.mid(i, 1));
            const double pen = i == 0 ? 0 : metrics.horizontalAdvance(word.left(i + 1)) - metrics.horizontalAdvance(word.mid(i, 1));
            EXPECT_NEAR(glyph.path.bounds().minX(), start + pen + alone.boundingRect().left(), 0.05) << i;
        }
    }
}

TEST(SvgTextImport, intaglioGroupsOfSpansAreOneText)
{
    const QByteArray body = "<g id='label'><tspan x='10' y='20'>Room</tspan><tspan x='60' y='20'>12</tspan></g>";
    SvgImportSettings settings;
    settings.pointsPerPixel = 1;
    const QByteArray intaglio = "<!-- Intaglio --><svg xmlns='http://www.w3.org/2000/svg' width='200' height='100'>" + body + "</svg>";
    const SvgImportOutcome outcome = importSvgDrawing(intaglio, settings);
    ASSERT_TRUE(outcome.ok) << test::svgErrorCode(outcome.error);
    const auto areas = svgTextAreas(outcome);
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_TRUE(areas.front()->clvContents().startsWith(QStringLiteral("Room")));
    EXPECT_TRUE(areas.front()->clvContents().endsWith(QStringLiteral("12")));
    // Elsewhere a span in a group is not drawn: nothing of this body is left.
    EXPECT_EQ(test::svgErrorCode(svgTextImport(body).error), int(CLVErrorCode::SVGNoGraphics));
}

// A font of boxes: f 4 wide, i 2 wide, a ligature fi listed after them, a glyph without
// characters, a glyph whose outline does not read, and a missing glyph 1 wide.
constexpr char kSvgTextBoxFont[] =
    "<defs><font id='F' horiz-adv-x='500'><font-face font-family='Box' units-per-em='1000'/>"
    "<missing-glyph d='M0 0h100v100h-100z' horiz-adv-x='300'/>"
    "<glyph unicode='f' d='M0 0h400v700h-400z' horiz-adv-x='500'/>"
    "<glyph unicode='i' d='M0 0h200v700h-200z' horiz-adv-x='250'/>"
    "<glyph unicode='fi' d='M0 0h600v700h-600z' horiz-adv-x='650'/>"
    "<glyph d='M0 0h900v900h-900z'/>"
    "<glyph unicode='x' d='M0 0 L 10 q'/></font></defs>";

std::vector<Rect> svgTextGlyphBoxes(const QByteArray &text)
{
    const SvgImportOutcome outcome = svgTextImport(QByteArray(kSvgTextBoxFont) + "<rect width='1' height='1'/>" + text);
    EXPECT_TRUE(outcome.ok) << test::svgErrorCode(outcome.error);
    std::vector<Rect> boxes;
    for (const auto &layer : outcome.layers)
        for (const auto &graphic : layer->graphics()) {
            std::vector<std::shared_ptr<CLVGraphic>> all;
            svgTextCollect(graphic, all);
            for (const auto &one : all)
                if (auto *bezier = dynamic_cast<CLVBezier *>(one.get());
                    bezier && one->graphicClass().className() == QStringLiteral("CLVBezier"))
                    boxes.push_back(bezier->bezPath().bounds());
        }
    return boxes;
}

TEST(SvgTextImport, svgFontGlyphs)
{
    // Letters before their ligature win; advances are scaled by units per em (10 points: 0.01).
    const auto fi = svgTextGlyphBoxes("<text x='10' y='50' font-family='Box' font-size='10'>fi</text>");
    ASSERT_EQ(fi.size(), 2u);
    EXPECT_NEAR(fi[0].origin.x, 10, 1e-6);
    EXPECT_NEAR(fi[0].size.width, 4, 1e-6);
    EXPECT_NEAR(fi[0].origin.y, 43, 1e-6);
    EXPECT_NEAR(fi[1].origin.x, 15, 1e-6);
    // An x list places the first glyphs.
    const auto placed = svgTextGlyphBoxes("<text x='10 30' y='50' font-family='Box' font-size='10'>ff</text>");
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_NEAR(placed[1].origin.x, 30, 1e-6);
    // A glyph whose outline does not read is left out: the missing glyph stands for it.
    const auto broken = svgTextGlyphBoxes("<text x='10' y='50' font-family='Box' font-size='10'>x</text>");
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_NEAR(broken[0].size.width, 1, 1e-6);
    // Character data beside a span is drawn like the span, the span going on after it.
    const auto beside = svgTextGlyphBoxes("<text x='10' y='50' font-family='Box' font-size='10'>f<tspan>i</tspan></text>");
    ASSERT_EQ(beside.size(), 2u);
    EXPECT_NEAR(beside[1].origin.x, 15, 1e-6);

    // One glyph is one path graphic, without a group.
    const SvgImportOutcome one = svgTextImport(QByteArray(kSvgTextBoxFont) + "<text x='1' y='9' font-family='Box'>f</text>");
    ASSERT_TRUE(one.ok);
    ASSERT_EQ(one.layers.front()->graphics().size(), 1u);
    EXPECT_TRUE(dynamic_cast<CLVBezier *>(one.layers.front()->graphics().front().get()));
}

TEST(SvgTextImport, svgFontSpansCharactersAndXLists)
{
    // Wide: an f 8 wide that advances 9. Holey: an f, no missing glyph, advance 5.
    const QByteArray fonts = "<defs><font id='W'><font-face font-family='Wide' units-per-em='1000'/>"
                             "<glyph unicode='f' d='M0 0h800v700h-800z' horiz-adv-x='900'/></font>"
                             "<font id='H' horiz-adv-x='500'><font-face font-family='Holey' units-per-em='1000'/>"
                             "<glyph unicode='f' d='M0 0h400v700h-400z'/></font></defs>";
    struct Case {
        const char *text;
        std::vector<std::pair<double, double>> boxes; // x and width of each glyph, in points
    };
    const Case cases[] = {
        // Each span in its own SVG font, one after another; the text's own characters after the
        // span take the text's font.
        {"<text x='10' y='50' font-family='Box' font-size='10'>f<tspan font-family='Wide'>f</tspan>i</text>",
         {{10, 4}, {15, 8}, {24, 2}}},
        // Runs of spaces are drawn as written (each a missing glyph here)...
        {"<text x='10' y='50' font-family='Box' font-size='10'>f  f</text>", {{10, 4}, {15, 1}, {18, 1}, {21, 4}}},
        // ...but line breaks and their indentation are one space inside the text, none at its ends.
        {"<text x='10' y='50' font-family='Box' font-size='10'>\n    f\n    f\n  </text>", {{10, 4}, {15, 1}, {18, 4}}},
        // x list entries go to glyphs drawn: the character without any glyph takes none.
        {"<text x='10 30 50' y='50' font-family='Holey' font-size='10'>f?f</text>", {{10, 4}, {30, 4}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<Rect> boxes = svgTextGlyphBoxes(fonts + c.text);
        std::ranges::sort(boxes, {}, [](const Rect &box) { return box.origin.x; });
        EXPECT_EQ(boxes.size(), c.boxes.size());
        if (boxes.size() != c.boxes.size())
            continue;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_NEAR(boxes[i].origin.x, c.boxes[i].first, 1e-6) << i;
            EXPECT_NEAR(boxes[i].size.width, c.boxes[i].second, 1e-6) << i;
        }
    }
}

// Each glyph path drawn for text in the given font: where its outline starts and its name.
std::vector<std::pair<double, QString>> svgTextDrawnGlyphs(const QByteArray &font, const QByteArray &text)
{
    const SvgImportOutcome outcome = svgTextImport(font + text);
    EXPECT_TRUE(outcome.ok) << test::svgErrorCode(outcome.error);
    std::vector<std::pair<double, QString>> drawn;
    for (const auto &layer : outcome.layers)
        for (const auto &graphic : layer->graphics()) {
            std::vector<std::shared_ptr<CLVGraphic>> all;
            svgTextCollect(graphic, all);
            for (const auto &one : all)
                if (auto *bezier = dynamic_cast<CLVBezier *>(one.get()))
                    drawn.emplace_back(bezier->bezPath().bounds().origin.x, one->nameGraphic().value_or(QString()));
        }
    return drawn;
}

TEST(SvgTextImport, svgFontAdvancesAndGlyphNames)
{
    // Bare has no advance of its own: its glyphs move by their own, else by one em. Gap advances
    // 400 units and has no missing glyph, so an unmatched character leaves a gap of that.
    const QByteArray fonts = "<defs><font id='B'><font-face font-family='Bare' units-per-em='1000'/>"
                             "<glyph unicode='a' glyph-name='alpha' d='M0 0h100v100h-100z'/>"
                             "<glyph unicode='b' glyph-name='beta' d='M0 0h100v100h-100z' horiz-adv-x='0'/>"
                             "<glyph unicode='c' d='M0 0h100v100h-100z' horiz-adv-x='300'/></font>"
                             "<font id='G' horiz-adv-x='400'><font-face font-family='Gap' units-per-em='1000'/>"
                             "<glyph unicode='a' d='M0 0h100v100h-100z'/></font></defs>";
    struct Case {
        const char *text;
        std::vector<double> xs;
        std::vector<const char *> names;
    };
    const Case cases[] = {
        {"<text x='10' y='50' font-family='Bare' font-size='10'>abca</text>", {10, 20, 30, 33}, {"alpha", "beta", "", "alpha"}},
        {"<text x='10' y='50' font-family='Gap' font-size='10'>a?a</text>", {10, 18}, {"", ""}},
        // One glyph is placed alone and keeps its glyph's name; the element's id names it instead.
        {"<text x='10' y='50' font-family='Bare' font-size='10'>b</text>", {10}, {"beta"}},
        {"<text id='word' x='10' y='50' font-family='Bare' font-size='10'>b</text>", {10}, {"word"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const auto drawn = svgTextDrawnGlyphs(fonts, c.text);
        ASSERT_EQ(drawn.size(), c.xs.size());
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            EXPECT_NEAR(drawn[i].first, c.xs[i], 1e-6) << i;
            EXPECT_EQ(drawn[i].second.toStdString(), c.names[i]) << i;
        }
    }
}

// The bars of each named text of arabic-forms.svg, left to right, as (x, width) in points.
std::map<QString, std::vector<std::pair<double, double>>> svgTextArabicBars()
{
    QFile file(test::testDataPath(QStringLiteral("svg/arabic-forms.svg")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    SvgImportSettings settings;
    settings.pointsPerPixel = 1;
    const SvgImportOutcome outcome = importSvgDrawing(file.readAll(), settings);
    EXPECT_TRUE(outcome.ok) << test::svgErrorCode(outcome.error);
    std::map<QString, std::vector<std::pair<double, double>>> bars;
    std::vector<std::shared_ptr<CLVGraphic>> named;
    for (const auto &layer : outcome.layers)
        for (const auto &graphic : layer->graphics())
            svgTextCollect(graphic, named);
    for (const auto &graphic : named) {
        const std::optional<QString> name = graphic->nameGraphic();
        if (!name)
            continue;
        std::vector<std::shared_ptr<CLVGraphic>> all;
        svgTextCollect(graphic, all);
        for (const auto &one : all)
            if (auto *bezier = dynamic_cast<CLVBezier *>(one.get()))
                bars[*name].emplace_back(bezier->bezPath().bounds().origin.x, bezier->bezPath().bounds().size.width);
        std::ranges::sort(bars[*name]);
    }
    return bars;
}

TEST(SvgTextImport, arabicLettersTakeTheGlyphOfTheirPositionalForm)
{
    auto bars = svgTextArabicBars();
    struct Case {
        const char *text;
        std::vector<double> widths;  // left to right
    };
    const Case cases[] = {
        {"beh-beh-beh", {40, 30, 20}},   // terminal, medial, initial: drawn from the end
        {"beh-alef", {25, 20}},          // alef joins the beh before it
        {"alef-beh", {10, 15}},          // alef never joins the letter after it
        {"teh-mark-beh", {40, 50}},      // joined across the mark; teh's isolated form stands in
        {"latin", {60, 70}},             // Latin in the same font runs left to right
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const auto found = bars.find(QString::fromLatin1(c.text));
        ASSERT_NE(found, bars.end());
        ASSERT_EQ(found->second.size(), c.widths.size());
        for (std::size_t i = 0; i < c.widths.size(); ++i)
            EXPECT_NEAR(found->second[i].second, c.widths[i], 1e-6) << i;
        // The first bar stands on the text position; the next follows its advance (bar + 10).
        EXPECT_NEAR(found->second[0].first, 10, 1e-6);
    }
    EXPECT_NEAR(bars[QStringLiteral("beh-beh-beh")][1].first, 60, 1e-6);
    EXPECT_NEAR(bars[QStringLiteral("beh-beh-beh")][2].first, 100, 1e-6);
}

TEST(SvgTextImport, centredAndRightRowsStayOnTheAnchorWhateverRowIsWidest)
{
    // A short row must not pull the text aside, and a row that another follows is measured
    // without the space that ends it: the wide row lands centred on, or ending at, the anchor.
    struct Case {
        const char *anchor;
        double shiftByWidth;
        bool wideFirst;
    };
    const QByteArray wideRow = "a much wider row", shortRow = "ab";
    for (const Case &c : {Case{"middle", -0.5, false}, Case{"end", -1.0, false}, Case{"middle", -0.5, true},
                          Case{"end", -1.0, true}}) {
        SCOPED_TRACE(std::string(c.anchor) + (c.wideFirst ? " wide first" : " wide last"));
        const QByteArray &first = c.wideFirst ? wideRow : shortRow;
        const QByteArray &second = c.wideFirst ? shortRow : wideRow;
        const auto area = svgTextOnlyArea(QByteArray("<text font-family='DejaVu Sans' font-size='12' text-anchor='") + c.anchor
                                          + "'><tspan x='200' y='40'>" + first + "</tspan><tspan x='200' y='56'>" + second
                                          + "</tspan></text>");
        ASSERT_TRUE(area);
        const Rect frame = area->hiddenBounds();
        TextStorage storage(area->clvAttributedContents());
        TextLayoutManager manager;
        auto container = std::make_shared<TextContainer>(frame.size);
        container->setLineFragmentPadding(area->lineFragmentPadding());
        manager.addTextContainer(container);
        manager.setTextStorage(&storage);
        const auto lines = manager.lineFragments();
        ASSERT_EQ(lines.size(), 2u);
        const double wideStart = frame.origin.x + lines[c.wideFirst ? 0 : 1].usedRect.origin.x + area->lineFragmentPadding();
        manager.setTextStorage(nullptr);
        const double wide = svgTextWidth(QString::fromLatin1(wideRow), QFont(QStringLiteral("DejaVu Sans"), 12));
        EXPECT_NEAR(wideStart, 200 + c.shiftByWidth * wide, 0.5);
    }
}

TEST(SvgTextImport, styleAndWeightChooseAmongTheFamilysSvgFonts)
{
    // Three fonts of one family, told apart by the width of their one glyph (10 points: 0.01).
    // Newest first: B, R, I; the plain family answers the newest.
    const QByteArray family =
        "<defs><font id='I'><font-face font-family='W' font-style='italic'/>"
        "<glyph unicode='a' d='M0 0h500v700h-500z'/></font>"
        "<font id='R'><font-face font-family='W' font-style='normal' font-weight='normal'/>"
        "<glyph unicode='a' d='M0 0h100v700h-100z'/></font>"
        "<font id='B'><font-face font-family='W' font-style='normal' font-weight='bold'/>"
        "<glyph unicode='a' d='M0 0h300v700h-300z'/></font></defs>";
    struct Case {
        const char *attributes;
        double width;
    };
    const Case cases[] = {
        {"", 3},
        {"font-weight='bold'", 3},
        {"font-style='italic'", 5},
        {"font-style='normal' font-weight='normal'", 1},
        // No face of 600: the bold one it falls back to stays.
        {"font-style='normal' font-weight='600'", 3},
        // No face of 300: the normal one it falls back to.
        {"font-weight='300'", 1},
    };
    for (const Case &c : cases) {
        const auto boxes = svgTextGlyphBoxes(family + "<text x='10' y='50' font-family='W' font-size='10' " + c.attributes + ">a</text>");
        ASSERT_EQ(boxes.size(), 1u) << c.attributes;
        EXPECT_NEAR(boxes[0].size.width, c.width, 1e-6) << c.attributes;
    }
    // An ex of an SVG font is 0.49 of its size.
    const auto shifted = svgTextGlyphBoxes("<text x='10' dx='2ex' y='50' font-family='Box' font-size='10'>f</text>");
    ASSERT_EQ(shifted.size(), 1u);
    EXPECT_NEAR(shifted[0].origin.x, 19.8, 1e-6);
}

TEST(SvgTextImport, flowRootsFillTheirRegion)
{
    const auto plain = svgTextOnlyArea("<flowRoot><flowRegion><rect x='20' y='30' width='200' height='50'/></flowRegion>"
                                       "<flowPara>Short</flowPara></flowRoot>");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->clvContents(), QStringLiteral("Short"));
    const Rect frame = plain->hiddenBounds();
    EXPECT_NEAR(frame.origin.x, 15, 1e-6);
    EXPECT_NEAR(frame.size.width, 205, 1e-6);
    EXPECT_NEAR(frame.size.height, 50, 1e-6);

    // Under a turn the area takes the turned rectangle's size, centre and angle.
    const auto turned = svgTextOnlyArea("<g transform='rotate(30 120 55)'><flowRoot><flowRegion>"
                                        "<rect x='20' y='30' width='200' height='50'/></flowRegion>"
                                        "<flowPara>Turned</flowPara></flowRoot></g>");
    ASSERT_TRUE(turned);
    EXPECT_NEAR(turned->rotateRadiansText(), std::numbers::pi / 6, 1e-6);
    EXPECT_NEAR(turned->hiddenBounds().size.width, 200, 1e-6);
    EXPECT_NEAR(turned->hiddenBounds().center().x, 120, 1e-6);
    EXPECT_NEAR(turned->hiddenBounds().center().y, 55, 1e-6);
}

TEST(SvgTextImport, hostileTextIsAnsweredQuickly)
{
    QByteArray many = "<text y='20' x='";
    for (int i = 0; i < 100000; ++i)
        many += QByteArray::number(i) + ' ';
    EXPECT_EQ(svgTextString(many + "'>A</text>"), QStringLiteral("A"));

    QByteArray deep = "<text x='0' y='20'>";
    for (int i = 0; i < 5000; ++i)
        deep += "<tspan>a";
    for (int i = 0; i < 5000; ++i)
        deep += "</tspan>";
    const SvgImportOutcome outcome = svgTextImport(deep + "</text>");
    EXPECT_FALSE(outcome.ok);
    EXPECT_NE(test::svgErrorCode(outcome.error), 0);
}

TEST(SvgTextImport, handWrittenFixture)
{
    QFile file(test::testDataPath(QStringLiteral("svg/text.svg")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    SvgImportSettings settings;
    settings.pointsPerPixel = 1;
    const SvgImportOutcome outcome = importSvgDrawing(file.readAll(), settings);
    ASSERT_TRUE(outcome.ok) << test::svgErrorCode(outcome.error);
    std::map<QString, QString> strings;
    for (const auto &area : svgTextAreas(outcome))
        strings[area->nameGraphic().value_or(QString())] = area->clvContents();
    EXPECT_EQ(strings[QStringLiteral("title")], QStringLiteral("Velloran drawing"));
    EXPECT_EQ(strings[QStringLiteral("label")], QStringLiteral("Width 20 mm"));
    EXPECT_EQ(strings[QStringLiteral("list")], QStringLiteral("first\nsecond"));
    EXPECT_EQ(strings[QStringLiteral("spans")], QStringLiteral("two spans"));
    EXPECT_EQ(strings[QStringLiteral("kept")], QStringLiteral("kept  apart"));
}

} // namespace
} // namespace velloran
