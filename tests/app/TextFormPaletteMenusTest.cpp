// The paragraph and tabs palettes reached from a real drawing window's main menu: Text >
// Paragraph > Paragraph... and Tabs... show the palette of the form in use on the front drawing,
// with a check mark on their item while it shows; the paragraph palette's alignment goes through
// the canvas's own command, and the tabs palette's + button adds a stop, one named step each.
#include "ProgramWindowRig.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "model/document/CLVDocument.h"
#include "platform/UndoManager.h"
#include "support/TestFonts.h"
#include "text/area/CLVTextArea.h"
#include "text/attributes/TextAttributeRuns.h"
#include "ui/palettes/paragraph/CLVParagraphMini.h"
#include "ui/palettes/paragraph/CLVParagraphPanel.h"
#include "ui/palettes/tabs/CLVTabPanel.h"
#include "ui/windows/AppWindowUtilities.h"

#include <QAction>
#include <QPushButton>

#include <gtest/gtest.h>

namespace velloran {
namespace {

constexpr int kParagraphPaletteMenuTag = 9404001;
constexpr int kTabsPaletteMenuTag = 9404010;

std::shared_ptr<CLVTextArea> selectedText(test::ProgramWindowRig &rig, CLVDocument &drawing)
{
    auto attributes = std::make_shared<TextRunAttributes>();
    attributes->font = test::dejaVuSans(12);
    attributes->paragraphStyle = ParagraphStyle{};
    auto area = std::make_shared<CLVTextArea>();
    const QString text = QStringLiteral("Amount\t12\nmore words");
    area->setCLVContents({text, {TextRun{0, Index(text.size()), attributes}}});
    area->setHiddenBounds({{100, 100}, {300, 60}});
    drawing.undoManager().disableUndoRegistration();
    drawing.addGraphic(area);
    drawing.undoManager().enableUndoRegistration();
    rig.windows->frontController()->canvasContext()->selection().selectGraphic(area);
    drawing.undoManager().closeEventGroup();
    return area;
}

TEST(TextFormPaletteMenus, TheParagraphMenuShowsBothPalettesWithCheckMarksAndTheyChangeTheText)
{
    test::ProgramWindowRig rig(QStringLiteral("TextFormPaletteMenus"));
    ASSERT_TRUE(rig.mainMenu);
    const std::shared_ptr<CLVDocument> drawing = rig.openDrawing();
    ASSERT_TRUE(drawing);
    const std::shared_ptr<CLVTextArea> area = selectedText(rig, *drawing);

    QAction *paragraphs = rig.menuItem(kParagraphPaletteMenuTag);
    ASSERT_NE(paragraphs, nullptr);
    ASSERT_TRUE(paragraphs->isEnabled()) << paragraphs->toolTip().toStdString();
    paragraphs->trigger();
    CLVParagraphPanel &paragraph = CLVParagraphPanel::sharedPanelController();
    EXPECT_EQ(rig.windowUtilities->paragraphPanelController(), static_cast<CLVWindowController *>(&paragraph));
    ASSERT_TRUE(paragraph.isPanelVisible());
    EXPECT_TRUE(paragraphs->isChecked());
    EXPECT_EQ(paragraph.inspectingDocument(), drawing);
    paragraph.syncPanel();
    paragraph.alignmentItem(3)->trigger();
    drawing->undoManager().closeEventGroup();
    EXPECT_EQ(area->graphicParagraph().clvTextAlignment(), 3);
    EXPECT_FALSE(drawing->undoManager().undoActionName().isEmpty());

    QAction *tabs = rig.menuItem(kTabsPaletteMenuTag);
    ASSERT_NE(tabs, nullptr);
    ASSERT_TRUE(tabs->isEnabled()) << tabs->toolTip().toStdString();
    tabs->trigger();
    CLVTabPanel &tab = CLVTabPanel::sharedPanelController();
    ASSERT_TRUE(tab.isPanelVisible());
    EXPECT_TRUE(tabs->isChecked());
    tab.syncPanel();
    const std::size_t before = area->graphicTabs()->stopsTab()->size();
    tab.addTabButton()->click();
    drawing->undoManager().closeEventGroup();
    EXPECT_EQ(area->graphicTabs()->stopsTab()->size(), before + 1);
    EXPECT_EQ(drawing->undoManager().undoActionName(), QStringLiteral("Add Tab"));
    drawing->undoManager().undo();
    EXPECT_EQ(area->graphicTabs()->stopsTab()->size(), before);

    // A second choice of each item hides its palette and takes the check mark away.
    paragraphs->trigger();
    tabs->trigger();
    EXPECT_FALSE(paragraph.isPanelVisible());
    EXPECT_FALSE(tab.isPanelVisible());
    EXPECT_FALSE(paragraphs->isChecked());
    EXPECT_FALSE(tabs->isChecked());

    // With the compact form in use, the item shows that one.
    rig.delegate->fields().paragraphPanelForm = kPanelFormMini;
    paragraphs->trigger();
    EXPECT_TRUE(CLVParagraphMini::sharedPanelController().isPanelVisible());
    EXPECT_FALSE(paragraph.isPanelVisible());
    paragraphs->trigger();
    EXPECT_FALSE(CLVParagraphMini::sharedPanelController().isPanelVisible());
}

} // namespace
} // namespace velloran
