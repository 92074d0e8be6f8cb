/*
 * Checks that a colour picked in the toolbar's text colour and highlight items reaches the
 * selected graphics that hold text, as a named undo step. A pick starts at the item's picker view,
 * or at the item's own callback when no colour is chosen, and goes through the canvas target and
 * action name set on the item to the selection. The first test reads the result from recording
 * graphics, the second from the runs of a real text area. The fixture turns event grouping off, so
 * each test opens and closes its own undo groups.
 */
#include "ui/toolbar/picks/TextColorPickCanvasActions.h"

#include "DetachedCanvas.h"
#include "ToolbarTestDoubles.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "model/colorlists/CLVColorList.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"
#include "support/FreshColorListsOfTheRun.h"
#include "support/TextEditingDouble.h"
#include "text/area/CLVTextArea.h"
#include "ui/toolbar/ToolbarCanvasTarget.h"
#include "ui/toolbar/picks/CLVColorPickToolbarMenuItem.h"
#include "ui/toolbar/picks/CLVColorPickToolbarView.h"
#include "ui/toolbar/picks/ToolbarColorListSetting.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

// A graphic whose text takes colours with an undo step of its own.
class RecordingTextGraphic : public CLVGraphic, public test::TextEditingDouble {
public:
    explicit RecordingTextGraphic(bool holdsText) : holdsText_(holdsText) {}
    GraphicRole *roleFor(RoleId role) override { return answerTextEditing(this, role, CLVGraphic::roleFor(role)); }
    // The only difference between the two graphics of the fixture: both could record a colour, but
    // just the one that answers true here should ever be sent one.
    [[nodiscard]] bool hasTextTarget() const override { return holdsText_; }
    void changeTextColorWithUndo(const GraphicsColor &color) override { record(textColor, color); }
    void changeTextBackgroundColorWithUndo(const GraphicsColor &color) override { record(highlightColor, color); }

    // Empty until a colour arrives, so an empty slot proves that the graphic was passed over.
    std::optional<GraphicsColor> textColor;
    std::optional<GraphicsColor> highlightColor;

private:
    void record(std::optional<GraphicsColor> &slot, const GraphicsColor &color)
    {
        // The old value is copied before the slot is overwritten, as undo has to put it back,
        // including the empty state of a first pick. The undo closure keeps a reference to the
        // slot, which works because the slot is a member of this graphic and not a local. Undoing
        // registers nothing, so there is no redo.
        const std::optional<GraphicsColor> old = slot;
        if (CLVDocument *document = graphicDocument())
            document->undoManager().registerUndo(this, [this, &slot, old] { slot = old; });
        slot = color;
    }
    bool holdsText_;
};

class TextColorPickActionsTest : public ::testing::Test {
protected:
    test::FreshColorListsOfTheRun colorLists;
    void SetUp() override
    {
        toolbarColorListSettingOf(nullptr).setToolbarColorList(QStringLiteral("Velloran"));
        canvas.setDocument(document.get());
        host.view = canvas.view();
        document->addGraphic(text);
        document->addGraphic(shape);
        canvas.context().selection().selectGraphic(text);
        canvas.context().selection().selectGraphic(shape);
        // From here a step exists only between beginUndoGrouping and endUndoGrouping, so one undo
        // takes back exactly one bracketed pick.
        document->undoManager().setGroupsByEvent(false);
        // Adding the graphics opened a group of its own.
        document->undoManager().removeAllActions();
    }

    // The action name alone decides whether a pick sets the text colour or the highlight; the
    // target and the item kind are the same for both.
    std::unique_ptr<CLVColorPickToolbarMenuItem> textPick(const QString &identifier, const QString &action)
    {
        auto item = CLVColorPickToolbarMenuItem::makeForCatalogueKind(identifier, ToolbarItemKind::ColorPickDarkNoNothing, "Text", &host);
        item->setTarget(toolbarCanvasTarget(&canvasContextOf(*canvas.view())));
        item->setActionName(action);
        return item;
    }

    std::shared_ptr<CLVDocument> document = std::make_shared<CLVDocument>();
    test::DetachedCanvas canvas;
    test::RecordingChoiceHost host;
    std::shared_ptr<RecordingTextGraphic> text = std::make_shared<RecordingTextGraphic>(true);
    std::shared_ptr<RecordingTextGraphic> shape = std::make_shared<RecordingTextGraphic>(false);
};

TEST_F(TextColorPickActionsTest, TextColourAndHighlightGoToTheGraphicsThatHoldText)
{
    int colorSpaceChanges = 0;
    NotificationCenter::defaultCenter().addObserver([&colorSpaceChanges](const Notification &) { ++colorSpaceChanges; },
                                                    QStringLiteral("ColorSpaceChange"), document.get(), this);
    const GraphicsColor darkGray = graphicsColorFromColor(*velloranHSBToolbarColorList()->colorWithKey("HSB_000020"));
    UndoManager &undo = document->undoManager();

    // Both graphics must be selected, or an untouched shape would prove nothing.
    ASSERT_EQ(canvas.context().selection().selectedGraphics().size(), 2u);
    auto color = textPick("ColorTextToolbarItemIdentifier", "textColorAction:");
    EXPECT_FALSE(color->nothingPick_allow());
    undo.beginUndoGrouping();
    color->colorPickToolbarView()->applyCurrentChoice();
    undo.endUndoGrouping();
    EXPECT_EQ(text->textColor, darkGray);
    EXPECT_FALSE(shape->textColor);
    EXPECT_EQ(undo.undoActionName(), QStringLiteral("Text Color"));
    EXPECT_EQ(colorSpaceChanges, 1);
    // A pick of no colour leaves the text its colour rather than making it invisible.
    color->colorPickViewSelectedColor(std::nullopt);
    EXPECT_EQ(text->textColor, darkGray);

    auto highlight = textPick("ColorTextBackgroundToolbarItemIdentifier", "textBackgroundColorAction:");
    undo.beginUndoGrouping();
    highlight->colorPickViewSelectedColor(std::nullopt);
    undo.endUndoGrouping();
    // No colour is a transparent white highlight.
    EXPECT_EQ(text->highlightColor, (GraphicsColor{1, 1, 1, 0}));
    EXPECT_EQ(undo.undoActionName(), QStringLiteral("Text Highlight Color"));
    // Only the highlight's group is undone: its slot goes back to empty, while the colour from the
    // earlier group stays.
    ASSERT_TRUE(undo.undo());
    EXPECT_FALSE(text->highlightColor);
    EXPECT_EQ(text->textColor, darkGray);
    // The observer counts into a local of this test, so it is removed before that local goes away.
    NotificationCenter::defaultCenter().removeObserver(this);
}

TEST_F(TextColorPickActionsTest, ATextAreaTakesThePickedColourAndHighlightForReal)
{
    auto area = std::make_shared<CLVTextArea>();
    area->setHiddenBounds(Rect(10, 10, 200, 40));
    area->setCLVContentsWithString(QStringLiteral("Hello"));
    document->addGraphic(area);
    canvas.context().selection().selectGraphic(area);
    document->undoManager().removeAllActions();
    const std::optional<Color> picked = velloranHSBToolbarColorList()->colorWithKey("HSB_000020");
    ASSERT_TRUE(picked);

    UndoManager &undo = document->undoManager();
    auto color = textPick("ColorTextToolbarItemIdentifier", "textColorAction:");
    undo.beginUndoGrouping();
    color->colorPickToolbarView()->applyCurrentChoice();
    undo.endUndoGrouping();
    // Fetched anew at each call, so a check after a pick or an undo sees the area's current first
    // run and not attributes held from before.
    const auto attributes = [&area] { return area->clvAttributedContents().runs.front().attributes; };
    EXPECT_EQ(attributes()->foreColor, picked) << "the colour as the list keeps it";
    EXPECT_EQ(undo.undoActionName(), QStringLiteral("Text Color"));
    color->colorPickViewSelectedColor(std::nullopt);
    EXPECT_EQ(attributes()->foreColor, picked);

    auto highlight = textPick("ColorTextBackgroundToolbarItemIdentifier", "textBackgroundColorAction:");
    undo.beginUndoGrouping();
    highlight->colorPickViewSelectedColor(std::nullopt);
    undo.endUndoGrouping();
    EXPECT_EQ(attributes()->backColor, Color::srgb(1, 1, 1, 0));
    // Two steps are on the stack, colour then highlight. The first undo removes the highlight
    // altogether rather than leaving a transparent one, and the second reaches the colour
    // directly, since the pick of no colour between them added no step.
    ASSERT_TRUE(undo.undo());
    EXPECT_FALSE(attributes()->backColor);
    ASSERT_TRUE(undo.undo());
    EXPECT_NE(attributes()->foreColor, picked);
}

} // namespace
} // namespace velloran
