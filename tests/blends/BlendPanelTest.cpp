// The blends palette over a small drawing: one blend of three squares (the middle one a
// triangle where the test asks), selected through the canvas stand-in, each user step one undo
// group.
#include "../panels/GraphicPanelTestDrawing.h"

#include "BlendFixtures.h"

#include "platform/UserDefaults.h"
#include "ui/palettes/blend/CLVBlendPanel.h"
#include "ui/panels/CLVColorWell.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTest>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// Drives the palette's own controls over a document and reads the outcome back from the blend's
// settings, the control texts and the undo manager. SetUp starts from factory blend defaults and a
// palette measuring in points; addBlend then inserts and selects a blend, and choose or
// typeIntoField plays the user. The blend defaults are shared beyond one test, in memory and in
// the stored user defaults, so SetUp and TearDown both reset the two. A test has to call addBlend
// before it uses record, because blend is null until then.
class BlendPanelTest : public ::testing::Test, protected test::GraphicPanelTestDrawing {
protected:
    void SetUp() override
    {
        // Both copies of the defaults are reset before the palette exists, so that it cannot start
        // from settings left by an earlier test.
        UserDefaults::standard().removeValue(QString::fromLatin1(kBlendUserDefaultsKey));
        userDefaultBlendSpec() = CLVBlendSpec::makeDefaultDefault();
        palette = std::make_unique<CLVBlendPanel>();
        // Points keep the expected field texts plain numbers, so a line width typed as 4 is stored
        // as 4.
        palette->fineScale().setUnitsFineScale(CLVUnits::points());
        palette->fineScale().syncFormatters();
        palette->window()->show();
        palette->setMainWindowDocument(document);
        syncManager().flush();
    }
    void TearDown() override
    {
        // The palette goes first, while the document and the defaults it works with are still
        // there.
        palette.reset();
        UserDefaults::standard().removeValue(QString::fromLatin1(kBlendUserDefaultsKey));
        userDefaultBlendSpec() = CLVBlendSpec::makeDefaultDefault();
    }

    // Red, green and blue squares in a row; the middle one a triangle when asked.
    std::shared_ptr<CLVBlend> addBlend(bool triangleInTheMiddle = false)
    {
        blend = test::blendOf(
            {test::blendMember("M0,0 h10 v10 h-10 z", test::blendTestStyle(Color::srgb(1, 0, 0), std::nullopt)),
             test::blendMember(triangleInTheMiddle ? "M100,0 h10 v10 z" : "M100,0 h10 v10 h-10 z",
                               test::blendTestStyle(Color::srgb(0, 1, 0), std::nullopt)),
             test::blendMember("M200,0 h10 v10 h-10 z", test::blendTestStyle(Color::srgb(0, 0, 1), std::nullopt))});
        document->layers().front()->insertGraphic(blend, kNotFound);
        select({blend});
        // The panel is synced by hand after the selection, so that a test finds the controls
        // already showing this blend.
        palette->syncPanel();
        return blend;
    }
    // Picks a popup item by its visible title, as one user step. A missing title fails the ASSERT,
    // which leaves only this helper: the calling test carries on.
    void choose(QComboBox *popup, const QString &title)
    {
        const int item = popup->findText(title);
        ASSERT_GE(item, 0) << title.toStdString();
        userStep([&] {
            popup->setCurrentIndex(item);
            // QComboBox emits activated for user interaction only, not for setCurrentIndex, so the
            // signal is sent by hand after the index is set.
            Q_EMIT popup->activated(item);
        });
    }
    // Record i belongs to the pair of members i and i + 1, so three squares have records 0 and 1.
    // The settings are looked up again at each call, which lets a test compare values before and
    // after an undo.
    [[nodiscard]] const CLVBlendSpecRec &record(std::size_t index) const { return blend->blendSpec().blendSpecRecs()[index]; }

    std::unique_ptr<CLVBlendPanel> palette;
    std::shared_ptr<CLVBlend> blend;
};

// Positions count from 0, so position 1 is the green square: its before side is record 0 (red to
// green) and its after side record 1 (green to blue).
TEST_F(BlendPanelTest, PositionOneOfThreeEditsThePairsOnEitherSide)
{
    addBlend();
    choose(palette->scopePopupButton(), QStringLiteral("Individual"));
    ASSERT_EQ(blend->blendSpec().blendScope(), kBlendScopeIndividual);
    EXPECT_EQ(palette->positionTextField()->text(), QStringLiteral("1"));
    EXPECT_EQ(palette->beforeColorWell()->color(), Color::srgb(1, 0, 0));
    EXPECT_EQ(palette->positionColorWell()->color(), Color::srgb(0, 1, 0));
    EXPECT_EQ(palette->afterColorWell()->color(), Color::srgb(0, 0, 1));
    typeIntoField(palette->beforeStepsTextField(), QStringLiteral("3"));
    typeIntoField(palette->afterStepsTextField(), QStringLiteral("6"));
    EXPECT_EQ(record(0).blendSteps(), 3);
    EXPECT_EQ(record(1).blendSteps(), 6);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change After Steps"));
    // The records began as copies of the master, 8 steps.
    ASSERT_TRUE(undo().undo());
    EXPECT_EQ(record(1).blendSteps(), 8);
    EXPECT_EQ(record(0).blendSteps(), 3);

    // At either end the missing part is grey and off; a position outside the members selects 0.
    typeIntoField(palette->positionTextField(), QStringLiteral("7"));
    EXPECT_EQ(blend->lastTickledMember(), 0);
    EXPECT_FALSE(palette->beforeColorWell()->isEnabled());
    EXPECT_EQ(palette->beforeStepsTextField()->text(), QStringLiteral("0"));
    EXPECT_TRUE(palette->afterStepsTextField()->isEnabled());
}

// The scope is still All, so typing changes the master record rather than a pair's own. A typed 0
// becomes 1 and 5000 becomes 2000, while 12 passes unchanged.
TEST_F(BlendPanelTest, TypedStepsAreClampedAndMadeManual)
{
    addBlend();
    struct Row {
        const char *typed;
        std::int64_t stored;
    };
    for (const Row &row : {Row{"0", 1}, Row{"5000", 2000}, Row{"12", 12}}) {
        SCOPED_TRACE(row.typed);
        typeIntoField(palette->beforeStepsTextField(), QString::fromLatin1(row.typed));
        const CLVBlendSpecRec &master = *blend->blendSpec().masterBlendSpecRec();
        EXPECT_EQ(master.blendSteps(), row.stored);
        EXPECT_EQ(master.blendSpacing(), kBlendSpacingManual);
        // The field has to show the stored count, not what was typed: after 5000 it reads 2000.
        EXPECT_EQ(palette->beforeStepsTextField()->text(), QString::number(row.stored));
    }
}

// With Space spacing the steps field edits the fill fraction times 100: the default 1.1 shows as
// 110, and a typed 250 is stored as 2.5.
TEST_F(BlendPanelTest, SpaceShowsTheFillFractionAsAnOverlapPercentage)
{
    addBlend();
    choose(palette->beforeBlendSpacingPopupButton(), QStringLiteral("Space"));
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Before Spacing"));
    EXPECT_EQ(palette->beforeStepsLabel()->text(), QStringLiteral("Overlap"));
    EXPECT_EQ(palette->beforeStepsStepper()->value(), 110);
    // Only the start of the text is compared, which leaves open what follows the number.
    EXPECT_TRUE(palette->beforeStepsTextField()->text().startsWith(QStringLiteral("110")));
    typeIntoField(palette->beforeStepsTextField(), QStringLiteral("250"));
    EXPECT_DOUBLE_EQ(blend->blendSpec().masterBlendSpecRec()->blendFillFraction(), 2.5);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Before Blend Percent"));
    // A typed 1 would mean a fraction of 0.01; the lower limit is what gets stored.
    typeIntoField(palette->beforeStepsTextField(), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(blend->blendSpec().masterBlendSpecRec()->blendFillFraction(), kBlendMinFillFraction);
}

// A square has four segments, so its start runs from 0 to 3 and wraps: -1 becomes 3 and 4 becomes
// 0. The start is kept in the member's own record, here record 1, even while the scope is All.
TEST_F(BlendPanelTest, TheStartWrapsRoundAClosedMember)
{
    addBlend();
    ASSERT_TRUE(palette->positionStartStepper()->isEnabled());
    // The stepper itself must accept -1 and 4, one past either end, or the wrap would never be
    // reached.
    userStep([&] { palette->positionStartStepper()->setValue(-1); });
    EXPECT_EQ(record(1).blendStart(), 3);
    EXPECT_EQ(palette->positionStartTextField()->text(), QStringLiteral("3"));
    userStep([&] { palette->positionStartStepper()->setValue(4); });
    EXPECT_EQ(record(1).blendStart(), 0);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Blend Start"));
}

// The squares have four segments and the triangle three, so the match popup is switched off and
// reads Along. An order is offered only if it can tell the members apart: their left edges lie at
// 0, 100 and 200.
TEST_F(BlendPanelTest, UnequalSegmentCountsReadAlongAndOrdersThatTieAreDisabled)
{
    addBlend(true);
    choose(palette->scopePopupButton(), QStringLiteral("Individual"));
    EXPECT_FALSE(palette->beforeBlendMatchPopupButton()->isEnabled());
    EXPECT_EQ(palette->beforeBlendMatchPopupButton()->currentText(), QStringLiteral("Along"));
    // A QComboBox keeps its items in a QStandardItemModel by default, and the enabled state is
    // read from there. The title asked for must exist, since findText gives -1 otherwise and there
    // is no item to ask.
    const auto *items = qobject_cast<QStandardItemModel *>(palette->orderPopupButton()->model());
    const auto enabled = [&](const char *title) {
        return items->item(palette->orderPopupButton()->findText(QString::fromLatin1(title)))->isEnabled();
    };
    // All three squares share their top edge.
    EXPECT_FALSE(enabled("Tops"));
    EXPECT_TRUE(enabled("Left Edges"));
}

TEST_F(BlendPanelTest, MemberColoursAndWidthsChangeWithUndo)
{
    addBlend();
    userStep([&] { palette->positionColorAction(Color::srgb(1, 1, 0)); });
    // The member is held by pointer across the edits and undos, so the palette has to restyle this
    // same graphic rather than put another in its place.
    const std::shared_ptr<CLVGraphic> middle = blend->sortedBlendArray()[1];
    EXPECT_EQ(middle->graphicStyle()->fillColor(), Color::srgb(1, 1, 0));
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Position Color"));
    typeIntoField(palette->positionLineWidthTextField(), QStringLiteral("4"));
    EXPECT_DOUBLE_EQ(middle->graphicStyle()->lineWidth(), 4);
    // Undo runs backwards: the first takes the width from 4 to 1, the second the fill from yellow
    // to green.
    undo().undo();
    undo().undo();
    EXPECT_EQ(middle->graphicStyle()->fillColor(), Color::srgb(0, 1, 0));
    EXPECT_DOUBLE_EQ(middle->graphicStyle()->lineWidth(), 1);
}

// With nothing selected the order popup shows the default, but picking another order must neither
// alter that default nor leave anything to undo.
TEST_F(BlendPanelTest, WithoutABlendOnlyScopeAndOrderShowAndChangeNothing)
{
    select({});
    palette->syncPanel();
    EXPECT_TRUE(palette->scopePopupButton()->isEnabled());
    EXPECT_FALSE(palette->beforeStepsTextField()->isEnabled());
    EXPECT_EQ(palette->orderPopupButton()->currentText(), QStringLiteral("Centers Across"));
    choose(palette->orderPopupButton(), QStringLiteral("Tops"));
    EXPECT_EQ(userDefaultBlendSpec().blendOrder(), kBlendOrderCentersAcross);
    EXPECT_FALSE(undo().canUndo());
}

// The lead blend's order has to reach three places: the default in memory, a newly constructed
// CLVBlend, and the stored user defaults, where it is written by name.
TEST_F(BlendPanelTest, UseCurrentMakesTheLeadBlendsSettingsTheDefaultForNewBlends)
{
    addBlend();
    choose(palette->orderPopupButton(), QStringLiteral("Tops"));
    palette->useCurrentForNewItemsButtonAction(std::nullopt);
    EXPECT_EQ(userDefaultBlendSpec().blendOrder(), kBlendOrderTops);
    EXPECT_EQ(CLVBlend().blendSpec().blendOrder(), kBlendOrderTops);
    const PlistDictionary stored = UserDefaults::standard().dictionaryValue(QString::fromLatin1(kBlendUserDefaultsKey));
    EXPECT_EQ(stored.value(QString::fromLatin1(kBlendOrderKey)).toString(), QStringLiteral("Tops"));
    // Restoring brings back the factory order, although Tops had just been made the default.
    palette->restoreFactoryDefaults();
    EXPECT_EQ(userDefaultBlendSpec().blendOrder(), kBlendOrderCentersAcross);
}

} // namespace
} // namespace velloran
