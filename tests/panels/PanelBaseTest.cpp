// The palette base as the user meets it: the forms by name, the height the palette states keep,
// the two option buttons clicked with and without Ctrl across a restart of the user defaults,
// switching to the compact form, and a palette held by another window and given back.
#include "platform/UserDefaults.h"
#include "ui/palettes/style/CLVStyleMiniPanel.h"
#include "ui/palettes/style/CLVStylePanel.h"
#include "ui/panels/CLVOptionButton.h"

#include "GraphicPanelTestDrawing.h"
#include "support/FakeGridPair.h"
#include "support/RecordedPaletteForms.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

using namespace velloran;

namespace {

TEST(PanelForms, NamesAndCodesAndUnknownNamesAreNormal)
{
    const std::pair<const char *, std::int32_t> names[] = {
        {"Mini", kPanelFormMini}, {"Normal", kPanelFormNormal}, {"mini", kPanelFormNormal},
        {"", kPanelFormNormal},   {"Compact", kPanelFormNormal},
    };
    for (const auto &[name, form] : names)
        EXPECT_EQ(CLVPanel::panelFormWithName(QString::fromLatin1(name)), form) << name;
    EXPECT_EQ(CLVPanel::nameWithPanelForm(kPanelFormNormal), QStringLiteral("Normal"));
    EXPECT_EQ(CLVPanel::nameWithPanelForm(kPanelFormMini), QStringLiteral("Mini"));
    EXPECT_TRUE(CLVPanel::nameWithPanelForm(0).isNull());
}

class PanelBaseTest : public ::testing::Test, protected test::GraphicPanelTestDrawing {
protected:
    void SetUp() override
    {
        UserDefaults::standard().removeValue(key);
        UserDefaults::standard().synchronize();
        setUserDefault<CLVGraphicStyle>(CLVGraphicStyle::sharedDefaultDefault());
        palette = std::make_unique<CLVStylePanel>();
        palette->window()->show();
        palette->setMainWindowDocument(document);
        syncManager().flush();
    }
    void TearDown() override
    {
        palette.reset();
        UserDefaults::standard().removeValue(key);
        UserDefaults::standard().synchronize();
        setUserDefault<CLVGraphicStyle>(nullptr);
    }
    static void click(CLVOptionButton *button, Qt::KeyboardModifiers modifiers)
    {
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton, modifiers);
    }
    // What the next run would read.
    [[nodiscard]] PlistValue storedAfterRestart() const
    {
        EXPECT_TRUE(UserDefaults::standard().synchronize());
        UserDefaults restarted(QStringLiteral("Velloran"));
        return restarted.value(key);
    }

    const QString key = QString::fromLatin1(kGraphicStyleDefaultsKey);
    std::unique_ptr<CLVStylePanel> palette;
};

TEST_F(PanelBaseTest, GrabPanelHeightIsZeroAtFullHeightAndTheHeightWhenRolledUp)
{
    palette->setToFullHeight();
    EXPECT_EQ(palette->grabPanelHeight(), 0);
    palette->setToMidHeight();
    ASSERT_LT(palette->panelHeight(), palette->fullPanelHeight());
    EXPECT_DOUBLE_EQ(palette->grabPanelHeight(), palette->panelHeight());
}

TEST_F(PanelBaseTest, TheOptionButtonsStoreOnlyWithCtrlAcrossARestart)
{
    CLVMutableGraphicStyle blue;
    blue.setDrawsFill(true);
    blue.setFillColor(Color::srgb(0, 0, 1));
    auto rectangle = addRectangle(std::make_shared<const CLVGraphicStyle>(blue));
    select({rectangle});

    // Current, plain: the default for new graphics for this run only.
    click(palette->setCurrentForNewItemsButton(), Qt::NoModifier);
    EXPECT_EQ(userDefaultGraphicStyle()->fillColor(), Color::srgb(0, 0, 1));
    EXPECT_TRUE(storedAfterRestart().isNone());

    // Current with Ctrl: stored for the next run too.
    click(palette->setCurrentForNewItemsButton(), Qt::ControlModifier);
    const PlistValue stored = storedAfterRestart();
    ASSERT_TRUE(stored.isDictionary());
    EXPECT_EQ(CLVGraphicStyle(stored.toDictionary()).fillColor(), Color::srgb(0, 0, 1));

    // Default, plain: the stored default comes back, and the selection is let go.
    setUserDefault<CLVGraphicStyle>(CLVGraphicStyle::sharedDefaultDefault());
    click(palette->setDefaultForNewItemsButton(), Qt::NoModifier);
    EXPECT_EQ(userDefaultGraphicStyle()->fillColor(), Color::srgb(0, 0, 1));
    EXPECT_TRUE(storedAfterRestart().isDictionary());

    // Default with Ctrl: the stored one goes, the factory default comes back.
    select({rectangle});
    click(palette->setDefaultForNewItemsButton(), Qt::ControlModifier);
    EXPECT_EQ(userDefaultGraphicStyle(), CLVGraphicStyle::sharedDefaultDefault());
    EXPECT_TRUE(storedAfterRestart().isNone());

    // Without a button (a menu, a script), current is stored as with Ctrl.
    palette->useCurrentForNewItemsButtonAction(std::nullopt);
    EXPECT_TRUE(storedAfterRestart().isDictionary());
    UserDefaults::standard().removeValue(key);

    // Default with nothing stored, plain: the factory default too.
    setUserDefault<CLVGraphicStyle>(std::make_shared<const CLVGraphicStyle>(blue));
    click(palette->setDefaultForNewItemsButton(), Qt::NoModifier);
    EXPECT_EQ(userDefaultGraphicStyle(), CLVGraphicStyle::sharedDefaultDefault());
}

TEST_F(PanelBaseTest, SwitchingFormsKeepsTheTopLeftCornerAndTellsTheApplication)
{
    test::RecordedPaletteForms recorded;
    const std::vector<std::pair<QString, std::int32_t>> &registered = recorded.forms;
    palette->window()->move(140, 160);
    const QPoint corner = palette->window()->pos();
    palette->changeForm();
    CLVStyleMiniPanel &mini = CLVStyleMiniPanel::sharedPanelController();
    EXPECT_FALSE(palette->window()->isVisible());
    ASSERT_TRUE(mini.isPanelVisible());
    EXPECT_EQ(mini.window()->pos(), corner);
    ASSERT_EQ(registered.size(), 1u);
    EXPECT_EQ(registered[0], std::make_pair(QStringLiteral("ColorAndStyle"), kPanelFormMini));
    EXPECT_TRUE(palette->hasMultipleForms());
    mini.window()->close();
}

class HijackingWindow : public CLVHijacker {
public:
    HijackingWindow() { window.setGeometry(100, 100, 600, 500); }
    QWidget *hijackerWindow() override { return &window; }
    void hijackedPanelDetaching() override { ++detachings; }
    QWidget window;
    int detachings = 0;
};

TEST_F(PanelBaseTest, AHeldPaletteSitsOverItsHolderAndGoesBackAsItWas)
{
    HijackingWindow holder;
    holder.window.show();

    // Hidden before: shown while held, closed when given back.
    palette->window()->close();
    palette->window()->move(20, 30);
    const QRect before = palette->window()->geometry();
    palette->attachToHijacker(holder);
    ASSERT_TRUE(palette->hijacked());
    EXPECT_TRUE(palette->isPanelVisible());
    EXPECT_EQ(palette->inspectingDocument(), nullptr); // no main drawing in this test
    const QRect held = palette->window()->frameGeometry();
    EXPECT_NEAR(held.center().x(), holder.window.frameGeometry().center().x(), 1);
    EXPECT_EQ(held.top(), holder.window.frameGeometry().top() + 128);
    palette->detachFrom(holder);
    EXPECT_FALSE(palette->hijacked());
    EXPECT_FALSE(palette->isPanelVisible());
    EXPECT_EQ(palette->window()->geometry(), before);

    // Moved away by the user while held: it stays open where it was before.
    palette->attachToHijacker(holder);
    palette->setVisibleWhenHijacked(true);
    palette->detachFrom(holder);
    EXPECT_TRUE(palette->isPanelVisible());
    EXPECT_EQ(palette->window()->geometry(), before);

    // Closing a held palette tells the holder, which lets go.
    palette->attachToHijacker(holder);
    palette->window()->close();
    EXPECT_EQ(holder.detachings, 1);
    EXPECT_FALSE(palette->hijacked());
}

TEST_F(PanelBaseTest, PuttingBackAnAttributeSnapsToNoGrid)
{
    test::FakeGridPair grids;
    grids.majorGrid.snaps = true;
    controller.grid = &grids;
    auto rectangle = addRectangle();
    const auto original = rectangle->dashPattern();
    const auto dashed = test::dashPatternOfLengths({4, 2});
    userStep([&] {
        CLVGraphicPanel::applyObject<CLVDashPattern>(dashed, rectangle, &CLVGraphic::dashPattern, &CLVGraphic::setDashPattern);
    });
    // A copy, not the object itself.
    ASSERT_NE(rectangle->dashPattern(), dashed);
    EXPECT_EQ(rectangle->dashPattern()->patternDash(), dashed->patternDash());
    EXPECT_TRUE(grids.gridSwitches.empty());

    ASSERT_TRUE(undo().undo());
    EXPECT_EQ(rectangle->dashPattern() == nullptr, original == nullptr);
    using Switch = std::pair<GridPairGrid, bool>;
    const std::vector<Switch> switches{{GridPairGrid::Major, false}, {GridPairGrid::Minor, false},
                                       {GridPairGrid::Major, true}, {GridPairGrid::Minor, false}};
    EXPECT_EQ(grids.gridSwitches, switches);
    ASSERT_TRUE(undo().redo());
    EXPECT_EQ(rectangle->dashPattern()->patternDash(), dashed->patternDash());
    EXPECT_TRUE(grids.majorGrid.snaps);
    EXPECT_FALSE(grids.minorGrid.snaps);
    controller.grid = nullptr;
}

} // namespace
