// The graphic object: defaults, copies, conversions, flags, back references and ownership.
#include "ModelTestSupport.h"
#include "TestGraphicKinds.h"

#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVHatch.h"
#include "attributes/CLVLock.h"
#include "attributes/CLVPattern.h"
#include "attributes/CLVShadow.h"
#include "model/graphic/CLVGridRef.h"
#include "model/graphic/CLVTransfer.h"
#include "support/ShadowValues.h"
#include "model/hosts/KnifeRoles.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::shadowOn;
using test::graphicWithBounds;
using test::ShownDocument;

// A kind made from another graphic, as the image and cached-image conversions are.
class ConvertedGraphic : public CLVGraphic {
public:
    // The tag selects the converting constructor of the base, not its copy constructor; the two
    // carry over different things, as the copy and conversion tests below show.
    explicit ConvertedGraphic(const CLVGraphic &source) : CLVGraphic(ConvertFrom::Graphic, source) {}
    static const CLVGraphicClass &staticGraphicClass()
    {
        // Built on the first call and kept, so references to it stay valid. It goes by the image
        // class name, and make answers null: a graphic of this kind comes only from a source,
        // through makeWithGraphic.
        static const CLVGraphicClass graphicClass{
            .name = kCLVImageClassName,
            .superclass = &CLVGraphic::staticGraphicClass(),
            .make = [] { return std::shared_ptr<CLVGraphic>(); },
            .makeWithGraphic = [](const CLVGraphic &source) {
                return std::shared_ptr<CLVGraphic>(std::make_shared<ConvertedGraphic>(source));
            }, .kindFacts = kindFacts(KindFact::Picture)};
        return graphicClass;
    }
    // Without this override a converted graphic would report the class of its base, and the check
    // that an image is not converted again would be asking a plain graphic.
    const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }
};

// The type is set on the mutable class and then copied into a plain const CLVGradientFill, so the
// object handed out is not itself of the mutable type.
std::shared_ptr<const CLVGradientFill> gradientOn()
{
    CLVMutableGradientFill gradient;
    gradient.setGradientFillType(GradientFillType::Vertical);
    return std::make_shared<const CLVGradientFill>(gradient);
}

TEST(GraphicObject, newGraphicHasNoIdentityAndThePaletteDefaults)
{
    CLVGraphic graphic;
    EXPECT_EQ(graphic.graphicTag(), 0u);
    EXPECT_TRUE(graphic.graphicTagString().isEmpty());
    EXPECT_FALSE(graphic.graphicUUID());
    EXPECT_EQ(graphic.graphicLayerIndex(), kNotFound);
    EXPECT_EQ(graphic.graphicFlag(), 0u);
    EXPECT_EQ(graphic.storedHiddenBounds(), Rect());
    EXPECT_FALSE(graphic.graphicTransform());
    // Pointers are compared here: a new graphic shares the palette's style object and does not
    // hold an equal copy.
    EXPECT_EQ(graphic.graphicStyle(), userDefaultGraphicStyle());
    EXPECT_EQ(graphic.graphicShadow(), userDefaultShadow());
    EXPECT_EQ(graphic.graphicPattern(), userDefaultPattern());
    EXPECT_EQ(graphic.graphicHatch(), defaultHatch());
    EXPECT_EQ(graphic.gradientFill(), userDefaultGradientFill());
    EXPECT_EQ(graphic.gridRef(), userDefaultGridRef());
    ASSERT_TRUE(graphic.clvLock());
    // The lock is compared through targetMatches because CLVLock() makes a new object, which a
    // pointer comparison would never find equal. The assertion before it guards the dereference.
    EXPECT_TRUE(CLVLock().targetMatches(*graphic.clvLock()));
    EXPECT_EQ(graphic.graphicType(), QStringLiteral("CLVGraphic"));
    EXPECT_EQ(graphic.graphicClass().typeNameForMenu(), QStringLiteral("Graphic"));
}

// The source gets a value for the properties whose fate is checked, so a property missing from the
// copy was really dropped and not just unset. The tag, tag string and name are kept; the UUID,
// selection, centre mark, document and layer are not.
TEST(GraphicObject, copyKeepsIdentityAndSharedAttributesButNotPlacement)
{
    ShownDocument shown;
    auto source = shown.add(graphicWithBounds(Rect(1, 2, 3, 4)));
    source->setGraphicTag(0x2F4);
    source->setGraphicTagString(QStringLiteral("4F200000"));
    source->setGraphicUUID(QStringLiteral("U"));
    source->setNameGraphic(QStringLiteral("Name"));
    source->setSelected(true);
    source->setMarkCenter(true);
    source->setCloakVertices(true);
    source->setGraphicTransform(CLVAffineTrans(AffineTransform::translation(5, 6)));
    source->setCLVTransfer(std::make_shared<CLVTransfer>());

    auto copy = source->copyWithZone();
    EXPECT_EQ(copy->graphicTag(), 0x2F4u);
    EXPECT_EQ(copy->graphicTagString(), QStringLiteral("4F200000"));
    EXPECT_EQ(copy->nameGraphic(), QStringLiteral("Name"));
    EXPECT_FALSE(copy->graphicUUID());
    EXPECT_FALSE(copy->selected());
    EXPECT_FALSE(copy->markCenter());
    EXPECT_TRUE(copy->cloakVertices());
    EXPECT_EQ(copy->graphicDocument(), nullptr);
    EXPECT_EQ(copy->graphicLayer(), nullptr);
    EXPECT_EQ(copy->graphicLayerIndex(), kNotFound);
    // The bounds survive although the document and layer do not, and they are already valid, so
    // the copy need not be placed first to know its extent.
    EXPECT_EQ(copy->storedHiddenBounds(), Rect(1, 2, 3, 4));
    EXPECT_TRUE(copy->hiddenBoundsValid());
    EXPECT_EQ(copy->graphicStyle(), source->graphicStyle());
    ASSERT_TRUE(copy->graphicTransform());
    EXPECT_EQ(copy->graphicTransform()->tX, 5);
    ASSERT_TRUE(copy->clvTransfer());
    // The transfer is an object of the copy's own, unlike the style, which both graphics share.
    EXPECT_NE(copy->clvTransfer(), source->clvTransfer());
}

TEST(GraphicObject, copyGivesAMutableStyleItsOwnObject)
{
    CLVMutableGraphicStyle style;
    style.setLineWidth(7);
    auto source = std::make_shared<CLVGraphic>();
    // The pointer is to const, but the object stays a CLVMutableGraphicStyle. That dynamic type is
    // what sets this case apart from the shared style in the test above.
    source->setGraphicStyle(std::make_shared<const CLVMutableGraphicStyle>(style));
    auto copy = source->copyWithZone();
    ASSERT_NE(copy->graphicStyle(), source->graphicStyle());
    // The new object must still be of the mutable class: a copy cut down to the plain style would
    // pass the pointer check and the width check but fail here.
    EXPECT_TRUE(dynamic_cast<const CLVMutableGraphicStyle *>(copy->graphicStyle().get()));
    EXPECT_EQ(copy->graphicStyle()->lineWidth(), 7);
}

TEST(GraphicObject, copyIncludingConnectionsCarriesTheRegistry)
{
    auto target = std::make_shared<CLVGraphic>();
    auto connector = std::make_shared<test::TestConnector>();
    connector->setGraphicTagString(QStringLiteral("10000000"));
    target->registerConnectionFromGraphic(connector);

    // An ordinary copy starts with an empty registry; only the copy made below takes the
    // connections along.
    EXPECT_TRUE(target->copyWithZone()->connectedGraphicTagStrings().empty());
    auto copy = target->copyIncludingConnectionsWithZone();
    EXPECT_EQ(copy->connectedGraphicTagStrings(), target->connectedGraphicTagStrings());
    ASSERT_EQ(copy->connectedGraphics().size(), 1u);
    // The entry is the same connector, not a copy of it, so the connector is now registered with
    // both graphics.
    EXPECT_EQ(copy->connectedGraphics().front(), connector);
}

TEST(GraphicObject, conversionStartsFromTheDefaultsOfANewGraphic)
{
    ShownDocument shown;
    auto source = shown.add(graphicWithBounds(Rect(0, 0, 10, 10)));
    // The tag, the tag string and the connection registered below are set so that their absence
    // from the result proves they were left behind.
    source->setGraphicTag(7);
    source->setGraphicTagString(QStringLiteral("70000000"));
    source->setGraphicShadow(shadowOn());
    source->setCloakGuidelines(true);
    source->setHoldGraphicTransform(CLVAffineTrans());
    source->registerConnectionFromGraphic(std::make_shared<test::TestConnector>());

    const CLVGraphic::GraphicList converted = source->convertToClass(ConvertedGraphic::staticGraphicClass());
    // Needed before front(), which is undefined on an empty list.
    ASSERT_EQ(converted.size(), 1u);
    const CLVGraphic &image = *converted.front();
    // Taken over.
    EXPECT_EQ(image.graphicShadow(), source->graphicShadow());
    // The document and view come along but the layer does not, so a converted graphic knows its
    // document before it has a place in any layer.
    EXPECT_EQ(image.graphicDocument(), &shown.document);
    EXPECT_EQ(image.graphicView(), &shown.view);
    EXPECT_EQ(image.storedHiddenBounds(), Rect(0, 0, 10, 10));
    EXPECT_TRUE(image.cloakGuidelines());
    EXPECT_TRUE(image.holdGraphicTransform());
    // Not taken over: these keep the defaults of a new graphic.
    EXPECT_EQ(image.graphicTag(), 0u);
    EXPECT_TRUE(image.graphicTagString().isEmpty());
    EXPECT_EQ(image.graphicLayer(), nullptr);
    EXPECT_EQ(image.graphicLayerIndex(), kNotFound);
    EXPECT_FALSE(image.graphicTransform());
    EXPECT_TRUE(image.connectedGraphicTagStrings().empty());
    EXPECT_TRUE(image.connGraphics().empty());

    // An image is not converted into an image again, and no other class is offered.
    EXPECT_TRUE(converted.front()->convertToClass(ConvertedGraphic::staticGraphicClass()).empty());
    EXPECT_TRUE(source->convertToClass(test::TestShape::staticGraphicClass()).empty());
}

TEST(GraphicObject, flagSettersAndTheMatchedPair)
{
    CLVGraphic graphic;
    // Nested is set first on purpose: setting matched must leave it alone, while clearing matched
    // must clear both.
    graphic.setMatchedGroupNested(true);
    graphic.setMatched(true);
    EXPECT_TRUE(graphic.matchedGroupNested());
    graphic.setMatched(false);
    EXPECT_FALSE(graphic.matched());
    EXPECT_FALSE(graphic.matchedGroupNested());

    // The upper sixteen bits are filled so that a setter writing the whole word would show.
    // Setting and clearing the draw bit has to give back exactly this value.
    graphic.setGraphicFlag(0xFFFF0000u);
    graphic.setNeedsDraw(true);
    graphic.setNeedsDraw(false);
    EXPECT_EQ(graphic.graphicFlag(), 0xFFFF0000u) << "setters touch their own bit only";
}

TEST(GraphicObject, backReferencesFollowTheDocument)
{
    ShownDocument shown;
    auto graphic = shown.add(std::make_shared<CLVGraphic>());
    EXPECT_EQ(graphic->graphicDocument(), &shown.document);
    EXPECT_EQ(graphic->graphicController(), &shown.controller);
    EXPECT_EQ(graphic->graphicView(), &shown.view);
    EXPECT_EQ(graphic->graphicLayer(), shown.layer.get());
    EXPECT_EQ(graphic->graphicLayerIndex(), 0);

    // Setting the document it already has must not count as a move, or the layer would be lost.
    graphic->setGraphicDocument(&shown.document);
    EXPECT_EQ(graphic->graphicLayer(), shown.layer.get()) << "a document keeps the layer";
    // The view is reached through the document's controller, so taking that away removes the view
    // while the graphic keeps its layer.
    shown.document.setGraphicController(nullptr);
    EXPECT_EQ(graphic->graphicView(), nullptr);
    EXPECT_EQ(graphic->graphicLayer(), shown.layer.get());
    // Kept for last, because it clears the layer that the earlier checks rely on.
    graphic->setGraphicDocument(nullptr);
    EXPECT_EQ(graphic->graphicLayer(), nullptr) << "no document clears the layer too";
}

TEST(GraphicObject, noBackReferenceOutlivesItsOwner)
{
    std::shared_ptr<CLVGraphic> kept;
    std::shared_ptr<CLVLayer> keptLayer;
    {
        // Only the document really ends with this block. The graphic and the layer are also held
        // by the outer pointers, so their pointers back to the document can be examined after it
        // is gone.
        auto document = std::make_unique<CLVDocument>();
        auto layer = std::make_shared<CLVLayer>();
        document->insertLayer(layer, 0);
        kept = std::make_shared<CLVGraphic>();
        layer->insertGraphic(kept, 0);
        keptLayer = layer;
        ASSERT_EQ(kept->graphicDocument(), document.get());
    }
    EXPECT_EQ(kept->graphicDocument(), nullptr);
    EXPECT_EQ(keptLayer->layerDocument(), nullptr);
    EXPECT_EQ(kept->graphicLayer(), keptLayer.get()) << "the layer still holds it";
    // This drops the last reference to the layer, and the graphic, which outlives it, must then
    // answer null and kNotFound, not a stale pointer.
    keptLayer.reset();
    EXPECT_EQ(kept->graphicLayer(), nullptr);
    EXPECT_EQ(kept->graphicLayerIndex(), kNotFound);

    // Removal from a layer, and removal from a document whose undo record keeps it.
    ShownDocument shown;
    auto removed = shown.add(std::make_shared<CLVGraphic>());
    // The document, layer and graphic all live on here, so it is the removal itself that has to
    // clear the three references.
    shown.layer->removeGraphicAtIndex(0);
    EXPECT_EQ(removed->graphicLayer(), nullptr);
    EXPECT_EQ(removed->graphicDocument(), nullptr);
    EXPECT_EQ(removed->graphicView(), nullptr);

    // A weak pointer, so that the test does not keep the graphic alive itself.
    std::weak_ptr<CLVGraphic> undone;
    {
        ShownDocument other;
        auto graphic = std::make_shared<CLVGraphic>();
        // One group takes in both the insertion and the removal. After the local pointer ends, the
        // undo records are what may still hold the graphic, and they must end with the document.
        other.document.undoManager().beginUndoGrouping();
        other.document.insertGraphic(graphic, 0);
        other.document.removeGraphic(graphic);
        other.document.undoManager().endUndoGrouping();
        undone = graphic;
    }
    EXPECT_TRUE(undone.expired()) << "the document's undo records go with it";
}

TEST(GraphicObject, layerCloaksCountOnlyWithSeveralLayers)
{
    ShownDocument shown;
    shown.layer->setVerticesLayerCloak(true);
    auto graphic = shown.add(std::make_shared<CLVGraphic>());
    EXPECT_FALSE(graphic->verticesGraphicCloak());
    // The cloak was set before this, but a single layer ignores it; adding a second layer is
    // enough to make it count.
    shown.document.insertLayer(std::make_shared<CLVLayer>(), 1);
    EXPECT_TRUE(graphic->verticesGraphicCloak());
    // Only the vertices cloak was set on the layer, so the guidelines must stay visible.
    EXPECT_FALSE(graphic->guidelinesGraphicCLoak());

    shown.layer->setLayerLock(true);
    EXPECT_TRUE(graphic->moveLock());
    EXPECT_TRUE(graphic->sizeLock());
    EXPECT_FALSE(CLVGraphic().moveLock()) << "no layer, no layer lock";
}

TEST(GraphicObject, displayWeightCountsGradientAndShadow)
{
    CLVGraphic graphic;
    // Set explicitly, so that the result does not depend on what the user's palette defaults
    // happen to be.
    graphic.setGraphicShadow(CLVShadow::sharedDefaultDefault());
    graphic.setGradientFill(CLVGradientFill::sharedDefaultDefault());
    EXPECT_EQ(graphic.graphicCount(), 1);
    graphic.setGraphicShadow(shadowOn());
    graphic.setGradientFill(gradientOn());
    // 1 for the graphic itself plus 2 for the shadow and gradient that are now on.
    EXPECT_EQ(graphic.graphicCount(), 3);
    EXPECT_TRUE(graphic.requiresImageIcon());
}

TEST(GraphicObject, flowAroundWithATagAddsNothing)
{
    auto graphic = graphicWithBounds(Rect(0, 0, 10, 10));
    CLVGraphic::GraphicList found;
    // The rectangles overlap between (5, 5) and (10, 10), so the tag alone keeps the graphic out;
    // the same call with tag 0 adds it.
    graphic->flowAroundGraphics(found, Rect(5, 5, 10, 10), 42);
    EXPECT_TRUE(found.empty());
    graphic->flowAroundGraphics(found, Rect(5, 5, 10, 10), 0);
    ASSERT_EQ(found.size(), 1u);
    // The size stays 1 for two reasons: a rectangle that misses adds nothing, and the list is not
    // cleared first.
    graphic->flowAroundGraphics(found, Rect(50, 50, 10, 10), 0);
    EXPECT_EQ(found.size(), 1u);
}

TEST(GraphicObject, editableContentIsAConnectedTextAreaUnderThePoint)
{
    auto graphic = graphicWithBounds(Rect(0, 0, 100, 100));
    auto text = graphicWithBounds<test::TestTextArea>(Rect(10, 10, 20, 20));
    text->setGraphicTagString(QStringLiteral("20000000"));
    graphic->registerConnectionFromGraphic(text);
    EXPECT_EQ(graphic->textContained(), text);
    // (15, 15) lies in the text, which spans 10 to 30 both ways. (80, 80) is inside the graphic
    // but outside the text, and so answers null.
    EXPECT_EQ(graphic->editableContentAtPoint({15, 15}), text.get());
    EXPECT_EQ(graphic->editableContentAtPoint({80, 80}), nullptr);
}

TEST(GraphicObject, capabilityAnswersOfTheBase)
{
    CLVGraphic graphic;
    EXPECT_TRUE(graphic.acceptsSelectAllSelect());
    EXPECT_TRUE(graphic.acceptsRubberbandSelect());
    EXPECT_TRUE(graphic.acceptsMoveLock() && graphic.acceptsDeleteLock() && graphic.acceptsSizeLock());
    EXPECT_TRUE(graphic.acceptsTransfer() && graphic.acceptsGridRef());
    EXPECT_TRUE(graphic.isMasterGraphic());
    EXPECT_TRUE(graphic.verifyGraphic());
    EXPECT_EQ(graphic.role<KnifeTargetRole>(), nullptr) << "no path to cut";
    EXPECT_FALSE(graphic.acceptsFlipWithFlipSpec(1)) << "no pattern that is on";
    EXPECT_FALSE(graphic.acceptsMarkCenter() || graphic.acceptsCenterLock() || graphic.isConnector());
    // The offered class decides: the one under the image name is accepted, the test shape is not,
    // which matches what convertToClass did in the conversion test.
    EXPECT_TRUE(graphic.acceptsConvertToClass(ConvertedGraphic::staticGraphicClass()));
    EXPECT_FALSE(graphic.acceptsConvertToClass(test::TestShape::staticGraphicClass()));
    EXPECT_EQ(graphic.rotationRadians(), 0);
    EXPECT_FALSE(graphic.bezPath());
}

} // namespace
} // namespace velloran
