// The brushes palette over a small drawing of brushed paths: its edits as undo steps, the brush
// for new paths with and without Command, the use list it loads and writes, a row's Apply and the
// placing of its controls for each brush type.
#include "ui/palettes/brushes/CLVBrushesPanel.h"

#include "../arrowspalette/ArrowPanelFixture.h"
#include "BrushPaletteFolders.h"
#include "support/BrushTestBrushes.h"
#include "support/widgets/FileDialogAnswers.h"

#include "canvas/clipboard/BrushPasteboardData.h"
#include "canvas/clipboard/PasteboardTypes.h"
#include "ui/palettes/brushes/CLVBrushInspectionBezierView.h"
#include "ui/palettes/brushes/CLVUseBrushView.h"
#include "ui/panels/CLVDoubleSlider.h"
#include "ui/ruler/CLVTickStepper.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <optional>

namespace velloran::test {
namespace {

// Builds the test brush from one filled rectangle 100 points long and centred on y = 0, so width
// is the band's height: 4 gives a rectangle from y = -2 to y = 2. The tests pass different widths
// where they need brushes that do not count as duplicates of each other.
std::shared_ptr<const CLVBrush> bandBrush(BrushType type, double width, const QString &name = {})
{
    const std::shared_ptr<const CLVBrush> brush =
        brushLaying(type, brushPathSet({BezierPath::withRect(Rect(0, -width / 2, 100, width))}, brushPathStyle(Color::srgb(0, 0.5, 0))));
    // The laid brush is shared and const, so the name goes onto a mutable copy and a new shared
    // brush is taken from that. With an empty name the copy keeps whatever name it was laid with.
    CLVMutableBrush named(*brush);
    if (!name.isEmpty())
        named.setNameBrush(name);
    return named.brush();
}

// Sets the palette over a document whose paths the tests brush directly, then drives the palette's
// own actions and reads back the paths, the undo manager and the files. The remembered brushes
// file lives in the fixture, so a test can set it before a dialog opens and read what the palette
// stored afterwards.
class BrushesPanelTest : public PaletteOverDrawing<CLVBrushesPanel, CLVBrush> {
protected:
    BrushesPanelTest() : PaletteOverDrawing<CLVBrushesPanel, CLVBrush>(kBrushDefaultsKey, &setUserDefault<CLVBrush>) {}

    // Puts the brush on the path directly, not through the palette, so the steps a test counts are
    // the palette's own. The x offsets 0, 120 and 240 used by the tests keep the 100-point bands
    // of neighbouring paths apart.
    std::shared_ptr<CLVBezier> addBrushedPath(std::shared_ptr<const CLVBrush> brush, double x = 0)
    {
        std::shared_ptr<CLVBezier> path = addPath(nullptr, x);
        path->setBrush(std::move(brush));
        return path;
    }
    void chooseType(BrushType type)
    {
        QComboBox *popup = palette->typeBrushPopUp();
        // QComboBox does not emit activated when its index is set from code, so the action is
        // called by hand. Both calls sit in one userStep, so a type change counts as one user
        // event and its edits land in one undo group.
        userStep([&] {
            popup->setCurrentIndex(popup->findText(brushTypeName(type, true)));
            palette->typeBrushPopupAction();
        });
    }
    // Whether the control is in view: moved out of view, its x is negative.
    bool inView(QWidget *control) const { return palette->controlFrame(control).origin.x > 0; }
    // The program's remembered brushes file, kept here.
    CLVPanelServices paletteServices() override
    {
        // Both callbacks capture the fixture and work on the same remembered field, which makes a
        // round trip visible: what one dialog stores is what the next one is offered.
        CLVPanelServices services;
        services.lastBrushesFile = [this] { return remembered; };
        services.rememberBrushesFile = [this](const QString &path) {
            // Folder and file name are kept apart, because the dialog checks compare them
            // separately.
            remembered = {QFileInfo(path).absolutePath(), QFileInfo(path).fileName()};
        };
        return services;
    }
    // Where the next file dialog starts, and the file it is then given (none: cancelled).
    void answerNextFileDialogNoting(const QString &path)
    {
        // Has to be called before the action that opens the dialog. The modal dialog runs its own
        // event loop and blocks the test, so only a timer already queued can reach it; a zero
        // timeout fires as soon as that loop turns.
        QTimer::singleShot(0, [this, path] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            // The starting folder and name are read before selectFile, which would replace both.
            // They are noted on the cancel route too, so a test can check where a dialog starts
            // without choosing anything.
            dialogFolder = dialog->directory().absolutePath();
            dialogName = QFileInfo(dialog->selectedFiles().value(0)).fileName();
            if (path.isEmpty()) {
                dialog->reject();
                return;
            }
            dialog->selectFile(path);
            // QFileDialog makes accept protected while QDialog declares it public, so the call
            // goes through the base type. It is virtual, so the file dialog's own accept still
            // runs.
            static_cast<QDialog *>(dialog)->accept();
        });
    }

    FreshFolders folders;
    RememberedFile remembered;
    QString dialogFolder;
    QString dialogName;
};

TEST_F(BrushesPanelTest, ATypeChangeOverThreePathsIsOneStepAndUndoRestoresEachBrush)
{
    const auto a = addBrushedPath(bandBrush(BrushType::Artistic, 4, "A"), 0);
    const auto b = addBrushedPath(bandBrush(BrushType::Stretch, 6, "B"), 120);
    const auto c = addBrushedPath(bandBrush(BrushType::Proportional, 8, "C"), 240);
    // Holding the brushes themselves lets the checks after undo compare pointers: undo has to put
    // back the very same objects, not equal copies.
    const std::vector<std::shared_ptr<const CLVBrush>> before{a->brush(), b->brush(), c->brush()};
    // The first path of the selection acts as the lead here, which is why its name "A" is the one
    // expected on the third path after the change.
    showSelection({a, b, c});
    chooseType(BrushType::Interval);
    for (const auto &path : {a, b, c})
        EXPECT_EQ(path->brush()->brushType(), BrushType::Interval);
    // The lead's brush, changed, goes onto every path: the third takes the lead's name.
    EXPECT_EQ(c->brush()->nameBrush(), QStringLiteral("A"));
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Brush"));
    undo().undo();
    EXPECT_EQ(a->brush(), before[0]);
    EXPECT_EQ(b->brush(), before[1]);
    EXPECT_EQ(c->brush(), before[2]);
    // One undo has restored all three paths and nothing is left on the stack, so the change over
    // several paths was a single step and not one per path.
    EXPECT_FALSE(undo().canUndo());
}

TEST_F(BrushesPanelTest, UnchangedAndRefusedEditsNameNoStep)
{
    const auto path = addBrushedPath(bandBrush(BrushType::Cycle, 4, "Wave"));
    showSelection({path});
    const std::shared_ptr<const CLVBrush> before = path->brush();
    // The field takes percent and the brush holds a factor, so 100 means the 1.0 it already has.
    // The pointer check below then requires that no equal copy was put in the brush's place.
    typeIntoField(palette->xScaleCycleTextField(), QStringLiteral("100"));
    // For a Cycle brush this field edits the height scale in percent, not a spacing. The value 0.1
    // is refused outright instead of being raised to a minimum, whereas 150 further down is stored
    // as 1.5.
    typeIntoField(palette->intervalTextField(), QStringLiteral("0.1"));
    EXPECT_EQ(path->brush(), before);
    EXPECT_FALSE(undo().canUndo());
    typeIntoField(palette->intervalTextField(), QStringLiteral("150"));
    EXPECT_DOUBLE_EQ(path->brush()->yScaleCycle(), 1.5);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Brush"));
}

// Each edit action of the palette on one selected path: what it stores, and the step it names;
// an action whose type gate fails, whose value is refused or already shown names none.
TEST_F(BrushesPanelTest, EachEditActionKeepsItsGateAndClampAndNamesItsStep)
{
    using Configure = std::function<void(CLVMutableBrush &)>;
    // One row of the table: a brush of the given type is prepared by configure, action runs on the
    // palette, and read fetches the field to compare with expected. Rows that expect no change
    // leave read, expected and step empty, and the loop never calls read for them.
    struct Case {
        const char *name;
        BrushType type;
        Configure configure;
        std::function<void(CLVBrushesPanel &)> action;
        // None: nothing changes; else the field read back.
        std::function<double(const CLVBrush &)> read;
        std::optional<double> expected;
        const char *step;
    };
    // Guides stay within 0.05 to 0.95 and at least 0.05 apart. So a start of 3 % becomes 0.05, a
    // start of 95 % against an end of 0.6 becomes 0.55, and an end dragged to 0.3 against a start
    // of 0.4 becomes 0.45.
    const auto guides = [](double start, double end) -> Configure {
        return [start, end](CLVMutableBrush &b) {
            b.setStartGuideFraction(start);
            b.setEndGuideFraction(end);
        };
    };
    // Cycle marks keep the same 0.05 gap, but the start may go down to 0. An end dragged to 0.02
    // with the start at 0.3 stops at 0.35, and a start dragged to -0.2 stops at 0.
    const auto cycle = [](double start, double end) -> Configure {
        return [start, end](CLVMutableBrush &b) {
            b.setStartCycleFraction(start);
            b.setEndCycleFraction(end);
        };
    };
    const auto startGuide = [](const CLVBrush &b) { return b.startGuideFraction(); };
    const auto endGuide = [](const CLVBrush &b) { return b.endGuideFraction(); };
    // The scale is held between 0.2 and 5: 10 % would be 0.1 and is raised to 0.2, while 900 %
    // would be 9 and is lowered to 5.
    const auto xScale = [](const CLVBrush &b) { return b.xScaleCycle(); };
    // Two routes reach this field on a Cycle brush: the interval field, which takes percent (150
    // gives 1.5), and the dragged mark, which takes the factor itself (9 is held at 5).
    const auto yScale = [](const CLVBrush &b) { return b.yScaleCycle(); };
    const char *change = "Change Brush";
    // Mind the units when adding rows: the between, phase and x scale actions take percent, while
    // the setters used for dragged marks take fractions or factors. Re-entering 20.005 % over a
    // guide of 0.2 differs by only 0.00005 and counts as unchanged, so the rounding of a displayed
    // value does not make a step. Rows with a type that lacks the control check the gate: the same
    // call that works on one type must leave the other alone.
    const std::vector<Case> cases = {
        {"start 3 %", BrushType::StretchBetween, guides(0.2, 0.8), [](CLVBrushesPanel &p) { p.startBetweenAction(3); }, startGuide, 0.05, change},
        {"start 95 % against the end 0.6", BrushType::StretchBetween, guides(0.2, 0.6),
         [](CLVBrushesPanel &p) { p.startBetweenAction(95); }, startGuide, 0.55, change},
        {"start re-entered", BrushType::StretchBetween, guides(0.2, 0.8), [](CLVBrushesPanel &p) { p.startBetweenAction(20.005); },
         nullptr, std::nullopt, nullptr},
        {"start on Artistic", BrushType::Artistic, guides(0.2, 0.8), [](CLVBrushesPanel &p) { p.startBetweenAction(30); }, nullptr,
         std::nullopt, nullptr},
        {"end 99 %", BrushType::StretchBetween, guides(0.2, 0.8), [](CLVBrushesPanel &p) { p.endBetweenAction(99); }, endGuide, 0.95, change},
        {"start mark dragged to 0.01", BrushType::StretchBetween, guides(0.2, 0.8),
         [](CLVBrushesPanel &p) { p.setStartBetweenFraction(0.01); }, startGuide, 0.05, change},
        {"end mark dragged below the start", BrushType::StretchBetween, guides(0.4, 0.8),
         [](CLVBrushesPanel &p) { p.setEndBetweenFraction(0.3); }, endGuide, 0.45, change},
        {"phase 150 %", BrushType::Sequence, {}, [](CLVBrushesPanel &p) { p.phaseMarkAction(150); },
         [](const CLVBrush &b) { return b.phaseFractionBrush(); }, 0.99, change},
        {"phase on Stretch", BrushType::Stretch, {}, [](CLVBrushesPanel &p) { p.setPhaseFraction(0.5); }, nullptr, std::nullopt, nullptr},
        {"interval 40", BrushType::Interval, {}, [](CLVBrushesPanel &p) { p.intervalAction(40); },
         [](const CLVBrush &b) { return b.intervalSequenceBrush(); }, 40, change},
        {"interval 0.1", BrushType::Interval, {}, [](CLVBrushesPanel &p) { p.intervalAction(0.1); }, nullptr, std::nullopt, nullptr},
        {"interval field of Cycle", BrushType::Cycle, {}, [](CLVBrushesPanel &p) { p.intervalAction(150); }, yScale, 1.5, change},
        {"count 4 on Reflect Sequence", BrushType::ReflectSequence, {}, [](CLVBrushesPanel &p) { p.countAction(4); },
         [](const CLVBrush &b) { return double(b.countSequenceBrush()); }, 4, change},
        {"count on Interval", BrushType::Interval, {}, [](CLVBrushesPanel &p) { p.countAction(4); }, nullptr, std::nullopt, nullptr},
        {"curve-linear on Proportional", BrushType::Proportional, {}, [](CLVBrushesPanel &p) { p.curveLinearAction(true); },
         [](const CLVBrush &b) { return double(b.curveLinear()); }, 1, change},
        {"curve-linear on Cycle", BrushType::Cycle, {}, [](CLVBrushesPanel &p) { p.curveLinearAction(true); }, nullptr, std::nullopt, nullptr},
        {"sync on Cycle", BrushType::Cycle, {}, [](CLVBrushesPanel &p) { p.syncCycleAction(true); },
         [](const CLVBrush &b) { return double(b.syncCycle()); }, 1, change},
        {"sync on Sequence", BrushType::Sequence, {}, [](CLVBrushesPanel &p) { p.syncCycleAction(true); }, nullptr, std::nullopt, nullptr},
        {"x scale 10 %", BrushType::Cycle, {}, [](CLVBrushesPanel &p) { p.xScaleCycleAction(10); }, xScale, 0.2, change},
        {"x scale 900 %", BrushType::Cycle, {}, [](CLVBrushesPanel &p) { p.xScaleCycleAction(900); }, xScale, 5, change},
        {"x scale re-entered", BrushType::Cycle, {}, [](CLVBrushesPanel &p) { p.xScaleCycleAction(100); }, nullptr, std::nullopt, nullptr},
        {"end cycle dragged to 0.02", BrushType::Cycle, cycle(0.3, 0.9), [](CLVBrushesPanel &p) { p.setEndCycleFraction(0.02); },
         [](const CLVBrush &b) { return b.endCycleFraction(); }, 0.35, change},
        {"start cycle dragged to -0.2", BrushType::Cycle, cycle(0.3, 0.9), [](CLVBrushesPanel &p) { p.setStartCycleFraction(-0.2); },
         [](const CLVBrush &b) { return b.startCycleFraction(); }, 0, change},
        {"start cycle on Interval", BrushType::Interval, cycle(0.3, 0.9), [](CLVBrushesPanel &p) { p.setStartCycleFraction(0.1); },
         nullptr, std::nullopt, nullptr},
        {"y scale dragged to 9", BrushType::Cycle, {}, [](CLVBrushesPanel &p) { p.setYSCaleCycleFraction(9); }, yScale, 5, change},
        {"transform from the sheet", BrushType::Artistic, {}, [](CLVBrushesPanel &p) { p.applyTransform(AffineTransform::scaling(2, 2)); },
         [](const CLVBrush &b) { return b.brushTransform() ? b.brushTransform()->m11 : 0; }, 2, change},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = addBrushedPath(brushLaying(c.type, brushPathSet({BezierPath::withRect(Rect(0, -2, 100, 4))},
                                                                          brushPathStyle(Color::srgb(0, 0.5, 0))),
                                                     c.configure));
        showSelection({path});
        // Paths of earlier rows stay in the drawing, but only the new one is selected. Clearing
        // the stack makes sure the step found below comes from this row's action and not from the
        // setup.
        undo().removeAllActions();
        const std::shared_ptr<const CLVBrush> before = path->brush();
        userStep([&] { c.action(*palette); });
        // A refused edit must leave both the brush object and the undo stack untouched. An empty
        // step would give the user an Undo that does nothing.
        if (!c.expected) {
            EXPECT_EQ(path->brush(), before);
            EXPECT_FALSE(undo().canUndo());
            continue;
        }
        // Limits such as 0.6 - 0.05 are not exact in binary floating point, so the result is
        // compared with a small tolerance.
        EXPECT_NEAR(c.read(*path->brush()), *c.expected, 1e-9);
        EXPECT_EQ(path->brush()->brushType(), c.type);
        EXPECT_EQ(undo().undoActionName(), QString::fromLatin1(c.step));
        undo().undo();
        EXPECT_EQ(path->brush(), before);
    }
}

TEST_F(BrushesPanelTest, AMarkDragIsOneStepAndMayOutliveItsDrawing)
{
    // Two moves of a mark between press and release: one step, undone at once.
    auto path = addBrushedPath(bandBrush(BrushType::Sequence, 4, "S"));
    const std::shared_ptr<const CLVBrush> before = path->brush();
    showSelection({path});
    // The start of the drag opens an undo group that the two phase edits join, and the end closes
    // it. Without the pair each mouse move would become a step of its own, and the single undo
    // below would only go back to 20 %.
    palette->markDragStarted();
    palette->phaseMarkAction(20);
    palette->phaseMarkAction(40);
    palette->markDragEnded();
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Brush"));
    undo().undo();
    EXPECT_EQ(path->brush(), before);
    EXPECT_FALSE(undo().canUndo());

    // The drawing closes while the mouse is still down (a script closing it, say): the release
    // ends nothing, and the palette goes on over the next drawing. The release that ended a group
    // in the closed drawing's freed undo manager shows only under AddressSanitizer.
    palette->markDragStarted();
    palette->phaseMarkAction(60);
    // Every holder of the document has to let go before it can die: the palette, the selection,
    // the path and the graphic controller are released in turn. A holder left out would keep it
    // alive, and the late release would not be tested at all.
    palette->setMainWindowDocument(nullptr);
    select({});
    path.reset();
    document->setGraphicController(nullptr);
    // std::exchange hands back the old document as a temporary. The weak pointer is made from it,
    // and the temporary is destroyed at the end of the statement, taking the last reference with
    // it; the assertion below confirms this.
    const std::weak_ptr<CLVDocument> closed = std::exchange(document, std::make_shared<CLVDocument>());
    ASSERT_TRUE(closed.expired());
    palette->markDragEnded();
    palette->setMainWindowDocument(document);
    palette->syncPanel();
    EXPECT_FALSE(undo().canUndo());
}

TEST_F(BrushesPanelTest, TheStyleAndTheNameNameTheirStepsAndAnInvalidNameChangesNothing)
{
    const auto path = addBrushedPath(bandBrush(BrushType::Artistic, 4, "Ribbon"));
    showSelection({path});
    QComboBox *style = palette->brushStylePopUp();
    // As with the type pop-up, setting the index does not stand in for a user's choice, so the
    // action is called after it, within the same user step.
    const auto chooseStyle = [&](BrushStyle code) {
        userStep([&] {
            style->setCurrentIndex(style->findText(brushStyleName(code, true)));
            palette->brushStyleAction();
        });
    };
    chooseStyle(BrushStyle::FromBrush);
    EXPECT_FALSE(undo().canUndo()) << "the style it has";
    chooseStyle(BrushStyle::FromPath);
    EXPECT_EQ(path->brush()->brushStyle(), BrushStyle::FromPath);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Brush Style"));
    // The style step is dropped here, so the later check for an empty stack speaks only of the
    // refused name.
    undo().removeAllActions();
    // A name that begins with a space is refused; the field shows the kept name again.
    typeIntoField(palette->nameInspectingTextField(), QStringLiteral(" Ribbon"));
    EXPECT_EQ(path->brush()->nameBrush(), QStringLiteral("Ribbon"));
    EXPECT_EQ(palette->nameInspectingTextField()->text(), QStringLiteral("Ribbon"));
    EXPECT_FALSE(undo().canUndo());
    // The alert does not come up inside the edit itself but once the event loop runs again, so the
    // test waits for it, for up to five seconds.
    EXPECT_TRUE(QTest::qWaitFor([this] { return palette->lastAlertText().startsWith(QStringLiteral("Invalid Name")); }, 5000));
    typeIntoField(palette->nameInspectingTextField(), QStringLiteral("Rope"));
    EXPECT_EQ(path->brush()->nameBrush(), QStringLiteral("Rope"));
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Brush"));
}

TEST_F(BrushesPanelTest, WithNothingSelectedTheDefaultChangesWithoutAStep)
{
    setUserDefault<CLVBrush>(bandBrush(BrushType::Artistic, 4, "Default"));
    // With an empty selection the palette's edits go to the brush for new paths. That is not part
    // of any drawing, so there is nothing for the document's undo manager to restore.
    showSelection({});
    chooseType(BrushType::Stretch);
    EXPECT_EQ(defaultBrush()->brushType(), BrushType::Stretch);
    EXPECT_FALSE(undo().canUndo());
    // New paths take it.
    EXPECT_EQ(CLVBezier().brush()->brushType(), BrushType::Stretch);
}

TEST_F(BrushesPanelTest, TheDefaultIsStoredOnlyWithCommandAndSurvivesARestart)
{
    const auto path = addBrushedPath(bandBrush(BrushType::Sequence, 4, "Kept"));
    showSelection({path});
    const QString key = QString::fromLatin1(kBrushDefaultsKey);
    // What the next launch finds: the settings file read afresh, the brush for new paths made
    // from what it holds.
    const auto relaunch = [&key] {
        EXPECT_TRUE(UserDefaults::standard().synchronize());
        // No file yet when nothing was ever stored.
        QFile file(UserDefaults::standard().filePath());
        const PlistValue settings = file.open(QIODevice::ReadOnly) ? plistFromData(file.readAll()) : PlistValue();
        // Without this the brush still in memory would answer the checks after each relaunch, and
        // they would pass even if nothing had been written.
        setUserDefault<CLVBrush>(nullptr);
        return settings.toDictionary().value(key);
    };
    // Without Command, and from no button at all, only the brush in memory changes.
    palette->useCurrentForNewItemsButtonAction(std::uint64_t(0));
    EXPECT_EQ(defaultBrush()->nameBrush(), QStringLiteral("Kept"));
    palette->useCurrentForNewItemsButtonAction(std::nullopt);
    EXPECT_TRUE(relaunch().isNone());
    // Nothing was stored by the two calls without Command, so after the restart the brush for new
    // paths is back at type None, although it was "Kept" in memory a moment before.
    EXPECT_EQ(defaultBrush()->brushType(), BrushType::None);

    palette->useCurrentForNewItemsButtonAction(kPanelCommandKeyMask);
    const PlistValue stored = relaunch();
    ASSERT_TRUE(stored.isDictionary());
    // Builds a brush straight from the stored dictionary, so the file's content is checked apart
    // from the default that the palette's code loads from it.
    EXPECT_EQ(CLVBrush(stored.toDictionary()).brushType(), BrushType::Sequence);
    EXPECT_EQ(defaultBrush()->brushType(), BrushType::Sequence);
    EXPECT_EQ(defaultBrush()->nameBrush(), QStringLiteral("Kept"));
    // Ending use mode reloads the stored brush switched off.
    palette->useUseBrush(nullptr);
    EXPECT_EQ(defaultBrush()->brushType(), BrushType::None);
    // The use-default button reloads the stored brush; with Command it forgets it first.
    palette->useDefaultForNewItemsButtonAction(std::uint64_t(0));
    EXPECT_EQ(defaultBrush()->brushType(), BrushType::Sequence);
    EXPECT_TRUE(relaunch().isDictionary());
    palette->useDefaultForNewItemsButtonAction(kPanelCommandKeyMask);
    EXPECT_EQ(defaultBrush()->brushType(), BrushType::None);
    EXPECT_TRUE(relaunch().isNone());
    EXPECT_EQ(defaultBrush()->brushType(), BrushType::None);
}

TEST_F(BrushesPanelTest, TheWindowLoadsTheFactoryBrushesAndWritesTheirFile)
{
    const QString file = QDir(folders.data.path()).filePath(QStringLiteral("velloran/Brushes.plist"));
    EXPECT_TRUE(QFileInfo::exists(file));
    // The brushes are loaded on first use and written out at once, so file and list must agree in
    // number before any edit is made.
    EXPECT_EQ(readUseBrushesFile(file).size(), palette->useBrushes().size());
    EXPECT_GE(palette->useBrushes().size(), 12u);
    // Every list brush is offered by the pop-up after "------" and a separator.
    EXPECT_EQ(palette->useBrushesPopUp()->itemText(0), QStringLiteral("------"));
    // Entry 0 is the "------" line and entry 1 the separator, so the first brush of the list
    // stands at 2.
    EXPECT_EQ(palette->useBrushesPopUp()->findText(palette->useBrushes().front()->nameBrush()), 2);
    // The offer to load the factory brushes appears only while some are missing. A fresh list has
    // them all, so findText returns -1.
    EXPECT_EQ(palette->useBrushesPopUp()->findText(QStringLiteral("Load Factory Brushes")), -1);
}

TEST_F(BrushesPanelTest, ARowsApplyBrushesTheSelectionAsOneStep)
{
    const auto a = addBrushedPath(CLVBrush::sharedDefaultDefault(), 0);
    const auto b = addBrushedPath(CLVBrush::sharedDefaultDefault(), 120);
    showSelection({a, b});
    palette->brushesTabView()->setCurrentIndex(1);
    CLVUseBrushTableView *list = palette->useBrushTableView();
    ASSERT_FALSE(list->rows().empty());
    // Rows are kept from the bottom up, so the last one is the top row and shows the first brush
    // of the table.
    CLVUseBrushView *row = list->rows().back();
    row->resize(240, 60);
    (void)row->grab();
    // The Apply area is read only after the grab above has painted the row. The assertion stops
    // the test if the area is empty, since the click worked out from its centre would then hit
    // nothing meaningful.
    ASSERT_GT(row->applyRect().size.width, 0);
    const Rect apply = row->applyRect();
    userStep([&] { row->clickAt(Point(apply.origin.x + apply.size.width / 2, apply.origin.y + apply.size.height / 2), {}); });
    // The selection is compared by content and not by pointer, so the check holds whether the
    // paths share the row's brush or receive a copy.
    EXPECT_TRUE(a->brush()->targetMatches(*row->brushForBrushView()));
    EXPECT_TRUE(b->brush()->targetMatches(*row->brushForBrushView()));
    undo().undo();
    // Both paths began with the default brush, which is switched off, so one undo has to turn the
    // brush off on both.
    EXPECT_FALSE(a->brush()->brushIsOn());
    EXPECT_FALSE(b->brush()->brushIsOn());
}

TEST_F(BrushesPanelTest, TheAddButtonFindsADuplicateAndTheCountLineCountsTheSelection)
{
    const std::shared_ptr<const CLVBrush> listed = palette->useBrushes().front();
    // Only the name is changed. A brush that differs from a listed one in nothing else still
    // counts as a duplicate.
    CLVMutableBrush renamed(*listed);
    renamed.setNameBrush(QStringLiteral("Other name"));
    const auto path = addBrushedPath(renamed.brush());
    showSelection({path});
    const std::size_t count = palette->useBrushes().size();
    // The button is already disabled for a listed brush, yet the action is called directly to show
    // that it checks for itself and leaves the list's length alone.
    EXPECT_FALSE(palette->toUseTableButton()->isEnabled());
    palette->toUseTableAction();
    EXPECT_EQ(palette->useBrushes().size(), count);
    // The existing row is selected at once; the alert follows once the click has ended.
    EXPECT_TRUE(palette->lastAlertText().isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([this] { return !palette->lastAlertText().isEmpty(); }, 5000));
    EXPECT_EQ(palette->lastAlertText(), QStringLiteral("Duplicate Brush\nBrush: %1 already present in your Use table").arg(listed->nameBrush()));
    palette->brushesTabView()->setCurrentIndex(1);
    EXPECT_EQ(palette->useBrushTableView()->countUseBrushesSelected(), 1u);
    palette->syncPanel();
    // The line reads as the number of brushes in the list, then the number selected; the 1 is the
    // existing row that the refused Add selected.
    EXPECT_EQ(palette->useBrushCountTextField()->text(), QStringLiteral("%1, 1").arg(count));
    EXPECT_TRUE(palette->copyBrushButton()->isEnabled());
}

TEST_F(BrushesPanelTest, DeletingAFactoryBrushOffersThemAgain)
{
    palette->brushesTabView()->setCurrentIndex(1);
    palette->useBrushTableView()->selectBrushes({palette->useBrushes().front()});
    palette->deleteUseBrushTableAction();
    // The write after the deletion rebuilt the pop-up, which looked for missing ones again.
    EXPECT_TRUE(palette->factoryBrushesChecked());
    QComboBox *popup = palette->useBrushesPopUp();
    // The offer is the last entry of the pop-up, below all the brushes. One missing factory brush
    // is enough to bring it back.
    EXPECT_EQ(popup->findText(QStringLiteral("Load Factory Brushes")), popup->count() - 1);
}

// The Use tab's Copy and Export hand on the selected rows' brushes in selection order: the
// clipboard's brush form (which a drop on a path or Paste Brush reads) and the exported file
// (which an import reads back). With nothing selected Export shows no dialog.
TEST_F(BrushesPanelTest, CopyAndExportCarryTheSelectedBrushes)
{
    palette->brushesTabView()->setCurrentIndex(1);
    CLVUseBrushTableView *list = palette->useBrushTableView();
    bool dialogShown = false;
    // Should a dialog open after all, the timer rejects it; otherwise the modal loop would hang
    // the test. The timer writes to a local variable, so the processEvents call below has to let
    // it fire while that variable still exists.
    QTimer::singleShot(0, [&dialogShown] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            dialogShown = true;
            dialog->reject();
        }
    });
    palette->exportBrushAction();
    QCoreApplication::processEvents();
    EXPECT_FALSE(dialogShown);

    const BrushList &listed = palette->useBrushes();
    ASSERT_GE(listed.size(), 3u);
    // The first and third brushes are chosen with a gap between them, so code that carried over a
    // whole run of rows would give three names and fail.
    list->selectBrushes({listed[0], listed[2]});
    BrushList selected;
    list->loadSelectedBrushes(selected);
    ASSERT_EQ(selected.size(), 2u);
    const auto namesOf = [](const BrushList &brushes) {
        QStringList names;
        for (const auto &brush : brushes)
            names.append(brush->nameBrush());
        return names;
    };

    palette->copyBrushAction();
    const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    const QByteArray data = copied->data(mimeTypeForPasteboardType(QString::fromLatin1(kBrushPasteboardType)));
    // The clipboard data is read back through the program's own reader and compared by name and
    // order with the selection, which covers writing and reading together.
    EXPECT_EQ(namesOf(brushesFromPropertyListData(data)), namesOf(selected));
    const std::shared_ptr<const CLVBrush> first = firstBrushOfPasteboardData(data);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->targetMatches(*selected.front(), true, true));

    const QString exported = QDir(folders.data.path()).filePath(QStringLiteral("two brushes.plist"));
    answerNextFileDialog(exported);
    palette->exportBrushAction();
    QFile file(exported);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    EXPECT_TRUE(isBrushListData(written));
    EXPECT_EQ(namesOf(brushesFromPropertyListData(written)), namesOf(selected));
    // The exported file must also pass the check made on files offered for import, so that an
    // export can always be brought back in.
    EXPECT_TRUE(brushImportFileAcceptable(exported));
}

// Export and import start where the last brushes file was, and keep the file chosen for the
// next dialog (and, through the program's remembered folders, the next launch).
TEST_F(BrushesPanelTest, TheFileDialogsStartAtTheLastBrushesFileAndKeepTheOneChosen)
{
    palette->brushesTabView()->setCurrentIndex(1);
    const QString kept = QDir(folders.data.path()).filePath(QStringLiteral("kept"));
    ASSERT_TRUE(QDir().mkpath(kept));
    // Only the folder is created, not the file: the dialog has to offer the remembered name even
    // when nothing by that name exists there.
    remembered = {QFileInfo(kept).absoluteFilePath(), QStringLiteral("last brushes.plist")};
    // Export opens no dialog without a selection, and the queued answer would then find no dialog
    // to act on.
    palette->useBrushTableView()->selectBrushes({palette->useBrushes().front()});

    const QString exported = QDir(folders.data.path()).filePath(QStringLiteral("chosen.plist"));
    answerNextFileDialogNoting(exported);
    palette->exportBrushAction();
    EXPECT_EQ(dialogFolder, QFileInfo(kept).absoluteFilePath());
    EXPECT_EQ(dialogName, QStringLiteral("last brushes.plist"));
    ASSERT_TRUE(QFileInfo::exists(exported));
    EXPECT_EQ(remembered.folder, QFileInfo(exported).absolutePath());
    EXPECT_EQ(remembered.name, QStringLiteral("chosen.plist"));

    // This dialog is cancelled, since only its starting point matters. It is the import dialog, so
    // it shows that export and import share one remembered file.
    answerNextFileDialogNoting(QString());
    palette->addUseBrushTableAction();
    EXPECT_EQ(dialogFolder, QFileInfo(exported).absolutePath());
    EXPECT_EQ(dialogName, QStringLiteral("chosen.plist"));
}

TEST_F(BrushesPanelTest, TheControlsFollowTheType)
{
    const auto path = addBrushedPath(bandBrush(BrushType::Interval, 4, "Dots"));
    showSelection({path});
    EXPECT_TRUE(inView(palette->phaseMarkTextField()));
    EXPECT_TRUE(inView(palette->intervalTextField()));
    EXPECT_TRUE(inView(palette->sequenceBrushButton()));
    EXPECT_FALSE(inView(palette->syncCycleCheckbox()));
    chooseType(BrushType::Cycle);
    // The controls are placed when the panel syncs, so each change of type is followed by a sync
    // before the frames are read.
    palette->syncPanel();
    EXPECT_FALSE(inView(palette->phaseMarkTextField()));
    EXPECT_FALSE(inView(palette->intervalSlider()));
    EXPECT_FALSE(inView(palette->sequenceBrushButton()));
    EXPECT_FALSE(inView(palette->transformBrushButton()));
    // Controls a type has no use for are not hidden but moved to x = -500, and that is why inView
    // tests the sign of x instead of the widget's visibility.
    EXPECT_EQ(palette->controlFrame(palette->transformBrushButton()).origin.x, -500);
    EXPECT_TRUE(inView(palette->intervalTextField()));
    // For a Cycle brush the interval field stays while its slider goes, and the field takes this
    // fixed width.
    EXPECT_EQ(palette->controlFrame(palette->intervalTextField()).size.width, 45);
    // It shows the height scale in percent now, not the spacing.
    EXPECT_EQ(palette->intervalTextField()->text().remove(QLatin1Char('%')).trimmed(),
              QString::number(path->brush()->yScaleCycle() * 100));
    EXPECT_TRUE(inView(palette->syncCycleCheckbox()));
    EXPECT_TRUE(inView(palette->xScaleCycleTextField()));
    EXPECT_TRUE(inView(palette->startBetweenTextField()));
    EXPECT_TRUE(inView(palette->endBetweenTextField()));
    chooseType(BrushType::Sequence);
    palette->syncPanel();
    EXPECT_TRUE(inView(palette->countTextField()));
    EXPECT_TRUE(inView(palette->phaseMarkTextField()));
    EXPECT_FALSE(inView(palette->intervalTextField()));
    EXPECT_FALSE(inView(palette->intervalSlider()));
    // A name of three characters gives the narrowest field, however wide its text.
    userStep([&] {
        palette->nameInspectingTextField()->setText(QStringLiteral("WWW"));
        palette->nameInspectingAction();
    });
    palette->syncPanel();
    EXPECT_EQ(path->brush()->nameBrush(), QStringLiteral("WWW"));
    const double inspection = palette->controlFrame(palette->brushBezierView()).size.width;
    // Names the brush through the field as a user would, syncs, and returns the width the field
    // was then given. The brush really is renamed each time, so the calls build on one another.
    const auto nameWidth = [this](const char *name) {
        userStep([&] {
            palette->nameInspectingTextField()->setText(QString::fromLatin1(name));
            palette->nameInspectingAction();
        });
        palette->syncPanel();
        return palette->controlFrame(palette->nameInspectingTextField()).size.width;
    };
    // The narrowest width is 60 points, or 0.7 of the inspection view when that is less: a view 80
    // points wide would give 56, one of 100 points gives 60. "WWW" and "iii" differ greatly in
    // drawn width, so equal results show that the text is not measured for three characters.
    EXPECT_EQ(nameWidth("WWW"), std::min(60.0, 0.7 * inspection));
    EXPECT_EQ(nameWidth("iii"), std::min(60.0, 0.7 * inspection));
    // From four characters on, the text's own width counts.
    EXPECT_GT(nameWidth("Wide brush WWW"), 60);
}

TEST_F(BrushesPanelTest, AStretchBetweenBrushShowsItsGuidesHeldApart)
{
    const auto path = addBrushedPath(bandBrush(BrushType::StretchBetween, 4, "Rail"));
    CLVMutableBrush guides(*path->brush());
    guides.setStartGuideFraction(0.7);
    guides.setEndGuideFraction(0.6);
    // The crossed guides are set on the path directly, because the palette's own edits would hold
    // them apart and never let 0.7 stand above 0.6.
    path->setBrush(guides.brush());
    showSelection({path});
    // The field shows a start that is valid against the end of 0.6, not the stored 70 %. It falls
    // back to the lowest start, 5 %, and not to the nearest allowed value of 55 %.
    EXPECT_EQ(palette->startBetweenTextField()->text().remove(QLatin1Char('%')).trimmed(), QStringLiteral("5"));
    typeIntoField(palette->startBetweenTextField(), QStringLiteral("3"));
}

TEST_F(BrushesPanelTest, AnImportChecksTheChosenFileAgainAndLosesNothing)
{
    // A copy and not a reference: the later comparison needs the list as it was, while the
    // palette's own list changes under the imports.
    const BrushList before = palette->useBrushes();
    const QDir folder(folders.data.path());
    // The file object is closed and flushed when it goes out of scope on return, so the import
    // that receives the name finds the complete data on disk.
    const auto write = [&folder](const char *name, const QByteArray &data) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
        return file.fileName();
    };
    // Each refused file breaks one rule only. The huge one is this valid list followed by 300000
    // spaces, the foreign one has an accepted extension but no list inside, and the third has
    // valid content under the wrong extension. The same bytes under a .plist name are then
    // accepted.
    const QByteArray one = brushesPropertyListData({bandBrush(BrushType::Proportional, 7, "Imported")});
    // A name typed in the dialog reaches the import without the dialog's filter.
    EXPECT_FALSE(palette->importBrushesFromFile(write("huge.plist", one + QByteArray(300000, ' '))));
    EXPECT_FALSE(palette->importBrushesFromFile(write("foreign.plist", QByteArray(200, 'x'))));
    EXPECT_FALSE(palette->importBrushesFromFile(write("brushes.json", one)));
    EXPECT_EQ(palette->useBrushes().size(), before.size());
    EXPECT_EQ(palette->useBrushes(), before) << "the very brushes, in their order";
    // The file on disk is read as well, since a failed import that rewrote it would do its damage
    // only at the next start.
    EXPECT_EQ(readUseBrushesFile(useBrushesFilePath()).size(), before.size());
    ASSERT_TRUE(palette->importBrushesFromFile(write("brushes.plist", one)));
    ASSERT_EQ(palette->useBrushes().size(), before.size() + 1);
    EXPECT_EQ(palette->useBrushes().back()->nameBrush(), QStringLiteral("Imported"));
    EXPECT_EQ(readUseBrushesFile(useBrushesFilePath()).size(), before.size() + 1);
}

// A list file that does not read whole: the palette keeps what it could read, or takes the
// factory brushes when nothing read; the file it then writes over is kept beside it as it was.
TEST(BrushesPanelListFile, ADamagedFileReadsInPartOrGivesWayAndIsKeptAside)
{
    const FreshFolders folders;
    const QDir folder(QDir(folders.data.path()).filePath(QStringLiteral("velloran")));
    ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
    const QString path = folder.filePath(QStringLiteral("Brushes.plist"));
    const QString kept = damagedUseBrushesFilePath(path);
    const auto write = [&path](const QByteArray &data) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(data);
    };
    const auto contents = [](const QString &name) {
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const auto namesOf = [](const BrushList &brushes) {
        QStringList names;
        for (const auto &brush : brushes)
            names.append(brush->nameBrush());
        return names;
    };
    const QByteArray mine =
        brushesPropertyListData({bandBrush(BrushType::Artistic, 3, "Mine"), bandBrush(BrushType::Stretch, 5, "Also mine")});

    // Cutting off the last third leaves the property list without its closing tags. It no longer
    // parses, so not even the first brush can be recovered from it.
    const QByteArray cut = mine.left(mine.size() * 2 / 3);
    write(cut);
    {
        // Each palette lives in its own block and loads the file anew when its window is made, so
        // one case cannot pass its list on to the next.
        CLVBrushesPanel palette;
        (void)palette.window();
        EXPECT_GE(palette.useBrushes().size(), 12u) << "nothing read: the factory brushes";
        EXPECT_EQ(contents(kept), cut);
        // The factory brushes have replaced the damaged file by now, so it reads whole again,
        // while the bytes it held before are found in the copy.
        EXPECT_TRUE(useBrushesFileReadsWhole(path));
    }

    // The copy from the first case has to go, or the check that nothing has been set aside yet
    // would find the old one.
    QFile::remove(kept);
    // Here the file still parses, but it holds entries that are not brushes. That is the partial
    // case: the two brushes are kept and the string is passed over.
    QByteArray mixed = mine;
    mixed.replace("<array>", "<array><string>a note</string>");
    write(mixed);
    {
        CLVBrushesPanel palette;
        (void)palette.window();
        EXPECT_EQ(namesOf(palette.useBrushes()), (QStringList{QStringLiteral("Mine"), QStringLiteral("Also mine")}));
        EXPECT_FALSE(QFileInfo::exists(kept)) << "nothing written yet";
        // The first change to the list is what writes the file, and only then is the old content
        // set aside. Until that moment the damaged file is itself the only copy and stays as it
        // was.
        palette.insertUseBrushes({bandBrush(BrushType::Proportional, 7, "New")}, kUseBrushAppend);
        EXPECT_EQ(contents(kept), mixed);
        EXPECT_EQ(namesOf(readUseBrushesFile(path)), (QStringList{QStringLiteral("Mine"), QStringLiteral("Also mine"), QStringLiteral("New")}));
        // A file that reads whole is written over without a copy.
        QFile::remove(kept);
        palette.insertUseBrushes({bandBrush(BrushType::Proportional, 8, "Newer")}, kUseBrushAppend);
        EXPECT_FALSE(QFileInfo::exists(kept));
    }
}

TEST(UseBrushRow, ATallSampleIsShrunkOnceAtItsFirstDrawing)
{
    const FreshFolders folders;
    CLVUseBrushTableView list;
    // 60 points high against a 40-point row: w = 0.9 / 1.5.
    auto row = std::make_unique<CLVUseBrushView>(&list, bandBrush(BrushType::Artistic, 60, "Tall"));
    row->resize(200, 40);
    (void)row->grab();
    ASSERT_TRUE(row->fitTransform());
    EXPECT_NEAR(row->fitTransform()->m11, 0.6, 1e-6);
    // The row is now ten times as high and the sample would fit unscaled, yet the factor stays
    // 0.6: it is worked out at the first drawing and then kept.
    row->resize(200, 400);
    (void)row->grab();
    EXPECT_NEAR(row->fitTransform()->m11, 0.6, 1e-6);
    auto flat = std::make_unique<CLVUseBrushView>(&list, bandBrush(BrushType::Artistic, 30, "Flat"));
    flat->resize(200, 40);
    (void)flat->grab();
    // A 30-point sample fits the 40-point row. The transform is still set, but to the identity,
    // which tells a row that was measured and needs no shrinking from one not yet drawn.
    ASSERT_TRUE(flat->fitTransform());
    EXPECT_TRUE(flat->fitTransform()->isIdentity());
}

TEST(UseBrushList, RowsFillTheViewportUpToOneAndAHalfWidths)
{
    struct Case {
        double viewport;
        int rowHeight;
    };
    // The list is 200 wide with four rows and 10 points of margin at top and bottom. A viewport of
    // 400 gives (400 - 20) / 4 = 95. One of 150 would give 32.5 and is raised to 50; one of 2000
    // would give 495 and is held at 300, one and a half times the width.
    for (const Case c : {Case{150, 50}, Case{400, 95}, Case{2000, 300}}) {
        CLVUseBrushTableView list;
        list.resize(200, 10);
        list.setViewportHeight(c.viewport);
        list.setUseBrushTable({bandBrush(BrushType::Artistic, 2, "A"), bandBrush(BrushType::Artistic, 3, "B"),
                               bandBrush(BrushType::Artistic, 4, "C"), bandBrush(BrushType::Artistic, 5, "D")});
        list.syncUseBrushTableView();
        ASSERT_EQ(list.rows().size(), 4u);
        EXPECT_EQ(list.rows().front()->height(), c.rowHeight);
        // The bottom row is the table's last entry, 10 points above the list's bottom.
        EXPECT_EQ(list.rowFrame(list.rows().front()).origin.y, 10);
        EXPECT_EQ(list.rows().front()->brushForBrushView()->nameBrush(), QStringLiteral("D"));
        // The 20 is the two margins. For the middle case this comes to 20 + 4 * 95 = 400, exactly
        // the viewport; for the smallest it is 220, taller than the viewport of 150.
        EXPECT_EQ(list.height(), 20 + 4 * c.rowHeight);
    }
}

TEST(UseBrushList, ShiftClicksSelectRunsAndReordersUseHalves)
{
    CLVUseBrushTableView list;
    list.resize(200, 10);
    list.setViewportHeight(100);
    list.setUseBrushTable({bandBrush(BrushType::Artistic, 2, "A"), bandBrush(BrushType::Artistic, 3, "B"),
                           bandBrush(BrushType::Artistic, 4, "C"), bandBrush(BrushType::Artistic, 5, "D")});
    list.syncUseBrushTableView();
    const auto &rows = list.rows(); // bottom first: D, C, B, A
    list.selectView(rows[0], 0);
    // Shift extends the selection from D, clicked before, up to B, so the C between them is
    // selected too and the count is 3.
    list.selectView(rows[2], kUseBrushShiftFlag);
    EXPECT_EQ(list.countUseBrushesSelected(), 3u);
    // With Command added to Shift the click takes the single row C out again and leaves D and B,
    // so a selection need not be one unbroken run.
    list.selectView(rows[1], kUseBrushShiftFlag | kUseBrushCommandFlag);
    EXPECT_FALSE(rows[1]->selectedUseBrush());
    EXPECT_EQ(list.countUseBrushesSelected(), 2u);
    // B (second row from the top) dropped on C's upper half swaps them.
    const Rect c = list.rowFrame(rows[1]);
    // Rows are measured from the bottom up, so 0.75 of the height lies in the upper half of C. The
    // dragged brush is B, at index 1 of the table, which runs from the top down, unlike the rows.
    list.dropBrush(list.useBrushTable()[1], Point(10, c.origin.y + c.size.height * 0.75));
    QStringList names;
    for (const auto &brush : list.useBrushTable())
        names.append(brush->nameBrush());
    EXPECT_EQ(names, (QStringList{"A", "C", "B", "D"}));
    // Below every row, dropped brushes go to the end.
    EXPECT_EQ(list.dropIndexAt(Point(10, 2)), -1);
}

} // namespace
} // namespace velloran::test
