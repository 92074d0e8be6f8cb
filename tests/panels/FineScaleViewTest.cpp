// The fine-scale icon of a palette: its start by locale, the units a click steps through with the
// decimals each remembers, its menu, units it does not know, and where the palettes put it.
#include "ui/panels/CLVFineScaleView.h"

#include "model/page/PaperCatalogue.h"
#include "platform/NotificationCenter.h"
#include "support/FinePrecisionsSetAside.h"
#include "ui/panels/CLVPropertyDragView.h"
#include "ui/panels/CLVRollupView.h"
#include "ui/palettes/style/CLVStylePanel.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <memory>

using namespace velloran;

namespace {

// The least a panel needs to carry the icon: an identity and a plain window with no controls of
// its own.
class FineScaleViewPalette final : public CLVPanel {
public:
    FineScaleViewPalette() : identity_{QStringLiteral("Fine View Test"), 0, {}, {}, {}, {}} {}
    [[nodiscard]] const PanelIdentity &identity() const override { return identity_; }

protected:
    QWidget *makeWindow() override
    {
        auto *window = new QWidget;
        window->resize(200, 120);
        return window;
    }

private:
    PanelIdentity identity_;
};

// Stands in for a window that takes over a palette. It hands out the address of its own member, so
// a palette has to be detached before this object goes.
class HoldingWindow final : public CLVHijacker {
public:
    QWidget *hijackerWindow() override { return &window; }
    void hijackedPanelDetaching() override {}
    QWidget window;
};

// findChildren goes down through child objects, so the entries of submenus are found as well. The
// text must match exactly, including the leading space of the decimals such as " 4". If a title
// occurs twice the first one found is returned, and with no match the result is null.
QAction *findMenuAction(QMenu *menu, const QString &title)
{
    for (QAction *action : menu->findChildren<QAction *>()) {
        if (action->text() == title)
            return action;
    }
    return nullptr;
}

class FineScaleViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The measuring system has to be set before the palette is made, because a new scale picks
        // its units from it at that moment. This makes millimetres the starting units of the
        // fixture's tests.
        setUsesMetricSystem(true);
        NotificationCenter::defaultCenter().addObserver([this](const Notification &) { ++records; },
                                                        QString::fromLatin1(kPaletteStatesChangedNotification), nullptr, this);
        NotificationCenter::defaultCenter().addObserver([this](const Notification &note) {
            // Other palettes may post the same notification, so only those sent for this palette
            // are counted. The pointer is read when the note arrives, which lets the observer be
            // added before the palette exists.
            if (note.object == palette.get())
                ++posts;
        }, QString::fromLatin1(kFineScaleChangeNotification), nullptr, this);
        palette = std::make_unique<FineScaleViewPalette>();
        palette->installFineScaleView(palette->window());
        view = dynamic_cast<CLVFineScaleView *>(palette->fineScaleView());
    }
    void TearDown() override
    {
        // The palette goes while the observers are still registered and the fixture is whole. The
        // observers must then be removed, since their lambdas use this fixture, and clearing the
        // override leaves later tests without it.
        palette.reset();
        NotificationCenter::defaultCenter().removeObserver(this);
        setUsesMetricSystem(std::nullopt);
    }
    // Only a press is sent, with no release, so the units have to step on the press itself.
    void clickView(Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QPointF point(view->width() / 2.0, view->height() / 2.0);
        QMouseEvent press(QEvent::MouseButtonPress, point, view->mapToGlobal(point), Qt::LeftButton, Qt::LeftButton,
                          modifiers);
        QApplication::sendEvent(view, &press);
    }
    void chooseFromMenu(const QString &title)
    {
        // The menu is built afresh for each choice, so its titles and marks reflect the scale at
        // that time. It has no parent, and the unique pointer deletes it.
        std::unique_ptr<QMenu> menu(view->fineScaleMenu(nullptr));
        QAction *action = findMenuAction(menu.get(), title);
        // A failed assertion leaves this helper alone; the calling test carries on with the choice
        // not made.
        ASSERT_NE(action, nullptr) << title.toStdString();
        action->trigger();
    }
    [[nodiscard]] int units() const { return palette->fineScale().unitsFineScale().units(); }
    [[nodiscard]] std::int64_t precision() const { return palette->fineScale().precisionFineScale(); }

    // Declared before the palette, so that the decimals come back after the palette has gone.
    test::FinePrecisionsSetAside precisionsAsFound;
    std::unique_ptr<FineScaleViewPalette> palette;
    CLVFineScaleView *view = nullptr;
    // records counts palette state notifications from any sender, while posts counts the
    // fine-scale changes of this palette.
    int records = 0;
    int posts = 0;
};

TEST_F(FineScaleViewTest, NewFineScaleStartsByLocaleAndWithThePrecisionLastPicked)
{
    setUsesMetricSystem(false);
    // Each check makes a new temporary scale, so it sees the defaults of that moment and nothing
    // left from an earlier object.
    EXPECT_EQ(CLVFineScale().unitsFineScale().units(), kUnitsPoints);
    EXPECT_EQ(CLVFineScale().precisionFineScale(), 1);
    EXPECT_EQ(CLVFineScale().precisionFormatter().format, QStringLiteral("###0.0"));
    setUsesMetricSystem(true);
    EXPECT_EQ(CLVFineScale().unitsFineScale().units(), kUnitsMillimeters);
    EXPECT_EQ(CLVFineScale().precisionFineScale(), 2);

    // Picking 4 decimals in any palette's menu gives later millimetre scales 4.
    ASSERT_EQ(units(), kUnitsMillimeters);
    chooseFromMenu(QStringLiteral(" 4"));
    // The picked decimals are remembered outside the palette's own scale, which is how an
    // unrelated new scale gets them. The fixture therefore sets the remembered values aside and
    // restores them.
    EXPECT_EQ(CLVFineScale().precisionFineScale(), 4);
}

TEST_F(FineScaleViewTest, ClicksStepTheUnitsAndEachUnitsKeepsItsDecimals)
{
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(units(), kUnitsMillimeters);
    ASSERT_EQ(precision(), 2);
    // precision is the value after the step, while posts is the running total since the palette
    // was made.
    struct Step {
        const char *what;
        const char *menuTitle; // null: a click
        int units;
        std::int64_t precision;
        int posts;
    };
    // The rows are one continuous sequence, and moving one changes what the later rows expect. In
    // this sequence clicks post a change and menu choices do not. Choosing the current units again
    // swaps the decimals in use with the remembered ones: with 5 in use and 2 remembered the first
    // choice gives 2, and the second gives 5 again.
    const Step steps[] = {
        {"click to points, none remembered", nullptr, kUnitsPoints, 1, 1},
        {"0 decimals for points", " 0", kUnitsPoints, 0, 1},
        {"click to inches", nullptr, kUnitsInches, 3, 2},
        {"click back to millimetres", nullptr, kUnitsMillimeters, 2, 3},
        {"click to points, which remember 0", nullptr, kUnitsPoints, 0, 4},
        {"millimetres chosen from the menu post nothing", "Millimeters", kUnitsMillimeters, 2, 4},
        {"5 decimals for millimetres", " 5", kUnitsMillimeters, 5, 4},
        {"the same units again swap with the remembered 2", "Millimeters", kUnitsMillimeters, 2, 4},
        {"and back to 5", "Millimeters", kUnitsMillimeters, 5, 4},
        {"click to points", nullptr, kUnitsPoints, 0, 5},
        {"click to inches", nullptr, kUnitsInches, 3, 6},
        {"click wraps to millimetres", nullptr, kUnitsMillimeters, 5, 7},
    };
    int expectedRecords = 0;
    for (const Step &step : steps) {
        if (step.menuTitle)
            chooseFromMenu(QString::fromLatin1(step.menuTitle));
        else
            clickView();
        // Each step, by click or by menu, records the palette state exactly once, even where
        // nothing is posted.
        ++expectedRecords;
        EXPECT_EQ(units(), step.units) << step.what;
        EXPECT_EQ(precision(), step.precision) << step.what;
        EXPECT_EQ(posts, step.posts) << step.what;
        EXPECT_EQ(records, expectedRecords) << step.what;
        EXPECT_EQ(view->shownUnits(), step.units) << step.what;
        EXPECT_TRUE(view->toolTip().contains(CLVUnits::unitAbreviationFromIndex(step.units, true))) << step.what;
    }
    // The formatters follow every change.
    EXPECT_EQ(palette->fineScale().precisionFormatter().format, QStringLiteral("###0.00000"));
}

TEST_F(FineScaleViewTest, UnitsOutsideTheThreeShowUnlockedPointsAndAClickChangesNothing)
{
    PlistDictionary stored;
    stored.insert(QStringLiteral("UnitsFineScale"), PlistValue::string(QStringLiteral("Feet")));
    stored.insert(QStringLiteral("LockedFineScale"), PlistValue::string(QStringLiteral("YES")));
    palette->fineScale().loadPropertyListRepresentation(stored);
    // Loading writes straight to the scale, so the view is asked to refresh before its state is
    // read.
    palette->invalidateFineScaleView();
    ASSERT_EQ(units(), kUnitsFeet);
    // The icon has pictures for three units. Feet stay in the scale, but points are shown without
    // the stored lock, and the tooltip has no colon.
    EXPECT_EQ(view->shownUnits(), kUnitsPoints);
    EXPECT_FALSE(view->shownLocked());
    EXPECT_FALSE(view->toolTip().contains(QLatin1Char(':')));

    clickView();
    EXPECT_EQ(units(), kUnitsFeet);
    EXPECT_EQ(posts, 0);
    // The click must leave the state unrecorded as well; otherwise the stored Feet could be
    // replaced just by clicking.
    EXPECT_EQ(records, 0);

    // Back among the three, the lock shows.
    stored.insert(QStringLiteral("UnitsFineScale"), PlistValue::string(QStringLiteral("Inches")));
    palette->fineScale().loadPropertyListRepresentation(stored);
    palette->invalidateFineScaleView();
    EXPECT_EQ(view->shownUnits(), kUnitsInches);
    EXPECT_TRUE(view->shownLocked());
    // Images are compared because QPixmap has no equality operator. The lock and the units must
    // each change the picture by themselves.
    EXPECT_NE(CLVFineScaleView::unitsPixmap(kUnitsInches, true, false).toImage(),
              CLVFineScaleView::unitsPixmap(kUnitsInches, false, false).toImage());
    EXPECT_NE(CLVFineScaleView::unitsPixmap(kUnitsInches, false, false).toImage(),
              CLVFineScaleView::unitsPixmap(kUnitsMillimeters, false, false).toImage());
}

TEST_F(FineScaleViewTest, AHeldPaletteIgnoresClicks)
{
    HoldingWindow holder;
    palette->attachToHijacker(holder);
    clickView();
    EXPECT_EQ(units(), kUnitsMillimeters);
    EXPECT_EQ(posts, 0);
    // Detaching gives the clicks back, and it must happen before the holder, a local object, goes
    // out of scope.
    palette->detachFrom(holder);
    clickView();
    EXPECT_EQ(units(), kUnitsPoints);
    EXPECT_EQ(posts, 1);
}

TEST_F(FineScaleViewTest, MenuOffersWhatThePaletteUsesAndMarksOnlyPrecisionsItLists)
{
    // Seven decimals can be set in code though the menu stops at 5. The submenu title still shows
    // the 7 and no entry is marked, rather than the nearest one.
    palette->fineScale().setPrecisionFineScale(7);
    palette->fineScale().syncFormatters();
    std::unique_ptr<QMenu> menu(view->fineScaleMenu(nullptr));
    QAction *fine = findMenuAction(menu.get(), QStringLiteral("Fine Precision (7)"));
    ASSERT_NE(fine, nullptr);
    ASSERT_NE(fine->menu(), nullptr);
    QStringList titles;
    for (QAction *item : fine->menu()->actions()) {
        titles << item->text();
        EXPECT_FALSE(item->isChecked()) << item->text().toStdString();
    }
    EXPECT_EQ(titles, (QStringList{" 0", " 1", " 2", " 3", " 4", " 5"}));
    EXPECT_EQ(palette->fineScale().precisionFormatter().format, QStringLiteral("###0.0000000"));
    ASSERT_NE(findMenuAction(menu.get(), QStringLiteral("Millimeters")), nullptr);
    EXPECT_TRUE(findMenuAction(menu.get(), QStringLiteral("Millimeters"))->isChecked());

    // A palette showing no lengths and no angles offers the percent decimals and the lock.
    palette->fineScale().setPrecisionUsed(false);
    palette->fineScale().setAngleUsed(false);
    // A second menu is needed because the first was built before the two flags were changed.
    std::unique_ptr<QMenu> small(view->fineScaleMenu(nullptr));
    EXPECT_EQ(findMenuAction(small.get(), QStringLiteral("Millimeters")), nullptr);
    EXPECT_NE(findMenuAction(small.get(), QStringLiteral("Percent Precision (1)")), nullptr);

    chooseFromMenu(QStringLiteral("Locked"));
    EXPECT_TRUE(palette->fineScale().lockedFineScale());
    EXPECT_TRUE(view->shownLocked());
    // Locking changes the icon but is not a change of units, so nothing is posted.
    EXPECT_EQ(posts, 0);
}

TEST(FineScaleViewPlacement, TheStylePaletteShowsItBetweenTheDragAndWindowShadeIcons)
{
    CLVStylePanel palette;
    QWidget *window = palette.window();
    auto *view = dynamic_cast<CLVFineScaleView *>(palette.fineScaleView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->parentWidget(), window);
    const QRect fine = view->geometry();
    // QRect::right() is the last column inside the rectangle, one less than left plus width. The
    // extra 1 makes the free margin exactly kRightInset pixels.
    EXPECT_EQ(fine.right(), window->width() - CLVFineScaleView::kRightInset - 1);
    ASSERT_NE(palette.rollupView(), nullptr);
    EXPECT_FALSE(fine.intersects(palette.rollupView()->geometry()));
    // The drag icon is optional here, while the window-shade icon has to exist.
    if (palette.propertyDragView())
        EXPECT_FALSE(fine.intersects(palette.propertyDragView()->geometry()));

    // The picture is drawn over the palette's controls, not under them.
    window->show();
    palette.invalidateFineScaleView();
    // Grabbing the window rather than the icon takes in whatever lies over it. Both images are
    // converted to one format so that their pixel values can be compared directly.
    const QImage shown = window->grab(fine).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage picture = CLVFineScaleView::unitsPixmap(view->shownUnits(), view->shownLocked(), view->shownLight())
                               .toImage()
                               .convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(shown.size(), picture.size());
    int inked = 0;
    int matching = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // Pixels that are not fully opaque mix with the window behind them and could not
            // match, so they are passed over.
            if (qAlpha(picture.pixel(x, y)) < 255)
                continue;
            ++inked;
            matching += shown.pixel(x, y) == picture.pixel(x, y) ? 1 : 0;
        }
    }
    // Without this check an empty picture would pass, as zero matches would equal zero opaque
    // pixels.
    EXPECT_GT(inked, 20);
    EXPECT_EQ(matching, inked);
}

} // namespace
