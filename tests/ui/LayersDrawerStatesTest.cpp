// The layers drawer's state pop-up and the colour modification of the selected layers: what they
// show for one, several or all layers, what each change does, and its undo and redo, also after
// the changed layer was renamed.
#include "LayersDrawerFixture.h"

#include "foundation/NumericEntry.h"
#include "model/graphic/CLVColorModification.h"
#include "model/layer/CLVLayer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QStandardItemModel>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

QStringList popupItems(const QComboBox &popup)
{
    QStringList items;
    for (int i = 0; i < popup.count(); ++i)
        items << popup.itemText(i);
    return items;
}

bool itemEnabled(const QComboBox &popup, const QString &title)
{
    const auto *model = qobject_cast<const QStandardItemModel *>(popup.model());
    // The title has to be in the pop-up: findText answers -1 for an unknown one, and the model
    // then has no item to return.
    return model->item(popup.findText(title))->isEnabled();
}

struct ThreeLayers : LayersDrawerFixture {
    ThreeLayers() : LayersDrawerFixture({QStringLiteral("Paper"), QStringLiteral("Plan"), QStringLiteral("Walls")}) {}
    QComboBox &popup() const { return *drawer().layerStatePopup(); }
    void select(const QList<int> &rows) const
    {
        // The drawer's controls follow the selection through a deferred sync, so reading them
        // without settle() would show the former rows.
        table().selectRows(rows);
        settle();
    }
    // Through the pop-up as the user chooses.
    void choose(const QString &title) const
    {
        const int item = popup().findText(title);
        // A failure here leaves only choose(); the test that called it carries on.
        ASSERT_GE(item, 0) << title.toStdString();
        popup().setCurrentIndex(item);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so the signal is sent by hand. The index is set first, as it would be after a real
        // choice.
        Q_EMIT popup().activated(item);
        settle();
    }
    QString undoName() const { return document().undoManager().undoActionName(); }
};

TEST(LayersDrawerStates, thePopupShowsTheSelectedLayersState)
{
    ThreeLayers fixture;
    fixture.layer(2).setLayerState(LayerState::Off);
    fixture.select({1});
    // While the selected layers agree there is no "Multiple" entry; it appears only for a mixed
    // selection, as below.
    EXPECT_EQ(popupItems(fixture.popup()), (QStringList{QStringLiteral("Active"), QStringLiteral("On"), QStringLiteral("Off")}));
    EXPECT_EQ(fixture.popup().currentText(), QStringLiteral("On"));
    EXPECT_TRUE(fixture.popup().isEnabled());

    // One On and one Off: "Multiple" chosen, "Active" unavailable.
    fixture.select({1, 2});
    EXPECT_EQ(fixture.popup().currentText(), QStringLiteral("Multiple"));
    EXPECT_FALSE(itemEnabled(fixture.popup(), QStringLiteral("Active")));
    EXPECT_TRUE(itemEnabled(fixture.popup(), QStringLiteral("Off")));
    // Recorded before the choice so the states of all the layers can be compared at once
    // afterwards.
    const PlistArray before = CLVDocument::recordLayerStates(fixture.document().layers());
    fixture.endStep();
    fixture.choose(QStringLiteral("Multiple"));
    // "Multiple" stands for the states as they are: choosing it leaves every layer alone, yet a
    // step named "Change Layer State" is still there to undo.
    EXPECT_EQ(CLVDocument::recordLayerStates(fixture.document().layers()), before);
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Change Layer State"));

    // Every layer: none can be turned Off.
    fixture.select({0, 1, 2});
    EXPECT_FALSE(itemEnabled(fixture.popup(), QStringLiteral("Off")));
}

TEST(LayersDrawerStates, theActiveLayerTurnedOffGivesWayToTheFirstLayer)
{
    ThreeLayers fixture;
    // Layer 2 is made active so that turning it off forces another one to take over; the first
    // layer does.
    fixture.document().setActiveLayer(&fixture.layer(2));
    fixture.select({2});
    fixture.endStep();
    fixture.choose(QStringLiteral("Off"));
    EXPECT_EQ(fixture.document().activeLayer(), &fixture.layer(0));
    EXPECT_EQ(fixture.layer(2).layerState(), LayerState::Off);
    // The step is named after the change of active layer, although the user chose a state. The two
    // changes belong to one step, as the single undo below shows.
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Change Active Layer"));
    fixture.endStep();
    fixture.document().undoManager().undo();
    // Undo has to restore both ends of the handover: layer 2 active again and layer 0 back to On.
    EXPECT_EQ(fixture.document().activeLayer(), &fixture.layer(2));
    EXPECT_EQ(fixture.layer(0).layerState(), LayerState::On);
    // Redo ends every layer in its recorded state: the former active layer Off, not On.
    fixture.document().undoManager().redo();
    EXPECT_EQ(fixture.document().activeLayer(), &fixture.layer(0));
    EXPECT_EQ(fixture.layer(2).layerState(), LayerState::Off);

    // The first layer, active, stays so.
    fixture.select({0});
    // Layer 0 is the one that would take over, so there is no layer to hand to and the choice has
    // no effect.
    fixture.choose(QStringLiteral("Off"));
    EXPECT_EQ(fixture.document().activeLayer(), &fixture.layer(0));
    EXPECT_EQ(fixture.layer(0).layerState(), LayerState::Active);
}

TEST(LayersDrawerStates, colourModificationChangesEverySelectedLayerAndUndoesAfterARename)
{
    ThreeLayers fixture;
    fixture.select({1, 2});
    CLVLayersDrawer &drawer = fixture.drawer();
    EXPECT_TRUE(drawer.layerOpacityTextField()->isEnabled());
    fixture.endStep();
    drawer.layerColorModOnCheckBox()->click();
    fixture.settle();
    // Both selected layers change from one click, and one step covers them.
    EXPECT_TRUE(fixture.layer(1).layerColorMod()->onColorMod());
    EXPECT_TRUE(fixture.layer(2).layerColorMod()->onColorMod());
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Change Layer Color Modification"));
    fixture.endStep();

    // Typed text: one and a half clamps to 1, no digits read 0.
    const struct {
        // The decimal point is localized because the field reads numbers the way the locale writes
        // them: where a comma is used, "1.5" is typed as "1,5".
        QString typed;
        double opacity;
    } entries[] = {{localizeDecimalPoint(QStringLiteral("1.5")), 1.0}, {QStringLiteral("abc"), 0.0},
                   {localizeDecimalPoint(QStringLiteral("0.25")), 0.25}};
    for (const auto &entry : entries) {
        SCOPED_TRACE(entry.typed.toStdString());
        QLineEdit &field = *drawer.layerOpacityTextField();
        field.setFocus();
        // Selecting the old text makes the typed keys replace it; without that they would be added
        // to what the field already shows.
        field.selectAll();
        QTest::keyClicks(&field, entry.typed);
        // No Return key is pressed and the focus does not move, so the signal that ends an edit is
        // sent by hand.
        Q_EMIT field.editingFinished();
        fixture.settle();
        EXPECT_DOUBLE_EQ(fixture.layer(1).layerColorMod()->opacityColorMod(), entry.opacity);
        EXPECT_DOUBLE_EQ(fixture.layer(2).layerColorMod()->opacityColorMod(), entry.opacity);
        EXPECT_EQ(fixture.undoName(), QStringLiteral("Change Layer Opacity"));
        // Closes the step of this entry so that the next one starts its own.
        fixture.endStep();
    }
    // The last entry remains, and the field and the slider have to agree on it.
    EXPECT_EQ(drawer.layerOpacityTextField()->text(), localizeDecimalPoint(QStringLiteral("0.25")));
    EXPECT_DOUBLE_EQ(drawer.layerOpacitySlider()->doubleValue(), 0.25);

    // Calls the action with the value directly, without moving a control. The closed step that
    // follows is the one undone after the rename.
    drawer.layerTintFractionAction(0.8);
    fixture.endStep();
    EXPECT_DOUBLE_EQ(fixture.layer(2).layerColorMod()->tintFractionColorMod(), 0.8);
    // Renamed since: undo finds the layer by its old name no more, so it keeps its values; the
    // other layer goes back.
    fixture.layer(2).setLayerName(QStringLiteral("Walls 2"));
    // The recorded states are matched to layers by name. Layer 1 is still called "Plan" and goes
    // from 0.8 back to 0.5, the value it had before; "Walls 2" matches no record and stays at 0.8.
    fixture.document().undoManager().undo();
    EXPECT_DOUBLE_EQ(fixture.layer(2).layerColorMod()->tintFractionColorMod(), 0.8);
    EXPECT_DOUBLE_EQ(fixture.layer(1).layerColorMod()->tintFractionColorMod(), 0.5);
}

TEST(LayersDrawerStates, hideDimensionsAndTintColourAreUndoneAsOneStepEach)
{
    ThreeLayers fixture;
    fixture.select({1});
    CLVLayersDrawer &drawer = fixture.drawer();
    // Closing the step before each change and after it is what keeps the two changes apart; left
    // open, they could merge into one undo.
    fixture.endStep();
    drawer.layerHideDimensionsCheckBox()->click();
    fixture.settle();
    EXPECT_TRUE(fixture.layer(1).hideDimensions());
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Change Layer Hide Dimensions"));
    fixture.endStep();
    drawer.layerTintColorWellAction(Color::srgb(1, 0, 0));
    fixture.settle();
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Change Layer Tint Color"));
    EXPECT_EQ(fixture.layer(1).layerColorMod()->tintColorColorMod(), Color::srgb(1, 0, 0));
    EXPECT_FALSE(drawer.layerTintColorWell()->toolTip().isEmpty());
    fixture.endStep();
    // Steps are undone newest first: this takes back the tint colour and the next one the hidden
    // dimensions.
    fixture.document().undoManager().undo();
    fixture.document().undoManager().undo();
    EXPECT_FALSE(fixture.layer(1).hideDimensions());
    EXPECT_NE(fixture.layer(1).layerColorMod()->tintColorColorMod(), Color::srgb(1, 0, 0));
    // With nothing selected the controls show a default modification, disabled.
    const CLVLayersDrawer::LayerList none;
    // The empty list is passed in because the table cannot be brought to this state: it does not
    // let its selection become empty.
    drawer.syncLayerColorModForSelectedLayers(&none);
    EXPECT_FALSE(drawer.layerColorModOnCheckBox()->isEnabled());
    EXPECT_FALSE(drawer.layerTintColorWell()->isEnabled());
}

// The step the canvas registers when it shows the dimensions hidden on the active layer.
TEST(LayersDrawerStates, theWindowOffersTheDrawersStepToTheCanvas)
{
    ThreeLayers fixture;
    fixture.layer(0).setHideDimensions(true);
    // The record is made while the dimensions are hidden. They are then shown without any undo, so
    // the registered pair of records is the only way back.
    const PlistArray before = CLVDocument::recordLayerStates(fixture.document().layers());
    fixture.layer(0).setHideDimensions(false);
    fixture.endStep();
    // The first record is what undo applies and the second what redo applies; swapped, undo would
    // leave the dimensions shown.
    ASSERT_TRUE(fixture.window.window->registerLayerStatesUndo(before, CLVDocument::recordLayerStates(fixture.document().layers())));
    fixture.endStep();
    fixture.document().undoManager().undo();
    EXPECT_TRUE(fixture.layer(0).hideDimensions());
    fixture.document().undoManager().redo();
    EXPECT_FALSE(fixture.layer(0).hideDimensions());
}

} // namespace
} // namespace velloran::test
