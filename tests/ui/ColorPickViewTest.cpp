/*
 * Tests the colour palette's view without running it: its geometry for a number of keys, the way
 * mouse events change the candidate key or close the palette, and the pixels it paints. Events go
 * straight into updateColorPickWithEvent, whose result is true when the palette is to close.
 * Between events the candidate key holds the outcome so far, with a marker added for "no colour".
 * Click positions are worked out from the view's own points and rectangles, with y upwards.
 */
#include "ui/toolbar/picks/CLVColorPickView.h"

#include "ColorPickTestSupport.h"
#include "foundation/WordCodes.h"
#include "support/FreshColorListsOfTheRun.h"
#include "support/FakeUserInterfaceTheme.h"
#include "ui/WidgetTheme.h"
#include "ui/panels/picks/PickPaletteColors.h"
#include "ui/panels/toolbar/SharedToolbarPalettes.h"
#include "ui/toolbar/picks/ToolbarColorListSetting.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace velloran {
namespace {

class ColorPickViewTest : public ::testing::Test {
protected:
    test::FreshColorListsOfTheRun colorLists;
    void SetUp() override
    {
        // This setting is no member of the fixture, so a list chosen in one test could reach the
        // next. It is therefore set before and after each test.
        toolbarColorListSettingOf(nullptr).setToolbarColorList(QStringLiteral("Velloran"));
        hsb = velloranHSBToolbarColorList();
        // One key more than a full row of 16, the smallest list that needs a second row.
        test::registerNumberedColorList(QStringLiteral("Seventeen"), 17);
        appDelegate.clearRecord();
    }
    void TearDown() override
    {
        toolbarColorListSettingOf(nullptr).setToolbarColorList(QStringLiteral("Velloran"));
    }

    std::unique_ptr<CLVColorPickView> palette(const QString &list, const QString &key)
    {
        return std::make_unique<CLVColorPickView>(QPointF(200, 100), nullptr, list, key, &appDelegate);
    }
    // The centre of the box of a key index.
    static Point boxCentre(const CLVColorPickView &view, Index index)
    {
        // Index 40 is column 8 of row 2, so its centre is top.x + 85, top.y - 15. The row is
        // subtracted because later rows lie lower while y goes up.
        const Point top = view.colorsDrawPoint();
        return {top.x + double(index % 16) * 10 + 5, top.y - double(index / 16) * 10 + 5};
    }

    std::shared_ptr<const CLVColorList> hsb;
    // Receives what the palette's "Other" button sends. The views hold its address and are locals
    // of the tests, so it outlives them.
    RecordingToolbarPalette appDelegate;
};

TEST_F(ColorPickViewTest, GeometryFollowsTheKeyCount)
{
    auto full = palette(QStringLiteral("Velloran"), QStringLiteral("HSB_000020"));
    EXPECT_EQ(full->rowCount(), 16);
    EXPECT_EQ(full->size(), QSize(228, 246));
    EXPECT_EQ(full->pickColorRect(), Rect(34, 64, 160, 160));
    EXPECT_EQ(full->colorWellPoint(), Point(66, 18));
    EXPECT_EQ(full->nothingPickRect(), Rect(35, 27, 15, 15));
    EXPECT_EQ(full->pickPaletteButtonRect().origin, Point(136, 24));
    // The corner given is the visible palette's top left: the view starts a shadow width before.
    EXPECT_EQ(full->pos(), QPoint(196, 96));

    auto short17 = palette(QStringLiteral("Seventeen"), QStringLiteral("K0"));
    // 17 keys need two rows. The 14 rows fewer than in the full palette, at 10 points each, take
    // 140 from the height: 246 - 140 = 106. The width stays the same.
    EXPECT_EQ(short17->rowCount(), 2);
    EXPECT_EQ(short17->size(), QSize(228, 106));
}

TEST_F(ColorPickViewTest, ClicksChooseTheCandidateAndDoubleClicksAndClicksOutsideClose)
{
    auto view = palette(QStringLiteral("Velloran"), QStringLiteral("HSB_000020"));
    EXPECT_EQ(view->candidateColorPickKey(), QStringLiteral("HSB_000020"));
    // One click chooses and keeps the palette open. The double click on the next box does both: it
    // takes that key and closes.
    EXPECT_FALSE(view->updateColorPickWithEvent(test::pickMouseDown(boxCentre(*view, 40))));
    EXPECT_EQ(view->candidateColorPickKey(), hsb->allKeys()[40]);
    EXPECT_TRUE(view->updateColorPickWithEvent(test::pickMouseDown(boxCentre(*view, 41), 2)));
    EXPECT_EQ(view->candidateColorPickKey(), hsb->allKeys()[41]);
    // A release or a drag far outside must not close the palette, since the button may still be
    // down from the press that opened it. A press outside does close it.
    EXPECT_FALSE(view->updateColorPickWithEvent({PickPaletteEventType::LeftMouseUp, {500, 500}, 0}));
    EXPECT_FALSE(view->updateColorPickWithEvent({PickPaletteEventType::LeftMouseDragged, {500, 500}, 0}));
    EXPECT_TRUE(view->updateColorPickWithEvent(test::pickMouseDown({2, 2})));
}

TEST_F(ColorPickViewTest, PointerMayStrayAboveButNotBeside)
{
    auto view = palette(QStringLiteral("Velloran"), QStringLiteral("HSB_000020"));
    const Rect active = view->activeRect();
    struct Case {
        const char *name;
        Point point;
        bool closes;
    };
    // The pairs enclose each limit: above, 20 stays open and 31 closes; at the right, 5 stays open
    // and 7 closes. One view serves all rows and stays open at the fourth after closing at the
    // third, so the answer depends on the point and not on earlier moves.
    const Case cases[] = {
        {"inside", active.center(), false},
        {"20 above the top edge", {active.midX(), active.maxY() + 20}, false},
        {"31 above the top edge", {active.midX(), active.maxY() + 31}, true},
        {"5 right of the right edge", {active.maxX() + 5, active.midY()}, false},
        {"7 right of the right edge", {active.maxX() + 7, active.midY()}, true},
        {"7 below the bottom edge", {active.midX(), active.minY() - 7}, true},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(view->updateColorPickWithEvent(test::pickMouseMoved(row.point)), row.closes);
    }
}

TEST_F(ColorPickViewTest, NothingBoxSwitchesTheMarkerOnlyWhenAllowed)
{
    // The marker in the starting key is taken as the state of the box, and candidateColorPickKey
    // adds it again on the way out.
    auto view = palette(QStringLiteral("Velloran"), nothingColorKey(QStringLiteral("HSB_000020")));
    EXPECT_TRUE(view->nothingPick());
    EXPECT_EQ(view->candidateColorPickKey(), QStringLiteral("HSB_000020__nothing__"));
    const Point box = view->nothingPickRect().center();
    EXPECT_FALSE(view->updateColorPickWithEvent(test::pickMouseDown(box)));
    EXPECT_EQ(view->candidateColorPickKey(), QStringLiteral("HSB_000020"));
    EXPECT_FALSE(view->updateColorPickWithEvent(test::pickMouseDown(box)));
    EXPECT_EQ(view->candidateColorPickKey(), QStringLiteral("HSB_000020__nothing__"));

    // Once "no colour" is not allowed, a click on the box leaves nothingPick() as it was, still
    // true here, but the candidate key comes without the marker. Take the result from the key, not
    // from the flag.
    view->setNothingPick_allow(false);
    EXPECT_FALSE(view->updateColorPickWithEvent(test::pickMouseDown(box)));
    EXPECT_TRUE(view->nothingPick());
    EXPECT_EQ(view->candidateColorPickKey(), QStringLiteral("HSB_000020"));
}

TEST_F(ColorPickViewTest, OtherBringsTheStylePaletteForwardAndKeepsThePaletteOpen)
{
    auto view = palette(QStringLiteral("Velloran"), QStringLiteral("HSB_000020"));
    const Rect other = view->pickPaletteButtonRect();
    // An empty rectangle would put the click below somewhere other than on the button.
    ASSERT_FALSE(other.isEmpty());
    EXPECT_EQ(view->pickPaletteButton()->text(), QStringLiteral("Other"));
    EXPECT_FALSE(view->updateColorPickWithEvent(test::pickMouseDown(other.center())));
    ASSERT_EQ(appDelegate.sent().size(), 1u);
    EXPECT_EQ(appDelegate.sent()[0].action, QStringLiteral("focusCLVStyleAction:"));
    EXPECT_EQ(view->candidateColorPickKey(), QStringLiteral("HSB_000020"));
}

TEST_F(ColorPickViewTest, GrabShowsEachKeysColourAndOutlinesTheCurrentKey)
{
    test::FakeUserInterfaceTheme theme;
    // Two pure colours that are easy to tell apart, so a ring pixel can be compared exactly. The
    // theme has to be set on the view before the grab.
    theme.accent = {1, 0, 0, 1};
    theme.named[QStringLiteral("CLV_Handle_Outline")] = {0, 0, 1, 1};
    const QString current = hsb->allKeys()[37];
    auto view = palette(QStringLiteral("Velloran"), current);
    setWidgetTheme(*view, theme.handle());
    const QImage image = test::grabPickView(*view);
    ASSERT_EQ(image.size(), QSize(228, 246));
    for (Index index = 0; index < hsb->count(); ++index) {
        const QString &key = hsb->allKeys()[index];
        SCOPED_TRACE(key.toStdString());
        // Read at the middle of each box, where the outline around the current key doesn't reach.
        // The comparison allows 2 steps per channel for rounding.
        const QColor shown = test::pickImageColorAt(image, boxCentre(*view, index));
        const QColor wanted = pickQColor(*hsb->colorWithKey(key));
        EXPECT_NEAR(shown.red(), wanted.red(), 2);
        EXPECT_NEAR(shown.green(), wanted.green(), 2);
        EXPECT_NEAR(shown.blue(), wanted.blue(), 2);
    }
    // The outline's accent ring lies 2 points outside the current box, over the boxes around it.
    const Point centre = boxCentre(*view, 37);
    // Half a box is 5, so 7 to the left of the centre is 2 outside the box and still 3 short of
    // the neighbour's centre. The same offset at box 100, which isn't current, must not be red.
    EXPECT_EQ(test::pickImageColorAt(image, {centre.x - 7, centre.y}), QColor(Qt::red));
    EXPECT_NE(test::pickImageColorAt(image, {boxCentre(*view, 100).x - 7, boxCentre(*view, 100).y}), QColor(Qt::red));
    // The candidate well shows the current colour.
    const QColor well = test::pickImageColorAt(image, {view->colorWellPoint().x + 32, view->colorWellPoint().y + 12});
    EXPECT_NEAR(well.red(), pickQColor(*hsb->colorWithKey(current)).red(), 2);
}

} // namespace
} // namespace velloran
