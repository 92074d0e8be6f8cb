// Edit > Drawing Settings and Edit > Copy Text As as the user reaches them in the program put
// together as main() does: a drawing's page layout, scale and ruler style copied in one window and
// pasted in another from the menu bar, each paste one named step that Edit > Undo takes back, the
// pastes disabled where they would change nothing; drawing settings from outside that are not what
// they claim changing nothing; and a path's text on the clipboard in the point, SVG and separator
// forms.
#include "AppCanvasServices.h"
#include "CanvasClicks.h"
#include "ProgramWindowRig.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "model/grids/CLVGridPair.h"
#include "canvas/drawingsettings/DrawingSettingsClipboard.h"
#include "model/document/DocumentDictionaryFormat.h"
#include "model/layer/CLVLayer.h"
#include "model/page/CLVPagesSpec.h"
#include "model/path/CLVBezier.h"
#include "model/properties/CLVDisplayDetails.h"
#include "model/ruler/CLVRulerStyle.h"
#include "platform/UndoManager.h"
#include "ui/window/CLVDocumentWindow.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// The tags stand for menu items: enabled() and choose() look them up in the rig's menu bar, so
// each must equal the tag its item carries there.
constexpr int kUndoTag = 301000;
constexpr int kCopyAllSettingsTag = 341008;
constexpr int kCopyScaleTag = 341011;
constexpr int kCopyRulerStyleTag = 341013;
constexpr int kPasteAllSettingsTag = 341001;
constexpr int kPastePageSetupTag = 341002;
constexpr int kPastePageLayoutTag = 341003;
constexpr int kPasteScaleTag = 341004;
constexpr int kPasteGridsTag = 341005;
constexpr int kPasteRulerStyleTag = 341006;
constexpr int kClearSettingsTag = 341007;
constexpr int kCopyPathPointsTag = 310011;
constexpr int kCopySvgPathDataTag = 310013;
constexpr int kSeparatorCommaTag = 310010;

// Holds the program for one test. If the rig comes up without its main menu or menus, the
// constructor stops early and services stays null, which is why each test asserts on services
// before it opens a drawing.
struct SettingsProgram {
    explicit SettingsProgram(const QString &domain) : rig(domain)
    {
        if (!rig.mainMenu || !rig.menus)
            return;
        // Launching is finished and the canvas services are installed before a test opens its
        // first drawing, so the windows opened later find both in place.
        rig.finishLaunching();
        services = installCanvasServices(*rig.windows, *rig.delegate, *rig.windowUtilities, &rig.menus->repeat(),
                                         &rig.mainMenu->menu());
    }
    ~SettingsProgram() { clearDrawingPasteboard(*services->clipboardServices()); }

    // Makes the window the front one, as a click on it does.
    static void bringToFront(QMainWindow *window)
    {
        // The result of the wait is dropped, so a window that does not become active is not
        // reported here. The callers then assert which document the front canvas belongs to.
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window);
        test::settleEvents();
    }
    // A tag with no menu item also reads as off, so a false result alone does not show that the
    // item exists.
    [[nodiscard]] bool enabled(int tag) const
    {
        QAction *item = rig.menuItem(tag);
        return item && item->isEnabled();
    }
    // Chooses the item from the menu bar and lets the event end, which closes the undo step.
    void choose(int tag) const
    {
        // ASSERT_TRUE returns from choose() only, not from the test that called it. After a
        // failure here the test goes on with its next step, so the printed tag marks the first
        // thing that went wrong.
        QAction *item = rig.menuItem(tag);
        ASSERT_TRUE(item && item->isEnabled()) << tag;
        item->trigger();
        test::settleEvents();
    }
    // Like window(), this looks up the front controller on every call and needs an open drawing.
    // The same expression therefore means another drawing once another window is in front.
    [[nodiscard]] CLVDocumentView &canvas() const { return *rig.windows->frontController()->documentView(); }
    [[nodiscard]] CLVDocumentWindow &window() const
    {
        return *dynamic_cast<CLVDocumentWindow *>(rig.windows->frontController()->windowParts());
    }

    // Members are destroyed in reverse order, so the reference to the services goes before the rig
    // whose windows, delegate and menus they were installed with. Keep rig declared first: the
    // constructor also needs it to build the services.
    test::ProgramWindowRig rig;
    std::shared_ptr<AppCanvasServices> services;
};

TEST(DrawingSettingsEndToEnd, settingsCopiedInOneDrawingArePastedInAnotherAndUndone)
{
    SettingsProgram program(QStringLiteral("DrawingSettingsEndToEnd"));
    ASSERT_TRUE(program.services);
    const std::shared_ptr<CLVDocument> source = program.rig.openDrawing();
    ASSERT_TRUE(source);
    // Kept now because frontWindow() gives the second drawing's window once that one is open.
    QMainWindow *sourceWindow = program.rig.frontWindow();
    CLVPagesSpec pages = source->pagesSpec();
    // Across and down get different counts, 3 and 2, so a paste that swapped them would show.
    pages.setPagesAcross(3);
    pages.setPagesDown(2);
    source->setPagesSpec(pages);
    CLVScale scale = source->activeLayer()->clvScale();
    scale.setScaleScale(48);
    source->activeLayer()->setCLVScale(scale);
    ASSERT_NE(program.window().windowRulerStyle(), nullptr);
    CLVRulerStyle ruler = *program.window().windowRulerStyle();
    // Flipped rather than set to a fixed value, so the style differs from the one the window
    // opened with. The local copy is what the pasted style is compared with later.
    ruler.setRulerHasBackgroundColor(!ruler.rulerHasBackgroundColor());
    program.window().setWindowRulerStyle(ruler);
    auto *sourceGrids = dynamic_cast<CLVGridPair *>(source->gridPair());
    ASSERT_NE(sourceGrids, nullptr);
    // Also a flip: the second drawing is expected to start with the opposite setting, so both the
    // paste and its undo make a visible change.
    sourceGrids->setShowsGrid(GridPairGrid::Major, !sourceGrids->showsMajorGrid());
    const bool showsMajor = sourceGrids->showsMajorGrid();

    for (const int tag : {kPasteAllSettingsTag, kPastePageLayoutTag, kPasteScaleTag, kClearSettingsTag})
        EXPECT_FALSE(program.enabled(tag)) << tag << " with nothing copied";
    program.choose(kCopyAllSettingsTag);
    // Into the drawing it came from, nothing would change.
    for (const int tag : {kPastePageSetupTag, kPastePageLayoutTag, kPasteScaleTag, kPasteGridsTag, kPasteRulerStyleTag})
        EXPECT_FALSE(program.enabled(tag)) << tag << " into the same drawing";
    // Paste All stays on here although the single pastes are off, so it is not held back by values
    // that already match.
    EXPECT_TRUE(program.enabled(kPasteAllSettingsTag));

    // The new drawing's window comes to the front, so the menu commands, canvas() and window() act
    // on the target from here on.
    const std::shared_ptr<CLVDocument> target = program.rig.openDrawing();
    ASSERT_TRUE(target && target != source);
    QMainWindow *targetWindow = program.rig.frontWindow();
    // Both values are taken before the first paste; the undo checks compare with them.
    const CLVPagesSpec targetPages = target->pagesSpec();
    const double targetScale = target->activeLayer()->clvScale().scaleScale();
    UndoManager &undo = target->undoManager();

    program.choose(kPastePageLayoutTag);
    EXPECT_EQ(target->pagesSpec().pagesAcross(), 3);
    EXPECT_EQ(target->pagesSpec().pagesDown(), 2);
    EXPECT_EQ(undo.undoActionName(), QStringLiteral("Paste Page Layout"));
    // The target now has the copied layout, so pasting it again would change nothing.
    EXPECT_FALSE(program.enabled(kPastePageLayoutTag));

    program.choose(kPasteScaleTag);
    EXPECT_DOUBLE_EQ(target->activeLayer()->clvScale().scaleScale(), 48);
    EXPECT_EQ(undo.undoActionName(), QStringLiteral("Paste Scale"));

    program.choose(kPasteRulerStyleTag);
    ASSERT_NE(program.window().windowRulerStyle(), nullptr);
    EXPECT_TRUE(program.window().windowRulerStyle()->targetMatches(ruler));
    EXPECT_EQ(undo.undoActionName(), QStringLiteral("Paste Ruler Style"));

    auto *targetGrids = dynamic_cast<CLVGridPair *>(target->gridPair());
    ASSERT_NE(targetGrids, nullptr);
    program.choose(kPasteGridsTag);
    EXPECT_EQ(targetGrids->showsMajorGrid(), showsMajor);
    EXPECT_EQ(undo.undoActionName(), QStringLiteral("Paste Grid"));
    // Takes back the grid, the last of four pastes. The three undos that follow then meet the
    // ruler style, the scale and the page layout, in that order.
    program.choose(kUndoTag);
    EXPECT_NE(targetGrids->showsMajorGrid(), showsMajor);

    // Edit > Undo, one step at a time.
    program.choose(kUndoTag);
    EXPECT_FALSE(program.window().windowRulerStyle()->targetMatches(ruler));
    program.choose(kUndoTag);
    EXPECT_DOUBLE_EQ(target->activeLayer()->clvScale().scaleScale(), targetScale);
    program.choose(kUndoTag);
    EXPECT_TRUE(target->pagesSpec().targetMatches(targetPages));

    // Paste All with only the scale and the ruler style copied names both.
    program.choose(kClearSettingsTag);
    for (const int tag : {kPasteAllSettingsTag, kPastePageLayoutTag, kPasteScaleTag, kPasteRulerStyleTag, kClearSettingsTag})
        EXPECT_FALSE(program.enabled(tag)) << tag << " after clearing";
    SettingsProgram::bringToFront(sourceWindow);
    // The copy commands act on the front drawing, so this makes sure the source is in front before
    // its scale and ruler style are copied.
    ASSERT_EQ(canvasContextOf(program.canvas()).document(), source.get());
    program.choose(kCopyScaleTag);
    program.choose(kCopyRulerStyleTag);
    SettingsProgram::bringToFront(targetWindow);
    ASSERT_EQ(canvasContextOf(program.canvas()).document(), target.get());
    program.choose(kPasteAllSettingsTag);
    EXPECT_EQ(undo.undoActionName(), QStringLiteral("Paste Drawing Scale Ruler"));
    EXPECT_DOUBLE_EQ(target->activeLayer()->clvScale().scaleScale(), 48);
    // The source still has its 3 by 2 layout, but it was not copied this time, so Paste All must
    // leave the target's pages alone.
    EXPECT_TRUE(target->pagesSpec().targetMatches(targetPages));
    // One undo takes back both the scale and the ruler style, as Paste All made a single step of
    // them.
    program.choose(kUndoTag);
    EXPECT_DOUBLE_EQ(target->activeLayer()->clvScale().scaleScale(), targetScale);
    EXPECT_FALSE(program.window().windowRulerStyle()->targetMatches(ruler));
}

TEST(DrawingSettingsEndToEnd, storedSettingsThatAreNotWhatTheyClaimChangeNothing)
{
    SettingsProgram program(QStringLiteral("DrawingSettingsUntrusted"));
    ASSERT_TRUE(program.services);
    const std::shared_ptr<CLVDocument> drawing = program.rig.openDrawing();
    ASSERT_TRUE(drawing);
    const CLVPagesSpec before = drawing->pagesSpec();
    CanvasClipboardServices &pasteboard = *program.services->clipboardServices();
    const auto xml = [](const PlistDictionary &dictionary) { return plistToData(PlistValue(dictionary), PlistFormat::Xml); };
    // Starts from the drawing's own valid layout, so only the two entries replaced below are
    // wrong.
    PlistDictionary wrongKinds = before.propertyListRepresentation();
    // A count given as a dictionary: the layout must not be half taken.
    wrongKinds.insert(QStringLiteral("PagesAcross"), PlistValue(PlistDictionary{}));
    // If a reader skipped the dictionary but took this text as a number, the drawing would end up
    // 5 pages down and no longer match the layout it had before.
    wrongKinds.insert(QStringLiteral("PagesDown"), PlistValue::string(QStringLiteral("5")));
    // QByteArrayLiteral takes its length from the literal, so the bytes after the leading zero
    // byte are part of the data too.
    const struct {
        const char *name;
        QByteArray data;
    } rows[] = {
        {"not a property list", QByteArrayLiteral("\x00\xff<plist")},
        {"an array", plistToData(PlistValue(PlistArray{}), PlistFormat::Xml)},
        {"values of the wrong kind", xml(wrongKinds)},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Writes straight to the pasteboard under the page layout's key, as no copy command would
        // produce such data.
        pasteboard.drawingPasteboardSetData(row.data, drawingSettingsKey(DrawingSettingsKind::PageLayout));
        EXPECT_FALSE(program.enabled(kPastePageLayoutTag));
        // A disabled item cannot be chosen, so the paste is also called directly to show that it
        // refuses the data by itself.
        EXPECT_FALSE(pasteDrawingSettings(program.canvas().canvasContext(), DrawingSettingsKind::PageLayout, pasteboard));
        EXPECT_TRUE(drawing->pagesSpec().targetMatches(before));
        // Nothing else has edited this drawing, so any undo step would have come from the refused
        // paste.
        EXPECT_FALSE(drawing->undoManager().canUndo());
    }
}

TEST(DrawingSettingsEndToEnd, aScaleGoesIntoEverySharedLayerOrTheChosenOne)
{
    SettingsProgram program(QStringLiteral("DrawingSettingsScaleLayers"));
    ASSERT_TRUE(program.services);
    const std::shared_ptr<CLVDocument> drawing = program.rig.openDrawing();
    ASSERT_TRUE(drawing);
    auto second = std::make_shared<CLVLayer>();
    second->setLayerName(QStringLiteral("Second"));
    second->setLayerLoaded(true);
    // The first layer stays in front and the new one follows it. The active layer is looked up
    // only after this change.
    drawing->setLayers({drawing->layers().front(), second});
    CLVScale pasted = drawing->activeLayer()->clvScale();
    pasted.setScaleScale(96);
    CLVLayer &active = *drawing->activeLayer();
    const double before = active.clvScale().scaleScale();

    pasteScale(program.canvas().canvasContext(), pasted);
    EXPECT_DOUBLE_EQ(active.clvScale().scaleScale(), 96);
    EXPECT_DOUBLE_EQ(second->clvScale().scaleScale(), 96);
    // Lets the event end so that the paste's undo step is closed before undo() is called.
    test::settleEvents();
    drawing->undoManager().undo();
    // Every layer takes the scale the active layer had.
    EXPECT_DOUBLE_EQ(active.clvScale().scaleScale(), before);
    EXPECT_DOUBLE_EQ(second->clvScale().scaleScale(), before);

    // Both layers are back at the old scale, so the second one keeping it after the next paste
    // shows that only the active layer was changed.
    drawing->setIndependentLayerScales(true);
    pasteScale(program.canvas().canvasContext(), pasted);
    EXPECT_DOUBLE_EQ(active.clvScale().scaleScale(), 96);
    EXPECT_DOUBLE_EQ(second->clvScale().scaleScale(), before);
}

TEST(DrawingSettingsEndToEnd, copyTextAsPutsThePathsTextOnTheClipboard)
{
    SettingsProgram program(QStringLiteral("CopyTextAsEndToEnd"));
    ASSERT_TRUE(program.services);
    const std::shared_ptr<CLVDocument> drawing = program.rig.openDrawing();
    ASSERT_TRUE(drawing);
    auto path = std::make_shared<CLVBezier>();
    path->bezPath().moveTo({100.127, 100});
    path->bezPath().lineTo({200, 150.5});
    drawing->addGraphic(path);
    // Two decimals, as the drawing shows lengths.
    drawing->displayDetails().lengthsDisplaySpec().setPrecisionDisplaySpec(2);
    QClipboard &clipboard = *QGuiApplication::clipboard();
    // A known text is put there first, so the path data found later must have come from the
    // command.
    clipboard.setText(QStringLiteral("kept"));

    EXPECT_FALSE(program.enabled(kCopySvgPathDataTag)) << "nothing selected";
    // Adding the path did not select it, as the check above shows, so it is selected here without
    // a click.
    canvasContextOf(program.canvas()).selection().selectGraphic(path);
    program.choose(kCopySvgPathDataTag);
    // With two decimals 100.127 becomes 100.13, while 100 and 150.5 are written without trailing
    // zeros.
    EXPECT_EQ(clipboard.text().toStdString(), "M100.13,100 L200,150.5");

    // The separator: tab alone, then comma from the canvas's command switches to comma... and
    // comma alone, chosen again, gives the tab back.
    ASSERT_EQ(program.rig.delegate->fields().textTableSeparator, 2);
    CanvasCommands &commands = *program.window().canvasCommands();
    // The values act like two flags, 1 for comma and 2 for tab. Starting from 2, comma gives 3
    // (both), then tab is taken away and leaves 1. Comma chosen once more would leave no
    // separator, so the result is 2 again.
    commands.performAction(QStringLiteral("copeeSpecialComma:"), nullptr);
    EXPECT_EQ(program.rig.delegate->fields().textTableSeparator, 3);
    commands.performAction(QStringLiteral("copeeSpecialTab:"), nullptr);
    EXPECT_EQ(program.rig.delegate->fields().textTableSeparator, 1);
    EXPECT_TRUE(program.rig.menuItem(kSeparatorCommaTag)->isChecked());
    program.choose(kCopyPathPointsTag);
    const QStringList lines = clipboard.text().split(u'\n');
    ASSERT_EQ(lines.size(), 2);
    // Each of the path's two points is one line, with a single comma between x and y and no tab
    // while comma alone is set.
    EXPECT_EQ(lines[0].count(u','), 1);
    EXPECT_FALSE(lines[0].contains(u'\t'));
    commands.performAction(QStringLiteral("copeeSpecialComma:"), nullptr);
    EXPECT_EQ(program.rig.delegate->fields().textTableSeparator, 2);
    EXPECT_FALSE(program.rig.menuItem(kSeparatorCommaTag)->isChecked());
}

} // namespace
} // namespace velloran
