/*
 * Runs the text body commands on a live text area in a document and reads the results back from
 * its runs. The fixture fills the area, counts the document's colour space notifications, and
 * offers the undo step's name and an undo; the tests then check stroke widths, colours, slant and
 * shadows run by run. Changes to the text arrive as new attributes in the area's contents, so the
 * tests look a character up afresh after each command. The last tests cover how a shadow shifts
 * rectangles and widens the visible bounds.
 */
#include "text/area/CLVTextArea.h"

#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVShadow.h"
#include "platform/NotificationCenter.h"
#include "text/attributes/TextAttributeRuns.h"

#include "TextAttributeFixtures.h"
#include "TextEditingFixtures.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::dejaVuRuns;
using test::textAttributesAt;

// The colour a stroke command is expected to give text that has no colour of its own.
const Color kBodyFallback = Color::srgb(0.1, 0.1, 0.12);

// An editing session whose area holds the given runs. The area's box starts at (100, 50) and is
// 300 by 60, which the expected coordinates in the shadow tests build on.
struct BodyFixture : test::EditingSessionFixture {
    explicit BodyFixture(const std::vector<test::TextRunSpec> &runs)
        : EditingSessionFixture(QString(), {{100, 50}, {300, 60}})
    {
        area->setCLVContents(dejaVuRuns(runs));
        // Registered after the contents are set, so filling the area is not counted. Passing the
        // document limits the count to its own notifications.
        NotificationCenter::defaultCenter().addObserver([this](const Notification &) { ++colorSpaceChanges; },
                                                        QStringLiteral("ColorSpaceChange"), &document, this);
    }
    // The observer's lambda holds this, so it must be removed before the fixture goes away; the
    // default centre outlives it.
    ~BodyFixture() { NotificationCenter::defaultCenter().removeObserver(this); }
    // A copy would not be registered as an observer, and its destructor would still try to
    // unregister.
    BodyFixture(const BodyFixture &) = delete;
    BodyFixture &operator=(const BodyFixture &) = delete;

    // The reference points into the area's current contents, so call this again after a change and
    // don't keep the result.
    const TextRunAttributes &at(Index index) const { return textAttributesAt(area->clvAttributedContents(), index); }
    QString stepName()
    {
        // The open event group has to be closed first: until then the step is unfinished, and the
        // next command would join it.
        document.undoManager().closeEventGroup();
        return document.undoManager().undoActionName();
    }
    void undo()
    {
        document.undoManager().closeEventGroup();
        document.undoManager().undo();
    }
    int colorSpaceChanges = 0;
};

auto strokeWidth(double width)
{
    return [width](TextRunAttributes &a) { a.strokeWidth = width; };
}

TEST(CLVTextAreaBody, stylizeCommandsChangeEveryRunInOneUndoStep)
{
    // "Red" takes characters 0 to 2 and "Black" 3 to 7, so index 0 samples the first run and index
    // 4 the second.
    BodyFixture fixture({{"Red", 12, [](TextRunAttributes &a) { a.foreColor = Color::srgb(1, 0, 0); }}, {"Black", 14, {}}});
    fixture.area->outlineStylizeTextWithUndo();
    EXPECT_DOUBLE_EQ(fixture.at(0).strokeWidth, 3.0);
    EXPECT_DOUBLE_EQ(fixture.at(4).strokeWidth, 3.0);
    EXPECT_DOUBLE_EQ(fixture.at(4).font->pointSizeF(), 14);
    EXPECT_EQ(fixture.stepName(), QStringLiteral("Stylize Text: Outline"));
    // A single undo must restore both runs, which shows the command made one step and not one per
    // run.
    fixture.undo();
    EXPECT_DOUBLE_EQ(fixture.at(0).strokeWidth, 0);
    EXPECT_DOUBLE_EQ(fixture.at(4).strokeWidth, 0);

    // Stroke: black text without a stroke colour takes the body colour for both.
    fixture.area->strokeStylizeTextWithUndo();
    // The sign carries the style: a positive width is an outline, a negative one strokes and fills
    // the letters.
    EXPECT_DOUBLE_EQ(fixture.at(4).strokeWidth, -3.0);
    EXPECT_EQ(fixture.at(4).strokeColor, kBodyFallback);
    EXPECT_EQ(fixture.at(4).foreColor, kBodyFallback);
    EXPECT_EQ(fixture.stepName(), QStringLiteral("Stylize Text: Stroke"));

    // Normal: neither width nor text colour, and the box draws neither fill nor line.
    auto filled = std::make_shared<CLVMutableGraphicStyle>(*fixture.area->graphicStyle());
    // The style is replaced by a changed copy, since the area hands out its current one for
    // reading.
    filled->setDrawsFill(true);
    fixture.area->setGraphicStyle(filled);
    EXPECT_FALSE(fixture.area->textStyleNormal());
    fixture.area->normalStylizeTextWithUndo();
    EXPECT_DOUBLE_EQ(fixture.at(0).strokeWidth, 0);
    EXPECT_FALSE(fixture.at(0).foreColor);
    EXPECT_FALSE(fixture.area->graphicStyle()->drawsFill());
    EXPECT_FALSE(fixture.area->graphicStyle()->drawsLine());
    EXPECT_TRUE(fixture.area->textStyleNormal());
    fixture.undo();
    // The one undo brings back the box's fill together with the width of -3 in the text.
    EXPECT_TRUE(fixture.area->graphicStyle()->drawsFill());
    EXPECT_DOUBLE_EQ(fixture.at(4).strokeWidth, -3.0);
}

TEST(CLVTextAreaBody, bodyPopUpRemembersTheWidthNormalRemoves)
{
    BodyFixture fixture({{"Body", 12, [](TextRunAttributes &a) {
                              a.strokeWidth = -2.5;
                              a.foreColor = Color::srgb(0, 0, 1);
                          }}});
    fixture.area->textBodyBorderStyle(TextBodyStyle::Normal);
    EXPECT_DOUBLE_EQ(fixture.at(0).strokeWidth, 0);
    // Normal sets the run's width to 0 but leaves -2.5 with the area, so the next style can pick
    // it up: Outline takes its size, 2.5, and Stroke its negative, -2.5.
    EXPECT_DOUBLE_EQ(fixture.area->textFontStrokeWidth(), -2.5);
    EXPECT_EQ(fixture.stepName(), QStringLiteral("Change Text Body"));
    EXPECT_EQ(fixture.colorSpaceChanges, 1);
    fixture.area->textBodyBorderStyle(TextBodyStyle::Outline);
    EXPECT_DOUBLE_EQ(fixture.at(0).strokeWidth, 2.5);
    fixture.area->textBodyBorderStyle(TextBodyStyle::Stroke);
    EXPECT_DOUBLE_EQ(fixture.at(0).strokeWidth, -2.5);
    // A text colour of its own is kept; the stroke colour is not forced.
    EXPECT_EQ(fixture.at(0).foreColor, Color::srgb(0, 0, 1));
    EXPECT_FALSE(fixture.at(0).strokeColor);
    // One notification for each of the three style changes.
    EXPECT_EQ(fixture.colorSpaceChanges, 3);

    // With no earlier width to remember, Stroke falls back to 3 and applies it as -3, and the
    // uncoloured text takes the body colour.
    BodyFixture plain({{"Plain", 12, {}}});
    plain.area->textBodyBorderStyle(TextBodyStyle::Stroke);
    EXPECT_DOUBLE_EQ(plain.at(0).strokeWidth, -3.0);
    EXPECT_EQ(plain.at(0).foreColor, kBodyFallback);
    EXPECT_EQ(plain.at(0).strokeColor, kBodyFallback);
}

TEST(CLVTextAreaBody, numbersAndColoursReadBack)
{
    const auto oblique = [](double value) { return [value](TextRunAttributes &a) { a.obliqueness = value; }; };
    const struct {
        double second;
        bool multiple;
    } rows[] = {{0.204, false}, {0.21, true}};
    // The first run's value is reported, and the runs count as differing only beyond a small
    // tolerance: 0.204 is 0.004 from 0.2 and passes as equal, while 0.21 is 0.01 away and does
    // not.
    for (const auto &row : rows) {
        BodyFixture fixture({{"ab", 12, oblique(0.2)}, {"cd", 12, oblique(row.second)}});
        double value = -1;
        // Starts as the opposite of the expected answer, so the check fails if the call leaves it
        // untouched.
        bool multiple = !row.multiple;
        fixture.area->loadNumericAttribute(&TextRunAttributes::obliqueness, &value, &multiple);
        EXPECT_DOUBLE_EQ(value, 0.2);
        EXPECT_EQ(multiple, row.multiple);
    }

    BodyFixture underlined({{"ab", 12, [](TextRunAttributes &a) {
                                 a.underline = 1;
                                 a.foreColor = Color::srgb(0, 0, 1);
                             }}});
    // An underline without its own colour reports the text colour. The text has no strike, so the
    // strike colour is a fixed default.
    EXPECT_EQ(underlined.area->textUnderlineColor(), Color::srgb(0, 0, 1));
    EXPECT_EQ(underlined.area->textStrikeColor(), Color::srgb(120 / 255.0, 220 / 255.0, 120 / 255.0));
    EXPECT_EQ(underlined.area->textBorderColor(), Color::srgb(0, 0, 1));
    EXPECT_FALSE(underlined.area->textBackground());
    BodyFixture bare({{"ab", 12, {}}});
    EXPECT_EQ(bare.area->textUnderlineColor(), Color::srgb(220 / 255.0, 120 / 255.0, 120 / 255.0));
    EXPECT_EQ(bare.area->textBodyColor(), Color::gray(0));

    bare.area->textObliqueWithUndo(0.3);
    EXPECT_DOUBLE_EQ(bare.at(1).obliqueness, 0.3);
    EXPECT_EQ(bare.stepName(), QStringLiteral("Change Text Oblique"));
    bare.area->textExpandWithUndo(0.1);
    EXPECT_EQ(bare.stepName(), QStringLiteral("Change Text Expand"));
    // Sets the number and its colour in one call; the width keeps the sign it was given.
    bare.area->changeAttributeNumber(2.0, &TextRunAttributes::strokeWidth, Color::srgb(0, 1, 0),
                                     &TextRunAttributes::strokeColor);
    EXPECT_EQ(bare.at(0).strokeColor, Color::srgb(0, 1, 0));
    EXPECT_DOUBLE_EQ(bare.at(0).strokeWidth, 2.0);
}

TEST(CLVTextAreaBody, shadowCheckBoxTogglesAndShadowedRunsWidenTheVisibleBounds)
{
    BodyFixture fixture({{"Shadowed", 24, {}}});
    // Measured before the shadow is added, to compare with later.
    const Rect plain = fixture.area->generateVisibleBounds();
    auto shadow = std::make_shared<CLVMutableShadow>();
    shadow->setShadowOn(true);
    shadow->setShadowDrop(40);
    shadow->setShadowAngleDegrees(270); // straight down the page
    fixture.area->textShadowCheckBoxWithShadow(shadow);
    ASSERT_TRUE(fixture.at(0).shadow);
    EXPECT_EQ(fixture.stepName(), QStringLiteral("Text Shadow"));
    const Rect shadowed = fixture.area->generateVisibleBounds();
    // The one line (about 28 points from the top at 50) shadowed 40 points lower.
    EXPECT_GT(shadowed.maxY(), plain.maxY() + 5);
    // Top of the box 50, line height 28 and drop 40 put the lower edge near 118; the tolerance of
    // 3 allows for font metrics.
    EXPECT_NEAR(shadowed.maxY(), 50 + 28 + 40, 3);
    // The second call with the same shadow takes it off again, because the text already has one.
    fixture.area->textShadowCheckBoxWithShadow(shadow);
    EXPECT_FALSE(fixture.at(0).shadow);
}

TEST(CLVTextAreaBody, shadowRectangleMovesByTheOffsetWidthAndMinusItsHeight)
{
    // x is 10 + 100 + 3 = 113 and y is 10 + 50 - 4 = 56: the offset's height counts upwards while
    // the page's y grows downwards. The size stays the same.
    const Rect moved = CLVTextArea::mapTextRectWithOffset({{10, 10}, {5, 6}}, {100, 50}, {3, 4});
    EXPECT_EQ(moved, (Rect{{113, 56}, {5, 6}}));
    BodyFixture fixture({{"ab", 12, {}}});
    CLVMutableShadow down;
    down.setShadowDrop(5);
    down.setShadowAngleDegrees(270);
    // The area's origin (100, 50) is added, and a drop of 5 straight down gives 10 + 50 + 5 = 65.
    // The tolerance covers the tiny sideways part that 270 degrees leaves in floating point.
    const Rect mapped = fixture.area->mapTextRect({{10, 10}, {5, 6}}, down);
    EXPECT_NEAR(mapped.origin.x, 110, 1e-9);
    EXPECT_NEAR(mapped.origin.y, 65, 1e-9);
}

} // namespace
} // namespace velloran
