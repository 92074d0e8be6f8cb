// Velloran > Text Bubble Settings... in the whole window program: the sheet opens on the front
// drawing, its OK stores the edited bubble in the application state, and new bubbles start
// from it; Restore Factory takes them back to the factory bubble.
#include "ProgramServices.h"

#include "AppDocumentWindows.h"
#include "application/CLVAppDelegate.h"
#include "attributes/CLVGraphicStyle.h"
#include "canvas/CLVDocumentController.h"
#include "support/ScopedEnvironmentVariable.h"
#include "text/kinds/CLVRoundedTextBubble.h"
#include "text/kinds/TextBubbleDefaults.h"
#include "ui/preferences/TxtBubblesPrefSheet.h"
#include "ui/responder/ResponderChain.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

namespace velloran {
namespace {

QAction *bubbleSettingsItem(const QList<QAction *> &items, const QString &title)
{
    for (QAction *action : items) {
        if (action->text() == title)
            return action;
        if (QMenu *submenu = action->menu()) {
            if (QAction *found = bubbleSettingsItem(submenu->actions(), title))
                return found;
        }
    }
    return nullptr;
}

double bubbleSettingsNewLineWidth()
{
    CLVRoundedTextBubble bubble;
    bubble.loadPropertyListRepresentation(defaultTxtBubbleProperties());
    return bubble.graphicStyle()->lineWidth();
}

TEST(TxtBubblesSettingsMenu, okStoresTheBubbleNewBubblesStartFrom)
{
    const test::ScopedEnvironmentVariable noCups("CUPS_SERVER", QStringLiteral("/nonexistent/cups.sock"));
    WindowProgram program(QStringList{QStringLiteral("velloran")});
    program.finishLaunching();
    CLVDocumentController *front = program.windows().frontController();
    ASSERT_NE(front, nullptr);
    QAction *item = bubbleSettingsItem(front->window()->menuBar()->actions(), QStringLiteral("Text Bubble Settings..."));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(ResponderChain::shared().validateMenuItem(item));
    const auto openSheet = [&] {
        EXPECT_TRUE(ResponderChain::shared().sendAction(QStringLiteral("txtBubblesPreferencesAction:"), item));
        auto *sheet = static_cast<TxtBubblesPrefSheet *>(front->window()->findChild<QDialog *>(QStringLiteral("TxtBubblesPrefSheet")));
        EXPECT_NE(sheet, nullptr);
        if (sheet) {
            EXPECT_TRUE(sheet->isVisible());
            EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
        }
        return sheet;
    };
    TxtBubblesPrefSheet *sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    sheet->lineWidthField->setValue(6.5);
    sheet->okTxtBubblesAction();
    EXPECT_FALSE(sheet->isVisible());
    const PlistValue stored = program.delegate().appStateObjectForKey(QStringLiteral("TxtBubblesDefaults.Calvorn"));
    ASSERT_TRUE(stored.isDictionary());
    EXPECT_EQ(stored.toDictionary().value(QStringLiteral("UseModifiedTxtBubble.calvorn")).toString(), QStringLiteral("YES"));
    EXPECT_EQ(bubbleSettingsNewLineWidth(), 6.5);

    // Restore Factory, then OK: the entry is gone and new bubbles take the factory line again.
    sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->lineWidthField->value(), 6.5);
    sheet->restoreFactoryTxtBubblesAction();
    sheet->okTxtBubblesAction();
    EXPECT_FALSE(program.delegate().appStateObjectForKey(QStringLiteral("TxtBubblesDefaults.Calvorn")).isDictionary());
    EXPECT_EQ(bubbleSettingsNewLineWidth(), 2);
}

} // namespace
} // namespace velloran
