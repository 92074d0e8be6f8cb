// The toolbar's gradient pick: click or hold, the palette's result applied and undoable, the
// menu form, the remembered choice, and the canvas's "gradientPickAction:".
#include "ui/toolbar/picks/CLVGradientPickToolbarMenuItem.h"

#include "ColorPickTestSupport.h"
#include "DetachedCanvas.h"
#include "ToolbarTestDoubles.h"
#include "attributes/CLVGradientFill.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "foundation/WordCodes.h"
#include "model/document/CLVDocument.h"
#include "model/shapes/CLVRectangle.h"
#include "platform/UndoManager.h"
#include "ui/panels/picks/ColorListMenus.h"
#include "ui/toolbar/ToolbarCanvasTarget.h"
#include "ui/toolbar/picks/CLVGradientPickView.h"
#include "support/FreshColorListsOfTheRun.h"
#include "support/FakeWindowServices.h"
#include "ui/toolbar/picks/ToolbarColorListSetting.h"
#include "ui/toolbar/picks/ToolbarGradients.h"

#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace velloran {
namespace {

using View = CLVGradientPickToolbarView;
// Serves as the item's identifier and as the key of its remembered choice in the host, so both
// uses have to share this constant.
constexpr char kGradientPickIdentifier[] = "GradientToolbarItemIdentifier";

// The canvas as the pick sees it: every action with the specifier it carried.
class RecordingGradientTarget : public ToolbarActionTarget {
public:
    // Copies the specifier at the moment of sending, so later changes to the item leave the
    // recorded entry alone. A sender of another type is recorded with an empty specifier.
    void performToolbarAction(const QString &action, CLVToolbarItem *sender) override
    {
        auto *pick = dynamic_cast<CLVGradientPickToolbarMenuItem *>(sender);
        sent.push_back({action, pick ? pick->selectedGradientSpecifier() : GradientSpecifier()});
    }
    std::vector<std::pair<QString, GradientSpecifier>> sent;
};

// Only type and angle are set, so the colours stay at the defaults of the fill. The tests tell the
// resulting dictionaries apart by type.
PlistDictionary gradientItemDictionary(GradientFillType type, double angle)
{
    CLVMutableGradientFill gradient;
    gradient.setGradientFillType(type);
    gradient.setGradientAngle(angle);
    return gradient.propertyListRepresentation();
}

// Wires a real document and canvas to a recording host, a manual clock and a scripted palette
// runner. The host keeps pointers to fixture members, so an item made from it must not outlive the
// fixture. Members are built in declaration order and destroyed in reverse, which keeps the
// document alive until after the canvas that got its raw pointer.
class GradientPickToolbarItemTest : public ::testing::Test {
protected:
    test::FreshColorListsOfTheRun colorLists;
    void SetUp() override
    {
        colorList.setToolbarColorList(QStringLiteral("Velloran"));
        hsb = velloranHSBToolbarColorList();
        // The order matters to the tests below: index 0 is Shade, index 1 is Spot and index 2 is
        // Horizontal, and index 3 is the first one past the end.
        gradients = {gradientItemDictionary(GradientFillType::Shade, 0), gradientItemDictionary(GradientFillType::Spot, 0),
                     gradientItemDictionary(GradientFillType::Horizontal, 0)};
        canvas.setDocument(document.get());
        host.view = canvas.view();
        host.services.pickPalettes = &runner;
        host.services.toolbarColorList = &colorList;
        // The return type is spelled out because a lambda with a deduced type would return a copy
        // of the vector, and a reference bound to that copy would dangle.
        host.services.toolbarGradients = [this]() -> const std::vector<PlistDictionary> & { return gradients; };
        host.services.toolbarHoldClock = &clock;
    }
    void TearDown() override
    {
    }

    // Each call makes a fresh item with the same identifier. The remembered choice is taken up
    // when the item is made, so a test that needs one must put it into the host before calling
    // this.
    std::unique_ptr<CLVGradientPickToolbarMenuItem> gradientItem()
    {
        auto item = CLVGradientPickToolbarMenuItem::make(QString::fromLatin1(kGradientPickIdentifier), QSize(54, 32),
                                                         QStringLiteral("Gradient"), QStringLiteral("Gradient Menu"), QString(), &host);
        item->setTarget(&target);
        item->setActionName(QStringLiteral("gradientPickAction:"));
        return item;
    }
    // Advancing the clock by hand between press and release makes a hold without waiting. In these
    // tests 350 ms opens the palette while 200 ms counts as a click.
    void holdOpen(CLVGradientPickToolbarView &view)
    {
        QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(5, 5));
        clock.advance(std::chrono::milliseconds(350));
        QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(5, 5));
    }
    // The script: a click on the gradient of the index (none for no click), then a click outside.
    void scriptClickOnGradient(std::optional<Index> index)
    {
        // The script is written when the palette exists, because the click position depends on
        // where that palette draws its gradients. The lambda runs after this function has
        // returned, so it takes the index by value.
        runner.beforeEvents = [index, this](CLVPickMenuView &palette) {
            auto &picker = static_cast<CLVGradientPickView &>(palette);
            const Point top = picker.gradientsDrawPoint();
            runner.script.clear();
            // The column is the index modulo 6 at 44 points each, plus 5 to land inside the cell:
            // index 1 gives top.x + 49. The y stays in the first row, so this helper reaches
            // indices 0 to 5 only.
            if (index)
                runner.script.push_back(test::pickMouseDown({top.x + double(*index % 6) * 44 + 5, top.y + 5}));
            // The click at (1, 1) falls outside the palette's active area and closes it. Without
            // it the script would leave the palette open.
            runner.script.push_back(test::pickMouseDown({1, 1}));
        };
    }
    // Counts by undoing, so it changes the document and the pick: afterwards everything is back at
    // its start. The open event group is closed first so that the pending change counts as a step,
    // and the limit of 10 keeps a faulty undo stack from looping forever.
    Index undoSteps()
    {
        UndoManager &undo = document->undoManager();
        undo.closeEventGroup();
        Index steps = 0;
        while (undo.canUndo() && steps < 10) {
            undo.undo();
            ++steps;
        }
        return steps;
    }

    std::shared_ptr<CLVDocument> document = std::make_shared<CLVDocument>();
    test::DetachedCanvas canvas;
    test::RecordingChoiceHost host;
    test::ManualHoldClock clock;
    test::ScriptedPickPaletteRunner runner;
    test::FakeToolbarColorListSetting colorList;
    RecordingGradientTarget target;
    std::shared_ptr<const CLVColorList> hsb;
    std::vector<PlistDictionary> gradients;
};

TEST_F(GradientPickToolbarItemTest, StartsFromTheDefaultOrTheVerifiedRememberedChoice)
{
    auto item = gradientItem();
    CLVGradientPickToolbarView &view = *item->gradientPickToolbarView();
    // One element, the dictionary alone, is the default form when the host remembers nothing.
    ASSERT_EQ(view.selectedGradientSpecifier().count(), 1);
    EXPECT_EQ(item->tag(), 810099);
    // A one-element specifier has no gradient of its own: the swatch shows the default, Horizontal.
    EXPECT_EQ(view.currentGradientFill()->gradientFillType(), GradientFillType::Horizontal);
    EXPECT_EQ(view.image().size(), QSize(54, 32));
    // The default gradient runs from black to white across the swatch at (14.5, 4.5).
    const QColor left = view.image().pixelColor(17, 16);
    // Both samples lie on the same row, near the two ends of the swatch. A margin of 60 in
    // lightness proves the direction of the gradient without depending on exact pixel values.
    const QColor right = view.image().pixelColor(36, 16);
    EXPECT_LT(left.lightness() + 60, right.lightness());

    // A full choice holds the gradient, then the start key, then the end key. It is stored in its
    // recorded form and must come back equal in a newly made item.
    GradientSpecifier remembered;
    remembered.append(PlistValue(gradients[1]));
    remembered.append(PlistValue::string(hsb->allKeys()[3]));
    remembered.append(PlistValue::string(hsb->allKeys()[4]));
    host.remembered[QString::fromLatin1(kGradientPickIdentifier)] = View::recordedSelectionFromSpecifier(remembered);
    EXPECT_EQ(gradientItem()->gradientPickToolbarView()->selectedGradientSpecifier(), remembered);
    // A lone colour key is no valid specifier, so the item drops it and starts with the default of
    // one element.
    host.remembered[QString::fromLatin1(kGradientPickIdentifier)] = {QStringLiteral("HSB_000020")};
    EXPECT_EQ(gradientItem()->gradientPickToolbarView()->selectedGradientSpecifier().count(), 1);
}

TEST_F(GradientPickToolbarItemTest, AnyClickInThePaletteIsOneUndoStepAndNoClickIsNone)
{
    auto item = gradientItem();
    CLVGradientPickToolbarView &view = *item->gradientPickToolbarView();
    // A quick click applies the current specifier and leaves no step.
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(5, 5));
    clock.advance(std::chrono::milliseconds(200));
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(runner.runs, 0);
    // The quick click sends its action without running the palette. This one entry stays in the
    // list, so the counts below go from 1 to 2.
    ASSERT_EQ(target.sent.size(), 1u);
    EXPECT_EQ(target.sent[0].first, QStringLiteral("gradientPickAction:"));

    scriptClickOnGradient(std::nullopt);
    holdOpen(view);
    EXPECT_EQ(runner.runs, 1);
    EXPECT_FALSE(runner.droppedFirst);
    // Closing the palette without a pick sends no action and registers no undo step, so opening it
    // just to look changes nothing.
    EXPECT_EQ(target.sent.size(), 1u);
    EXPECT_FALSE(document->undoManager().canUndo());

    // The gradient it already shows: applied and undoable all the same.
    scriptClickOnGradient(0);
    holdOpen(view);
    ASSERT_EQ(target.sent.size(), 2u);
    EXPECT_EQ(document->undoManager().undoActionName(), QStringLiteral("Change Gradient Fill Button"));
    // The pick turns the one-element default into the full form: the gradient dictionary plus a
    // start and an end key filled in from the colour list.
    EXPECT_EQ(view.selectedGradientSpecifier().count(), 3);
    ASSERT_FALSE(host.recorded.empty());
    // The recorded strings are compared through the reader, which checks that what the host stores
    // can restore the same choice.
    EXPECT_EQ(View::specifierFromRecordedSelection(host.recorded.back().second, hsb->name()), view.selectedGradientSpecifier());
    EXPECT_EQ(undoSteps(), 1);
    // This has to follow the step count, because counting undid the pick. The specifier is back to
    // its single element, so undo restores the button's choice as well as the document.
    EXPECT_EQ(view.selectedGradientSpecifier().count(), 1);
}

TEST_F(GradientPickToolbarItemTest, MenuFormSetsColoursByTagPicksGradientsAndSwitchesNone)
{
    auto item = gradientItem();
    CLVGradientPickToolbarView &view = *item->gradientPickToolbarView();
    // Fills the entries read below: one for the start colour, one per gradient of the host's list
    // and one for none.
    item->buildMenuFormMenu();
    ASSERT_NE(item->startColorMenuEntry(), nullptr);
    ASSERT_EQ(item->gradientMenuEntries().size(), 3u);
    ASSERT_NE(item->noneMenuEntry(), nullptr);

    // Tags read modulo 1000: 6012 the start key, 7012 the end key (entries without their key).
    QAction start;
    // 6012 modulo 1000 is 12, so the entry stands for the thirteenth key of the list. The action
    // is a bare QAction, so the tag is all the handler has to go by.
    setColorMenuEntryTag(start, 6012);
    item->trapGradientColorAction(start);
    EXPECT_EQ(View::startColorKeyWithSpecifierArray(view.selectedGradientSpecifier(), hsb->name()), hsb->allKeys()[12]);
    QAction end;
    setColorMenuEntryTag(end, 7012);
    item->trapGradientColorAction(end);
    EXPECT_EQ(View::endColorKeyWithSpecifierArray(view.selectedGradientSpecifier(), hsb->name()), hsb->allKeys()[12]);
    EXPECT_EQ(view.selectedGradientSpecifier().count(), 3);

    // "None" twice: off, then on again.
    item->trapNothingGradientAction();
    EXPECT_TRUE(View::nothingPick(view.selectedGradientSpecifier()));
    EXPECT_TRUE(item->noneMenuEntry()->isChecked());
    item->trapNothingGradientAction();
    EXPECT_FALSE(View::nothingPick(view.selectedGradientSpecifier()));

    // A new gradient keeps the keys and drops the marker; its entry is the one marked.
    item->trapNothingGradientAction();
    view.trapGradientMenuFormAction(1);
    const GradientSpecifier &picked = view.selectedGradientSpecifier();
    EXPECT_EQ(picked.at(0), PlistValue(gradients[1]));
    // The keys set through the tags survive both the switch to none and the change of gradient.
    // Only the first element is replaced.
    EXPECT_EQ(picked.at(1).toString(), hsb->allKeys()[12]);
    EXPECT_EQ(picked.count(), 3);
    EXPECT_TRUE(item->gradientMenuEntries()[1]->isChecked());
    EXPECT_FALSE(item->gradientMenuEntries()[0]->isChecked());
    // Past the list's end: nothing.
    view.trapGradientMenuFormAction(3);
    EXPECT_EQ(view.selectedGradientSpecifier(), picked);
}

TEST_F(GradientPickToolbarItemTest, ButtonShowsTheSlashWhenSwitchedOff)
{
    auto item = gradientItem();
    CLVGradientPickToolbarView &view = *item->gradientPickToolbarView();
    // The slash's middle, (12.5, 16.5) up from the bottom, inside the swatch's left edge.
    const QColor before = view.image().pixelColor(13, 32 - 17);
    item->trapNothingGradientAction();
    const QColor after = view.image().pixelColor(13, 32 - 17);
    EXPECT_NE(before, after);
}

TEST_F(GradientPickToolbarItemTest, CanvasAppliesTheShownGradientWithTheListColoursAndNothingRemovesIt)
{
    auto graphic = std::make_shared<CLVRectangle>();
    graphic->setHiddenBounds(Rect(0, 0, 40, 30));
    graphic->setHiddenBoundsValid(true);
    document->addGraphic(graphic);
    canvas.context().selection().selectGraphic(graphic);
    UndoManager &undo = document->undoManager();
    // With grouping by event off, each change must stand between beginUndoGrouping and
    // endUndoGrouping, and one undo call then takes back exactly one change. Clearing the stack
    // removes the steps left by adding and selecting the graphic.
    undo.setGroupsByEvent(false);
    undo.removeAllActions();

    auto item = gradientItem();
    // Replaces the recording target with the real one, so the action now reaches the selected
    // rectangle through the canvas context.
    item->setTarget(toolbarCanvasTarget(&canvasContextOf(*canvas.view())));
    // The default specifier carries no gradient of its own: a click gives the one the button
    // shows, black to white across.
    undo.beginUndoGrouping();
    item->gradientPickToolbarView()->applyCurrentChoice();
    undo.endUndoGrouping();
    ASSERT_NE(graphic->gradientFill(), nullptr);
    EXPECT_EQ(graphic->gradientFill()->gradientFillType(), GradientFillType::Horizontal);
    EXPECT_EQ(graphic->gradientFill()->startGradientColor(), item->gradientPickToolbarView()->currentGradientFill()->startGradientColor());
    ASSERT_TRUE(undo.undo());
    // Undo may leave no fill at all or one that is switched off. Both mean that the graphic shows
    // no gradient, so the test accepts either.
    EXPECT_FALSE(graphic->gradientFill() && graphic->gradientFill()->gradientFillIsOn());

    undo.beginUndoGrouping();
    item->gradientPickToolbarView()->trapGradientMenuFormAction(1);
    undo.endUndoGrouping();
    ASSERT_NE(graphic->gradientFill(), nullptr);
    EXPECT_EQ(graphic->gradientFill()->gradientFillType(), GradientFillType::Spot);
    // No colour was chosen, so the fill takes the fallback keys of the list: key 1 for the start
    // and key 0 for the end.
    EXPECT_EQ(graphic->gradientFill()->startGradientColor(), hsb->colorWithKey(hsb->allKeys()[1]));
    EXPECT_EQ(graphic->gradientFill()->endGradientColor(), hsb->colorWithKey(hsb->allKeys()[0]));

    undo.beginUndoGrouping();
    item->trapNothingGradientAction();
    undo.endUndoGrouping();
    EXPECT_FALSE(graphic->gradientFill() && graphic->gradientFill()->gradientFillIsOn());
    ASSERT_TRUE(undo.undo());
    EXPECT_EQ(graphic->gradientFill()->gradientFillType(), GradientFillType::Spot);
    // The undo brings back the graphic's fill and also clears the none marker from the button's
    // specifier, so the two stay in step.
    EXPECT_TRUE(View::nothingPick(item->gradientPickToolbarView()->selectedGradientSpecifier()) == false);
}

} // namespace
} // namespace velloran
