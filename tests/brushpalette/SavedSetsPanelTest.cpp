// The brushes palette's saved path sets over a small drawing: graphics dropped on the saved sets'
// view, the name menu, the stepper, the exchange of sets with the shown brush, saving the
// selection, renaming, and a damaged or unwritable "BrushPaths.plist".
#include "ui/palettes/brushes/CLVBrushesPanel.h"

#include "../arrowspalette/ArrowPanelFixture.h"
#include "BrushPaletteFolders.h"
#include "support/BrushTestBrushes.h"

#include "canvas/clipboard/PasteboardTypes.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/image/CLVImage.h"
#include "model/shapes/ovals/CLVOval.h"
#include "ui/palettes/brushes/CLVBrushPlaceholderBezierView.h"
#include "ui/ruler/CLVTickStepper.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>

namespace velloran::test {
namespace {

// A copy of the graphics as the canvas drags it.
std::unique_ptr<QMimeData> copyDrag(const std::vector<std::shared_ptr<CLVGraphic>> &graphics)
{
    PlistArray list;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics)
        list.append(PlistValue(graphic->propertyListRepresentation()));
    PlistDictionary copy;
    copy.insert(QStringLiteral("GraphicsList"), PlistValue(list));
    auto data = std::make_unique<QMimeData>();
    // Only the property-list form is offered, which is enough for the view to read the drop.
    data->setData(mimeTypeForPasteboardType(QString::fromLatin1(kCopyPasteboardType)), plistToData(PlistValue(copy), PlistFormat::Xml));
    return data;
}

// Joins the brushes panel to the shared drawing fixture, giving it the defaults key and the setter
// for the brush that new paths take. The helpers act on the saved sets through the view and the
// buttons, then flush the sync manager so that checks see an up-to-date palette.
class SavedSetsPanelTest : public PaletteOverDrawing<CLVBrushesPanel, CLVBrush> {
protected:
    SavedSetsPanelTest() : PaletteOverDrawing<CLVBrushesPanel, CLVBrush>(kBrushDefaultsKey, &setUserDefault<CLVBrush>) {}

    CLVBrushPlaceholderBezierView &saved() const { return *palette->brushPlaceholderView(); }
    // A curve dropped on the saved sets' view, the palette resynchronised.
    void dropCurve(double height, const std::optional<QString> &name = std::nullopt)
    {
        // The height is the caller's way to make sets that differ. Tests that look for an equal
        // set rely on it, as two drops of the same height would differ only in name.
        auto curve = addPath(nullptr, 0);
        BezierPath path;
        path.moveTo(Point(0, 0));
        path.curveTo(Point(100, 0), Point(30, height), Point(70, height));
        curve->setBezPath(path);
        curve->setNameGraphic(name);
        // Calls the end of a drop directly, without drag events. The temporary data lives until
        // the end of this statement, which covers the call.
        ASSERT_TRUE(saved().concludeBrushPathDrop(*copyDrag({curve})));
        syncManager().flush();
    }
    QStringList nameItems() const
    {
        // An item without text is kept as an empty string, so the lists compared below show its
        // place in the menu too.
        QStringList items;
        for (int i = 0; i < palette->placeholderNamePopUp()->count(); ++i)
            items.append(palette->placeholderNamePopUp()->itemText(i));
        return items;
    }
    static void press(QPushButton *button)
    {
        // click() does nothing on a disabled button. Without this check the failure would show
        // only later, as a wrong count or name.
        ASSERT_TRUE(button->isEnabled());
        button->click();
        syncManager().flush();
    }

    // A new one is made for each test along with the fixture. The first test below counts on
    // finding no "BrushPaths.plist" at its start.
    FreshFolders folders;
};

} // namespace

TEST_F(SavedSetsPanelTest, WithoutSavedSetsOnlyTheNameItemShowsAndTheirControlsAreOff)
{
    EXPECT_EQ(nameItems(), QStringList{QStringLiteral("--NA--")});
    // The save button is off as well, though it does not depend on the saved sets: it needs a
    // selection, and there is none here.
    for (QWidget *control : std::initializer_list<QWidget *>{palette->placeholderStepper(), palette->placeholderDeleteButton(),
                                                             palette->placeholderToInspectorButton(),
                                                             palette->placeholderEditPathButton(), palette->placeholderNamePopUp(),
                                                             palette->placeholderAddButton()})
        EXPECT_FALSE(control->isEnabled());
    // Opening the palette must not write a file by itself.
    EXPECT_FALSE(QFileInfo::exists(CLVBrushPlaceholderBezierView::placeholderPathsFilename()));
}

TEST_F(SavedSetsPanelTest, DroppedPathsBecomeSavedSetsAndTheStepperGoesUpToThePreviousOne)
{
    dropCurve(40);
    const QString kind = CLVBezier().graphicClass().typeNameForMenu();
    EXPECT_EQ(nameItems(), (QStringList{kind, QString(), QStringLiteral("Rename")}));
    EXPECT_TRUE(QFileInfo::exists(CLVBrushPlaceholderBezierView::placeholderPathsFilename()));
    EXPECT_TRUE(palette->placeholderDeleteButton()->isEnabled());
    // With one set there is no other to step to, so the stepper stays off while the delete button
    // is already on.
    EXPECT_FALSE(palette->placeholderStepper()->isEnabled());

    dropCurve(60, QStringLiteral("Hill"));
    EXPECT_EQ(nameItems().mid(0, 2), (QStringList{kind, QStringLiteral("Hill")}));
    // The dropped set goes to the end of the list and becomes the current one.
    EXPECT_EQ(saved().indexBrushPath(), 1u);
    EXPECT_EQ(palette->placeholderNamePopUp()->currentText(), QStringLiteral("Hill"));
    CLVTickStepper *stepper = palette->placeholderStepper();
    ASSERT_TRUE(stepper->isEnabled());
    // The stepper's values are the indices of the sets, so two sets give 0 to 1.
    EXPECT_EQ(stepper->maximum(), 1);
    EXPECT_EQ(stepper->value(), 1);
    // The upper half steps to the previous set.
    QTest::mousePress(stepper, Qt::LeftButton, {}, QPoint(stepper->width() / 2, 2));
    QTest::mouseRelease(stepper, Qt::LeftButton, {}, QPoint(stepper->width() / 2, 2));
    syncManager().flush();
    EXPECT_EQ(saved().indexBrushPath(), 0u);
    EXPECT_EQ(palette->placeholderNamePopUp()->currentText(), kind);

    // Deleting both leaves no set current and no file.
    press(palette->placeholderDeleteButton());
    // The first press removed the curve's set and left "Hill". The button must still be on for the
    // second press, which press() checks before it clicks.
    press(palette->placeholderDeleteButton());
    EXPECT_EQ(saved().nIndexBrushPaths(), 0u);
    EXPECT_EQ(saved().indexBrushPath(), kSavedBrushPathsNotFound);
    EXPECT_FALSE(QFileInfo::exists(CLVBrushPlaceholderBezierView::placeholderPathsFilename()));
    EXPECT_EQ(nameItems(), QStringList{QStringLiteral("--NA--")});
}

TEST_F(SavedSetsPanelTest, ASavedSetMakesTheBrushAndTheBrushsSetIsFoundBeforeItIsAdded)
{
    dropCurve(40, QStringLiteral("Leaf"));
    // Nothing selected: the brush for new paths, "None" so far, becomes "Artistic", named after
    // the set, without an undo step.
    ASSERT_EQ(defaultBrush()->brushType(), BrushType::None);
    // The saved set goes into the inspector's brush. With no path selected, that is the default
    // brush.
    press(palette->placeholderToInspectorButton());
    EXPECT_EQ(defaultBrush()->brushType(), BrushType::Artistic);
    EXPECT_EQ(defaultBrush()->nameBrush(), QStringLiteral("Leaf"));
    EXPECT_FALSE(undo().canUndo());

    // The shown brush's own set is the saved one: it is made current, not saved twice.
    dropCurve(70, QStringLiteral("Other"));
    // Makes sure the current set is "Other" before the button is pressed; otherwise index 0
    // afterwards would prove nothing.
    ASSERT_EQ(saved().indexBrushPath(), 1u);
    ASSERT_TRUE(palette->inspectorToPlaceholderButton()->isEnabled());
    press(palette->inspectorToPlaceholderButton());
    EXPECT_EQ(saved().nIndexBrushPaths(), 2u);
    EXPECT_EQ(saved().indexBrushPath(), 0u);

    // A selected path's brush: its set is added when no saved set equals it.
    const auto brushed = addPath(nullptr, 200);
    brushed->setBrush(brushLaying(BrushType::Stretch, brushPathSet({BezierPath::withRect(Rect(0, -3, 50, 6))},
                                                                    brushPathStyle(Color::srgb(1, 0, 0)))));
    // From here the palette shows this path's brush instead of the default one, so the next press
    // takes its set from there. That set, a rectangle 50 by 6, equals neither saved curve and is
    // added at index 2.
    showSelection({brushed});
    press(palette->inspectorToPlaceholderButton());
    EXPECT_EQ(saved().nIndexBrushPaths(), 3u);
    EXPECT_EQ(saved().indexBrushPath(), 2u);
    // And the saved set made into the selected path's brush is one step.
    saved().setIndexBrushPath(0);
    // The click runs inside userStep instead of press(), so that the change is recorded as one
    // undo step whose name is checked below.
    userStep([&] { palette->placeholderToInspectorButton()->click(); });
    // A type other than "None" is kept: the brush stays "Stretch" and takes over only the set and
    // its name. The default brush above became "Artistic" because it had no type yet.
    EXPECT_EQ(brushed->brush()->brushType(), BrushType::Stretch);
    EXPECT_EQ(brushed->brush()->nameBrush(), QStringLiteral("Leaf"));
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Brush"));
}

TEST_F(SavedSetsPanelTest, SavingTheSelectionNamesTheSetAfterThePathPaintedLast)
{
    auto oval = std::make_shared<CLVOval>();
    oval->bezCreateWithRect({60, 10, 30, 30});
    const auto rectangle = addRectangle();
    // The oval must end up above the rectangle in the layer, since the expected name depends on
    // its being painted last.
    document->layers().front()->insertGraphic(oval, kNotFound);
    // Selected oval first: the painting order still puts the rectangle first.
    showSelection({oval, rectangle});
    press(palette->placeholderAddButton());
    ASSERT_EQ(saved().nIndexBrushPaths(), 1u);
    // The rectangle is last in the selection and the oval last in the painting order. Getting the
    // oval's kind shows that the selection's order was not used.
    EXPECT_EQ(saved().returnBrushPlaceholderPath()->nameBrushPath(), oval->graphicClass().typeNameForMenu());
    EXPECT_EQ(saved().returnBrushPlaceholderPath()->nBrushPaths(), 2);
}

TEST_F(SavedSetsPanelTest, ARenameWithALeadingSpaceIsRefusedAfterTheSheetAndKeepsTheName)
{
    dropCurve(40, QStringLiteral("Reed"));
    palette->renamePathAction(QStringLiteral(" Reed2"));
    // The refusal does not show its alert within the call itself; it waits until the sheet has
    // gone.
    EXPECT_TRUE(palette->lastAlertText().isEmpty());
    // QTRY_VERIFY keeps the event loop running until the alert's text is there or its time runs
    // out. A plain check here would come too early.
    QTRY_VERIFY(palette->lastAlertText().startsWith(QStringLiteral("Invalid Name")));
    EXPECT_EQ(saved().returnBrushPlaceholderPath()->nameBrushPath(), QStringLiteral("Reed"));

    palette->renamePathAction(QStringLiteral("Rush"));
    syncManager().flush();
    EXPECT_EQ(saved().returnBrushPlaceholderPath()->nameBrushPath(), QStringLiteral("Rush"));
    // Reads the file itself, not the view's list, to show that the rename was saved at once
    // without a separate save.
    EXPECT_EQ(readSavedBrushPathsFile(CLVBrushPlaceholderBezierView::placeholderPathsFilename()).front()->nameBrushPath(),
              QStringLiteral("Rush"));
}

TEST_F(SavedSetsPanelTest, ADamagedFileReadsInPartAndAFailedSaveKeepsTheListInMemory)
{
    dropCurve(40, QStringLiteral("Kept"));
    const QString path = CLVBrushPlaceholderBezierView::placeholderPathsFilename();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray data = file.readAll();
    // Puts in a data item and a dictionary whose "BrushPaths" is a string, two entries that cannot
    // be sets. As every "<array>" is replaced, any nested one gets them as well.
    data.replace("<array>", "<array><data>AAAA</data><dict><key>BrushPaths</key><string>x</string></dict>");
    // After readAll() the position is at the end of the file. Shrinking the file to nothing takes
    // the position back to 0, so the write starts at the beginning.
    file.resize(0);
    file.write(data);
    // Closing flushes the bytes, so the view reads the changed file on the next line.
    file.close();
    // Reading replaces the list in memory rather than adding to it: the count checked below is 1,
    // not 2.
    saved().readPlaceholderPaths();
    // The list was read behind the palette's back, so the name menu and the controls are brought
    // up to date by hand.
    palette->buildPlaceholderNames();
    palette->syncPanel();
    ASSERT_EQ(saved().nIndexBrushPaths(), 1u);
    EXPECT_EQ(saved().returnBrushPlaceholderPath()->nameBrushPath(), QStringLiteral("Kept"));

    // A folder where the file goes: the save fails with its alert, the sets in memory stay.
    ASSERT_TRUE(QFile::remove(path));
    // A folder with the file's own name cannot be opened for writing, so the next save is bound to
    // fail.
    ASSERT_TRUE(QDir().mkpath(path));
    // dropCurve() asserts that the drop succeeded. A failed save therefore does not undo the drop
    // or make it report false.
    dropCurve(60, QStringLiteral("Second"));
    EXPECT_TRUE(palette->lastAlertText().startsWith(QStringLiteral("File Save Error"))) << palette->lastAlertText().toStdString();
    EXPECT_EQ(saved().nIndexBrushPaths(), 2u);
    EXPECT_EQ(nameItems().mid(0, 2), (QStringList{QStringLiteral("Kept"), QStringLiteral("Second")}));
}

TEST_F(SavedSetsPanelTest, TheSavedSetsSitBelowTheInspectedBrushAndTheNamePopUpFitsItsRoom)
{
    const auto path = addPath(nullptr, 0);
    path->setBrush(brushLaying(BrushType::Sequence, brushPathSet({BezierPath::withRect(Rect(0, -3, 20, 6))},
                                                                  brushPathStyle(Color::srgb(0, 0, 0)))));
    showSelection({path});
    // In these frames y grows upward, so a control that lies below another has its maxY under the
    // other's minY.
    const auto frame = [this](QWidget *control) { return palette->controlFrame(control); };
    const Rect I = frame(palette->brushBezierView());
    const Rect toBrush = frame(palette->placeholderToInspectorButton());
    const Rect toSaved = frame(palette->inspectorToPlaceholderButton());
    // The two buttons stand on either side of the brush view's middle, 4 from it each, which
    // leaves 8 between them.
    EXPECT_EQ(toBrush.maxX(), I.midX() - 4);
    EXPECT_EQ(toSaved.minX(), I.midX() + 4);
    EXPECT_EQ(toBrush.maxY(), I.minY() - 4);
    EXPECT_EQ(toSaved.maxY(), I.minY() - 4);
    const Rect view = frame(palette->brushPlaceholderView());
    EXPECT_EQ(view.maxY(), toSaved.minY() - 4);
    // A sequence has no interval field: the phase field keeps its distance left of the
    // saved-set-to-brush button.
    EXPECT_EQ(frame(palette->phaseMarkTextField()).minX(), toBrush.minX() - 55 - 10);

    // A short name: 90 wide, centred 2 below the saved sets' view.
    dropCurve(40, QStringLiteral("Ivy"));
    // 90 is the least width, used when the name needs less room. The frame has to be read again
    // after the second drop, since the layout follows the name.
    Rect popup = frame(palette->placeholderNamePopUp());
    EXPECT_EQ(popup.width(), 90);
    EXPECT_NEAR(popup.midX(), view.midX(), 0.5);
    EXPECT_EQ(popup.maxY(), view.minY() - 2);
    // A long one: as wide as the room between the paths button and the save button allows.
    dropCurve(50, QStringLiteral("An uncommonly long name for a set of outlines"));
    popup = frame(palette->placeholderNamePopUp());
    // The exact width depends on the font, so only its limits are checked: wider than the least,
    // and 2 or more away from the button on each side.
    EXPECT_GT(popup.width(), 90);
    EXPECT_GE(popup.minX(), frame(palette->placeholderEditPathButton()).maxX() + 2);
    EXPECT_LE(popup.maxX(), frame(palette->placeholderAddButton()).minX() - 2);

    // The Use tab's count line: right-aligned oblique 10-point text.
    palette->brushesTabView()->setCurrentIndex(1);
    // Synchronised by hand after the change of tab, so that the count line holds its text before
    // it is read.
    palette->syncPanel();
    const QLabel *count = palette->useBrushCountTextField();
    EXPECT_TRUE(count->text().contains(QStringLiteral(", 0")));
    EXPECT_TRUE(count->font().italic());
    EXPECT_EQ(count->font().pointSizeF(), 10);
    EXPECT_TRUE(count->alignment() & Qt::AlignRight);
}

TEST_F(SavedSetsPanelTest, ADragIsJudgedAsItEntersAndForeignDataIsRefusedLeavingTheListAsItWas)
{
    dropCurve(40, QStringLiteral("Kept"));
    // A copy of the list, which shares the sets with the view. The comparison of front() below is
    // one of pointers: the view must still hold the very same set, not an equal one made anew.
    const BrushPathSetList before = saved().savedSets().sets();
    // Delivers enter, move and drop of the data as a drag from outside the view would.
    const auto dragAndDrop = [this](const QMimeData &data) {
        CLVBrushPlaceholderBezierView &view = saved();
        const QPointF at(view.width() / 2.0, view.height() / 2.0);
        // The enter goes first because Qt passes the move and the drop to the widget that accepted
        // it. The events keep only a pointer to the data, which the caller holds until the lambda
        // returns.
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&view, &enter);
        QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&view, &move);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&view, &drop);
        syncManager().flush();
        // True only if all three events were accepted, so one refusal makes the whole drag count
        // as refused.
        return enter.isAccepted() && move.isAccepted() && drop.isAccepted();
    };
    QMimeData text;
    text.setText(QStringLiteral("<plist><dict/></plist>"));
    QMimeData damaged;
    damaged.setData(mimeTypeForPasteboardType(QString::fromLatin1(kCopyPasteboardType)), QByteArray("bplist00 broken"));
    const std::unique_ptr<QMimeData> images = copyDrag({std::make_shared<CLVImage>()});
    // The three fail for different reasons: the text looks like a property list but has no fitting
    // type, the damaged data has the type but cannot be read, and the image copy can be read but
    // holds no path.
    for (const QMimeData *foreign : std::initializer_list<const QMimeData *>{&text, &damaged, images.get()}) {
        EXPECT_FALSE(dragAndDrop(*foreign));
        ASSERT_EQ(saved().nIndexBrushPaths(), before.size());
        EXPECT_EQ(saved().savedSets().sets().front(), before.front());
    }
    const auto curve = addPath(nullptr, 0);
    // A good drag after the refused ones shows that they left the view able to take a drop, and
    // that the lambda can return true at all.
    EXPECT_TRUE(dragAndDrop(*copyDrag({curve})));
    EXPECT_EQ(saved().nIndexBrushPaths(), before.size() + 1);
}

} // namespace velloran::test
