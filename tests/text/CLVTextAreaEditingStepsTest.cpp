/*
 * Checks what a text area passes on to its view when its text changes through an undoable step,
 * and how undo carries the old text back. The clipping of a selection to a new text length is
 * tested first, on its own. The other tests share a fixture whose controller ties the area to a
 * document, which holds the undo steps, and to a fake view that records what it is told. The
 * view's edited graphic decides whether the field editor gets the text. Palette updates arrive
 * later through the Qt event loop, so the tests process events before counting them.
 */
#include "text/area/CLVTextArea.h"
#include "text/area/TextEditingHost.h"

#include "model/document/CLVDocument.h"
#include "platform/UndoManager.h"

#include "support/FakeViewHost.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

namespace velloran {
namespace {

TEST(TextEditingHost, fieldEditorSelectionIsClippedToTheNewText)
{
    struct SelectionRow {
        const char *name;
        CLVRange selection;
        Index newLength;
        CLVRange expected;
    };
    // The start is limited to the new length first, then the length to what is left after it: {5,
    // 10} in 8 characters keeps 8 - 5 = 3, and {10, 2} becomes {8, 0}.
    const SelectionRow rows[] = {
        {"inside the new text", {5, 3}, 20, {5, 3}},
        {"running past the end is cut", {5, 10}, 8, {5, 3}},
        {"starting past the end collapses at the end", {10, 2}, 8, {8, 0}},
        {"starting at the end keeps no length", {8, 2}, 8, {8, 0}},
        {"an empty text", {3, 4}, 0, {0, 0}},
    };
    for (const SelectionRow &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(fieldEditorSelectionForLength(row.selection, row.newLength), row.expected);
    }
}

// A view that edits text in place and records what the area asked of it.
class FakeEditingView : public test::FakeViewHost, public TextEditingHost {
public:
    TextEditingHost *asTextEditingHost() override { return this; }
    [[nodiscard]] const CLVGraphic *textEditingGraphic() const override { return editing; }
    [[nodiscard]] CLVRange fieldEditorSelection() const override { return selection; }
    // Keeps the new selection as the current one, so the next question for the selection sees what
    // the area last set, as with a real editor.
    void setFieldEditorText(const AttributedText &text, CLVRange newSelection) override
    {
        fieldEditorTexts.push_back(text.text);
        selection = newSelection;
    }
    [[nodiscard]] bool typographyPaletteVisible() const override { return paletteVisible; }
    void updateTypographyPaletteWithSelectedGraphics() override { ++paletteUpdates; }
    void prepareMenus() override { ++menuPreparations; }

    const CLVGraphic *editing = nullptr;
    CLVRange selection;
    std::vector<QString> fieldEditorTexts;
    bool paletteVisible = true;
    int paletteUpdates = 0;
    int menuPreparations = 0;
};

// The controller takes the addresses of the document and the view, so both are declared before it.
// The area comes last and is released first, while the things it points to still exist.
struct EditingStepsFixture {
    CLVDocument document;
    FakeEditingView view;
    test::FakeDocumentController controller{&document, &view};
    std::shared_ptr<CLVTextArea> area = std::make_shared<CLVTextArea>();

    EditingStepsFixture()
    {
        area->copyControllerTriad(&controller, nullptr);
        area->setCLVContents({QStringLiteral("Hello world"), {}});
    }
};

TEST(CLVTextAreaEditingSteps, anUndoableChangeReachesTheFieldEditorPaletteAndMenus)
{
    EditingStepsFixture fixture;
    fixture.view.editing = fixture.area.get();
    fixture.view.selection = {6, 5};
    fixture.area->setTextContents({QStringLiteral("Hello"), {}});
    ASSERT_EQ(fixture.view.fieldEditorTexts.size(), 1u);
    EXPECT_EQ(fixture.view.fieldEditorTexts[0], QStringLiteral("Hello"));
    // "world" was selected at {6, 5}. The new text has 5 characters, so the selection collapses to
    // a caret at its end.
    EXPECT_EQ(fixture.view.selection, (CLVRange{5, 0}));
    EXPECT_EQ(fixture.view.menuPreparations, 1);
    // The palette follows once the current edit is over, not during it.
    EXPECT_EQ(fixture.view.paletteUpdates, 0);
    // Runs the palette update that the change left in the event queue.
    QCoreApplication::processEvents();
    EXPECT_EQ(fixture.view.paletteUpdates, 1);

    // Undo puts the old text back into the field editor.
    ASSERT_TRUE(fixture.document.undoManager().undo());
    EXPECT_EQ(fixture.area->clvContents(), QStringLiteral("Hello world"));
    ASSERT_EQ(fixture.view.fieldEditorTexts.size(), 2u);
    EXPECT_EQ(fixture.view.fieldEditorTexts[1], QStringLiteral("Hello world"));
}

TEST(CLVTextAreaEditingSteps, theDrawingsTextUpdateReplacesTheTextAndUndoes)
{
    // Numbering writes into text areas through the drawing's undoable text update.
    EditingStepsFixture fixture;
    fixture.view.editing = fixture.area.get();
    // The change starts from the document here, not from the area, yet must reach the open field
    // editor in the same way.
    fixture.document.updateTextWithGraphic(*fixture.area, {QStringLiteral("No. 7"), {}});
    EXPECT_EQ(fixture.area->clvContents(), QStringLiteral("No. 7"));
    ASSERT_FALSE(fixture.view.fieldEditorTexts.empty());
    EXPECT_EQ(fixture.view.fieldEditorTexts.back(), QStringLiteral("No. 7"));
    ASSERT_TRUE(fixture.document.undoManager().undo());
    EXPECT_EQ(fixture.area->clvContents(), QStringLiteral("Hello world"));
}

TEST(CLVTextAreaEditingSteps, anAreaNotBeingEditedOrAHeldOffPaletteIsLeftAlone)
{
    EditingStepsFixture fixture;
    CLVTextArea other;
    // Some other area is the edited one, so the field editor must not receive this area's text.
    fixture.view.editing = &other;
    // The hold-off alone keeps the palette still, as the fake view reports it as visible. The
    // menus are prepared all the same.
    fixture.controller.attributesHoldOff = true;
    fixture.area->setTextContents({QStringLiteral("changed"), {}});
    QCoreApplication::processEvents();
    EXPECT_TRUE(fixture.view.fieldEditorTexts.empty());
    EXPECT_EQ(fixture.view.paletteUpdates, 0);
    EXPECT_EQ(fixture.view.menuPreparations, 1);

    // A palette update still queued when the area goes away is dropped.
    fixture.controller.attributesHoldOff = false;
    fixture.area->setTextContents({QStringLiteral("again"), {}});
    // The hold-off was lifted before the change, so the count stays at 0 only because the area is
    // gone. The queued update must not reach for the released area.
    fixture.area.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(fixture.view.paletteUpdates, 0);
}

} // namespace
} // namespace velloran
