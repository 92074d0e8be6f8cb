// The Text menu's box, highlight and ligature items on a real drawing window's canvas: Fit Width
// and Fit Height, the Margins sheet, Highlight Text and Style > Ligatures, on the selected text
// and on the text being edited in place, each one named step that undo takes back.
#include "DocumentWindowFixture.h"
#include "model/document/CLVDocument.h"
#include "platform/UndoManager.h"

#include "support/TestFonts.h"
#include "text/area/CLVTextArea.h"
#include "text/attributes/TextAttributeRuns.h"
#include "text/editing/CLVEditTextView.h"
#include "text/layout/TextStorage.h"
#include "ui/context/MenuItemFields.h"
#include "ui/menus/MainMenu.h"
#include "ui/responder/ResponderChain.h"
#include "ui/text/TextMarginsSheet.h"
#include "ui/window/CLVDocumentWindow.h"
#include "ui/window/CanvasCommands.h"

#include <QAction>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

struct TextBoxWindow {
    TextBoxWindow() : fixture({}, 2)
    {
        auto attributes = std::make_shared<TextRunAttributes>();
        attributes->font = dejaVuSans(12);
        attributes->foreColor = Color::gray(0);
        area->setCLVContents({QStringLiteral("office hours"), {TextRun{0, 12, attributes}}});
        area->setHiddenBounds(box);
        fixture.document->undoManager().disableUndoRegistration();
        fixture.document->addGraphic(area);
        fixture.document->undoManager().enableUndoRegistration();
        ResponderChain::shared().setProvider([this] {
            return std::vector<ActionResponder *>{fixture.window->canvasCommands()};
        });
    }
    ~TextBoxWindow() { ResponderChain::shared().setProvider({}); }

    void select() const { fixture.view->selection().selectGraphic(area); }
    void startEditing()
    {
        CLVDocumentView &view = *fixture.view;
        select();
        const Rect shown = area->hiddenBounds();
        const Point inside = view.canvasGeometry().documentToDevice({shown.midX(), shown.midY()});
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, QPoint(int(inside.x), int(inside.y)));
        ASSERT_EQ(view.selection().editingGraphic(), area);
        ASSERT_NE(view.textEditing().fieldEditor(), nullptr);
    }
    [[nodiscard]] CLVEditTextView &editor() const { return *fixture.view->textEditing().fieldEditor(); }
    // The characters' attributes: the editor's while a session runs, else the area's.
    [[nodiscard]] TextRunAttributes at(Index index) const
    {
        if (fixture.view->selection().editingGraphic())
            return *editor().editTextStorage()->attributesAtIndex(index);
        return *TextStorage(area->clvAttributedContents()).attributesAtIndex(index);
    }
    [[nodiscard]] bool highlighted(Index index) const
    {
        const std::optional<Color> back = at(index).backColor;
        return back && back->alpha > 0;
    }
    [[nodiscard]] QString lastStep() const
    {
        fixture.document->undoManager().closeEventGroup();
        return fixture.document->undoManager().undoActionName();
    }
    [[nodiscard]] bool undo() const
    {
        fixture.document->undoManager().closeEventGroup();
        return fixture.document->undoManager().undo();
    }
    // Whether the item of the action is offered, and whether it then carries the mark.
    [[nodiscard]] std::pair<bool, bool> validated(const char *action) const
    {
        QAction item;
        setMenuItemAction(&item, QString::fromLatin1(action));
        const bool offered = fixture.window->canvasCommands()->validateMenuItem(&item);
        return {offered, item.isChecked()};
    }
    void send(const char *action) const
    {
        ASSERT_TRUE(ResponderChain::shared().sendAction(QString::fromLatin1(action), nullptr)) << action;
    }
    // Margins... opened: the sheet it shows (a closed one is gone first).
    [[nodiscard]] TextMarginsSheet *openMargins() const
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        send("textMarginsSheet:");
        for (TextMarginsSheet *sheet : fixture.controller->window()->findChildren<TextMarginsSheet *>()) {
            if (sheet->isVisible())
                return sheet;
        }
        return nullptr;
    }

    DocumentWindowFixture fixture;
    std::shared_ptr<CLVTextArea> area = std::make_shared<CLVTextArea>();
    Rect box{{300, 320}, {300, 90}};
};

// The Text menu's items send these commands, and none of them is greyed while a text is selected.
TEST(TextBoxCommandsWindow, theTextMenuItemsSendTheCommandsAndAreOfferedForASelectedText)
{
    QString error;
    const std::unique_ptr<MainMenu> menu = MainMenu::fromBundle(&error);
    ASSERT_TRUE(menu) << error.toStdString();
    const std::pair<int, const char *> items[] = {
        {412002, "fitTextBoxWidth:"},      {412003, "fitTextBoxHeight:"}, {412006, "textMarginsSheet:"},
        {422000, "highlightTextAction:"},  {403038, "useStandardLigatures:"}, {403039, "turnOffLigatures:"},
        {403040, "useAllLigatures:"},
    };
    TextBoxWindow window;
    CanvasCommands &commands = *window.fixture.window->canvasCommands();
    for (const auto &[tag, action] : items) {
        SCOPED_TRACE(action);
        const QAction *item = menu->itemWithTag(tag);
        ASSERT_NE(item, nullptr) << tag;
        EXPECT_EQ(menuItemAction(item), QString::fromLatin1(action));
        EXPECT_FALSE(commands.validateItem(QString::fromLatin1(action), tag)) << "nothing selected";
    }
    // The box items that have nothing to do here are gone from the menu.
    EXPECT_EQ(menu->itemWithTag(412004), nullptr) << "Wrap";
    EXPECT_EQ(menu->itemWithTag(412005), nullptr) << "Columns";
    window.select();
    for (const auto &[tag, action] : items)
        EXPECT_TRUE(commands.validateItem(QString::fromLatin1(action), tag)) << action;
}

TEST(TextBoxCommandsWindow, fitWidthAndFitHeightFitTheSelectedBoxOneSideAtATime)
{
    TextBoxWindow window;
    window.select();
    window.send("fitTextBoxWidth:");
    const Rect narrowed = window.area->storedHiddenBounds();
    EXPECT_EQ(window.lastStep(), QStringLiteral("Fit Width"));
    EXPECT_LT(narrowed.size.width, 100);
    EXPECT_GT(narrowed.size.width, 60);
    EXPECT_EQ(narrowed.size.height, 90);
    EXPECT_EQ(narrowed.origin, window.box.origin);

    window.send("fitTextBoxHeight:");
    EXPECT_EQ(window.lastStep(), QStringLiteral("Fit Height"));
    EXPECT_EQ(window.area->storedHiddenBounds().size.width, narrowed.size.width);
    EXPECT_LT(window.area->storedHiddenBounds().size.height, 20);

    // A box that fits already: no step.
    window.send("fitTextBoxHeight:");
    EXPECT_EQ(window.lastStep(), QStringLiteral("Fit Height"));
    ASSERT_TRUE(window.undo());
    EXPECT_EQ(window.area->storedHiddenBounds(), narrowed);
    ASSERT_TRUE(window.undo());
    EXPECT_EQ(window.area->storedHiddenBounds(), window.box);
}

TEST(TextBoxCommandsWindow, theMarginsSheetMovesTheLinesInOneNamedStep)
{
    TextBoxWindow window;
    window.select();
    const double before = window.area->lineFragmentPadding();
    TextMarginsSheet *sheet = window.openMargins();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->margin(), before);
    sheet->setMargin(20);
    sheet->accept();
    EXPECT_EQ(window.area->lineFragmentPadding(), 20);
    EXPECT_EQ(window.area->storedHiddenBounds(), window.box) << "the box stays";
    EXPECT_EQ(window.lastStep(), QStringLiteral("Text Margins"));
    ASSERT_TRUE(window.undo());
    EXPECT_EQ(window.area->lineFragmentPadding(), before);

    // A margin that would leave no room for a line leaves 10 points; Cancel changes nothing.
    window.area->setHiddenBounds({window.box.origin, {40, 90}});
    sheet = window.openMargins();
    ASSERT_NE(sheet, nullptr);
    sheet->setMargin(50);
    sheet->accept();
    EXPECT_EQ(window.area->lineFragmentPadding(), 15);
    sheet = window.openMargins();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->margin(), 15);
    sheet->setMargin(0);
    sheet->reject();
    EXPECT_EQ(window.area->lineFragmentPadding(), 15);
}

// Highlight Text puts the yellow highlight behind the text, and takes it away where there is one:
// the whole selected text, or the characters selected in a session.
TEST(TextBoxCommandsWindow, highlightTextTogglesTheHighlightOfTheSelectionOrOfTheSelectedCharacters)
{
    TextBoxWindow window;
    window.select();
    window.send("highlightTextAction:");
    EXPECT_EQ(window.at(0).backColor, Color::srgb(1, 1, 0, 1));
    EXPECT_EQ(window.at(11).backColor, Color::srgb(1, 1, 0, 1));
    EXPECT_EQ(window.lastStep(), QStringLiteral("Highlight Text"));
    window.send("highlightTextAction:");
    EXPECT_FALSE(window.highlighted(0));
    EXPECT_FALSE(window.highlighted(11));
    EXPECT_EQ(window.lastStep(), QStringLiteral("Highlight Text"));
    window.send("highlightTextAction:");
    EXPECT_TRUE(window.highlighted(0)) << "a transparent highlight counts as none";
    ASSERT_TRUE(window.undo());
    ASSERT_TRUE(window.undo());
    EXPECT_TRUE(window.highlighted(0));
    ASSERT_TRUE(window.undo());
    EXPECT_FALSE(window.at(0).backColor);

    window.startEditing();
    window.editor().setSelectedRange({7, 5});
    window.send("highlightTextAction:");
    EXPECT_TRUE(window.highlighted(7));
    EXPECT_TRUE(window.highlighted(11));
    EXPECT_FALSE(window.highlighted(6));
    EXPECT_EQ(window.lastStep(), QStringLiteral("Highlight Text"));
    window.send("highlightTextAction:");
    EXPECT_FALSE(window.highlighted(7));
}

// Use None shapes the text one glyph a character, Use All and Use Default keep the font's; the
// item of the text's choice carries the mark.
TEST(TextBoxCommandsWindow, theLigatureItemsSetTheSelectedTextsChoiceAndMarkIt)
{
    TextBoxWindow window;
    window.select();
    const auto marked = [&window](const char *action) {
        const auto [offered, checked] = window.validated(action);
        EXPECT_TRUE(offered) << action;
        return checked;
    };
    EXPECT_TRUE(marked("useStandardLigatures:"));
    EXPECT_FALSE(marked("turnOffLigatures:"));
    window.send("turnOffLigatures:");
    EXPECT_EQ(window.at(0).ligature, 0);
    EXPECT_EQ(window.at(11).ligature, 0);
    EXPECT_EQ(window.lastStep(), QStringLiteral("Use No Ligatures"));
    EXPECT_TRUE(marked("turnOffLigatures:"));
    EXPECT_FALSE(marked("useStandardLigatures:"));
    window.send("useAllLigatures:");
    EXPECT_EQ(window.at(0).ligature, 2);
    EXPECT_TRUE(marked("useAllLigatures:"));
    ASSERT_TRUE(window.undo());
    EXPECT_EQ(window.at(0).ligature, 0);

    // In a session only the selected characters change.
    window.startEditing();
    window.editor().setSelectedRange({0, 6});
    window.send("useStandardLigatures:");
    EXPECT_EQ(window.at(0).ligature, 1);
    EXPECT_EQ(window.at(5).ligature, 1);
    EXPECT_EQ(window.at(7).ligature, 0);
    EXPECT_EQ(window.lastStep(), QStringLiteral("Use Default Ligatures"));
}

} // namespace
} // namespace velloran::test
