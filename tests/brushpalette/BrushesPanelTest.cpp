// The brushes palette over a small drawing of brushed paths: its edits as undo steps, the brush
// for new paths with and without Command, the use list it loads and writes, a row's Apply and the
// placing of its controls for each brush type.
#include "ui/palettes/brushes/CLVBrushesPanel.h"

#include "../arrowspalette/ArrowPanelFixture.h"
#include "BrushPaletteFolders.h"
#include "support/BrushTestBrushes.h"

#include "ui/palettes/brushes/CLVBrushInspectionBezierView.h"
#include "ui/palettes/brushes/CLVUseBrushView.h"
#include "ui/panels/CLVDoubleSlider.h"
#include "ui/ruler/CLVTickStepper.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

namespace velloran::test {
namespace {

std::shared_ptr<const CLVBrush> bandBrush(BrushType type, double width, const QString &name = {})
{
    const std::shared_ptr<const CLVBrush> brush =
        brushLaying(type, brushPathSet({BezierPath::withRect(Rect(0, -width / 2, 100, width))}, brushPathStyle(Color::srgb(0, 0.5, 0))));
    CLVMutableBrush named(*brush);
    if (!name.isEmpty())
        named.setNameBrush(name);
    return named.brush();
}

class BrushesPanelTest : public PaletteOverDrawing<CLVBrushesPanel, CLVBrush> {
protected:
    BrushesPanelTest() : PaletteOverDrawing<CLVBrushesPanel, CLVBrush>(kBrushDefaultsKey, &setDefaultBrush) {}

    std::shared_ptr<CLVBezier> addBrushedPath(std::shared_ptr<const CLVBrush> brush, double x = 0)
    {
        std::shared_ptr<CLVBezier> path = addPath(nullptr, x);
        path->setBrush(std::move(brush));
        return path;
    }
    void chooseType(BrushType type)
    {
        QComboBox *popup = palette->typeBrushPopUp();
        userStep([&] {
            popup->setCurrentIndex(popup->findText(brushTypeName(type, true)));
            palette->typeBrushPopupAction();
        });
    }
    // Whether the control is in view: moved out of view, its x is negative.
    bool inView(QWidget *control) const { return palette->controlFrame(control).origin.x > 0; }

    FreshFolders folders;
};

TEST_F(BrushesPanelTest, ATypeChangeOverThreePathsIsOneStepAndUndoRestoresEachBrush)
{
    const auto a = addBrushedPath(bandBrush(BrushType::Artistic, 4, "A"), 0);
    const auto b = addBrushedPath(bandBrush(BrushType::Stretch, 6, "B"), 120);
    const auto c = addBrushedPath(bandBrush(BrushType::Proportional, 8, "C"), 240);
    const std::vector<std::shared_ptr<const CLVBrush>> before{a->brush(), b->brush(), c->brush()};
    showSelection({a, b, c});
    chooseType(BrushType::Interval);
    for (const auto &path : {a, b, c})
        EXPECT_EQ(path->brush()->brushType(), BrushType::Interval);
    // Each path keeps its own paths: the lead's brush is not copied onto the others.
    EXPECT_EQ(c->brush()->nameBrush(), QStringLiteral("A"));
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Brush"));
    undo().undo();
    EXPECT_EQ(a->brush(), before[0]);
    EXPECT_EQ(b->brush(), before[1]);
    EXPECT_EQ(c->brush(), before[2]);
    EXPECT_FALSE(undo().canUndo());
}

TEST_F(BrushesPanelTest, UnchangedAndRefusedEditsNameNoStep)
{
    const auto path = addBrushedPath(bandBrush(BrushType::Cycle, 4, "Wave"));
    showSelection({path});
    const std::shared_ptr<const CLVBrush> before = path->brush();
    typeIntoField(palette->xScaleCycleTextField(), QStringLiteral("100"));
    typeIntoField(palette->intervalTextField(), QStringLiteral("0.1"));
    EXPECT_EQ(path->brush(), before);
    EXPECT_FALSE(undo().canUndo());
    typeIntoField(palette->intervalTextField(), QStringLiteral("150"));
    EXPECT_DOUBLE_EQ(path->brush()->yScaleCycle(), 1.5);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Brush"));
}

TEST_F(BrushesPanelTest, WithNothingSelectedTheDefaultChangesWithoutAStep)
{
    setDefaultBrush(bandBrush(BrushType::Artistic, 4, "Default"));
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
    palette->useCurrentForNewItemsButtonAction(std::uint64_t(0));
    EXPECT_EQ(defaultBrush()->nameBrush(), QStringLiteral("Kept"));
    EXPECT_TRUE(UserDefaults::standard().value(key).isNone());
    palette->useCurrentForNewItemsButtonAction(kPanelCommandKeyMask);
    ASSERT_TRUE(UserDefaults::standard().synchronize());
    // What the next launch reads: the settings file itself.
    QFile file(UserDefaults::standard().filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const PlistValue stored = plistFromData(file.readAll());
    ASSERT_TRUE(stored.isDictionary());
    ASSERT_TRUE(stored.toDictionary().value(key).isDictionary());
    EXPECT_EQ(CLVBrush(stored.toDictionary().value(key).toDictionary()).brushType(), BrushType::Sequence);
    // Ending use mode reloads the stored brush switched off.
    palette->useUseBrush(nullptr);
    EXPECT_EQ(defaultBrush()->brushType(), BrushType::None);
}

TEST_F(BrushesPanelTest, TheWindowLoadsTheFactoryBrushesAndWritesTheirFile)
{
    const QString file = QDir(folders.data.path()).filePath(QStringLiteral("velloran/Brushes.plist"));
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_EQ(readUseBrushesFile(file).size(), palette->useBrushes().size());
    EXPECT_GE(palette->useBrushes().size(), 12u);
    // Every list brush is offered by the pop-up after "------" and a separator.
    EXPECT_EQ(palette->useBrushesPopUp()->itemText(0), QStringLiteral("------"));
    EXPECT_EQ(palette->useBrushesPopUp()->findText(palette->useBrushes().front()->nameBrush()), 2);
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
    CLVUseBrushView *row = list->rows().back();
    row->resize(240, 60);
    (void)row->grab();
    ASSERT_GT(row->applyRect().size.width, 0);
    const Rect apply = row->applyRect();
    userStep([&] { row->clickAt(Point(apply.origin.x + apply.size.width / 2, apply.origin.y + apply.size.height / 2), {}); });
    EXPECT_TRUE(a->brush()->targetMatches(*row->brushForBrushView()));
    EXPECT_TRUE(b->brush()->targetMatches(*row->brushForBrushView()));
    undo().undo();
    EXPECT_FALSE(a->brush()->brushIsOn());
    EXPECT_FALSE(b->brush()->brushIsOn());
}

TEST_F(BrushesPanelTest, TheAddButtonFindsADuplicateAndTheCountLineCountsTheSelection)
{
    const std::shared_ptr<const CLVBrush> listed = palette->useBrushes().front();
    CLVMutableBrush renamed(*listed);
    renamed.setNameBrush(QStringLiteral("Other name"));
    const auto path = addBrushedPath(renamed.brush());
    showSelection({path});
    const std::size_t count = palette->useBrushes().size();
    EXPECT_FALSE(palette->toUseTableButton()->isEnabled());
    palette->toUseTableAction();
    EXPECT_EQ(palette->useBrushes().size(), count);
    palette->brushesTabView()->setCurrentIndex(1);
    EXPECT_EQ(palette->useBrushTableView()->countUseBrushesSelected(), 1u);
    palette->syncPanel();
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
    EXPECT_EQ(popup->findText(QStringLiteral("Load Factory Brushes")), popup->count() - 1);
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
    palette->syncPanel();
    EXPECT_FALSE(inView(palette->phaseMarkTextField()));
    EXPECT_FALSE(inView(palette->intervalSlider()));
    EXPECT_FALSE(inView(palette->sequenceBrushButton()));
    EXPECT_FALSE(inView(palette->transformBrushButton()));
    EXPECT_EQ(palette->controlFrame(palette->transformBrushButton()).origin.x, -500);
    EXPECT_TRUE(inView(palette->intervalTextField()));
    EXPECT_EQ(palette->controlFrame(palette->intervalTextField()).size.width, 45);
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
    EXPECT_LE(palette->controlFrame(palette->nameInspectingTextField()).size.width, std::min(60.0, 0.7 * inspection));
}

TEST_F(BrushesPanelTest, AStretchBetweenBrushShowsItsGuidesHeldApart)
{
    const auto path = addBrushedPath(bandBrush(BrushType::StretchBetween, 4, "Rail"));
    CLVMutableBrush guides(*path->brush());
    guides.setStartGuideFraction(0.7);
    guides.setEndGuideFraction(0.6);
    path->setBrush(guides.brush());
    showSelection({path});
    EXPECT_EQ(palette->startBetweenTextField()->text().remove(QLatin1Char('%')).trimmed(), QStringLiteral("5"));
    typeIntoField(palette->startBetweenTextField(), QStringLiteral("3"));
}

TEST_F(BrushesPanelTest, AnImportChecksTheChosenFileAgainAndLosesNothing)
{
    const BrushList before = palette->useBrushes();
    const QDir folder(folders.data.path());
    const auto write = [&folder](const char *name, const QByteArray &data) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
        return file.fileName();
    };
    const QByteArray one = brushesPropertyListData({bandBrush(BrushType::Proportional, 7, "Imported")});
    // A name typed in the dialog reaches the import without the dialog's filter.
    EXPECT_FALSE(palette->importBrushesFromFile(write("huge.plist", one + QByteArray(300000, ' '))));
    EXPECT_FALSE(palette->importBrushesFromFile(write("foreign.plist", QByteArray(200, 'x'))));
    EXPECT_FALSE(palette->importBrushesFromFile(write("brushes.json", one)));
    EXPECT_EQ(palette->useBrushes().size(), before.size());
    ASSERT_TRUE(palette->importBrushesFromFile(write("brushes.plist", one)));
    ASSERT_EQ(palette->useBrushes().size(), before.size() + 1);
    EXPECT_EQ(palette->useBrushes().back()->nameBrush(), QStringLiteral("Imported"));
    EXPECT_EQ(readUseBrushesFile(useBrushesFilePath()).size(), before.size() + 1);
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
    row->resize(200, 400);
    (void)row->grab();
    EXPECT_NEAR(row->fitTransform()->m11, 0.6, 1e-6);
    auto flat = std::make_unique<CLVUseBrushView>(&list, bandBrush(BrushType::Artistic, 30, "Flat"));
    flat->resize(200, 40);
    (void)flat->grab();
    ASSERT_TRUE(flat->fitTransform());
    EXPECT_TRUE(flat->fitTransform()->isIdentity());
}

TEST(UseBrushList, RowsFillTheViewportUpToOneAndAHalfWidths)
{
    struct Case {
        double viewport;
        int rowHeight;
    };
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
    list.selectView(rows[2], kUseBrushShiftFlag);
    EXPECT_EQ(list.countUseBrushesSelected(), 3u);
    list.selectView(rows[1], kUseBrushShiftFlag | kUseBrushCommandFlag);
    EXPECT_FALSE(rows[1]->selectedUseBrush());
    EXPECT_EQ(list.countUseBrushesSelected(), 2u);
    // B (second row from the top) dropped on C's upper half swaps them.
    const Rect c = list.rowFrame(rows[1]);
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
