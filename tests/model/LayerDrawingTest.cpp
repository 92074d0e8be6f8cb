// What the layer prepares for drawing (its outline settings for one pass, the guide-line cloak
// under a guides layer), the drawer's toggles, states by name, and identity.
#include "LayerTestSupport.h"
#include "ModelTestSupport.h"

#include "model/graphic/CLVColorModification.h"
#include "model/graphic/GraphicTag.h"
#include "support/FakeGridPair.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

// A contrast of 0 is black, for light pages, and 1 is white, for dark ones.
TEST(LayerDrawing, outlineContrastStandsOutFromThePageBackground)
{
    struct Row {
        const char *name;
        std::optional<Color> background;
        double contrastWhite;
    };
    // A value has to be above one half to count as light, so 0.5 falls on the dark side for both
    // RGB and grey. The two dark CMYK rows show that black ink alone is enough, and that heavy
    // colour inks are enough without any black.
    const Row rows[] = {
        {"no background counts as white", std::nullopt, 0},
        {"light RGB", Color::srgb(0.9, 0.9, 0.9), 0},
        {"dark RGB", Color::srgb(0.2, 0.2, 0.2), 1},
        {"RGB exactly half way is dark", Color::srgb(0.5, 0.5, 0.5), 1},
        {"light grey", Color::gray(0.6), 0},
        {"grey exactly half way is dark", Color::gray(0.5), 1},
        {"CMYK with black 0.6", Color::cmyk(0, 0, 0, 0.6), 1},
        {"CMYK with heavy inks", Color::cmyk(0.6, 0.6, 0.6, 0), 1},
        {"light CMYK", Color::cmyk(0.1, 0.1, 0.1, 0.1), 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const OutlineColors colors = outlineColorsForBackground(row.background);
        EXPECT_EQ(colors.contrast, Color::gray(row.contrastWhite));
        // The background comes back unchanged, in its own colour space; a missing one is replaced
        // by white.
        EXPECT_EQ(colors.background, row.background.value_or(Color::gray(1)));
    }
}

TEST(LayerDrawing, anOutlineLayerDrawsThinContrastingLines)
{
    test::ShownDocument shown;
    // The outline width is derived from this value, so it is fixed here to give round numbers
    // below.
    shown.controller.halfHandleWidth = 5;
    CLVLayer &layer = *shown.layer;
    CLVColorModification &colorMod = *layer.layerColorMod();
    // This colour is neither black, white nor the page's own, so it shows whether a call has
    // written to the colours.
    const Color untouched = Color::srgb(0.1, 0.2, 0.3);
    colorMod.setBackgroundColorColorMod(untouched);
    colorMod.setContrastColorColorMod(untouched);
    // Switched on beforehand, so that the first call has something to switch off.
    colorMod.setOutlineColorMod(true);

    // Neither the document nor the layer draws in outline: only the mode goes off.
    EXPECT_EQ(layer.layerColorModForDrawing(), &colorMod);
    EXPECT_FALSE(colorMod.outlineColorMod());
    EXPECT_EQ(colorMod.backgroundColorColorMod(), untouched);
    EXPECT_EQ(colorMod.contrastColorColorMod(), untouched);

    // An outline layer on the new drawing's white page: black outlines.
    layer.setOutlineLayer(true);
    EXPECT_EQ(layer.layerColorModForDrawing(), &colorMod);
    EXPECT_TRUE(colorMod.outlineColorMod());
    // The width is the half handle width times the document's line width fraction times 0.2. With
    // the fraction at 1.0 that is 5 * 1.0 * 0.2 = 1.
    EXPECT_DOUBLE_EQ(colorMod.outlineLineWidth(), 5 * 1.0 * 0.2);
    EXPECT_EQ(colorMod.backgroundColorColorMod(), shown.document.pagesSpec().backgroundNSColor());
    EXPECT_EQ(colorMod.contrastColorColorMod(), Color::gray(0));

    // The whole drawing in outline on a dark page, at half the line width: white outlines.
    layer.setOutlineLayer(false);
    shown.document.setOutlineDrawing(true);
    shown.document.setOutlineLinewidthFraction(0.5);
    // The pages specification is changed in a copy and only takes effect once it is set on the
    // document again.
    CLVPagesSpec dark = shown.document.pagesSpec();
    dark.setBackgroundColor(Color::srgb(0.2, 0.2, 0.2));
    shown.document.setPagesSpec(dark);
    // The result is not needed here, but the call is: it is what writes the new mode, width and
    // colours into the modification. Without it the checks below would see the values of the
    // outline layer before.
    layer.layerColorModForDrawing();
    EXPECT_TRUE(colorMod.outlineColorMod());
    // Half the fraction gives half the width: 5 * 0.5 * 0.2 = 0.5.
    EXPECT_DOUBLE_EQ(colorMod.outlineLineWidth(), 5 * 0.5 * 0.2);
    EXPECT_EQ(colorMod.backgroundColorColorMod(), Color::srgb(0.2, 0.2, 0.2));
    EXPECT_EQ(colorMod.contrastColorColorMod(), Color::gray(1));
}

TEST(LayerDrawing, aGuidesLayerTakesTheGuideLinesOfEveryOtherLayer)
{
    test::ShownDocument shown;
    test::FakeGridPair gridPair;
    shown.controller.grid = &gridPair;
    auto guides = CLVLayer::nuGuidesLayer();
    shown.document.insertLayer(guides, 1);
    EXPECT_TRUE(guides->isGuidesLayer());
    EXPECT_FALSE(shown.layer->isGuidesLayer());

    // While the grid reports no guides layer, each layer answers with its own flag, so only the
    // guides layer is cloaked.
    guides->setGuidelinesLayerCloak(true);
    EXPECT_FALSE(shown.layer->guidelinesLayerCloakIsOn());
    EXPECT_TRUE(guides->guidelinesLayerCloakIsOn());
    // Once the grid reports a guides layer, both answers turn round though no layer's flag has
    // changed: the other layer is cloaked with its flag off, and the guides layer is not, with its
    // flag on.
    gridPair.guidesLayer = true;
    EXPECT_TRUE(shown.layer->guidelinesLayerCloakIsOn());
    EXPECT_FALSE(guides->guidelinesLayerCloakIsOn());
}

TEST(LayerDrawing, drawerTogglesRefreshTheCanvas)
{
    test::ShownDocument shown;
    CLVLayer &layer = *shown.layer;
    layer.outlineLayerAction();
    EXPECT_TRUE(layer.outlineLayer());
    // The outline toggle marks an area of the view as dirty. The two cloak toggles below are
    // counted as on-screen updates instead, one for each call.
    EXPECT_EQ(shown.view.dirtyRects.size(), 1u);
    layer.cloakLayerVerticesAction();
    layer.cloakLayerGuidelinesAction();
    EXPECT_TRUE(layer.verticesLayerCloak());
    EXPECT_TRUE(layer.guidelinesLayerCloak());
    EXPECT_EQ(shown.view.onScreenUpdates, 2);
    layer.outlineLayerAction();
    EXPECT_FALSE(layer.outlineLayer());
}

TEST(LayerDrawing, statesByName)
{
    struct Row {
        std::optional<QString> name;
        LayerState state;
    };
    // Names match by exact case, so off in lower case is as unknown as Locked. Unknown and missing
    // names both mean On.
    const Row rows[] = {
        {QStringLiteral("On"), LayerState::On},
        {QStringLiteral("Off"), LayerState::Off},
        {QStringLiteral("Active"), LayerState::Active},
        {QStringLiteral("off"), LayerState::On},
        {QStringLiteral("Locked"), LayerState::On},
        {std::nullopt, LayerState::On},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name.value_or(QStringLiteral("(none)")).toStdString());
        EXPECT_EQ(layerStateFromName(row.name, false), row.state);
        CLVLayer layer;
        // Starting from Off makes each On below a real change, even for names that are not known.
        layer.setLayerState(LayerState::Off);
        // A missing name is passed as a null string, because the setter takes a plain string and
        // not an optional one.
        layer.setLayerStateByName(row.name.value_or(QString()), false);
        EXPECT_EQ(layer.layerState(), row.state);
    }
    EXPECT_EQ(layerStateName(LayerState::Active, false), QStringLiteral("Active"));
    // A number outside the known states has an empty name, not that of a default state.
    EXPECT_TRUE(layerStateName(LayerState(7), false).isEmpty());
    EXPECT_EQ(layerStateNameStrings(), (QStringList{QStringLiteral("Active"), QStringLiteral("On"), QStringLiteral("Off")}));
}

TEST(LayerDrawing, identityReachesEveryGraphic)
{
    CLVLayer layer;
    auto graphic = std::make_shared<CLVGraphic>();
    layer.addGraphic(graphic);
    // With true, the layer and its graphics are given an identity where they have none. The second
    // call below keeps the one already there; only recurseNewUUIDs replaces it. With false, it is
    // removed from both.
    layer.recurseUUID(true);
    ASSERT_TRUE(layer.layerUUID());
    ASSERT_TRUE(graphic->graphicUUID());
    // Taken as a copy, because the calls below change or clear the value inside the layer.
    const QString kept = *layer.layerUUID();
    layer.recurseUUID(true);
    EXPECT_EQ(layer.layerUUID(), kept);
    layer.recurseNewUUIDs();
    EXPECT_NE(layer.layerUUID(), kept);
    layer.recurseUUID(false);
    EXPECT_FALSE(layer.layerUUID());
    EXPECT_FALSE(graphic->graphicUUID());

    // The tag text is drawn once, in the graphics' form, and not counted as a graphic made.
    const std::int64_t created = nGraphicsCreated();
    const QString tag = layer.getLayerTagString();
    EXPECT_EQ(tag.size(), 8);
    // Zero would mean that the text could not be read back as a graphic's tag.
    EXPECT_NE(graphicTagFromString(tag), 0u);
    EXPECT_EQ(layer.getLayerTagString(), tag);
    EXPECT_EQ(nGraphicsCreated(), created);
}

TEST(LayerDrawing, theLayerUUIDIsWrittenOnlyForADrawingThatUsesUUIDs)
{
    test::ShownDocument shown;
    // The layer has an identity from here on, so its absence from the dictionary is decided by the
    // document, which has none yet. Giving the document one is enough for the layer's to be
    // written.
    shown.layer->recurseUUID(true);
    EXPECT_FALSE(shown.layer->skeletonPropertyListRepresentation().contains(QString::fromLatin1(kLayerUUIDKey)));
    shown.document.setDocumentUUID(QStringLiteral("5B1C1E4E-0000-4000-8000-000000000001"));
    EXPECT_EQ(shown.layer->skeletonPropertyListRepresentation().value(QString::fromLatin1(kLayerUUIDKey)).toString(),
              *shown.layer->layerUUID());
}

} // namespace
} // namespace velloran
