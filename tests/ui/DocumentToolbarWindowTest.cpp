// The toolbar of real drawing windows: the default set in order, the customisation dialog
// writing the "DocumentToolbar" default at every change, and every window following it.
#include "platform/UserDefaults.h"
#include "ui/panels/toolbar/CLVToolbar.h"
#include "ui/panels/toolbar/CLVToolbarItem.h"
#include "ui/toolbar/CLVCustomizeToolbarDialog.h"
#include "ui/toolbar/CLVSpaceToolbarItem.h"
#include "ui/toolbar/DocumentToolbarController.h"
#include "ui/toolbar/ToolbarIdentifiers.h"
#include "ui/touchbar/TouchBarController.h"
#include "ui/window/DrawingWindowFactory.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/GraphicInsertionHost.h"
#include "model/layer/CLVLayer.h"
#include "platform/NotificationCenter.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

namespace velloran {
namespace {

// A one-layer drawing in a window made as the application makes it, with the real toolbar
// delegate; closed in the order the drawing drives.
struct ToolbarTestDrawing {
    // The document gets its loaded, active layer before the window is made, so the toolbar never
    // sees a drawing without one. The window is then shown, and the constructor waits for it to be
    // exposed, so that tests work on a visible toolbar.
    ToolbarTestDrawing()
    {
        auto layer = std::make_shared<CLVLayer>();
        layer->setLayerName(QStringLiteral("Paper"));
        layer->setLayerLoaded(true);
        document->setLayers({layer});
        document->setActiveLayer(layer.get());
        controller = makeDrawingWindow(*document, {});
        controller->window()->resize(1200, 700);
        controller->window()->show();
        (void)QTest::qWaitForWindowExposed(controller->window());
    }
    // The three calls run while the controller and document both still exist; the members are
    // destroyed after this body. Keep their order, which is the one a closing drawing uses.
    ~ToolbarTestDrawing()
    {
        controller->shutDown();
        controller->cleanControllerTriad();
        controller->documentDeallocating();
    }
    [[nodiscard]] CLVToolbar &toolbar() const { return *documentWindowOf(*controller)->toolbar(); }
    // Reads the items from the toolbar's controller at every call, so a test sees what this window
    // holds now and not what was stored.
    [[nodiscard]] QStringList identifiers() const
    {
        QStringList identifiers;
        for (const CLVToolbarItem *item : DocumentToolbarController::of(toolbar())->items())
            identifiers << item->itemIdentifier();
        return identifiers;
    }

    // Declared before the controller, which was made over a reference to it. Members are destroyed
    // in reverse order, so the document outlives the controller.
    std::shared_ptr<CLVDocument> document = std::make_shared<CLVDocument>();
    std::unique_ptr<CLVDocumentController> controller;
};

// Each test starts from, and leaves, a program without a stored toolbar.
class DocumentToolbarWindow : public ::testing::Test {
protected:
    // Clearing beforehand removes what an interrupted run may have left in the defaults. Clearing
    // afterwards happens even when an assertion ends the test early.
    void SetUp() override { forgetToolbar(); }
    void TearDown() override { forgetToolbar(); }
    static void forgetToolbar()
    {
        // The removal is also synchronised to the file, because storedToolbar() reads the file and
        // would otherwise still find the old value.
        UserDefaults::standard().removeValue(QLatin1String(kDocumentToolbarDefaultsKey));
        (void)UserDefaults::standard().synchronize();
    }
    // A value that exists just in the memory of the standard defaults is not found here, so a
    // check through this method also proves that the dialog has saved its change.
    static PlistValue storedToolbar()
    {
        // Read back from the file, as the next start of the program would.
        UserDefaults fromFile(UserDefaults::standard().domain());
        return fromFile.value(QString::fromLatin1(kDocumentToolbarDefaultsKey));
    }
};

TEST_F(DocumentToolbarWindow, ANewWindowShowsTheDefaultSetInOrder)
{
    ToolbarTestDrawing drawing;
    EXPECT_EQ(drawing.identifiers(), toolbarDefaultItemIdentifiers());
    int spaces = 0;
    for (const CLVToolbarItem *item : DocumentToolbarController::of(drawing.toolbar())->items()) {
        // Spaces are told apart by their type and not by their identifier; other items are passed
        // over.
        if (!dynamic_cast<const CLVSpaceToolbarItem *>(item))
            continue;
        ++spaces;
        EXPECT_FALSE(item->isEnabled());
        EXPECT_EQ(item->label(), QStringLiteral(" "));
    }
    EXPECT_EQ(spaces, 5);
    // With nothing stored, this is the mode a toolbar starts in.
    EXPECT_EQ(drawing.toolbar().displayMode(), ToolbarDisplayMode::IconAndLabel);
}

TEST_F(DocumentToolbarWindow, TheCustomizationDialogMovesAnItemForEveryWindow)
{
    ToolbarTestDrawing first;
    ToolbarTestDrawing second;
    // The dialog belongs to the first window's toolbar. The second window is open but never
    // touched, so a change there must have come through the shared setting.
    CLVCustomizeToolbarDialog *dialog = openCustomizeToolbarDialog(first.toolbar());
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Customize Toolbar"));
    // These counts are fixed by the identifier tables. Adding or removing a permitted item changes
    // the first, changing the default set changes the second and the count of stored identifiers
    // below.
    EXPECT_EQ(dialog->allowedList()->count(), 209);
    EXPECT_EQ(dialog->toolbarList()->count(), 28);

    // The move button acts on the current row, so a row has to be chosen before the click. Moving
    // row 0 down turns A, B, C into B, A, C, which is the swap made in expected.
    dialog->toolbarList()->setCurrentRow(0);
    QTest::mouseClick(dialog->moveDownButton(), Qt::LeftButton);

    QStringList expected = toolbarDefaultItemIdentifiers();
    expected.swapItemsAt(0, 1);
    // Read right after the click, with the dialog still open: the order has to be in the file
    // without the dialog being closed or confirmed.
    const PlistValue stored = storedToolbar();
    ASSERT_TRUE(stored.isDictionary());
    const PlistArray storedIdentifiers = stored.toDictionary().value(u"ItemIdentifiers").toArray();
    ASSERT_EQ(storedIdentifiers.count(), 28);
    EXPECT_EQ(storedIdentifiers.at(0).toString(), expected[0]);
    EXPECT_EQ(storedIdentifiers.at(1).toString(), expected[1]);
    EXPECT_EQ(first.identifiers(), expected);
    EXPECT_EQ(second.identifiers(), expected);

    // This window is made after the change, so it takes the order from the stored value, whereas
    // the first two had to be updated while open.
    ToolbarTestDrawing third;
    EXPECT_EQ(third.identifiers(), expected);
    dialog->close();
}

TEST_F(DocumentToolbarWindow, TheDialogKeepsTheDuplicateRuleAndTheModes)
{
    ToolbarTestDrawing drawing;
    CLVCustomizeToolbarDialog *dialog = openCustomizeToolbarDialog(drawing.toolbar());
    ASSERT_TRUE(dialog);
    // The rule depends on the kind of item. The layers item is refused at once, the hand item is
    // taken once and then refused even at another position, and the rectangle item may be added
    // repeatedly.
    EXPECT_FALSE(dialog->insertItem(QStringLiteral("LayersToolbarIdentifier"), 0));
    EXPECT_TRUE(dialog->insertItem(QStringLiteral("CLHandToolbarItemIdentifier"), 0));
    EXPECT_FALSE(dialog->insertItem(QStringLiteral("CLHandToolbarItemIdentifier"), 5));
    EXPECT_TRUE(dialog->insertItem(QStringLiteral("RectangleToolbarItemIdentifier"), 0));
    EXPECT_TRUE(dialog->insertItem(QStringLiteral("RectangleToolbarItemIdentifier"), 0));
    // Position -1 appends, which the check of the last identifier below confirms.
    EXPECT_TRUE(dialog->insertItem(QLatin1String(kPrintToolbarItemIdentifier), -1));
    EXPECT_FALSE(dialog->insertItem(QStringLiteral("NoSuchToolbarItemIdentifier"), 0));
    // Exactly two after two insertions, so the default set contributes none. The count of one for
    // the hand item shows likewise that the refused insertion left nothing behind.
    EXPECT_EQ(drawing.identifiers().count(QStringLiteral("RectangleToolbarItemIdentifier")), 2);
    EXPECT_EQ(drawing.identifiers().count(QStringLiteral("CLHandToolbarItemIdentifier")), 1);
    EXPECT_EQ(drawing.identifiers().back(), QLatin1String(kPrintToolbarItemIdentifier));

    // setChecked emits the toggle signal just as a click does, so the dialog applies and stores
    // the size at once.
    dialog->smallSizeBox()->setChecked(true);
    EXPECT_EQ(drawing.toolbar().sizeMode(), ToolbarSizeMode::Small);
    EXPECT_EQ(storedToolbar().toDictionary().value(u"SizeMode").toInteger(), 2);

    QTest::mouseClick(dialog->defaultSetButton(), Qt::LeftButton);
    EXPECT_EQ(drawing.identifiers(), toolbarDefaultItemIdentifiers());
    dialog->close();
}

TEST_F(DocumentToolbarWindow, UnknownStoredIdentifiersAreLeftOut)
{
    // The stored value is built by hand and set before the drawing exists, because a new window
    // reads it while its toolbar is being made.
    PlistArray identifiers;
    // The unknown identifier stands between two known ones, so the test also shows that leaving it
    // out keeps the others and their order.
    for (const char *identifier : {"CLHandToolbarItemIdentifier", "NoLongerKnownToolbarIdentifier", "UndoToolbarIdentifier"})
        identifiers.append(PlistValue::string(QString::fromLatin1(identifier)));
    PlistDictionary stored;
    stored.insert(QStringLiteral("ItemIdentifiers"), PlistValue(identifiers));
    // The stored number 2 has to come back as icons without labels. No size mode is stored, so the
    // entry is also incomplete.
    stored.insert(QStringLiteral("DisplayMode"), PlistValue::integer(2));
    UserDefaults::standard().setValue(QLatin1String(kDocumentToolbarDefaultsKey), PlistValue(stored));

    ToolbarTestDrawing drawing;
    EXPECT_EQ(drawing.identifiers(), (QStringList{"CLHandToolbarItemIdentifier", "UndoToolbarIdentifier"}));
    EXPECT_EQ(drawing.toolbar().displayMode(), ToolbarDisplayMode::IconOnly);
}

TEST_F(DocumentToolbarWindow, ItemsAreValidatedWhenTheSelectionChangesAndAfterInput)
{
    PlistArray identifiers;
    // The order matters: the test addresses the items by index, with 0 for the first name, 1 for
    // the outline item and 2 for undo.
    for (const char *identifier : {"CitToolbarItemIdentifier", "OutlineToolbarIdentifier", "UndoToolbarIdentifier"})
        identifiers.append(PlistValue::string(QString::fromLatin1(identifier)));
    PlistDictionary stored;
    stored.insert(QStringLiteral("ItemIdentifiers"), PlistValue(identifiers));
    UserDefaults::standard().setValue(QLatin1String(kDocumentToolbarDefaultsKey), PlistValue(stored));

    ToolbarTestDrawing drawing;
    auto graphic = std::make_shared<CLVGraphic>();
    graphic->setHiddenBounds({{100, 100}, {40, 30}});
    graphic->invalidateBounds();
    drawing.document->addGraphic(graphic);
    // The item pointers are taken once and used to the end, so the toolbar must not rebuild its
    // items in between. Validation changes their enabled state in place.
    const std::vector<CLVToolbarItem *> items = DocumentToolbarController::of(drawing.toolbar())->items();
    ASSERT_EQ(items.size(), 3u);
    // With a graphic in the drawing but none selected, item 0 is off while item 1 is already on.
    // Only item 0 can therefore show the effect of the selection.
    EXPECT_FALSE(items[0]->isEnabled());
    EXPECT_TRUE(items[1]->isEnabled());

    // The selection is changed first and the notice posted afterwards. No events are processed
    // before the next check, so validation has to happen within the post itself.
    canvasContextOf(*drawing.controller->documentView()).selection().selectGraphic(graphic);
    NotificationCenter::defaultCenter().postNotificationName(QLatin1String(kGraphicViewSelectionDidChangeNotification),
                                                             drawing.document.get());
    EXPECT_TRUE(items[0]->isEnabled());

    // A batch of input validates once the event loop is idle again.
    UndoManager &undoManager = drawing.document->undoManager();
    // Automatic grouping by event is switched off so that the test can open and close its undo
    // group itself, independent of the event loop.
    undoManager.setGroupsByEvent(false);
    // Adding the graphic may have left an undo step. Clearing the stack gives the undo item a
    // reason to be disabled.
    undoManager.removeAllActions();
    // Lets any validation that is already waiting run first, so that the key release below starts
    // a fresh batch.
    QCoreApplication::processEvents();
    QTest::keyRelease(drawing.controller->window(), Qt::Key_Shift);
    QCoreApplication::processEvents();
    EXPECT_FALSE(items[2]->isEnabled());
    undoManager.beginUndoGrouping();
    // An empty action is enough, since the undo item needs something on the stack and the action
    // is not run here.
    undoManager.registerUndo(graphic.get(), [] {});
    undoManager.endUndoGrouping();
    QTest::keyRelease(drawing.controller->window(), Qt::Key_Shift);
    // The undo step exists, yet the item still shows the old state. Validating directly on input
    // would fail here; the change may appear only after the events are processed.
    EXPECT_FALSE(items[2]->isEnabled());
    QCoreApplication::processEvents();
    EXPECT_TRUE(items[2]->isEnabled());
    EXPECT_TRUE(items[1]->isEnabled());
}

TEST_F(DocumentToolbarWindow, TheWindowsTouchBarIsDroppedWhenAGraphicChanges)
{
    ToolbarTestDrawing drawing;
    TouchBarController *touchBar = documentWindowOf(*drawing.controller)->touchBarController();
    ASSERT_NE(touchBar, nullptr);
    // Asking for the bar makes sure that there is one. Without this, finding none after the notice
    // would prove nothing.
    ASSERT_TRUE(touchBar->touchBar());
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kGraphicDidChangeNotification),
                                                             drawing.document.get());
    EXPECT_FALSE(touchBar->hasTouchBar());
}

} // namespace
} // namespace velloran
