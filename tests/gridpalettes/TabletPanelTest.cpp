// The tablet palette over a drawing and without one: each entry is brought within its limits and
// replaces the drawing's tablet as one named undo step, or edits the shared default without undo.
#include "../panels/GraphicPanelTestDrawing.h"

#include "model/document/CLVTablet.h"
#include "platform/UserDefaults.h"
#include "ui/palettes/tablet/CLVTabletPanel.h"
#include "ui/panels/CLVDoubleSlider.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// Enters values through the palette's controls and checks what reaches the tablet settings and the
// undo stack. inspect() decides which tablet is edited: that of the given drawing, or the shared
// default when there is none. The shared default is a single object that outlives each test, and
// new drawings copy it, so the factory settings are copied back into it before and after every
// test.
class TabletPanelTest : public ::testing::Test, protected test::GraphicPanelTestDrawing {
protected:
    void SetUp() override
    {
        copyTabletSettings(sharedDefaultTablet(), *CLVTablet::initDefaultDefault());
        palette = std::make_unique<CLVTabletPanel>();
        palette->fineScale().setUnitsFineScale(CLVUnits::points());
        // The formatters are synced after the units change, so that the numbers typed by the tests
        // are taken as points.
        palette->fineScale().syncFormatters();
        palette->window()->show();
        inspect(document);
    }
    void TearDown() override
    {
        palette.reset();
        UserDefaults::standard().removeValue(QString::fromLatin1(kTabletDefaultsKey));
        copyTabletSettings(sharedDefaultTablet(), *CLVTablet::initDefaultDefault());
    }
    // Pending sync work is flushed before the panel itself is synced, so the controls show the new
    // target when this returns. Null means no drawing.
    void inspect(const std::shared_ptr<CLVDocument> &drawing)
    {
        palette->setMainWindowDocument(drawing);
        syncManager().flush();
        palette->syncPanel();
    }
    // Asks the document afresh on each call, because an edit replaces the tablet object and a
    // reference kept from before would be out of date.
    [[nodiscard]] const CLVTablet &tablet() const { return document->clvTablet(); }

    std::unique_ptr<CLVTabletPanel> palette;
};

TEST_F(TabletPanelTest, EntriesAreKeptWithinTheirLimitsAndUndoAsNamedSteps)
{
    // Each row starts from what the row before it left, so the order matters. Pen min and max stay
    // at least 0.1 apart: with the factory max of 25, a min of 30 stops at 24.9. The next row
    // brings min down to 0.001, which is why a max of 0.001 ends at 0.101. Reordering the rows
    // would change these expected values.
    const struct {
        QLineEdit *field;
        const char *typed;
        double (*stored)(const CLVTablet &);
        double expected;
        const char *undoName;
    } cases[] = {
        {palette->penMinTextField(), "30", [](const CLVTablet &t) { return t.penMin(); }, 24.9, "Change Pen Min"},
        {palette->penMinTextField(), "0", [](const CLVTablet &t) { return t.penMin(); }, 0.001, "Change Pen Min"},
        {palette->penMaxTextField(), "500", [](const CLVTablet &t) { return t.penMax(); }, 100, "Change Pen Max"},
        {palette->penMaxTextField(), "0.001", [](const CLVTablet &t) { return t.penMax(); }, 0.101, "Change Pen Max"},
        {palette->penPressureTextField(), "0", [](const CLVTablet &t) { return double(t.penPressureFactor()); }, double(0.1F), "Change Pen Pressure"},
        {palette->penPressureTextField(), "3", [](const CLVTablet &t) { return double(t.penPressureFactor()); }, 1, "Change Pen Pressure"},
        {palette->pencilFitTextField(), "0", [](const CLVTablet &t) { return t.pencilFit(); }, 1.0, "Change Pencil Fit"},
        {palette->brushFitTextField(), "0.05", [](const CLVTablet &t) { return t.brushFit(); }, 0.05, "Change Brush Fit"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        SCOPED_TRACE(c.undoName);
        typeIntoField(c.field, QString::fromLatin1(c.typed));
        // The pressure factor is a float, and 0.1F lies about 1.5e-9 above 0.1. That is more than
        // this tolerance, so the table expects double(0.1F) instead of 0.1.
        EXPECT_NEAR(c.stored(tablet()), c.expected, 1e-9);
        EXPECT_EQ(undo().undoActionName(), QString::fromLatin1(c.undoName));
    }
    // Undoing every step gives the factory tablet back, and the palette shows it.
    while (undo().canUndo())
        ASSERT_TRUE(undo().undo());
    // The undo steps change the tablet behind the palette's back; without the flush the slider
    // check below could read an old value.
    syncManager().flush();
    EXPECT_TRUE(tablet().sameSettings(*CLVTablet::initDefaultDefault()));
    EXPECT_DOUBLE_EQ(palette->penMaxSlider()->doubleValue(), 25);
    EXPECT_TRUE(sharedDefaultTablet().sameSettings(*CLVTablet::initDefaultDefault())) << "the default is left alone";
}

TEST_F(TabletPanelTest, ThePenActionAndTheSwitchesReplaceTheDrawingsTablet)
{
    // Kept only for its address, to be compared after the edit and not read through.
    const CLVTablet *before = &tablet();
    userStep([&] {
        QComboBox *popup = palette->penActionPopup();
        // Setting the index does not emit activated, so the signal follows by hand to stand for
        // the user's choice.
        popup->setCurrentIndex(1);
        Q_EMIT popup->activated(1);
    });
    EXPECT_EQ(tablet().penAction(), 1);
    EXPECT_NE(&tablet(), before) << "replaced, not edited in place";
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Pen Action"));
    // The click lands near the left edge, where the check mark is drawn, since the middle of a
    // wide check box may lie beyond its label and miss.
    userStep([&] { QTest::mouseClick(palette->pencilDynamicCheckbox(), Qt::LeftButton, {}, QPoint(4, 6)); });
    EXPECT_TRUE(tablet().pencilDynamic());
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Pencil Dynamic"));
    // Two undos take back the switch first and then the pen action; the single redo further down
    // restores the pen action alone.
    ASSERT_TRUE(undo().undo());
    ASSERT_TRUE(undo().undo());
    EXPECT_EQ(tablet().penAction(), 0);
    ASSERT_TRUE(undo().redo());
    EXPECT_EQ(tablet().penAction(), 1);
}

TEST_F(TabletPanelTest, WithoutADrawingTheSharedDefaultChangesWithoutUndoAndNewDrawingsCopyIt)
{
    inspect(nullptr);
    // The earlier state is recorded rather than assumed empty, so the check holds whatever steps
    // the setup left on the stack.
    const bool undoBefore = undo().canUndo();
    typeIntoField(palette->penMaxTextField(), QStringLiteral("12"));
    EXPECT_DOUBLE_EQ(sharedDefaultTablet().penMax(), 12);
    // The open drawing keeps the 25 it was given; its tablet is a copy and does not follow the
    // default.
    EXPECT_DOUBLE_EQ(tablet().penMax(), 25);
    EXPECT_EQ(undo().canUndo(), undoBefore);
    // Made after the edit on purpose: a drawing takes its copy of the default when it is
    // constructed.
    CLVDocument fresh;
    EXPECT_DOUBLE_EQ(fresh.clvTablet().penMax(), 12);
    // Only the use-current action reaches the user defaults.
    EXPECT_TRUE(UserDefaults::standard().value(QString::fromLatin1(kTabletDefaultsKey)).isNone());
    // No modifier state is needed for this action to store, unlike the same-named one of the Align
    // to Grid palette, which ignores a call without one.
    palette->useCurrentForNewItemsButtonAction(std::nullopt);
    EXPECT_EQ(UserDefaults::standard().value(QString::fromLatin1(kTabletDefaultsKey)).toDictionary().value(QStringLiteral("PenMax")).toString(),
              QStringLiteral("12"));
}

} // namespace
} // namespace velloran
