// The settings window in the whole window program: Velloran > Settings... shows it and reads Hide
// Settings, "Full Screen" is the choice File > New places its window by, and the Style button
// borrows the style palette, whose changed line width marks the button until the veil is clicked.
#include "ProgramServices.h"

#include "AppDocumentWindows.h"
#include "canvas/CLVDocumentController.h"
#include "platform/UserDefaults.h"
#include "support/ScopedEnvironmentVariable.h"
#include "ui/palettes/style/CLVStylePanel.h"
#include "ui/preferences/CLVPreferencesPanel.h"
#include "ui/responder/ResponderChain.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace velloran {
namespace {

QAction *itemWithTitle(const QList<QAction *> &items, const QString &title)
{
    for (QAction *action : items) {
        if (action->text() == title)
            return action;
        if (QMenu *submenu = action->menu()) {
            if (QAction *found = itemWithTitle(submenu->actions(), title))
                return found;
        }
    }
    return nullptr;
}

// Pixels of the accent's blue kind in a row of the image, between two columns.
int bluePixels(const QImage &image, int y, int x0, int x1)
{
    int count = 0;
    for (int x = x0; x <= x1; ++x) {
        const QColor pixel = image.pixelColor(x, y);
        count += pixel.blue() > pixel.red() + 60 && pixel.blue() > 150 ? 1 : 0;
    }
    return count;
}

TEST(SettingsWindowProgram, showsBorrowsAndMarksInTheWholeProgram)
{
    const test::ScopedEnvironmentVariable noCups("CUPS_SERVER", QStringLiteral("/nonexistent/cups.sock"));
    UserDefaults::standard().removeAllValues();
    {
    WindowProgram program(QStringList{QStringLiteral("velloran")});
    program.finishLaunching();
    CLVDocumentController *front = program.windows().frontController();
    ASSERT_NE(front, nullptr);
    QAction *item = itemWithTitle(front->window()->menuBar()->actions(), QStringLiteral("Settings..."));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->shortcut(), QKeySequence(QStringLiteral("Ctrl+,")));
    ASSERT_TRUE(ResponderChain::shared().validateMenuItem(item));
    ASSERT_TRUE(ResponderChain::shared().sendAction(QStringLiteral("showCLVPreferencesAction:"), item));
    CLVPreferencesPanel *settings = program.settingsWindow();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->isVisible());
    EXPECT_EQ(item->text(), QStringLiteral("Hide Settings"));

    settings->newDrawingsPopup->setCurrentText(QStringLiteral("Full Screen"));
    settings->newDrawingsAction();
    const PlistDictionary states = UserDefaults::standard().dictionaryValue(u"PanelStates.Calvorn");
    EXPECT_EQ(states.value(u"NewDrawings").toString(), QStringLiteral("Full Screen"));
    ASSERT_TRUE(ResponderChain::shared().sendAction(QStringLiteral("newDocument:"), nullptr));
    CLVDocumentController *fresh = program.windows().frontController();
    ASSERT_NE(fresh, front);
    EXPECT_EQ(program.delegate().fields().newDrawings, 2);
    // On a real display the new window fills the screen, less the small inset; the offscreen
    // screen clamps every window to one size, so only the display run measures it.
    if (QGuiApplication::platformName() == u"xcb") {
        QTRY_VERIFY_WITH_TIMEOUT(fresh->window()->isVisible(), 10000);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QTRY_VERIFY_WITH_TIMEOUT(fresh->window()->frameGeometry().width() >= screen.width() - 24, 10000);
        EXPECT_GE(fresh->window()->frameGeometry().height(), screen.height() - 24);
    }

    // The Style button borrows the style palette under the veil.
    CLVStylePanel &style = CLVStylePanel::sharedPanelController();
    QToolButton *styleButton = settings->defaultButton(0x4100010A);
    ASSERT_NE(styleButton, nullptr);
    styleButton->click();
    ASSERT_EQ(settings->hijackedPanel(), &style);
    ASSERT_NE(settings->veil(), nullptr);
    EXPECT_TRUE(style.window()->isVisible());
    // A new line width for new graphics marks the button as changed.
    style.lineWidthTextField()->setText(QStringLiteral("7"));
    style.lineWidthTextFieldAction();
    settings->syncPreferences();
    EXPECT_EQ(settings->itemFlags()[10] & kDefaultsItemFlagsMask, kDefaultsItemChanged);
    const QImage grab = settings->window()->grab().toImage();
    const QRect button(styleButton->mapTo(settings->window(), QPoint(0, 0)), styleButton->size());
    const int changedY = button.bottom() + 1 - 8;
    EXPECT_GT(bluePixels(grab, changedY, button.left() + 14, button.right() - 14), 8) << "the changed line under Style";

    QTest::mouseClick(settings->veil(), Qt::LeftButton);
    EXPECT_EQ(settings->hijackedPanel(), nullptr);
    EXPECT_FALSE(style.hijacked());
    ASSERT_TRUE(ResponderChain::shared().sendAction(QStringLiteral("showCLVPreferencesAction:"), item));
    EXPECT_FALSE(settings->isVisible());
    EXPECT_EQ(item->text(), QStringLiteral("Settings..."));
    style.restoreFactoryDefaults();
    }
    // Once the program has quit (which records the palette states): the later tests' programs
    // start from no stored settings.
    UserDefaults::standard().removeAllValues();
    (void)UserDefaults::standard().synchronize();
}

} // namespace
} // namespace velloran
