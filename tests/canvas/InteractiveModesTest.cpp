// The interactive edit modes on a real canvas: wrapping the selection in a mode's group, changing
// mode without nesting, the held transform between off and on, refused graphics, and the apply
// and reset of a free transform, a shape wrapped with its text, each one undo step.
#include "CanvasTestFixture.h"
#include "GestureTestFixture.h"
#include "ToolGraphicsTestSupport.h"

#include "canvas/interactive/InteractiveModes.h"
#include "foundation/PlaneGeometry.h"
#include "model/group/CLVFreeTransformInteractive.h"
#include "model/group/CLVInteractive.h"
#include "model/group/CLVPivotInteractive.h"
#include "model/shapes/CLVRectangle.h"
#include "text/area/CLVTextArea.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <numbers>

namespace velloran::test {
namespace {

// Runs the interactive mode functions against a real view and document, then reads the outcome
// from the first layer's graphic list, the selection and the name of the current undo step. A test
// adds rectangles, selects them with the history emptied, toggles a mode and picks up the wrapper
// as the first selected graphic. Because a wrapper takes over the layer slot of what it wraps,
// positions noted beforehand are compared with positions afterwards. Calls to endStep separate the
// operations, so that a later undo takes back one toggle and not several.
struct InteractiveModesFixture : GestureFixture {
    std::shared_ptr<CLVRectangle> rectangle(const Rect &rect)
    {
        auto made = addGraphicWithoutHistory(*document, std::make_shared<CLVRectangle>());
        made->bezCreateWithRect(rect);
        // The path is set when the graphic is already in the layer, so the bounds are invalidated
        // here before a test reads them.
        made->invalidateBounds();
        return made;
    }
    void select(const CLVDocumentView::GraphicList &graphics)
    {
        view->selection().clearSelection();
        for (const auto &graphic : graphics)
            view->selection().selectGraphic(graphic);
        // Emptying the history makes the next toggle the first step on the stack. The checks for
        // an empty undo name depend on this, as does counting undos back to the starting state. An
        // empty list is valid and leaves nothing selected.
        document->undoManager().removeAllActions();
    }
    [[nodiscard]] const CLVLayer::GraphicList &paper() const { return document->layers()[0]->graphics(); }
    [[nodiscard]] Index at(const std::shared_ptr<CLVGraphic> &graphic) const { return indexInLayer(*document->layers()[0], graphic); }
    // Gives null for an empty selection, so tests assert the result before they dereference it.
    [[nodiscard]] std::shared_ptr<CLVGraphic> selectedFirst() const
    {
        return view->selection().selectedGraphics().empty() ? nullptr : view->selection().selectedGraphics().front();
    }
    bool undo()
    {
        // The step of the latest operation may still be open; it is closed first so that undo
        // takes back that whole operation.
        endStep();
        return document->undoManager().undo();
    }
};

// Returns the front member of a group, and null for a null graphic, a graphic that is no group, or
// an empty group. A comparison with the expected member then fails cleanly instead of crashing.
std::shared_ptr<CLVGraphic> interactiveMember(const std::shared_ptr<CLVGraphic> &graphic)
{
    const auto *group = dynamic_cast<const CLVGroup *>(graphic.get());
    return group && !group->groupArray().empty() ? group->groupArray().front() : nullptr;
}

TEST(InteractiveModes, changingModeReplacesTheWrapperInPlaceAndEachStepUndoes)
{
    InteractiveModesFixture fixture;
    auto below = fixture.rectangle({{0, 0}, {10, 10}});
    auto rectangle = fixture.rectangle({{100, 100}, {80, 40}});
    auto above = fixture.rectangle({{300, 0}, {10, 10}});
    // Taken while the rectangle is still bare. With one neighbour added before it and one after,
    // they sit at place - 1 and place + 1.
    const Index place = fixture.at(rectangle);
    fixture.select({rectangle});

    toggleInteractiveMode(fixture.view->canvasContext(), InteractiveMode::Scale);
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Interactive Scale"));
    const std::shared_ptr<CLVGraphic> scale = fixture.selectedFirst();
    ASSERT_TRUE(scale);
    EXPECT_EQ(scale->graphicType(), QLatin1String(kCLVScaleInteractiveClassName));
    EXPECT_EQ(interactiveMember(scale), rectangle);
    EXPECT_EQ(fixture.at(scale), place);
    // The wrapped rectangle is now a member of the group and no longer stands in the layer's own
    // list.
    EXPECT_EQ(fixture.at(rectangle), kNotFound);
    fixture.endStep();

    toggleInteractiveMode(fixture.view->canvasContext(), InteractiveMode::Freeze);
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Interactive Freeze"));
    const std::shared_ptr<CLVGraphic> freeze = fixture.selectedFirst();
    ASSERT_TRUE(freeze);
    EXPECT_EQ(freeze->graphicType(), QLatin1String(kCLVFreezeInteractiveClassName));
    EXPECT_EQ(interactiveMember(freeze), rectangle) << "one wrapper, not a freeze round a scale";
    EXPECT_EQ(fixture.at(freeze), place);
    EXPECT_EQ(fixture.at(scale), kNotFound);
    // Both neighbours keep their indexes, so the exchange of wrappers neither added a slot nor
    // lost one.
    EXPECT_EQ(fixture.at(below) + 1, place);
    EXPECT_EQ(fixture.at(above), place + 1);
    fixture.endStep();

    // The same mode again takes it off.
    toggleInteractiveMode(fixture.view->canvasContext(), InteractiveMode::Freeze);
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Remove Freeze"));
    EXPECT_EQ(fixture.at(rectangle), place);
    EXPECT_EQ(fixture.selectedFirst(), rectangle);

    // Three toggles were made, so three undos walk back through them: the freeze wrapper, then the
    // scale wrapper with the rectangle inside it, then the bare rectangle.
    ASSERT_TRUE(fixture.undo());
    EXPECT_EQ(fixture.at(freeze), place);
    ASSERT_TRUE(fixture.undo());
    EXPECT_EQ(fixture.at(scale), place);
    EXPECT_EQ(interactiveMember(scale), rectangle);
    ASSERT_TRUE(fixture.undo());
    EXPECT_EQ(fixture.at(rectangle), place);
    // The upper neighbour was added last, so its index plus one equals the count unless a stray
    // wrapper was left on top.
    EXPECT_EQ(fixture.paper().size(), fixture.at(above) + 1u);
}

TEST(InteractiveModes, offThenOnRestoresTheTransformTheWrapperHad)
{
    const struct {
        InteractiveMode mode;
        const char *className;
        const char *onName;
        const char *offName;
    } cases[] = {
        {InteractiveMode::FreeTransform, CLVGraphic::kFreeTransformInteractiveClassName, "Free Transform On",
         "Free Transform Off"},
        {InteractiveMode::Pivot, kCLVPivotInteractiveClassName, "Pivot On", "Pivot Off"},
    };
    // A new fixture for each row keeps the history and held transform of one mode out of the next.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.className);
        InteractiveModesFixture fixture;
        auto rectangle = fixture.rectangle({{100, 100}, {80, 40}});
        fixture.select({rectangle});
        toggleInteractiveTransformOnOff(fixture.view->canvasContext(), c.mode);
        EXPECT_EQ(fixture.undoName(), QString::fromLatin1(c.onName));
        const std::shared_ptr<CLVGraphic> wrapper = fixture.selectedFirst();
        ASSERT_TRUE(wrapper);
        ASSERT_EQ(wrapper->graphicType(), QLatin1String(c.className));
        // Identity has 0 in both of these entries. Two values that differ in size and sign, 0.25
        // and -0.5, make a lost, swapped or negated transform show up in the final comparison.
        AffineTransform skew = AffineTransform::identity();
        skew.m12 = 0.25;
        skew.m21 = -0.5;
        wrapper->setGraphicTransform(CLVAffineTrans(skew));
        fixture.endStep();

        toggleInteractiveTransformOnOff(fixture.view->canvasContext(), c.mode);
        EXPECT_EQ(fixture.undoName(), QString::fromLatin1(c.offName));
        EXPECT_EQ(fixture.selectedFirst(), rectangle);
        // The wrapper is off, and the bare rectangle now carries the transform; this is what
        // switching on again has to restore from.
        ASSERT_TRUE(rectangle->holdGraphicTransform());
        fixture.endStep();

        toggleInteractiveTransformOnOff(fixture.view->canvasContext(), c.mode);
        const std::shared_ptr<CLVGraphic> again = fixture.selectedFirst();
        // It must be a different object from the first wrapper, otherwise the transform could
        // merely have survived inside the old one.
        ASSERT_TRUE(again && again != wrapper);
        ASSERT_TRUE(again->graphicTransform());
        EXPECT_DOUBLE_EQ(again->graphicTransform()->m12, 0.25);
        EXPECT_DOUBLE_EQ(again->graphicTransform()->m21, -0.5);
    }
}

TEST(InteractiveModes, refusedGraphicsStayUnselectedAndEachGraphicKeepsItsOwnPlace)
{
    InteractiveModesFixture fixture;
    auto first = fixture.rectangle({{100, 100}, {80, 40}});
    auto between = fixture.rectangle({{0, 0}, {10, 10}});
    auto second = fixture.rectangle({{300, 100}, {80, 40}});
    // The first is already in another mode and changes wrapper; the test rectangle is no kind
    // that goes interactive.
    fixture.select({first});
    toggleInteractiveMode(fixture.view->canvasContext(), InteractiveMode::Scale);
    const std::shared_ptr<CLVGraphic> scale = fixture.selectedFirst();
    const Index firstPlace = fixture.at(scale);
    const Index secondPlace = fixture.at(second);
    // The selection mixes three cases: a graphic already wrapped, a bare one and one that is
    // refused. Selecting again also drops the Scale step from the history.
    fixture.select({scale, second, fixture.top});

    toggleInteractiveMode(fixture.view->canvasContext(), InteractiveMode::UniformScale);
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Interactive Uniform Scale"));
    ASSERT_EQ(fixture.view->selection().selectedGraphics().size(), 2u);
    for (const auto &wrapper : fixture.view->selection().selectedGraphics())
        EXPECT_EQ(wrapper->graphicType(), QLatin1String(kCLVUniformScaleInteractiveClassName));
    // Wrappers are looked up by layer position here, so the order of the selection does not
    // matter. The member is the rectangle itself, which shows the Scale wrapper was not nested.
    EXPECT_EQ(interactiveMember(fixture.paper()[std::size_t(firstPlace)]), first);
    EXPECT_EQ(interactiveMember(fixture.paper()[std::size_t(secondPlace)]), second);
    // The unselected rectangle still separates the two, so the wrappers were not gathered in one
    // place.
    EXPECT_EQ(fixture.paper()[std::size_t(firstPlace + 1)], between);
    // The refused graphic left the selection but must stay in the layer.
    EXPECT_NE(fixture.at(fixture.top), kNotFound);
}

TEST(InteractiveModes, editTakesAnyModeOffAndBeepsWithoutOne)
{
    InteractiveModesFixture fixture;
    auto rectangle = fixture.rectangle({{100, 100}, {80, 40}});
    fixture.select({rectangle});
    interactiveEditGraphic(fixture.view->canvasContext());
    // The rectangle was added last, so it belongs at the end of the list; had it been wrapped, the
    // lookup would give kNotFound.
    EXPECT_EQ(fixture.at(rectangle), fixture.paper().size() - 1u) << "nothing changed";
    EXPECT_TRUE(fixture.undoName().isEmpty());

    toggleInteractiveMode(fixture.view->canvasContext(), InteractiveMode::ScaleEdit);
    fixture.endStep();
    interactiveEditGraphic(fixture.view->canvasContext());
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Interactive Edit"));
    EXPECT_EQ(fixture.selectedFirst(), rectangle);

    // Nothing selected: no step.
    fixture.select({});
    // Two different modes are tried in a row, and neither may open a step when there is nothing to
    // wrap.
    toggleInteractiveMode(fixture.view->canvasContext(), InteractiveMode::UniformScale);
    toggleInteractiveMode(fixture.view->canvasContext(), InteractiveMode::Scale);
    EXPECT_TRUE(fixture.undoName().isEmpty());
}

TEST(InteractiveModes, applyingAFreeTransformGivesTheTransformedPathAndResetClearsIt)
{
    InteractiveModesFixture fixture;
    auto rectangle = fixture.rectangle({{100, 100}, {80, 40}});
    fixture.select({rectangle});
    toggleInteractiveMode(fixture.view->canvasContext(), InteractiveMode::FreeTransform);
    const std::shared_ptr<CLVGraphic> wrapper = fixture.selectedFirst();
    ASSERT_TRUE(wrapper);
    const Index place = fixture.at(wrapper);
    // A quarter turn about the centre (140, 120): the 80 x 40 box stands 40 x 80.
    wrapper->setGraphicTransform(CLVAffineTrans(AffineTransform::rotationRadians(std::numbers::pi / 2)));
    wrapper->invalidateBounds();
    fixture.endStep();

    clearFreeTransformOfSelection(fixture.view->canvasContext());
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Reset Transform"));
    // Reset keeps the wrapper and clears its transform, so the same wrapper pointer can be read
    // again after the undo.
    EXPECT_FALSE(transformIsNotIdentity(*wrapper->graphicTransform()));
    ASSERT_TRUE(fixture.undo());
    // Applying an identity transform would leave an 80 x 40 box, so the turn has to be back before
    // the next part means anything.
    ASSERT_TRUE(transformIsNotIdentity(*wrapper->graphicTransform()));

    applyFreeTransformOfSelection(fixture.view->canvasContext());
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Apply Transform"));
    const std::shared_ptr<CLVGraphic> applied = fixture.selectedFirst();
    ASSERT_TRUE(applied);
    EXPECT_EQ(fixture.at(applied), place);
    EXPECT_EQ(fixture.at(wrapper), kNotFound);
    // The box spans 100 to 180 across and 100 to 140 down. Turned about its centre it spans 120 to
    // 160 across and 80 to 160 down. The tolerance absorbs the rounding of a rotation by pi / 2.
    const Rect bounds = applied->hiddenBounds();
    EXPECT_NEAR(bounds.size.width, 40, 1e-6);
    EXPECT_NEAR(bounds.size.height, 80, 1e-6);
    EXPECT_NEAR(bounds.center().x, 140, 1e-6);
    EXPECT_NEAR(bounds.center().y, 120, 1e-6);
    ASSERT_TRUE(fixture.undo());
    EXPECT_EQ(fixture.at(wrapper), place);
}

TEST(InteractiveModes, aShapeIsWrappedWithItsContainedTextAndTheTextNotOnItsOwn)
{
    InteractiveModesFixture fixture;
    auto shape = fixture.rectangle({{100, 100}, {120, 60}});
    auto text = addGraphicWithoutHistory(*fixture.document, std::make_shared<CLVTextArea>());
    // The text box runs from (105, 105) to (215, 155), 5 points inside the shape on all sides.
    text->setHiddenBounds({{105, 105}, {110, 50}});
    text->setHiddenBoundsValid(true);
    text->setCLVContentsWithString(QStringLiteral("Inside"));
    // The pair is linked from both ends: the text gets the shape and its tag string, and the shape
    // registers the connection from the text.
    text->setContainingGraphicO(shape);
    text->setContainingGraphicTagString(shape->graphicTagString());
    shape->registerConnectionFromGraphic(text);
    const std::size_t before = fixture.paper().size();
    // Both are selected on purpose, because a text treated as a graphic of its own would end up
    // with a second wrapper.
    fixture.select({shape, text});

    toggleInteractiveMode(fixture.view->canvasContext(), InteractiveMode::Freeze);
    ASSERT_EQ(fixture.view->selection().selectedGraphics().size(), 1u) << "one wrapper for the pair";
    const auto *wrapper = dynamic_cast<const CLVGroup *>(fixture.selectedFirst().get());
    ASSERT_TRUE(wrapper);
    ASSERT_EQ(wrapper->groupArray().size(), 2u);
    EXPECT_EQ(wrapper->groupArray()[0], shape);
    EXPECT_EQ(wrapper->groupArray()[1], text);
    // Two graphics leave the layer and one wrapper enters, hence one fewer than before.
    EXPECT_EQ(fixture.paper().size(), before - 1);
    EXPECT_EQ(fixture.at(text), kNotFound);
    ASSERT_TRUE(fixture.undo());
    EXPECT_EQ(fixture.paper().size(), before);
    // A single undo brings both back, with the text directly above its shape again.
    EXPECT_EQ(fixture.at(text), fixture.at(shape) + 1);
}

} // namespace
} // namespace velloran::test
