// The layers drawer's named configurations: saved through the name sheet, stored sorted by name
// with case ignored, matched by the drawing's set-up, applied, and deleted.
#include "LayersDrawerFixture.h"

#include "model/layer/CLVLayer.h"
#include "model/document/CLVLayersConfiguration.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

QStringList storedNames(const CLVDocument &document)
{
    // The names are returned in the order the document stores them, unsorted, so that a test can
    // check the document's own sorting.
    QStringList names;
    for (const PlistValue &entry : document.layersConfigurations())
        names << entry.toDictionary().value(QString::fromLatin1(kNameLayersConfigKey)).toString();
    return names;
}

// Saved through the sheet, as the user types the name.
void saveAs(const LayersDrawerFixture &fixture, const QString &name)
{
    // click() does nothing on a disabled button, so the present set-up must not match a stored
    // configuration yet; otherwise no sheet opens.
    fixture.drawer().layerConfigAddButton()->click();
    CLVDashSaveNamed *sheet = fixture.drawer().nameLayerConfigPanel();
    // In a helper a failed assertion leaves only the helper, and the calling test goes on.
    ASSERT_TRUE(sheet);
    sheet->nameField()->setText(name);
    // setText does not emit textEdited as typing does, so the sheet is told to look at the name
    // again before Save is clicked.
    sheet->syncSaveButtons();
    sheet->saveButton()->click();
    fixture.settle();
}

TEST(LayersConfigurations, savedMatchedAppliedAndSortedAsAlphaPlan)
{
    LayersDrawerFixture fixture({QStringLiteral("Paper"), QStringLiteral("Plan"), QStringLiteral("Walls")});
    CLVLayersDrawer &drawer = fixture.drawer();
    EXPECT_TRUE(drawer.layerConfigAddButton()->isEnabled());
    EXPECT_FALSE(drawer.layerConfigDeleteButton()->isEnabled());

    saveAs(fixture, QStringLiteral("Plan"));
    // What was just saved equals the drawing's set-up. It therefore shows as the current one, can
    // be deleted, and cannot be added a second time.
    EXPECT_EQ(drawer.layerConfigPopup()->currentText(), QStringLiteral("Plan"));
    EXPECT_FALSE(drawer.layerConfigAddButton()->isEnabled());
    EXPECT_TRUE(drawer.layerConfigDeleteButton()->isEnabled());

    // Another set-up: nothing matches.
    fixture.layer(2).setLayerState(LayerState::Off);
    // Changing the layer directly does not refresh the drawer, so it is synced by hand. Index 0 is
    // the entry that stands for no match.
    drawer.syncLayersDrawer();
    EXPECT_EQ(drawer.layerConfigPopup()->currentIndex(), 0);
    EXPECT_TRUE(drawer.layerConfigAddButton()->isEnabled());
    EXPECT_FALSE(drawer.layerConfigDeleteButton()->isEnabled());
    saveAs(fixture, QStringLiteral("alpha"));
    // Compared by character code "Plan" would come first, as capitals precede small letters; with
    // case ignored "alpha" does.
    EXPECT_EQ(storedNames(fixture.document()), (QStringList{QStringLiteral("alpha"), QStringLiteral("Plan")}));
    EXPECT_EQ(drawer.layerConfigPopup()->currentText(), QStringLiteral("alpha"));

    // Applying Plan turns Walls On again; a layer added since keeps its set-up and joins Plan.
    auto roof = std::make_shared<CLVLayer>();
    roof->setLayerName(QStringLiteral("Roof"));
    roof->setLayerLoaded(true);
    fixture.document().addLayer(roof);
    roof->setLayerState(LayerState::Off);
    // The layer was added behind the drawer's back, so the pop-up is rebuilt before a
    // configuration is loaded.
    drawer.buildLayerConfigurationPopup();
    drawer.loadLayerConfig(QStringLiteral("Plan"));
    EXPECT_EQ(fixture.layer(2).layerState(), LayerState::On);
    EXPECT_EQ(fixture.document().layers().back()->layerState(), LayerState::Off);
    EXPECT_EQ(drawer.layerConfigPopup()->currentText(), QStringLiteral("Plan"));
    CLVLayersConfiguration stored;
    // Index 1 is Plan, since "alpha" sorts before it. It was saved with three layers and now has
    // four: applying it took Roof in.
    stored.loadPropertyListRepresentation(fixture.document().layersConfigurations().at(1).toDictionary());
    EXPECT_EQ(stored.layersConfigurations().size(), 4u);
}

TEST(LayersConfigurations, deletingRemovesTheMatchedOneAndTheLastLeavesNoList)
{
    LayersDrawerFixture fixture({QStringLiteral("Paper"), QStringLiteral("Plan")});
    saveAs(fixture, QStringLiteral("Plan"));
    // The set-up has to differ from the saved one, or the Add button would be disabled and the
    // second save would do nothing.
    fixture.layer(1).setLayerState(LayerState::Off);
    fixture.drawer().syncLayersDrawer();
    saveAs(fixture, QStringLiteral("Off"));
    ASSERT_EQ(storedNames(fixture.document()), (QStringList{QStringLiteral("Off"), QStringLiteral("Plan")}));
    // The button deletes the configuration that matches the drawing, here "Off", the one just
    // saved, and not the first or last of the list.
    fixture.drawer().layerConfigDeleteButton()->click();
    EXPECT_EQ(storedNames(fixture.document()), QStringList{QStringLiteral("Plan")});
    fixture.drawer().layerConfigDeleteAction();
    EXPECT_TRUE(fixture.document().layersConfigurations().isEmpty());
    // The one entry left is the one at index 0 that stands for no configuration.
    EXPECT_EQ(fixture.drawer().layerConfigPopup()->count(), 1);
}

TEST(LayersConfigurations, aDrawingOfOneLayerOffersNone)
{
    LayersDrawerFixture fixture({QStringLiteral("Paper")});
    // One layer has no combination worth naming, so even Add stays disabled, though nothing is
    // stored that could match.
    EXPECT_FALSE(fixture.drawer().layerConfigPopup()->isEnabled());
    EXPECT_FALSE(fixture.drawer().layerConfigAddButton()->isEnabled());
    EXPECT_FALSE(fixture.drawer().layerConfigDeleteButton()->isEnabled());
}

} // namespace
} // namespace velloran::test
