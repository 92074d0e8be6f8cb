// The class factory's registry and its limit on nested graphic dictionaries.
#include "TestGraphicKinds.h"

#include "foundation/CLVError.h"
#include "model/graphic/GraphicDictionaryKeys.h"
#include "model/layer/CLVLayer.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::TestContainer;

// A container holding a container ... `depth` levels down, with a plain graphic at the bottom.
PlistDictionary nestedContainers(int depth)
{
    // Builds from the inside out: each pass wraps the result so far as the only member of a new
    // container. Depth 0 gives the plain graphic alone, and depth 2 a container in a container
    // around it, three dictionaries in all.
    PlistDictionary inner;
    inner.insert(QString::fromLatin1(kGraphicClassKey), PlistValue::string(QStringLiteral("CLVGraphic")));
    for (int level = 0; level < depth; ++level) {
        PlistDictionary outer;
        outer.insert(QString::fromLatin1(kGraphicClassKey), PlistValue::string(QString::fromLatin1(test::kTestContainerClassName)));
        PlistArray members;
        members.append(inner);
        outer.insert(QString::fromLatin1(test::kTestMembersKey), members);
        inner = outer;
    }
    return inner;
}

// Counts the containers that have a member, following the first member down. The loop ends at a
// graphic that is not a container, and the break at an empty container skips the increment, so a
// container that lost its member is not counted. The result equals the depth given to
// nestedContainers if everything was read.
int nestingOf(const CLVGraphic &graphic)
{
    int depth = 0;
    for (const CLVGraphic *g = &graphic; const auto *container = dynamic_cast<const TestContainer *>(g); ++depth) {
        if (container->members_.empty())
            break;
        g = container->members_.front().get();
    }
    return depth;
}

class GraphicFactory : public ::testing::Test {
protected:
    void SetUp() override { test::registerTestGraphicKinds(); }
};

TEST_F(GraphicFactory, registryResolvesExactNamesOnly)
{
    // The comparison is by address, so each kind must have a single class object.
    EXPECT_EQ(graphicClassNamed(u"CLVGraphic"), &CLVGraphic::staticGraphicClass());
    EXPECT_EQ(graphicClassNamed(QString::fromLatin1(test::kTestContainerClassName)), &TestContainer::staticGraphicClass());
    EXPECT_EQ(graphicClassNamed(u"clvgraphic"), nullptr);
    EXPECT_EQ(graphicClassNamed(u"CLVUnknownGraphic"), nullptr);
    // The relation runs one way, from a class to its ancestors.
    EXPECT_TRUE(TestContainer::staticGraphicClass().isKindOf(CLVGraphic::staticGraphicClass()));
    EXPECT_FALSE(CLVGraphic::staticGraphicClass().isKindOf(TestContainer::staticGraphicClass()));

    // Copies are made through the class, so they keep it.
    const auto copy = TestContainer().copyWithZone();
    EXPECT_TRUE(dynamic_cast<TestContainer *>(copy.get()));
}

TEST_F(GraphicFactory, nestedGraphicsWithinTheLimitAreRead)
{
    // 64 is the deepest nesting accepted: 64 containers with the plain graphic below them.
    for (int depth : {1, 10, 64}) {
        SCOPED_TRACE(depth);
        CLVError error;
        const auto graphic = CLVGraphic::graphicWithPropertyListRepresentation(nestedContainers(depth), nullptr, nullptr, &error);
        ASSERT_TRUE(graphic);
        EXPECT_TRUE(error.isNull());
        EXPECT_EQ(nestingOf(*graphic), depth);
    }
}

TEST_F(GraphicFactory, tooDeepANestingIsAReadErrorNotACrash)
{
    // 65 is the first depth refused. The whole read then gives null, and not an outer part with
    // the depths below cut off.
    for (int depth : {65, 1000}) {
        SCOPED_TRACE(depth);
        CLVError error;
        const auto graphic = CLVGraphic::graphicWithPropertyListRepresentation(nestedContainers(depth), nullptr, nullptr, &error);
        EXPECT_FALSE(graphic);
        EXPECT_EQ(error.domain(), QString::fromLatin1(kCLVErrorDomain));
        EXPECT_EQ(error.code(), CLVErrorCode::FileRead);
    }

    // A layer stops at the error and reports it; the graphics read before it stay.
    PlistArray dictionaries;
    // A good dictionary stands on either side of the one that is too deep. The count of 1 at the
    // end shows that the first was kept and that the third was not added.
    dictionaries.append(nestedContainers(2));
    dictionaries.append(nestedContainers(200));
    dictionaries.append(nestedContainers(2));
    CLVLayer layer;
    CLVError error;
    EXPECT_FALSE(layer.loadLayerGraphicsFromDictionaries(dictionaries, nullptr, nullptr, &error));
    EXPECT_EQ(error.code(), CLVErrorCode::FileRead);
    EXPECT_EQ(layer.graphics().size(), 1u);
}

TEST_F(GraphicFactory, readingOutsideTheFactoryIsBoundedToo)
{
    // The outermost container is filled directly, so the factory first comes in with its members.
    // There is no error to report to, and the only sign is the missing member.
    TestContainer container;
    PlistDictionary tooDeep = nestedContainers(300);
    container.loadPropertyListRepresentation(tooDeep);
    EXPECT_TRUE(container.members_.empty()) << "the over-deep member is left out";
}

} // namespace
} // namespace velloran
