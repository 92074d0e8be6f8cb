// Graphics made or read alike share their attribute objects and path decorations in one block;
// a change to one of them reaches that graphic alone, however the block came to be shared.
#include "attributes/CLVArrow.h"
#include "attributes/CLVBrush.h"
#include "attributes/CLVCrossOver.h"
#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGradientFill.h"
#include "attributes/CLVHatch.h"
#include "attributes/CLVLock.h"
#include "attributes/CLVPattern.h"
#include "attributes/CLVShadow.h"
#include "model/graphic/CLVGridRef.h"
#include "foundation/CLVAffineTrans.h"
#include "foundation/PlaneGeometry.h"
#include "model/path/CLVBezier.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace velloran {
namespace {

// One attribute or decoration: what the graphic holds of it, and a change to a fresh object of
// its kind (a copy of the factory default: equal in value, another object).
struct Held {
    const char *name;
    const void *(*read)(const CLVBezier &);
    void (*change)(CLVBezier &);
};

template <typename T>
std::shared_ptr<const T> freshCopy(const std::shared_ptr<const T> &of)
{
    return std::make_shared<const T>(*of);
}

const Held kHeld[] = {
    {"grid reference", [](const CLVBezier &g) -> const void * { return g.gridRef().get(); },
     [](CLVBezier &g) { g.setGridRef(freshCopy(CLVGridRef::sharedDefaultDefault())); }},
    {"pattern", [](const CLVBezier &g) -> const void * { return g.graphicPattern().get(); },
     [](CLVBezier &g) { g.setGraphicPattern(freshCopy(CLVPattern::sharedDefaultDefault())); }},
    {"hatch", [](const CLVBezier &g) -> const void * { return g.graphicHatch().get(); },
     [](CLVBezier &g) { g.setGraphicHatch(freshCopy(CLVHatch::sharedDefaultDefault())); }},
    {"gradient fill", [](const CLVBezier &g) -> const void * { return g.gradientFill().get(); },
     [](CLVBezier &g) { g.setGradientFill(freshCopy(CLVGradientFill::sharedDefaultDefault())); }},
    {"shadow", [](const CLVBezier &g) -> const void * { return g.graphicShadow().get(); },
     [](CLVBezier &g) { g.setGraphicShadow(freshCopy(CLVShadow::sharedDefaultDefault())); }},
    {"lock", [](const CLVBezier &g) -> const void * { return g.clvLock().get(); },
     [](CLVBezier &g) { g.setCLVLock(freshCopy(CLVLock::sharedDefaultDefault())); }},
    {"arrow", [](const CLVBezier &g) -> const void * { return g.arrow().get(); },
     [](CLVBezier &g) { g.setArrow(freshCopy(CLVArrow::sharedDefaultDefault())); }},
    {"brush", [](const CLVBezier &g) -> const void * { return g.brush().get(); },
     [](CLVBezier &g) { g.setBrush(freshCopy(CLVBrush::sharedDefaultDefault())); }},
    {"dash pattern", [](const CLVBezier &g) -> const void * { return g.dashPattern().get(); },
     [](CLVBezier &g) { g.setDashPattern(freshCopy(CLVDashPattern::sharedDefaultDefault())); }},
    {"crossover", [](const CLVBezier &g) -> const void * { return g.crossOver().get(); },
     [](CLVBezier &g) { g.setCrossOver(std::make_shared<const CLVCrossOver>()); }},
};

TEST(GraphicAttributeSharing, aChangeReachesOnlyTheGraphicChanged)
{
    for (const Held &held : kHeld) {
        SCOPED_TRACE(held.name);
        // Made alike: the same objects, shared.
        auto changed = std::make_shared<CLVBezier>();
        const auto alike = std::make_shared<CLVBezier>();
        const void *before = held.read(*alike);
        ASSERT_EQ(held.read(*changed), before);

        held.change(*changed);
        const void *first = held.read(*changed);
        EXPECT_NE(first, before);
        EXPECT_EQ(held.read(*alike), before);
        // A second change, to a block the graphic now holds alone.
        held.change(*changed);
        EXPECT_NE(held.read(*changed), first);
        EXPECT_EQ(held.read(*alike), before);

        // A copy shares the changed graphic's block until either changes.
        const std::shared_ptr<CLVGraphic> copied = changed->copyWithZone();
        auto *copy = dynamic_cast<CLVBezier *>(copied.get());
        ASSERT_NE(copy, nullptr);
        const void *ofSource = held.read(*changed);
        if (std::string_view(held.name) != "crossover") // a copy gets a crossover of its own
            EXPECT_EQ(held.read(*copy), ofSource);
        held.change(*copy);
        EXPECT_EQ(held.read(*changed), ofSource);
        EXPECT_EQ(held.read(*alike), before);
    }
}

TEST(GraphicAttributeSharing, readsShareTheFactoryDefaultsAndKeepWhatTheirDictionaryHolds)
{
    // A path with a shadow that is on and a dashed line, written and read back beside a plain one.
    const auto styled = std::make_shared<CLVBezier>();
    styled->bezPath().moveTo({0, 0});
    styled->bezPath().lineTo({10, 0});
    CLVMutableShadow shadow(*CLVShadow::sharedDefaultDefault());
    shadow.setShadowOn(true);
    styled->setGraphicShadow(std::make_shared<const CLVShadow>(shadow));
    CLVMutableDashPattern dash(*CLVDashPattern::sharedDefaultDefault());
    dash.setDash(true);
    dash.setPatternDash({4, 2});
    dash.setCountDash(2);
    styled->setDashPattern(std::make_shared<const CLVDashPattern>(dash));
    const auto plain = std::make_shared<CLVBezier>();
    plain->bezPath().moveTo({0, 0});
    plain->bezPath().lineTo({0, 10});

    const PlistDictionary styledStored = styled->propertyListRepresentation();
    const PlistDictionary plainStored = plain->propertyListRepresentation();
    const auto read = [](const PlistDictionary &stored) {
        auto graphic = std::make_shared<CLVBezier>();
        graphic->loadPropertyListRepresentation(stored);
        return graphic;
    };
    const auto styledRead = read(styledStored);
    const auto plainRead = read(plainStored);
    const auto plainAgain = read(plainStored);

    EXPECT_TRUE(styledRead->shadowIsOn());
    ASSERT_NE(styledRead->dashPattern(), nullptr);
    EXPECT_TRUE(styledRead->dashPattern()->dash());
    for (const auto &graphic : {plainRead, plainAgain}) {
        EXPECT_FALSE(graphic->shadowIsOn());
        EXPECT_EQ(graphic->graphicShadow(), CLVShadow::sharedDefaultDefault());
        EXPECT_EQ(graphic->clvLock(), CLVLock::sharedDefaultDefault());
        EXPECT_EQ(graphic->dashPattern(), CLVDashPattern::sharedDefaultDefault());
        EXPECT_EQ(graphic->arrow(), CLVArrow::sharedDefaultDefault());
    }
    // Read again over the styled graphic, the plain dictionary takes its shadow and dash away.
    styledRead->loadPropertyListRepresentation(plainStored);
    EXPECT_FALSE(styledRead->shadowIsOn());
    EXPECT_EQ(styledRead->graphicShadow(), CLVShadow::sharedDefaultDefault());
    EXPECT_EQ(styledRead->dashPattern(), CLVDashPattern::sharedDefaultDefault());
}

// A graphic stored without a transform reads with the identity, which the reads share; one
// changed through its graphic changes that graphic alone, and is written.
TEST(GraphicAttributeSharing, readsShareTheIdentityTransformUntilOneIsChanged)
{
    const auto plain = std::make_shared<CLVBezier>();
    plain->bezPath().moveTo({0, 0});
    plain->bezPath().lineTo({10, 0});
    const PlistDictionary stored = plain->propertyListRepresentation();
    ASSERT_FALSE(stored.contains(QStringLiteral("GraphicTransform")));
    const auto read = [&stored] {
        auto graphic = std::make_shared<CLVBezier>();
        graphic->loadPropertyListRepresentation(stored);
        return graphic;
    };
    const std::shared_ptr<CLVBezier> first = read();
    const std::shared_ptr<CLVBezier> second = read();
    const CLVAffineTrans *firstRead = std::as_const(*first).graphicTransform();
    ASSERT_NE(firstRead, nullptr);
    EXPECT_EQ(firstRead, std::as_const(*second).graphicTransform());
    EXPECT_FALSE(transformIsNotIdentity(*firstRead));

    first->graphicTransform()->tX = 5;
    EXPECT_EQ(std::as_const(*first).graphicTransform()->tX, 5);
    EXPECT_EQ(std::as_const(*second).graphicTransform()->tX, 0);
    EXPECT_EQ(std::as_const(*read()).graphicTransform()->tX, 0);
    EXPECT_TRUE(first->propertyListRepresentation().contains(QStringLiteral("GraphicTransform")));
    EXPECT_FALSE(second->propertyListRepresentation().contains(QStringLiteral("GraphicTransform")));
    // A copy of a graphic that shares the identity holds the identity, and a change to the copy
    // leaves the graphics that share it as they were.
    const std::shared_ptr<CLVGraphic> copy = second->copyWithZone();
    copy->graphicTransform()->tY = 7;
    EXPECT_EQ(std::as_const(*second).graphicTransform()->tY, 0);
    EXPECT_EQ(std::as_const(*read()).graphicTransform()->tY, 0);
}

TEST(GraphicAttributeSharing, aNewDefaultReachesOnlyTheGraphicsMadeAfterIt)
{
    const std::shared_ptr<const CLVShadow> shadowBefore = userDefaultShadow();
    const std::shared_ptr<const CLVDashPattern> dashBefore = userDefaultDashPattern();
    const auto older = std::make_shared<CLVBezier>();

    const auto shadow = freshCopy(CLVShadow::sharedDefaultDefault());
    const auto dash = freshCopy(CLVDashPattern::sharedDefaultDefault());
    setUserDefault<CLVShadow>(shadow);
    setUserDefault<CLVDashPattern>(dash);
    const auto newer = std::make_shared<CLVBezier>();
    setUserDefault<CLVShadow>(shadowBefore);
    setUserDefault<CLVDashPattern>(dashBefore);
    const auto newest = std::make_shared<CLVBezier>();

    EXPECT_EQ(newer->graphicShadow(), shadow);
    EXPECT_EQ(newer->dashPattern(), dash);
    EXPECT_EQ(older->graphicShadow(), shadowBefore);
    EXPECT_EQ(older->dashPattern(), dashBefore);
    EXPECT_EQ(newest->graphicShadow(), shadowBefore);
    EXPECT_EQ(newest->dashPattern(), dashBefore);
}

} // namespace
} // namespace velloran
