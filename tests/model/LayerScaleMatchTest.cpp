// Graphics arriving with the drawing scale of another drawing are rescaled, mirrored and moved
// into the receiving layer's scale, about that scale's origin.
#include "support/TextAreaRoleDouble.h"
#include "LayerTestSupport.h"
#include "ModelTestSupport.h"

#include "foundation/CLVError.h"
#include "model/graphic/GraphicDictionaryKeys.h"
#include "support/RoleAnswers.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::TransformRecordingGraphic;

// The defaults describe a 1:1 scale at the zero point with both axes natural. The rows below leave
// out trailing values, which then keep these defaults.
struct ScaleSettings {
    double factor = 1;
    Point origin;
    bool plusToRight = true;
    bool plusDown = true;
};

void applySettings(CLVScale &scale, const ScaleSettings &settings)
{
    scale.setScaleScale(settings.factor);
    scale.setOrigin(settings.origin);
    scale.setPlusToRight(settings.plusToRight);
    scale.setPlusDown(settings.plusDown);
}

// The graphic carries the scale of its source as a dictionary, and the layer reads it on
// insertion. The kind is a template parameter so that a graphic with further roles can arrive in
// the same way.
template <class Kind = TransformRecordingGraphic>
std::shared_ptr<Kind> arrivingGraphic(const ScaleSettings &source)
{
    CLVScale scale;
    applySettings(scale, source);
    auto graphic = std::make_shared<Kind>();
    graphic->setTravelingScaleDictionary(scale.propertyListRepresentation());
    return graphic;
}

// The transform about the point: move the point to the origin, transform, move back.
AffineTransform about(Point origin, const AffineTransform &transform)
{
    // Appended transforms act in the order written. Scaling by 4 about 100, 50 takes the point
    // 110, 50 to 10, 0, then to 40, 0, and finally to 140, 50, while 100, 50 itself stays put.
    AffineTransform composed = AffineTransform::translation(-origin.x, -origin.y);
    composed.append(transform);
    composed.append(AffineTransform::translation(origin.x, origin.y));
    return composed;
}

TEST(LayerScaleMatch, arrivingGraphicsTakeTheLayersScale)
{
    struct Row {
        const char *name;
        ScaleSettings layer;
        ScaleSettings source;
        std::vector<AffineTransform> expected;
    };
    const Point o{100, 50};
    // The scaling is the source's factor divided by the layer's: 4 / 1 = 4 and 50 / 100 = 0.5. The
    // origin at 0.5, 1 is about 1.12 away in a straight line and still counts as near, so the
    // tolerance of one point applies to each axis by itself. The last row fixes the order: scale,
    // mirror, move, the first two about the layer's origin.
    const Row rows[] = {
        {"same scale: nothing", {}, {}, {}},
        {"1:4 into 1:1 grows fourfold about the origin", {1, o}, {4, o}, {about(o, AffineTransform::scaling(4, 4))}},
        {"1:100 into 1:50 halves", {100, {}}, {50, {}}, {AffineTransform::scaling(0.5, 0.5)}},
        {"x reversed", {1, o}, {1, o, false}, {about(o, AffineTransform::scaling(-1, 1))}},
        {"y reversed", {1, o}, {1, o, true, false}, {about(o, AffineTransform::scaling(1, -1))}},
        {"origin a point away or less stays", {1, {0.5, 1}}, {1, {}}, {}},
        {"origin further away moves", {1, {10, -4}}, {1, {}}, {AffineTransform::translation(10, -4)}},
        {"every step in order",
         {2, {10, 0}},
         {1, {}, false},
         {about({10, 0}, AffineTransform::scaling(0.5, 0.5)), about({10, 0}, AffineTransform::scaling(-1, 1)),
          AffineTransform::translation(10, 0)}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CLVLayer layer;
        // The layer's scale has to be set before the insertion, because that is when the graphic
        // is matched to it.
        applySettings(layer.clvScale(), row.layer);
        auto graphic = arrivingGraphic(row.source);
        layer.insertGraphic(graphic, 0);
        // The count is checked first and stops the test, since the loop reads both lists by the
        // same index. It also catches a needless identity transform.
        ASSERT_EQ(graphic->transforms.size(), row.expected.size());
        for (std::size_t i = 0; i < row.expected.size(); ++i)
            EXPECT_TRUE(transformsNear(graphic->transforms[i], row.expected[i], 1e-12)) << "step " << i;
    }
}

TEST(LayerScaleMatch, textAreasAreNeverMirroredAndPlainGraphicsNeverTouched)
{
    CLVLayer layer;
    class RecordingTextArea : public TransformRecordingGraphic, public test::TextAreaRoleDouble {
    public:
        GraphicRole *roleFor(RoleId role) override
        {
            // The text area role is answered here and other roles go to the base class, so this
            // graphic behaves like the recording one apart from being a text area.
            return test::answerRoles<TextAreaRole>(this, role, TransformRecordingGraphic::roleFor(role));
        }
        void setNeedsReflow(bool) override {}
    };
    // Both axes are reversed while factor and origin agree with the layer's, so a mirror would be
    // the only possible transform.
    auto textArea = arrivingGraphic<RecordingTextArea>({1, {}, false, false});
    layer.insertGraphic(textArea, 0);
    EXPECT_TRUE(textArea->transforms.empty());

    auto plain = std::make_shared<TransformRecordingGraphic>();
    // The layer's factor of 3 would rescale a graphic that came with a scale of 1:1. This one
    // carries no scale, so there is nothing to convert from.
    layer.clvScale().setScaleScale(3);
    layer.insertGraphic(plain, 0);
    EXPECT_TRUE(plain->transforms.empty());
}

TEST(LayerScaleMatch, aGraphicThatMirrorsItselfMayBeSwappedForItsMirror)
{
    CLVLayer layer;
    // This graphic only fills the layer, so that the swap below happens at index 1 between two
    // neighbours and a wrong index would show.
    layer.addGraphic(std::make_shared<CLVGraphic>());

    // Mirrors itself: no transform is applied for the mirror.
    auto selfMirroring = arrivingGraphic({1, {}, false});
    selfMirroring->mirrorsItself = true;
    EXPECT_EQ(layer.insertGraphicAllowSwap(selfMirroring, 0), selfMirroring);
    EXPECT_EQ(selfMirroring->flips, std::vector<int>{1});
    EXPECT_TRUE(selfMirroring->transforms.empty());

    // Mirrors into another graphic, which takes its place, index and tag.
    auto swapping = arrivingGraphic({1, {}, true, false});
    swapping->setGraphicTagString(QStringLiteral("2A000000"));
    swapping->setGraphicTag(42);
    auto mirror = std::make_shared<TransformRecordingGraphic>();
    swapping->mirroredForm = mirror;
    // The returned graphic is the one that is now in the layer. A caller has to go on with it and
    // not with the one passed in, which by then belongs to no layer.
    EXPECT_EQ(layer.insertGraphicAllowSwap(swapping, 1), mirror);
    EXPECT_EQ(layer.graphics()[1], mirror);
    EXPECT_EQ(mirror->graphicTagString(), QStringLiteral("2A000000"));
    EXPECT_EQ(mirror->graphicTag(), 42u);
    EXPECT_EQ(swapping->graphicLayer(), nullptr);
    EXPECT_EQ(swapping->graphicLayerIndex(), kNotFound);
    // After the swap the stored layer and index of each graphic must still agree with its place in
    // the array.
    EXPECT_TRUE(test::backReferencesMatchPositions(layer));

    // Without the swap the same graphic is mirrored by a transform.
    auto plain = arrivingGraphic({1, {}, true, false});
    plain->mirroredForm = std::make_shared<TransformRecordingGraphic>();
    layer.insertGraphic(plain, 0);
    // insertGraphic does not even ask the graphic to flip: a mirrored form is available here, but
    // the call is expected to keep the very graphic it was given.
    EXPECT_TRUE(plain->flips.empty());
    EXPECT_EQ(plain->transforms.size(), 1u);
    EXPECT_EQ(layer.graphics()[0], plain);
}

TEST(LayerScaleMatch, graphicsBuiltFromDictionariesAreMatchedWithoutTellingTheCanvas)
{
    // The class must be registered before loading, since the stored dictionary names it only by a
    // text.
    registerGraphicClass(TransformRecordingGraphic::staticGraphicClass());
    CLVScale source;
    source.setScaleScale(2);
    PlistDictionary stored;
    stored.insert(QString::fromLatin1(kGraphicClassKey), PlistValue::string(QString::fromLatin1(test::kLayerTestRecordingClassName)));
    stored.insert(QString::fromLatin1(kEmbeddedScaleKey), source.propertyListRepresentation());
    PlistArray dictionaries;
    dictionaries.append(stored);

    test::ShownDocument shown;
    auto building = std::make_shared<CLVLayer>();
    // The layer knows the document, so a notice about a changed graphic could reach the shown
    // view. The empty list at the end proves that none does while the layer is being built.
    building->setLayerDocument(&shown.document);
    ASSERT_TRUE(building->loadLayerGraphicsFromDictionaries(dictionaries, nullptr));
    ASSERT_EQ(building->graphics().size(), 1u);
    // The cast relies on the class name stored above, and the check of the size before it makes
    // sure that there is an element to cast.
    const auto &loaded = static_cast<const TransformRecordingGraphic &>(*building->graphics()[0]);
    ASSERT_EQ(loaded.transforms.size(), 1u);
    EXPECT_TRUE(transformsNear(loaded.transforms[0], AffineTransform::scaling(2, 2), 1e-12));
    EXPECT_TRUE(shown.view.invalidatedGraphics.empty());
}

} // namespace
} // namespace velloran
