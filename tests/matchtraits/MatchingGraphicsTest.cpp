// Which graphics Apply selects: families filtering candidates, and the drawing's candidates
// with the lead graphic in front.
#include "application/matchtraits/CLVMatchTrait.h"

#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVHatch.h"
#include "attributes/CLVShadow.h"
#include "attributes/Color.h"
#include "model/document/CLVDocument.h"
#include "model/document/DocumentLoadPhases.h"
#include "model/graphic/CLVGraphic.h"
#include "model/group/CLVGroup.h"
#include "model/layer/CLVLayer.h"
#include "text/area/CLVTextArea.h"

#include "MatchTraitTestTags.h"

#include <gtest/gtest.h>

namespace velloran {

namespace {

using GraphicList = std::vector<std::shared_ptr<CLVGraphic>>;

// Builds small drawings in memory and checks the list matchingGraphicsOfDocument returns for a
// trait tree, a drawing and a lead graphic. Helpers make the attributes and graphics, drawingOf
// places them in layers, and treeWith switches traits on. Results are compared by pointer and in
// order: the lead first, then the matches in drawing order. When no graphic besides the lead
// matches, the expected list is empty.
std::shared_ptr<const CLVGraphicStyle> fillStyle(const Color &color, bool fills = true)
{
    CLVMutableGraphicStyle style;
    style.setDrawsFill(fills);
    style.setFillColor(color);
    return std::make_shared<const CLVGraphicStyle>(style);
}

// The switch and the scale vary separately because the Hatch family alone looks only at the
// switch, while the scale counts once its own item is included.
std::shared_ptr<const CLVHatch> hatch(bool on, double scale)
{
    CLVMutableHatch made;
    made.setOnHatch(on);
    made.setScaleHatch(scale);
    return std::make_shared<const CLVHatch>(made);
}

// The style may be null, which gives a graphic without one. The pointer is kept as passed, so two
// calls with the same style make graphics that share one attribute object, and that alone can make
// them match.
std::shared_ptr<CLVGraphic> styled(std::uint32_t tag, std::shared_ptr<const CLVGraphicStyle> style)
{
    auto graphic = std::make_shared<CLVGraphic>();
    graphic->setGraphicTag(tag);
    graphic->setGraphicStyle(std::move(style));
    return graphic;
}

std::shared_ptr<CLVGraphic> text(std::uint32_t tag, const QString &words)
{
    auto area = std::make_shared<CLVTextArea>();
    area->setGraphicTag(tag);
    area->setClvAttributedContents(AttributedText{words, {}});
    return area;
}

// Each inner list becomes one layer, with its graphics in the order given, which the expected
// results rely on. An empty outer list makes a drawing without layers.
std::shared_ptr<CLVDocument> drawingOf(const std::vector<GraphicList> &layerGraphics)
{
    auto document = std::make_shared<CLVDocument>();
    CLVDocument::LayerList layers;
    for (const GraphicList &graphics : layerGraphics) {
        auto layer = std::make_shared<CLVLayer>();
        for (const auto &graphic : graphics)
            layer->insertGraphic(graphic, kNotFound);
        layer->setLayerLoaded(true);
        layers.push_back(layer);
    }
    document->setLayers(layers);
    document->setLayerSelect(LayerSelectMode::ShowAll);
    // Nothing here is read from a file, so the loaded state of the layers and of the document is
    // set by hand.
    document->setDocLoadPhase(kDocLoadPhaseLoaded);
    return document;
}

// The tree with the nodes of these tags switched on (ancestors follow).
CLVMatchTrait treeWith(std::initializer_list<std::uint32_t> tags)
{
    CLVMatchTrait tree;
    // A click toggles, so a node must not be on already when its turn comes: an item followed by
    // its own group would switch the group off again. For 0x080102 then 0x080101, the first click
    // also turns on 0x080100 and 0x080000, and the second adds only its item. Each tag must exist,
    // as the node is dereferenced unchecked.
    for (std::uint32_t tag : tags)
        tree.clickMatchTrait(tree.traitSetWithTag(tag)->traitFlags);
    return tree;
}

constexpr std::uint32_t kFillColor = matchtraittest::kStyleFillColor;

} // namespace

TEST(MatchingGraphics, theLeadHeadsTheGraphicsOfTheSameFillColourOverEveryVisibleLayer)
{
    const auto red = fillStyle(Color::srgb(1, 0, 0));
    const auto lead = styled(1, red);
    // Shares the lead's style object, while equalCopy below has the same colour in an object of
    // its own, so matching by identity and by value are both covered.
    const auto sameObject = styled(2, red);
    const auto equalCopy = styled(3, fillStyle(Color::srgb(1, 0, 0)));
    const auto blue = styled(4, fillStyle(Color::srgb(0, 0, 1)));
    const auto unstyled = styled(5, nullptr);
    // The lead is placed second in its layer, so finding it at the head of the result shows that
    // it was moved there.
    const auto document = drawingOf({{equalCopy, lead}, {blue, unstyled, sameObject}});
    EXPECT_EQ(matchingGraphicsOfDocument(treeWith({kFillColor}), *document, lead), (GraphicList{lead, equalCopy, sameObject}));
    // Nothing switched on keeps every other graphic.
    EXPECT_EQ(matchingGraphicsOfDocument(CLVMatchTrait(), *document, lead).size(), 5u);
}

TEST(MatchingGraphics, theVerySameAttributeObjectMatchesEvenWhereItsItemsWouldFail)
{
    // A reference that does not fill matches no Fill item, not even against an equal style.
    const auto hollow = fillStyle(Color::srgb(1, 0, 0), false);
    const auto lead = styled(1, hollow);
    const auto sharing = styled(2, hollow);
    // Equal to the lead's style in value but a different object, so it goes through the item test
    // and fails there, while sharing passes on the common pointer.
    const auto copy = styled(3, fillStyle(Color::srgb(1, 0, 0), false));
    const auto document = drawingOf({{lead, sharing, copy}});
    EXPECT_EQ(matchingGraphicsOfDocument(treeWith({kFillColor}), *document, lead), (GraphicList{lead, sharing}));
}

TEST(MatchingGraphics, aFamilyWithoutGroupsTestsItsGateAlone)
{
    auto graphicWithHatch = [](std::uint32_t tag, std::shared_ptr<const CLVHatch> made) {
        auto graphic = std::make_shared<CLVGraphic>();
        graphic->setGraphicTag(tag);
        graphic->setGraphicHatch(std::move(made));
        return graphic;
    };
    const auto lead = graphicWithHatch(1, hatch(true, 1));
    const auto otherScale = graphicWithHatch(2, hatch(true, 3));
    const auto off = graphicWithHatch(3, hatch(false, 1));
    const auto none = graphicWithHatch(4, nullptr);
    const auto document = drawingOf({{lead, otherScale, off, none}});
    // Only the Hatch root is on, so scale 3 passes against the lead's 1; the graphic with its
    // hatch off and the one without a hatch are dropped.
    EXPECT_EQ(matchingGraphicsOfDocument(treeWith({0x040000}), *document, lead), (GraphicList{lead, otherScale}));
    // With Scale included the other scale goes too, and nothing is left to select.
    EXPECT_TRUE(matchingGraphicsOfDocument(treeWith({0x040201}), *document, lead).empty());
}

TEST(MatchingGraphics, nothingIsSelectedWithoutTheLeadsTraitOrWithOneGraphic)
{
    // Both graphics have equal fills, so an empty result below cannot come from a difference in
    // style.
    const auto lead = styled(1, fillStyle(Color::srgb(1, 0, 0)));
    const auto other = styled(2, fillStyle(Color::srgb(1, 0, 0)));
    // A plain graphic has no dash: "Dash" on leaves no candidate.
    EXPECT_TRUE(matchingGraphicsOfDocument(treeWith({0x050000}), *drawingOf({{lead, other}}), lead).empty());
    // The lead alone is not a selection: with no other candidate the list is empty, even with no
    // trait switched on.
    EXPECT_TRUE(matchingGraphicsOfDocument(CLVMatchTrait(), *drawingOf({{lead}}), lead).empty());
    EXPECT_TRUE(matchingGraphicsOfDocument(CLVMatchTrait(), *drawingOf({}), lead).empty());
}

TEST(MatchingGraphics, aGroupLeadHeadsTheListWhileItsMembersAreCandidates)
{
    // The group's own shadow is the reference; its members are judged one by one.
    CLVMutableShadow on;
    on.setShadowOn(true);
    const auto shadow = std::make_shared<const CLVShadow>(on);
    const auto shaded = [&shadow](std::uint32_t tag) {
        auto graphic = styled(tag, nullptr);
        // Each graphic gets its own copy of the shadow, so none can match merely by sharing the
        // group's object.
        graphic->setGraphicShadow(std::make_shared<const CLVShadow>(*shadow));
        return graphic;
    };
    const auto member = shaded(2);
    // Has no shadow of its own and must be left out, which shows that the group's shadow does not
    // count for its members.
    const auto plainMember = styled(3, nullptr);
    auto group = std::make_shared<CLVGroup>();
    group->setGraphicTag(1);
    group->groupAddGraphics({member, plainMember});
    group->setGraphicShadow(shadow);
    const auto loose = shaded(4);
    const std::shared_ptr<CLVGraphic> lead = group;
    const auto document = drawingOf({{group, loose}});
    // The group appears once, as the lead, and its matching member is listed beside the loose
    // graphic.
    EXPECT_EQ(matchingGraphicsOfDocument(treeWith({0x070000}), *document, lead), (GraphicList{lead, member, loose}));
}

TEST(MatchingGraphics, textContainsIgnoresCaseUntilCaseSensitiveIsOn)
{
    const auto lead = text(1, QStringLiteral("Valve"));
    const auto louder = text(2, QStringLiteral("BIG VALVE 2"));
    const auto other = text(3, QStringLiteral("Pump"));
    // Has no text at all, so it drops out as soon as a Text trait is on.
    const auto shape = styled(4, fillStyle(Color::srgb(1, 0, 0)));
    const auto document = drawingOf({{lead, louder, other, shape}});
    EXPECT_EQ(matchingGraphicsOfDocument(treeWith({0x080102}), *document, lead), (GraphicList{lead, louder}));
    // With case respected, "Valve" is not found in "BIG VALVE 2"; only the lead would remain, so
    // the result is empty.
    EXPECT_TRUE(matchingGraphicsOfDocument(treeWith({0x080102, 0x080101}), *document, lead).empty());
}

} // namespace velloran
