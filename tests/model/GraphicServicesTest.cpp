// The base capability answers, the handle colour of background windows, the lock relaxation of
// copies, the attribute-off dictionary and the flow-around dispatch.
#include "ModelTestSupport.h"

#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVLock.h"
#include "model/graphic/GraphicDictionaryKeys.h"
#include "model/roles/SnapPointsRole.h"
#include "model/roles/TextEditingRole.h"

#include "model/roles/LibraryConversionRole.h"
#include "model/roles/PathRole.h"
#include "model/roles/KnobEditingRole.h"
#include "model/roles/PathConversionRole.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::graphicWithBounds;
using test::ShownDocument;

// Each row pairs a name with a pointer to a const member function, so one loop can put all the
// questions and still say which one failed.
TEST(GraphicCapabilities, PlainGraphicAnswersTheBaseTable)
{
    const CLVGraphic graphic;
    using Question = bool (CLVGraphic::*)() const;
    const std::pair<const char *, Question> no[] = {
        {"fillet", &CLVGraphic::acceptsFillet},
        {"filletWeld", &CLVGraphic::acceptsFilletWeld},
        {"dimension", &CLVGraphic::acceptsDimension},
        {"instantAlpha", &CLVGraphic::acceptsInstantAlpha},
        {"removeInstantAlpha", &CLVGraphic::acceptsRemoveInstantAlpha},
        {"annotation", &CLVGraphic::acceptsAnnotation},
        {"arrow", &CLVGraphic::acceptsArrow},
        {"brush", &CLVGraphic::acceptsBrush},
        {"dashes", &CLVGraphic::acceptsDashes},
        {"hatch", &CLVGraphic::acceptsHatch},
        {"style", &CLVGraphic::acceptsStyle},
        {"fill", &CLVGraphic::acceptsFill},
        {"pattern", &CLVGraphic::acceptsPattern},
        {"wallSpec", &CLVGraphic::acceptsWallSpec},
        {"cropMaster", &CLVGraphic::acceptsCropMaster},
        {"shadow", &CLVGraphic::acceptsShadow},
        {"paragraph", &CLVGraphic::acceptsParagraph},
        {"gradientFill", &CLVGraphic::acceptsGradientFill},
        {"smoothPath", &CLVGraphic::acceptsSmoothPath},
        {"join", &CLVGraphic::acceptsJoin},
        {"blend", &CLVGraphic::acceptsBlend},
        {"doubleVertices", &CLVGraphic::acceptsDoubleVertices},
        {"canUnjoin", &CLVGraphic::canUnjoin},
        {"drawHandlesDuringCreate", &CLVGraphic::drawHandlesDuringCreate},
    };
    // A call through a member pointer still dispatches virtually. EXPECT rather than ASSERT lets
    // the loop go on after a wrong answer, so one run reports all the wrong rows by name.
    for (const auto &[name, question] : no)
        EXPECT_FALSE((graphic.*question)()) << name;
    EXPECT_FALSE(acceptsSnap(graphic)) << "snap";
    EXPECT_EQ(graphic.role<TextEditingRole>(), nullptr) << "no text commands, so no text background";
    // These two stand outside the table because a plain graphic answers them with yes, while the
    // loop expects no from each row.
    EXPECT_TRUE(graphic.acceptsGridRef());
    EXPECT_TRUE(graphic.isMasterGraphic());
    EXPECT_FALSE(graphic.acceptsArrowForm(2));
    EXPECT_EQ(graphic.role<KnobEditingRole>(), nullptr) << "no knob edits while nodes are selected";
    EXPECT_EQ(graphic.role<PathConversionRole>(), nullptr) << "no reversal, dashes or filled shapes";
}

// Overrides the general question alone. acceptsGradient is left to the base class, so a yes for a
// particular gradient has to come from the base code consulting this override.
class GradientGraphic : public CLVGraphic {
public:
    bool acceptsGradientFill() const override { return true; }
};

TEST(GraphicCapabilities, ParticularGradientFollowsGradientFill)
{
    const CLVGradientFill gradient;
    EXPECT_FALSE(CLVGraphic().acceptsGradient(gradient));
    EXPECT_TRUE(GradientGraphic().acceptsGradient(gradient));
}

TEST(GraphicCapabilities, EditingOperationsChangeNothing)
{
    auto graphic = graphicWithBounds({0, 0, 10, 10});
    // Fillets, joined lines and the other path operations belong to paths alone.
    EXPECT_EQ(graphic->role<PathRole>(), nullptr);
    EXPECT_EQ(graphic->role<LibraryConversionRole>(), nullptr);
    // A plain graphic hands out no target for the tab key to move to, so callers have to be ready
    // for null.
    EXPECT_EQ(graphic->tabTarget(), nullptr);
}

TEST(GraphicServices, HandleColourFadesInBackgroundWindow)
{
    // The main window flag sits on the shown controller, so the graphic has to be added to the
    // shown document before its answer can depend on that flag.
    ShownDocument shown;
    auto graphic = shown.add(graphicWithBounds({0, 0, 10, 10}));
    const GraphicsColor red{1, 0, 0, 1};
    shown.controller.mainWindow = true;
    EXPECT_EQ(graphic->adjustHandleColorForMainWindow(red), red);
    shown.controller.mainWindow = false;
    // The expected numbers fit a mix of 40% colour and 60% white: red stays 1 * 0.4 + 0.6 = 1,
    // while green and blue rise to 0 * 0.4 + 0.6 = 0.6.
    const GraphicsColor faded = graphic->adjustHandleColorForMainWindow(red);
    EXPECT_DOUBLE_EQ(faded.red, 1);
    EXPECT_DOUBLE_EQ(faded.green, 0.6);
    EXPECT_DOUBLE_EQ(faded.blue, 0.6);
}

// Sets the two flags on a local mutable lock, then copies it through the cast into a new constant
// CLVLock. The result is independent of the local, which ends with the function.
std::shared_ptr<const CLVLock> lockWith(bool move, bool style)
{
    CLVMutableLock lock;
    lock.setMoveLock(move);
    lock.setStyleLock(style);
    return std::make_shared<const CLVLock>(static_cast<const CLVLock &>(lock));
}

// Three cases: a move lock alone falls back to the shared default, a move lock with a style lock
// loses just the move part, and a lock without a move part is left as it is.
TEST(GraphicServices, UnlockForDuplicate)
{
    CLVGraphic moveOnly;
    moveOnly.setCLVLock(lockWith(true, false));
    moveOnly.unlockForDuplicate();
    // Pointers are compared here, so an equal but separate lock object would fail: the graphic has
    // to return to the one shared default.
    EXPECT_EQ(moveOnly.clvLock(), CLVLock::sharedDefaultDefault());

    CLVGraphic moveAndStyle;
    moveAndStyle.setCLVLock(lockWith(true, true));
    moveAndStyle.unlockForDuplicate();
    ASSERT_TRUE(moveAndStyle.clvLock());
    EXPECT_FALSE(moveAndStyle.clvLock()->moveLock());
    EXPECT_TRUE(moveAndStyle.clvLock()->styleLock());

    CLVGraphic styleOnly;
    const auto kept = lockWith(false, true);
    styleOnly.setCLVLock(kept);
    styleOnly.unlockForDuplicate();
    // Pointer equality again: with no move lock to lift, the same lock object stays in place and
    // no copy is made.
    EXPECT_EQ(styleOnly.clvLock(), kept);
}

TEST(GraphicServices, AttributesOffDictionaryReadsBackWithoutFillOrLine)
{
    // The class and the bounds, origin (1, 2) and size 3 by 4, are given first; the call under
    // test then adds the attribute entries to the same dictionary.
    PlistDictionary dictionary;
    dictionary.insert(QString::fromLatin1(kGraphicClassKey), PlistValue::string(QStringLiteral("CLVGraphic")));
    dictionary.insert(QString::fromLatin1(kGraphicBoundsKey), PlistValue::string(QStringLiteral("{{1, 2}, {3, 4}}")));
    CLVGraphic::setAttributesOffInPropertyList(dictionary);
    // Off is written out as an entry of its own under the gradient key, rather than expressed by
    // leaving the key away.
    EXPECT_TRUE(dictionary.value(QString::fromLatin1(kGradinetFillKey)).isDictionary());
    const auto graphic = CLVGraphic::graphicWithPropertyListRepresentation(dictionary, nullptr, nullptr);
    ASSERT_TRUE(graphic);
    EXPECT_FALSE(graphic->drawsFill());
    ASSERT_TRUE(graphic->graphicStyle());
    EXPECT_FALSE(graphic->graphicStyle()->drawsLine());
    EXPECT_FALSE(graphic->patternIsOn());
    EXPECT_FALSE(graphic->gradientFillIsOn());
}

TEST(GraphicServices, FlowAroundDispatch)
{
    auto holder = graphicWithBounds({0, 0, 10, 10});
    holder->setGraphicTag(5);
    auto before = graphicWithBounds({0, 0, 10, 10});
    auto after = graphicWithBounds({0, 0, 10, 10});
    auto away = graphicWithBounds({100, 100, 10, 10});
    // List order matters. Three graphics share bounds inside the area and differ in position
    // alone, while the last starts at (100, 100), beyond the 20 by 20 area.
    const CLVGraphic::GraphicList list{before, holder, after, away};
    const Rect area{0, 0, 20, 20};

    CLVGraphic::GraphicList collected;
    CLVGraphic::flowAroundGraphicsInList(collected, list, 99, area);
    EXPECT_TRUE(collected.empty()) << "an unknown tag forwards nothing";

    CLVGraphic::flowAroundGraphicsInList(collected, list, 5, area);
    // Collecting starts behind the holder of tag 5. The graphic before it and the holder itself
    // are left out although both overlap the area, and the far one fails the area test.
    EXPECT_EQ(collected, (CLVGraphic::GraphicList{after}));

    collected.clear();
    // Tag 0 names no holder: the walk starts at the front of the list, so the holder is collected
    // like the others and just the far graphic drops out.
    CLVGraphic::flowAroundGraphicsInList(collected, list, 0, area);
    EXPECT_EQ(collected, (CLVGraphic::GraphicList{before, holder, after}));
}

} // namespace
} // namespace velloran
