// Velloran > Text Bubble Settings... in the whole window program: the sheet opens on the settings
// drawing, its OK stores the edited bubble in the application state, and new bubbles start
// from it (the line weight chosen from the sheet's pop-up); Restore Factory takes them back to the factory bubble. A graphic copied from the
// drawing and dropped on the preview, the dash pop-up and the text pop-up shape the stored bubble.
// Tools > Graphic Details shows a selected bubble's tip value.
#include "ProgramServices.h"

#include "AppDocumentWindows.h"
#include "application/CLVAppDelegate.h"
#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGraphicStyle.h"
#include "canvas/CLVDocumentController.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "application/CLVCopyPastePref.h"
#include "canvas/clipboard/CanvasCopyItem.h"
#include "model/document/CLVDocument.h"
#include "support/ScopedEnvironmentVariable.h"
#include "text/kinds/CLVOvalTextBubble.h"
#include "text/kinds/CLVRoundedTextBubble.h"
#include "text/kinds/TextBubbleDefaults.h"
#include "ui/preferences/CLVPreferencesPanel.h"
#include "ui/preferences/TxtBubblesPrefSheet.h"
#include "ui/preferences/TxtBubblesPrefText.h"
#include "ui/responder/ResponderChain.h"
#include "ui/window/CLVDocumentWindow.h"
#include "ui/details/CLVGDetailsDrawer.h"
#include "ui/layers/CLVLayersDrawer.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QMainWindow>
#include <QStackedWidget>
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

double bubbleSettingsNewLineWidth(const WindowProgram &program)
{
    CLVRoundedTextBubble bubble;
    bubble.loadPropertyListRepresentation(defaultTxtBubbleProperties(program.services().documents));
    return bubble.graphicStyle()->lineWidth();
}

// The whole program with its front drawing and the menu item that opens the sheet.
struct BubbleSettingsProgram {
    test::ScopedEnvironmentVariable noCups{"CUPS_SERVER", QStringLiteral("/nonexistent/cups.sock")};
    WindowProgram program{QStringList{QStringLiteral("velloran")}};
    CLVDocumentController *front = nullptr;
    QAction *item = nullptr;

    BubbleSettingsProgram()
    {
        program.finishLaunching();
        front = program.windows().frontController();
        if (front)
            item = bubbleSettingsItem(front->window()->menuBar()->actions(), QStringLiteral("Text Bubble Settings..."));
    }

    // The sheet the menu item opened, shown window-modal on the settings window, which shows first.
    TxtBubblesPrefSheet *openSheet()
    {
        EXPECT_TRUE(ResponderChain::shared().sendAction(QStringLiteral("txtBubblesPreferencesAction:"), item));
        CLVPreferencesPanel *settings = program.settingsWindow();
        EXPECT_TRUE(settings && settings->isVisible());
        if (!settings)
            return nullptr;
        auto *sheet = static_cast<TxtBubblesPrefSheet *>(settings->window()->findChild<QDialog *>(QStringLiteral("TxtBubblesPrefSheet")));
        EXPECT_NE(sheet, nullptr);
        if (sheet) {
            EXPECT_TRUE(sheet->isVisible());
            EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
        }
        return sheet;
    }
};

TEST(TxtBubblesSettingsMenu, okStoresTheBubbleNewBubblesStartFrom)
{
    BubbleSettingsProgram rig;
    ASSERT_NE(rig.front, nullptr);
    ASSERT_NE(rig.item, nullptr);
    EXPECT_TRUE(ResponderChain::shared().validateMenuItem(rig.item));
    WindowProgram &program = rig.program;
    const auto openSheet = [&rig] { return rig.openSheet(); };
    TxtBubblesPrefSheet *sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    // The line-weight pop-up in points: "5.0" gives new bubbles a 5-point line.
    sheet->lineWeightPopup->activated(sheet->lineWeightPopup->findText(QStringLiteral("Points")));
    sheet->lineWeightPopup->activated(sheet->lineWeightPopup->findText(QStringLiteral("5.0")));
    sheet->okTxtBubblesAction();
    EXPECT_FALSE(sheet->isVisible());
    const PlistValue stored = program.delegate().appStateObjectForKey(QStringLiteral("TxtBubblesDefaults.Calvorn"));
    ASSERT_TRUE(stored.isDictionary());
    EXPECT_EQ(stored.toDictionary().value(QStringLiteral("UseModifiedTxtBubble.calvorn")).toString(), QStringLiteral("YES"));
    EXPECT_EQ(bubbleSettingsNewLineWidth(program), 5);

    // Restore Factory, then OK: the entry is gone and new bubbles take the factory line again.
    sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->lineWeightPopup->currentText(), QStringLiteral("5.0"));
    sheet->restoreFactoryTxtBubblesAction();
    sheet->okTxtBubblesAction();
    EXPECT_FALSE(program.delegate().appStateObjectForKey(QStringLiteral("TxtBubblesDefaults.Calvorn")).isDictionary());
    EXPECT_EQ(bubbleSettingsNewLineWidth(program), 2);
}

TEST(TxtBubblesSettingsMenu, aCopiedGraphicTheDashAndTheTextShapeNewBubbles)
{
    BubbleSettingsProgram rig;
    ASSERT_NE(rig.front, nullptr);
    ASSERT_NE(rig.item, nullptr);
    CLVDocumentController *front = rig.front;

    // A green-filled bubble in the drawing, copied as the Copy command copies it.
    auto green = std::make_shared<CLVRoundedTextBubble>();
    green->loadPropertyListRepresentation(defaultTxtBubbleProperties(rig.program.services().documents));
    green->setHiddenBounds({{100, 100}, {120, 60}});
    auto style = std::make_shared<CLVMutableGraphicStyle>(*green->graphicStyle());
    style->setFillColor(Color::srgb(0, 1, 0));
    green->setGraphicStyle(style);
    CLVDocument &document = *front->document();
    document.addGraphic(green);
    QMimeData copied;
    loadCopyPasteboardItem(document, {green}, CLVCopyPastePref(), copied);
    ASSERT_TRUE(copied.hasFormat(QStringLiteral("application/x-velloran-copy")));

    TxtBubblesPrefSheet *sheet = rig.openSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->previewView->concludeDragOperation(copied));
    const int dash = sheet->dashPopup->findText(QStringLiteral("Dash"));
    ASSERT_GE(dash, 0);
    sheet->dashPopup->setCurrentIndex(dash);
    sheet->dashPopup->activated(dash);
    sheet->textItem(QStringLiteral("underline"))->trigger();
    sheet->okTxtBubblesAction();

    CLVOvalTextBubble made;
    made.loadPropertyListRepresentation(defaultTxtBubbleProperties(rig.program.services().documents));
    EXPECT_EQ(made.graphicStyle()->fillColor(), Color::srgb(0, 1, 0));
    ASSERT_NE(made.dashPattern(), nullptr);
    EXPECT_TRUE(made.dashPattern()->dash());
    EXPECT_EQ(txtBubblesFirstAttributes(made.clvAttributedContents()).underline, 1);

    // Tools > Graphic Details with the bubble selected: its tip length is in the drawer.
    auto *window = dynamic_cast<CLVDocumentWindow *>(front->windowParts());
    ASSERT_NE(window, nullptr);
    canvasContextOf(*front->documentView()).selection().selectGraphic(green);
    QAction *details = bubbleSettingsItem(front->window()->menuBar()->actions(), QStringLiteral("Graphic Details"));
    ASSERT_NE(details, nullptr);
    details->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(window->graphicDetailsDrawerOpen());
    auto *field = window->graphicDetailsDrawer().detailsTabView()->findChild<QLineEdit *>(
        QStringLiteral("txtSupplimentTextField"));
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->isVisible());
    EXPECT_FALSE(field->text().isEmpty());
    auto *popup = window->graphicDetailsDrawer().detailsTabView()->findChild<QComboBox *>(
        QStringLiteral("txtSupplimentPopupButton"));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->currentData().toInt(), 9928);
}

} // namespace
} // namespace velloran
