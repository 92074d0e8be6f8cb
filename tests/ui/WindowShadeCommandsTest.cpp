// The window-shade commands on real palettes: each command toggles, "front" is the frontmost
// open palette, tool palettes are never touched, and a remembered window that is gone is skipped.
#include "application/ApplicationSettingsObjects.h"
#include "application/WindowFrontOrder.h"
#include "platform/NotificationCenter.h"
#include "support/widgets/RegisteredTestPalettes.h"
#include "ui/menus/palettelist/WindowShadeCommands.h"
#include "ui/palettes/dashes/CLVDashesPanel.h"
#include "ui/palettes/style/CLVStylePanel.h"
#include "ui/palettes/tools/CLVToolPanel.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <QWindow>

using namespace velloran;
using velloran::test::RegisteredTestPalettes;

namespace {

// The palettes are shared objects that outlive a test, so the constructor sets up visibility,
// heights and front order, and the destructor puts the palettes back to full height and hides
// them. The pending command belongs to the fixture, so each test starts with none.
class WindowShadeCommands : public ::testing::Test {
protected:
    WindowShadeCommands()
    {
        RegisteredTestPalettes::hideAll();
        // The order matters: show() notes its palette as the front one, so style, shown last, is
        // in front when the "front" and "others" commands run.
        show(dashes());
        show(style());
        // Style is resized before its height is read, so shortened is the height a restoring
        // command has to bring back. It is kept apart from fullPanelHeight(), which the unfurl
        // command opens to.
        style().setToMaxHeight();
        shortened = style().panelHeight();
        dashesFull = dashes().panelHeight();
        // The tool palette is shown without going through show(), so the fixture does not note it
        // as the front window. Its height is kept to prove later that furling left it alone.
        QWidget &tools = *CLVToolPanel::sharedCLVToolPanel().window();
        tools.show();
        toolsHeight = tools.height();
    }
    ~WindowShadeCommands() override
    {
        style().setToFullHeight();
        dashes().setToFullHeight();
        RegisteredTestPalettes::hideAll();
    }
    static CLVStylePanel &style() { return CLVStylePanel::sharedPanelController(); }
    static CLVDashesPanel &dashes() { return CLVDashesPanel::sharedPanelController(); }
    static void show(CLVPanel &panel)
    {
        panel.window()->show();
        // The native window handle exists once the widget has been shown, so show() has to come
        // first.
        WindowFrontOrder::shared().noteFront(panel.window()->windowHandle());
    }

    CLVPendingWindowShade pending;
    double shortened = 0;
    double dashesFull = 0;
    int toolsHeight = 0;
};

} // namespace

TEST_F(WindowShadeCommands, furlAllAndAgainPutsEveryHeightBackAndLeavesToolPalettes)
{
    windowShadeWithWindowShadePending(pending, 884);
    EXPECT_EQ(pending.windowShadePending(), 884);
    EXPECT_DOUBLE_EQ(style().panelHeight(), style().furlHeight());
    EXPECT_DOUBLE_EQ(dashes().panelHeight(), dashes().furlHeight());
    EXPECT_EQ(CLVToolPanel::sharedCLVToolPanel().window()->height(), toolsHeight);

    // The same code while it is still pending means "undo it": the remembered heights return and
    // the pending code is cleared. Style goes back to shortened, not to its full height.
    windowShadeWithWindowShadePending(pending, 884);
    EXPECT_EQ(pending.windowShadePending(), CLVPendingWindowShade::kNoWindowShade);
    EXPECT_DOUBLE_EQ(style().panelHeight(), shortened);
    EXPECT_DOUBLE_EQ(dashes().panelHeight(), dashesFull);
}

TEST_F(WindowShadeCommands, anotherCommandReplacesThePendingOneAndFrontMeansTheFrontmostPalette)
{
    windowShadeWithWindowShadePending(pending, 884);
    // Unfurl all replaces furl all: the palettes open fully, and unfurl all again puts them
    // back to furled.
    windowShadeWithWindowShadePending(pending, 887);
    EXPECT_DOUBLE_EQ(style().panelHeight(), style().fullPanelHeight());
    // The heights remembered now are those from just before the first 887, when everything was
    // furled. The repeat therefore returns to furlHeight() and not to the shortened height from
    // before 884.
    windowShadeWithWindowShadePending(pending, 887);
    EXPECT_DOUBLE_EQ(style().panelHeight(), style().furlHeight());
    // Both palettes are opened again so that the next two commands start from unfurled ones, and
    // so that an untouched dashes palette still measures dashesFull.
    style().setToFullHeight();
    dashes().setToFullHeight();

    // The style palette is in front: furl front leaves the dashes palette, furl others furls it.
    windowShadeWithWindowShadePending(pending, 890);
    EXPECT_DOUBLE_EQ(style().panelHeight(), style().furlHeight());
    EXPECT_DOUBLE_EQ(dashes().panelHeight(), dashesFull);
    windowShadeWithWindowShadePending(pending, 888);
    EXPECT_DOUBLE_EQ(dashes().panelHeight(), dashes().furlHeight());
}

TEST_F(WindowShadeCommands, aRememberedWindowThatIsGoneIsSkipped)
{
    windowShadeWithWindowShadePending(pending, 885);
    // Two entries, style and dashes: the visible tool palette is not remembered.
    ASSERT_EQ(pending.pendingPalettes().size(), 2u);
    auto gone = std::make_unique<QWidget>();
    std::vector<CLVPendingWindowShade::PendingPalette> palettes = pending.pendingPalettes();
    palettes.push_back({gone.get(), 120});
    pending.setPendingPalettes(palettes);
    // The widget is destroyed while its entry, with height 120, stays in the list. The repeated
    // command has to pass over that entry, still restore style and still clear the pending code.
    gone.reset();
    windowShadeWithWindowShadePending(pending, 885);
    EXPECT_EQ(pending.windowShadePending(), CLVPendingWindowShade::kNoWindowShade);
    EXPECT_DOUBLE_EQ(style().panelHeight(), shortened);
}

TEST_F(WindowShadeCommands, aPaletteRolledByHandEndsThePendingCommandWithoutRestoring)
{
    // The program ends its pending window shade on the palette's news.
    NotificationCenter::defaultCenter().addObserver([this](const Notification &) { pending.clearPendingWindowShade(); },
                                                    QString::fromLatin1(kPaletteHandledByUserNotification), nullptr, this);
    // The observer is already registered here, so the assertion below also shows that heights
    // changed by a command do not end that command as a change by hand does.
    windowShadeWithWindowShadePending(pending, 884);
    ASSERT_EQ(pending.windowShadePending(), 884);
    dashes().rollupToMidHeight();
    EXPECT_EQ(pending.windowShadePending(), CLVPendingWindowShade::kNoWindowShade);
    // Furl all is a fresh command again: it furls rather than restores.
    windowShadeWithWindowShadePending(pending, 884);
    // Had 884 still been pending, this call would have restored dashes to its remembered height
    // instead of furling it.
    EXPECT_DOUBLE_EQ(dashes().panelHeight(), dashes().furlHeight());
    // The observer captures this and sits in a shared center, so it is removed before the fixture
    // is destroyed. The key is the same pointer that was given as the last argument of
    // addObserver.
    NotificationCenter::defaultCenter().removeObserver(static_cast<const void *>(this));
}
