// Paste Tabs and Paste Paragraph: the tab stops or paragraph form on the clipboard given to the
// selected text through the palette, as one step that undo takes back; the paragraph palette back
// on the drawing it showed; nothing changed without the kind or with data that is no dictionary.
#include "DocumentWindowFixture.h"

#include "canvas/clipboard/PasteboardTypes.h"
#include "canvas/clipboard/TextFormPalettes.h"
#include "canvas/clipboard/TextFormPaste.h"
#include "canvas/context/CanvasContext.h"
#include "foundation/TextPasteboardTypes.h"
#include "model/archive/CLVParagraph.h"
#include "platform/UndoManager.h"
#include "support/TestFonts.h"
#include "text/area/CLVTextArea.h"
#include "text/attributes/TextAttributeRuns.h"
#include "text/layout/TextStorage.h"
#include "text/tabs/CLVTabs.h"
#include "ui/palettes/paragraph/CLVParagraphPanel.h"
#include "ui/palettes/paragraph/TextFormPaletteForms.h"
#include "ui/palettes/tabs/CLVTabPanel.h"

#include <QMimeData>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// A drawing window with one selected text area of two tabbed lines. Adding the area is kept out of
// the undo history, so the first step a test finds there is its own.
struct TextFormPasteWindow {
    TextFormPasteWindow()
    {
        auto attributes = std::make_shared<TextRunAttributes>();
        attributes->font = test::dejaVuSans(12);
        // The style is set explicitly because the line height test writes through it.
        attributes->paragraphStyle = ParagraphStyle{};
        // The run must span the whole string: four characters up to and including the line break,
        // then three more, makes 7.
        area->setCLVContents({QStringLiteral("a\tb\nc\td"), {TextRun{0, 7, attributes}}});
        area->setHiddenBounds({{300, 320}, {200, 60}});
        UndoManager &undo = fixture.document->undoManager();
        undo.disableUndoRegistration();
        fixture.document->addGraphic(area);
        undo.enableUndoRegistration();
        fixture.view->selection().selectGraphic(area);
        // Ends any group opened during the setup, so that a paste starts in a new one.
        undo.closeEventGroup();
    }
    // Closes the open event group before reading the name. Callers rely on that too: an undo
    // straight after this call takes back the finished paste as one step.
    [[nodiscard]] QString lastStep() const
    {
        fixture.document->undoManager().closeEventGroup();
        return fixture.document->undoManager().undoActionName();
    }

    test::DocumentWindowFixture fixture;
    std::shared_ptr<CLVTextArea> area = std::make_shared<CLVTextArea>();
};

// The palettes as the program hands them to the canvas, each over a palette of its own.
struct PastedTabs {
    CLVTabPanel panel;
    // The closure holds this struct's address, so an instance has to stay where it was made. The
    // panel is declared first and so outlives the forms that refer to it.
    TabPaletteForms forms{[this]() -> CLVTabPanel & { return panel; }};
};
struct PastedParagraphs {
    CLVParagraphPanel panel;
    ParagraphPaletteForms forms{[this]() -> CLVParagraphPanel & { return panel; }};
};

// The caller owns the returned data; the tests put it in a unique_ptr at once. The type name is
// translated to its MIME form, under which the paste looks it up.
QMimeData *textFormClipboard(const char *type, const QByteArray &bytes)
{
    auto *data = new QMimeData;
    data->setData(mimeTypeForPasteboardType(QString::fromLatin1(type)), bytes);
    return data;
}

TEST(TextFormPaste, tabStopsArePastedIntoTheSelectedTextAndUndoneInOneStep)
{
    TextFormPasteWindow window;
    PastedTabs pasted;
    TabPalette &palette = pasted.forms;
    CLVTabs wide = CLVTabs::makeDefaultDefault();
    wide.setDefaultLengthTab(90);
    const std::unique_ptr<QMimeData> data(
        textFormClipboard(kTabsPasteboardType, plistToData(wide.propertyListRepresentation(), PlistFormat::Binary)));
    ASSERT_TRUE(window.area->graphicTabs());
    const double before = window.area->graphicTabs()->defaultLengthTab();
    // If the area already had 90, the check after the paste would pass without any change.
    ASSERT_NE(before, 90);

    ASSERT_TRUE(pasteTabs(canvasContextOf(*window.fixture.view), data.get(), &palette));
    ASSERT_TRUE(window.area->graphicTabs());
    EXPECT_DOUBLE_EQ(window.area->graphicTabs()->defaultLengthTab(), 90);
    EXPECT_EQ(window.lastStep(), QStringLiteral("Paste Tabs"));
    // The tabs palette stays on the drawing it pasted into.
    EXPECT_EQ(palette.inspectingDocument(), window.fixture.document);

    window.fixture.document->undoManager().undo();
    EXPECT_DOUBLE_EQ(window.area->graphicTabs()->defaultLengthTab(), before);
}

TEST(TextFormPaste, aParagraphFormIsPastedAndThePaletteReturnsToItsDrawing)
{
    TextFormPasteWindow window;
    PastedParagraphs pasted;
    ParagraphPalette &palette = pasted.forms;
    // The palette inspects another open drawing, and goes back to it after the paste.
    test::DocumentWindowFixture other;
    const std::shared_ptr<CLVDocument> shown = other.document;
    palette.setInspectingDocument(shown);
    // Makes sure the palette really shows the other drawing first, so that finding it there after
    // the paste means it was brought back.
    ASSERT_EQ(palette.inspectingDocument(), shown);
    CLVParagraph indented;
    indented.setHeadIndent(24);
    indented.setParagraphSpacing(6);
    const std::unique_ptr<QMimeData> data(textFormClipboard(
        kParagraphPasteboardType, plistToData(PlistValue(indented.propertyListDictionary()), PlistFormat::Xml)));

    ASSERT_TRUE(pasteParagraphForm(canvasContextOf(*window.fixture.view), data.get(), &palette));
    EXPECT_DOUBLE_EQ(window.area->graphicParagraph().headIndent(), 24);
    EXPECT_DOUBLE_EQ(window.area->graphicParagraph().paragraphSpacing(), 6);
    EXPECT_EQ(window.lastStep(), QStringLiteral("Paste Paragraph Form"));
    EXPECT_EQ(palette.inspectingDocument(), shown);

    window.fixture.document->undoManager().undo();
    EXPECT_DOUBLE_EQ(window.area->graphicParagraph().headIndent(), 0);
}

// A paragraph form carries the settings a paragraph copies; the line height multiple is none of
// them: a text pasted onto keeps its own, and takes none from the form.
TEST(TextFormPaste, aPastedParagraphFormLeavesTheTextsLineHeightMultiple)
{
    // Text and form always differ, so copying the multiple would show in either direction: a text
    // with 0.8855 gets a form with 0, and a text with 0 gets a form with 0.75.
    for (const double own : {0.8855, 0.0}) {
        SCOPED_TRACE(own);
        TextFormPasteWindow window;
        // The storage is a working copy: the area sees the new multiple only when the contents are
        // set again below.
        TextStorage spaced(window.area->clvAttributedContents());
        spaced.addAttributes({0, spaced.length()}, [own](TextRunAttributes &attributes) {
            attributes.paragraphStyle->lineHeightMultiple = own;
        });
        window.area->setCLVContents(spaced.attributedText());
        PastedParagraphs pasted;
        ParagraphPalette &palette = pasted.forms;
        CLVParagraph copied;
        copied.setHeadIndent(24);
        copied.setLineHeightMultiple(own == 0 ? 0.75 : 0);
        const std::unique_ptr<QMimeData> data(textFormClipboard(
            kParagraphPasteboardType, plistToData(PlistValue(copied.propertyListDictionary()), PlistFormat::Xml)));
        ASSERT_TRUE(pasteParagraphForm(canvasContextOf(*window.fixture.view), data.get(), &palette));
        // Shows that the form was applied at all, without which an unchanged multiple would mean
        // nothing.
        EXPECT_DOUBLE_EQ(window.area->graphicParagraph().headIndent(), 24);
        for (const TextRun &run : window.area->clvAttributedContents().runs)
            EXPECT_EQ(run.attributes->paragraphStyle->lineHeightMultiple, own);
    }
}

TEST(TextFormPaste, withoutTheKindOrWithDataThatIsNoDictionaryNothingChanges)
{
    TextFormPasteWindow window;
    PastedTabs pastedTabs;
    PastedParagraphs pastedParagraphs;
    TabPalette &tabs = pastedTabs.forms;
    ParagraphPalette &paragraphs = pastedParagraphs.forms;
    // Each input fails at a different point: the wrong type, the right type with bytes that hold
    // no tabs, and a well-formed property list whose root is an array. A null clipboard is tried
    // as well.
    const std::unique_ptr<QMimeData> plainText(textFormClipboard("text/plain", QByteArrayLiteral("tabs")));
    const std::unique_ptr<QMimeData> garbage(textFormClipboard(kTabsPasteboardType, QByteArrayLiteral("\x01\x02")));
    const std::unique_ptr<QMimeData> array(textFormClipboard(
        kParagraphPasteboardType, plistToData(PlistValue(PlistArray{}), PlistFormat::Xml)));
    const double before = window.area->graphicTabs()->defaultLengthTab();
    EXPECT_FALSE(pasteTabs(canvasContextOf(*window.fixture.view), plainText.get(), &tabs));
    EXPECT_FALSE(pasteTabs(canvasContextOf(*window.fixture.view), garbage.get(), &tabs));
    EXPECT_FALSE(pasteTabs(canvasContextOf(*window.fixture.view), nullptr, &tabs));
    EXPECT_FALSE(pasteParagraphForm(canvasContextOf(*window.fixture.view), array.get(), &paragraphs));
    EXPECT_DOUBLE_EQ(window.area->graphicTabs()->defaultLengthTab(), before);
    // Holds only because the window's setup left the undo history empty.
    EXPECT_FALSE(window.fixture.document->undoManager().canUndo());
    // A refused paste leaves the palette without a drawing, whereas a successful one leaves it on
    // the drawing pasted into.
    EXPECT_EQ(tabs.inspectingDocument(), nullptr);
}

// With no text selected the tabs become the default for new text: no step of their own, and the
// user's previous step keeps its name.
TEST(TextFormPaste, withNoTextSelectedTheTabsBecomeTheDefaultWithoutRenamingTheLastStep)
{
    TextFormPasteWindow window;
    UndoManager &undo = window.fixture.document->undoManager();
    // A step that does nothing when undone, there only to give the history a name that the paste
    // could wrongly replace.
    undo.registerUndo(nullptr, [] {});
    undo.setActionName(QStringLiteral("Move"));
    undo.closeEventGroup();
    window.fixture.view->selection().deselectAll();
    undo.closeEventGroup();
    // Read after the deselection and its closed group, so the comparison holds whatever name is on
    // top by then.
    const QString previous = undo.undoActionName();
    // A copy, not a reference: the default tabs are shared by the whole process, and the last line
    // puts them back so that later tests do not start with 90.
    const CLVTabs saved = userDefaultTabs();
    PastedTabs pasted;
    TabPalette &palette = pasted.forms;
    CLVTabs wide = CLVTabs::makeDefaultDefault();
    wide.setDefaultLengthTab(90);
    const std::unique_ptr<QMimeData> data(
        textFormClipboard(kTabsPasteboardType, plistToData(wide.propertyListRepresentation(), PlistFormat::Binary)));

    ASSERT_TRUE(pasteTabs(canvasContextOf(*window.fixture.view), data.get(), &palette));
    EXPECT_DOUBLE_EQ(userDefaultTabs().defaultLengthTab(), 90);
    EXPECT_EQ(window.lastStep(), previous);
    userDefaultTabs() = saved;
}

} // namespace
} // namespace velloran
