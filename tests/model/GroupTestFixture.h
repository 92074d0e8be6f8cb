// Graphic kinds and a small group for the group tests: a path-like graphic that takes style,
// pattern and gradient fills, a plain graphic, a nested plain group, a subclass of CLVGroup
// (which the rules for plain groups leave out), a text area that fills a shape, an image tile,
// and a canvas that records selection changes.
#pragma once

#include "model/CLVGroup.h"
#include "model/GraphicTag.h"
#include "model/GroupMemberRoles.h"
#include "ModelTestSupport.h"
#include "TestGraphicKinds.h"
#include "support/FakeViewHost.h"

#include <QString>

namespace velloran::test {

inline constexpr char kTestPathClassName[] = "TestPathGraphic";
inline constexpr char kTestSubGroupClassName[] = "TestSubGroup";
inline constexpr char kTestContainedTextClassName[] = "TestContainedText";

class TestPathGraphic : public CLVGraphic, public CrossOverRole {
public:
    static const CLVGraphicClass &staticGraphicClass()
    {
        static const CLVGraphicClass graphicClass{.name = kTestPathClassName,
                                                  .superclass = &CLVGraphic::staticGraphicClass(),
                                                  .make = makeGraphicOfKind<TestPathGraphic>};
        return graphicClass;
    }
    const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }
    bool acceptsStyle() const override { return acceptsAttributes; }
    bool acceptsPattern() const override { return acceptsAttributes; }
    bool acceptsGradientFill() const override { return acceptsAttributes; }
    bool acceptsCrossOver() const override { return true; }
    bool activeCrossOver() const override { return crossOverActive; }
    bool crossOverHasActiveBounds() const override { return crossOverActive; }
    bool requiresLibraryConversion() const override { return needsLibraryConversion; }
    std::shared_ptr<CLVGraphic> convertForLibrary() override
    {
        auto converted = std::make_shared<CLVGraphic>();
        converted->setNameGraphic(QStringLiteral("library form"));
        return converted;
    }
    std::shared_ptr<CLVGraphic> copyWithZone() const override
    {
        std::shared_ptr<CLVGraphic> copy = CLVGraphic::copyWithZone();
        auto &path = static_cast<TestPathGraphic &>(*copy);
        path.acceptsAttributes = acceptsAttributes;
        path.needsLibraryConversion = needsLibraryConversion;
        return copy;
    }
    void replacementsForSingleElementFreeTransforms(GraphicList &replacements) override
    {
        replacements.insert(replacements.end(), replaceWith.begin(), replaceWith.end());
    }

    bool acceptsAttributes = true;
    bool crossOverActive = false;
    bool needsLibraryConversion = false;
    GraphicList replaceWith;
};

class TestSubGroup : public CLVGroup {
public:
    static const CLVGraphicClass &staticGraphicClass()
    {
        static const CLVGraphicClass graphicClass{.name = kTestSubGroupClassName,
                                                  .superclass = &CLVGroup::staticGraphicClass(),
                                                  .make = makeGraphicOfKind<TestSubGroup>};
        return graphicClass;
    }
    const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }
};

// A text area inside the shape whose tag text it keeps.
class TestContainedText : public CLVGraphic, public TextAreaRole, public TextContainmentRole {
public:
    static const CLVGraphicClass &staticGraphicClass()
    {
        static const CLVGraphicClass graphicClass{.name = kTestContainedTextClassName,
                                                  .superclass = &CLVGraphic::staticGraphicClass(),
                                                  .make = makeGraphicOfKind<TestContainedText>};
        return graphicClass;
    }
    const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }
    bool acceptsTextLink() const override { return true; }
    bool allowTextLink() const override { return true; }
    void setNeedsReflow(bool) override {}
    std::shared_ptr<CLVGraphic> containingGraphic() const override { return container.lock(); }
    QString containingGraphicTagString() const override { return containerTag; }
    void purgeReflow() override { ++reflows; }

    PlistDictionary propertyListRepresentation() override
    {
        PlistDictionary propertyList = CLVGraphic::propertyListRepresentation();
        propertyList.insert(QStringLiteral("Container"), PlistValue::string(containerTag));
        return propertyList;
    }
    void loadPropertyListRepresentation(const PlistDictionary &propertyList) override
    {
        CLVGraphic::loadPropertyListRepresentation(propertyList);
        containerTag = propertyList.value(QStringLiteral("Container")).toString();
    }

    std::weak_ptr<CLVGraphic> container;
    QString containerTag;
    int reflows = 0;
};

// An image tile: its class answers to the image kind's name.
class TestImageTile : public CLVGraphic, public ImageReplacementRole {
public:
    static const CLVGraphicClass &staticGraphicClass()
    {
        static const CLVGraphicClass graphicClass{.name = kCLVImageClassName,
                                                  .superclass = &CLVGraphic::staticGraphicClass(),
                                                  .make = makeGraphicOfKind<TestImageTile>};
        return graphicClass;
    }
    const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }
    void replaceImage(QImage image) override { replaced = std::move(image); }

    QImage replaced;
};

class SelectionRecordingView : public FakeViewHost, public CanvasSelectionHost {
public:
    void clearSelection() override { selectionLog.push_back(nullptr); }
    void selectGraphic(const std::shared_ptr<CLVGraphic> &graphic) override { selectionLog.push_back(graphic.get()); }

    // nullptr marks a clear.
    std::vector<const CLVGraphic *> selectionLog;
};

// A graphic whose geometry is its rectangle: a transform moves its corners (and is recorded), a
// knob drag resizes it, its drawn bounds are its geometric bounds and its outline is the
// rectangle. Its scaling answers and knob count are set by the test.
class TestBox : public CLVGraphic {
public:
    Rect generateVisibleBounds() override
    {
        setVisibleBounds(hiddenBounds());
        setVisibleBoundsValid(true);
        return hiddenBounds();
    }
    void transformGraphic(const CLVAffineTrans &transform) override
    {
        const Rect r = hiddenBounds();
        setHiddenBounds(rectFromPoints(transform.transformPoint(r.origin), transform.transformPoint({r.maxX(), r.maxY()})));
        setHiddenBoundsValid(true);
        setVisibleBoundsValid(false);
        transforms.push_back(transform);
    }
    bool acceptsScalingTransform() const override { return scales; }
    bool acceptsUniformScalingTransform() const override { return scales || scalesUniformly; }
    Index nKnobs() const override { return knobCount; }
    std::optional<BezierPath> bezPath() const override { return BezierPath::withRect(storedHiddenBounds()); }

    bool scales = true;
    bool scalesUniformly = true;
    Index knobCount = 9;
    std::vector<CLVAffineTrans> transforms;
};

inline std::shared_ptr<TestBox> boxWithBounds(const Rect &bounds)
{
    return graphicWithBounds<TestBox>(bounds);
}

inline void registerGroupTestKinds()
{
    registerTestGraphicKinds();
    registerGroupGraphicClass();
    registerGraphicClass(TestPathGraphic::staticGraphicClass());
    registerGraphicClass(TestSubGroup::staticGraphicClass());
    registerGraphicClass(TestContainedText::staticGraphicClass());
}

template <class Kind>
std::shared_ptr<Kind> taggedGraphic(const char *tagString)
{
    auto graphic = std::make_shared<Kind>();
    graphic->setGraphicTagString(QString::fromLatin1(tagString));
    graphic->setGraphicTag(graphicTagFromString(graphic->graphicTagString()));
    return graphic;
}

// The fixture group: a path-like graphic, a plain graphic and a nested plain group holding one
// more path, each tagged.
struct GroupFixture {
    GroupFixture()
    {
        nested->groupAddGraphic(nestedPath);
        nested->setGraphicTagString(QStringLiteral("30000000"));
        nested->setGraphicTag(3);
        group->groupAddGraphics({path, plain, nested});
        group->setGraphicTagString(QStringLiteral("40000000"));
        group->setGraphicTag(4);
    }

    std::shared_ptr<TestPathGraphic> path = taggedGraphic<TestPathGraphic>("10000000");
    std::shared_ptr<CLVGraphic> plain = taggedGraphic<CLVGraphic>("20000000");
    std::shared_ptr<TestPathGraphic> nestedPath = taggedGraphic<TestPathGraphic>("50000000");
    std::shared_ptr<CLVGroup> nested = std::make_shared<CLVGroup>();
    std::shared_ptr<CLVGroup> group = std::make_shared<CLVGroup>();
};

} // namespace velloran::test
