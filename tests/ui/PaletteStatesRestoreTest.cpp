// The palette states across a restart: the delegate records the live palettes through the host
// the program installs, and the next launch's restore puts them back: places in the stored
// bottom-up form, forms, rolled-up heights, tabs and the front-to-back order.
#include "application/AppDelegateFields.h"
#include "application/ApplicationStateKeys.h"
#include "application/CLVAppDelegate.h"
#include "foundation/GeometryDictionaries.h"
#include "model/document/CLVPanelStates.h"
#include "platform/UserDefaults.h"
#include "support/FakeOneShotScheduler.h"
#include "support/widgets/RegisteredTestPalettes.h"
#include "ui/menus/palettelist/PaletteStatesCapture.h"
#include "ui/menus/palettelist/PaletteStatesHost.h"
#include "ui/palettes/style/CLVStylePanel.h"
#include "ui/palettes/tools/CLVStellatePanel.h"
#include "ui/panels/CLVColorPanel.h"
#include "ui/panels/SharedColorPanel.h"
#include "ui/panels/SharedFontPanel.h"
#include "ui/panels/layout/PaletteOrdering.h"
#include "ui/text/CLVSpellingPanel.h"

#include <QColorDialog>
#include <QFontDialog>

#include <QFile>
#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

using namespace velloran;
using velloran::test::FakeOneShotScheduler;
using velloran::test::RegisteredTestPalettes;
using velloran::test::showRegisteredTestPalette;

namespace {

// A restart is imitated within one process: callRecordPanelStates writes the live palettes to the
// defaults, the test then disturbs them, and restorePanelStates on the same delegate has to bring
// them back from what was written. Tests that need particular stored values write the dictionary
// themselves and skip the recording.
class PaletteStatesRestore : public ::testing::Test {
protected:
    PaletteStatesRestore()
    {
        // A temporary UserDefaults supplies the path, and the file is gone before the one used by
        // the test is made. Otherwise states left by an interrupted run could be restored.
        QFile::remove(UserDefaults(kDomain).filePath());
        defaults = std::make_unique<UserDefaults>(kDomain);
        delegate = std::make_unique<CLVAppDelegate>(*defaults, scheduler);
        // The host works on the delegate's own fields, so the delegate has to exist first and is
        // given the host afterwards.
        host = std::make_unique<PaletteStatesHost>(delegate->fields());
        delegate->setPaletteStatesHost(host.get());
        // Past the first launches, which show the main tools whatever was recorded.
        delegate->fields().nLaunches = 40;
        RegisteredTestPalettes::hideAll();
    }
    ~PaletteStatesRestore() override
    {
        RegisteredTestPalettes::hideAll();
        // The style palette is shared by the whole process, so a rolled-up height would carry over
        // into the next test.
        style().setToFullHeight();
        // Members are destroyed in reverse order, host before delegate, so the delegate has to let
        // go of its pointer first.
        delegate->setPaletteStatesHost(nullptr);
        QFile::remove(defaults->filePath());
    }

    static CLVStylePanel &style() { return CLVStylePanel::sharedPanelController(); }

    // Reads from the defaults rather than from the delegate, so the tests check what a next launch
    // would find.
    [[nodiscard]] PlistDictionary recorded() const
    {
        return defaults->value(QString::fromLatin1(kPanelStatesKey)).toDictionary();
    }

    // The y of a frame's lower-left corner counted upwards from the bottom of the main screen.
    static double storedY(const QWidget &window)
    {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // QRect::bottom() is the last row inside the frame, one less than top plus height, hence
        // the extra 1. With a screen of 1080 rows from 0 and a frame at 210 that is 100 high,
        // bottom() is 309 and the result 770, the same as 1080 - 310.
        return double(screen.y() + screen.height() - window.frameGeometry().bottom() - 1);
    }

    static inline const QString kDomain = QStringLiteral("PaletteStatesRestoreTest");
    FakeOneShotScheduler scheduler;
    // Pointers, because these are made in the constructor's body after the old file is removed;
    // plain members would be built before it.
    std::unique_ptr<UserDefaults> defaults;
    std::unique_ptr<CLVAppDelegate> delegate;
    std::unique_ptr<PaletteStatesHost> host;
    RegisteredTestPalettes palettes;
};

} // namespace

// Records four palettes, checks the stored texts, changes each recorded property and restores.
// Every value is moved away from the recorded one in between, so a restore that did nothing could
// not pass.
TEST_F(PaletteStatesRestore, aRecordingRestoresPlacesFormsHeightsTabsAndOrder)
{
    QWidget &styleWindow = *style().window();
    styleWindow.move(300, 40);
    styleWindow.show();
    // This window is shown directly, so its place in the front order is noted by hand. It has to
    // follow show(), since windowHandle() is null until the native window exists. Noted first, the
    // style window ends up behind the three shown later and is recorded with order 3.
    WindowFrontOrder::shared().noteFront(styleWindow.windowHandle());
    style().setToMidHeight();
    const double rolledHeight = style().panelHeight();
    // If the middle height equalled the full one, the later height check would prove nothing.
    ASSERT_LT(rolledHeight, style().fullPanelHeight());
    delegate->fields().arrowsPanelForm = 9799;
    showRegisteredTestPalette(palettes.arrowMini, {200, 200});
    showRegisteredTestPalette(palettes.pattern, {220, 210});
    showRegisteredTestPalette(palettes.grid, {240, 220});
    palettes.grid.tabs()->setCurrentIndex(1);
    const std::vector<QWidget *> before = panelOrderArray();

    ASSERT_TRUE(delegate->callRecordPanelStates());
    const PlistDictionary states = recorded();
    // Orders count from the front: the grid palette, shown last, has 0. Numbers and flags are
    // stored as text. The keys must match letter for letter, including the one that begins with
    // qrrow, which holds the arrow palette's order.
    const std::pair<const char *, const char *> texts[] = {
        {"gridPanelWindowOrder", "0"}, {"brushPanelWindowOrder", "1"}, {"qrrowPanelWindowOrder", "2"},
        {"stylePanelWindowOrder", "3"}, {"arrowPanelForm", "Mini"},      {"gridPanelTabViewIndex", "1"},
        {"brushPanelVisible", "YES"}, {"blendPanelVisible", "NO"},
    };
    for (const auto &[key, text] : texts)
        EXPECT_EQ(states.value(QString::fromLatin1(key)).toString(), QString::fromLatin1(text)) << key;
    // A hidden palette leaves its order out altogether instead of storing a number for it.
    EXPECT_FALSE(states.contains(u"blendPanelWindowOrder"));
    EXPECT_DOUBLE_EQ(plistDoubleValue(states.value(u"stylePanelHeight")), rolledHeight);
    // The place is the frame's lower-left corner, counted from the bottom of the screen.
    const Point pattern = pointFromPlist(states.value(u"brushPanelTopLeft").toDictionary());
    EXPECT_EQ(pattern, (Point{220, storedY(*palettes.pattern.window())}));

    // Everything changes before the next launch.
    RegisteredTestPalettes::hideAll();
    style().setToFullHeight();
    palettes.pattern.window()->move(10, 10);
    palettes.grid.tabs()->setCurrentIndex(0);
    delegate->fields().arrowsPanelForm = 9798;
    // Recorded as hidden, so the restore must also close what is open and not just open what was
    // closed.
    showRegisteredTestPalette(palettes.blend, {30, 30});

    delegate->restorePanelStates();
    EXPECT_EQ(panelOrderArray(), before);
    EXPECT_FALSE(palettes.blend.window()->isVisible());
    EXPECT_EQ(delegate->fields().arrowsPanelForm, 9799);
    EXPECT_EQ(palettes.pattern.window()->pos(), QPoint(220, 210));
    EXPECT_EQ(palettes.arrowMini.window()->pos(), QPoint(200, 200));
    // What is stored is the lower corner, so the top comes back to 40 only together with the
    // rolled-up height.
    EXPECT_EQ(styleWindow.pos(), QPoint(300, 40));
    EXPECT_DOUBLE_EQ(style().panelHeight(), rolledHeight);
    EXPECT_EQ(palettes.grid.tabs()->currentIndex(), 1);
}

TEST_F(PaletteStatesRestore, hiddenPalettesTakeTheirPlaceAndTabAndOffScreenPlacesComeBackOnScreen)
{
    CLVPanelStates states;
    CLVPanelStates::PaletteWindowState &grid = *states.paletteState(u"Grid");
    grid.visible = false;
    grid.topLeft = {120, 200};
    grid.tab = 1;
    grid.order = 0; // a hidden palette takes no part in the stacking
    CLVPanelStates::PaletteWindowState &pattern = *states.paletteState(u"Brush");
    pattern.visible = true;
    // Far outside any screen; the restore must move the window to where at least part of it shows.
    pattern.topLeft = {-9000, -9000};
    pattern.order = 1;
    // Switched off so that the pattern palette is the only one expected in the front order.
    states.paletteState(u"ToolsMain")->visible = false;
    states.paletteState(u"ToolsStellate")->sides = 8;
    PlistDictionary stored = states.propertyListRepresentation();
    // The stored launch count is what decides whether the main tools are forced open. With 19
    // stored, as in the next test, they would show in spite of the stored NO and join the front
    // order.
    stored.insert(QStringLiteral("NLaunches"), PlistValue::string(QStringLiteral("40")));
    defaults->setValue(QString::fromLatin1(kPanelStatesKey), stored);

    // The grid palette's window exists already, hidden.
    QWidget &gridWindow = *palettes.grid.window();
    delegate->restorePanelStates();
    EXPECT_FALSE(gridWindow.isVisible());
    EXPECT_EQ(gridWindow.x(), 120);
    // The stored 200 is measured up from the bottom of the screen, so it is compared through
    // storedY and not with y().
    EXPECT_DOUBLE_EQ(storedY(gridWindow), 200);
    EXPECT_EQ(palettes.grid.tabs()->currentIndex(), 1);
    QWidget &patternWindow = *palettes.pattern.window();
    ASSERT_TRUE(patternWindow.isVisible());
    EXPECT_TRUE(QGuiApplication::primaryScreen()->geometry().intersects(patternWindow.frameGeometry()));
    EXPECT_EQ(panelOrderArray(), std::vector<QWidget *>{&patternWindow});

    // The launch gives back the number of sides for new stellates; a layout file does not.
    CLVStellatePanel &stellate = CLVStellatePanel::sharedCLVStellatePanel();
    EXPECT_EQ(stellate.panelStellateSides(), 8);
    states.paletteState(u"ToolsStellate")->sides = 11;
    // Applying and stacking are two steps: setPalettesLayout sets up the palettes and returns
    // their windows in order, and orderPanelsWithWindowArray then restacks them. The 11 sides in
    // states must be ignored on this path.
    orderPanelsWithWindowArray(setPalettesLayout(states, delegate->fields()));
    EXPECT_EQ(stellate.panelStellateSides(), 8);
    // The panel is shared, so the 8 must not stay behind for later tests.
    stellate.setPanelStellateSides(5);
}

// Two rules in one run: a stored count of 19 overrides the stored NO for the main tools, and a
// place nobody touched has to survive being read and written again.
TEST_F(PaletteStatesRestore, theFirstLaunchesShowTheMainToolsAndAStoredPlaceOfAHiddenPaletteSurvivesARecording)
{
    // The hatch palette stays hidden all run; its stored place comes back from the recording.
    PlistDictionary stored;
    stored.insert(QStringLiteral("hatchPanelTopLeft"), plistFromPoint({77, 88}, ArchiveWriting{}));
    stored.insert(QStringLiteral("toolsPanelVisible"), PlistValue::string(QStringLiteral("NO")));
    stored.insert(QStringLiteral("NLaunches"), PlistValue::string(QStringLiteral("19")));
    defaults->setValue(QString::fromLatin1(kPanelStatesKey), stored);
    delegate->restorePanelStates();
    const PaletteRegistration *tools = registeredLayoutPalette(QStringLiteral("ToolsMain"), 0);
    ASSERT_NE(tools, nullptr);
    EXPECT_TRUE(tools->sharedController().window()->isVisible());
    // Hidden before recording, so the NO expected below reflects the live window.
    tools->sharedController().window()->hide();

    ASSERT_TRUE(delegate->callRecordPanelStates());
    const PlistDictionary states = recorded();
    EXPECT_EQ(states.value(u"toolsPanelVisible").toString(), u"NO");
    EXPECT_EQ(pointFromPlist(states.value(u"hatchPanelTopLeft").toDictionary()), (Point{77, 88}));
}

TEST_F(PaletteStatesRestore, theFontColourAndSpellingPanelsComeBackShownAtTheirPlacesAndTheFontPanelAtItsSize)
{
    CLVSpellingPanel spelling(nullptr);
    // The installed panel is a local variable, so it has to be uninstalled before the test
    // returns.
    CLVSpellingPanel::install(&spelling);
    QFontDialog &font = sharedFontPanel();
    font.show();
    font.resize(560, 470);
    font.move(150, 120);
    // Only the font panel is noted as front. The colour panel is not, which is why it is recorded
    // with order -1 and is missing from panelOrderArray although it is visible.
    WindowFrontOrder::shared().noteFront(font.windowHandle());
    CLVColorPanel &color = sharedColorPanel();
    color.show();
    color.move(200, 60);
    spelling.move(300, 240);
    spelling.show();
    showRegisteredTestPalette(palettes.pattern, {220, 210});
    // The frame's size, decorations included, because that is what gets recorded and compared.
    const QSize fontSize = font.frameGeometry().size();
    const std::vector<QWidget *> before = panelOrderArray();
    ASSERT_EQ(before, (std::vector<QWidget *>{palettes.pattern.window(), &font}));

    ASSERT_TRUE(delegate->callRecordPanelStates());
    const PlistDictionary states = recorded();
    const std::pair<const char *, const char *> texts[] = {
        {"FontPanelVisible", "YES"},     {"fontPanelWindowOrder", "1"},  {"ColorPanelVisible", "YES"},
        {"colorPanelWindowOrder", "-1"}, {"spellingPanelVisible", "YES"}, {"brushPanelWindowOrder", "0"},
    };
    for (const auto &[key, text] : texts)
        EXPECT_EQ(states.value(QString::fromLatin1(key)).toString(), QString::fromLatin1(text)) << key;
    EXPECT_EQ(sizeFromPlist(states.value(u"FontPanelSize").toDictionary()),
              (Size{double(fontSize.width()), double(fontSize.height())}));
    EXPECT_EQ(pointFromPlist(states.value(u"ColorPanelTopLeft").toDictionary()), (Point{200, storedY(color)}));

    // Everything is closed, moved and resized before the next launch.
    RegisteredTestPalettes::hideAll();
    font.hide();
    // Larger than recorded, so the size check passes only if the restore resizes the panel.
    font.resize(fontSize + QSize(80, 60));
    font.move(10, 10);
    color.hide();
    color.move(20, 20);
    spelling.hide();
    spelling.move(30, 30);

    delegate->restorePanelStates();
    EXPECT_TRUE(font.isVisible());
    EXPECT_EQ(font.pos(), QPoint(150, 120));
    EXPECT_EQ(font.frameGeometry().size(), fontSize);
    EXPECT_TRUE(color.isVisible());
    EXPECT_EQ(color.pos(), QPoint(200, 60));
    EXPECT_TRUE(spelling.isVisible());
    EXPECT_EQ(spelling.pos(), QPoint(300, 240));
    EXPECT_EQ(panelOrderArray(), before);

    // A layout that hides every palette closes the font and colour panels too.
    CLVPanelStates hidden;
    hidden.loadPropertyListPalettesLayout(CLVPanelStates::dictionaryWithPalettesHidden());
    orderPanelsWithWindowArray(setPalettesLayout(hidden, delegate->fields()));
    EXPECT_FALSE(font.isVisible());
    EXPECT_FALSE(color.isVisible());
    CLVSpellingPanel::install(nullptr);
}

// Both palettes have order 0, so the order in which they are applied breaks the tie: the one
// applied first ends up in front. The launch and a layout file go through the palettes in
// different orders, so the same states give opposite results.
TEST_F(PaletteStatesRestore, palettesWithTheSameStoredOrderStackInTheLaunchOrderOrInTheLayoutOrder)
{
    CLVPanelStates states;
    for (const char *name : {"Grid", "Brush"}) {
        CLVPanelStates::PaletteWindowState &state = *states.paletteState(QLatin1String(name));
        state.visible = true;
        state.order = 0;
        state.topLeft = {300, 300};
    }
    states.paletteState(u"ToolsMain")->visible = false;
    PlistDictionary stored = states.propertyListRepresentation();
    stored.insert(QStringLiteral("NLaunches"), PlistValue::string(QStringLiteral("40")));
    defaults->setValue(QString::fromLatin1(kPanelStatesKey), stored);

    // The launch applies the pattern palette before the grid palette: it comes out in front.
    delegate->restorePanelStates();
    EXPECT_EQ(panelOrderArray(), (std::vector<QWidget *>{palettes.pattern.window(), palettes.grid.window()}));
    // A layout file applies its entries in the layout's own order: the grid palette first.
    orderPanelsWithWindowArray(setPalettesLayout(states, delegate->fields()));
    EXPECT_EQ(panelOrderArray(), (std::vector<QWidget *>{palettes.grid.window(), palettes.pattern.window()}));
}

TEST_F(PaletteStatesRestore, aPlaceGivenLaterWinsOverAStoredPlaceStillWaitingForTheWindow)
{
    // A layout hid the palette before its window was made; the window is made and shown later,
    // and the next apply's place must not be undone by the old one.
    velloran::test::RegisteredTestPalette palette(Qt::magenta, false);
    // No window exists yet, so the panel can only keep this place for later.
    palette.setStoredPanelOrigins({10, 10}, {0, 0});
    palette.window()->show();
    palette.setPanelOrigin({120, 90});
    // Positioning comes last on purpose: a place still waiting from before would get its chance
    // here to override {120, 90}.
    palette.positionPanel();
    EXPECT_EQ(palette.window()->pos(), QPoint(120, 90));
}
