// Graphic kinds and a small group for the group tests: a path-like graphic that takes style,
// pattern and gradient fills, a plain graphic, a nested plain group, a subclass of CLVGroup
// (which the rules for plain groups leave out), a text area that fills a shape, an image tile,
// and a canvas that records selection changes.
#pragma once

#include "support/TextAreaRoleDouble.h"
#include "ModelTestSupport.h"
#include "TestGraphicKinds.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/PathColorFill.h"
#include "model/graphic/GraphicTag.h"
#include "model/group/CLVGroup.h"
#include "model/hosts/GroupMemberRoles.h"
#include "model/roles/PathConversionRole.h"
#include "platform/GraphicsContext.h"
#include "support/FakeViewHost.h"
#include "support/RoleAnswers.h"

#include <QString>

#include <algorithm>
#include <cmath>

namespace velloran::test {

// The class records below carry these names, and one inline definition serves each file that
// includes the header.
inline constexpr char kTestPathClassName[] = "TestPathGraphic";
inline constexpr char kTestSubGroupClassName[] = "TestSubGroup";
inline constexpr char kTestContainedTextClassName[] = "TestContainedText";

// Its answers come from public switches that a test flips after construction: acceptsAttributes
// drives style, pattern and gradient fill together, and crossOverActive drives both the active
// state and the active bounds. acceptsCrossOver stays true whichever way the switches stand.
class TestPathGraphic : public CLVGraphic, public CrossOverRole, public LibraryConversionRole {
public:
    GraphicRole *roleFor(RoleId role) override
    {
        // The base class's answer is worked out first and handed over as the fallback, so roles
        // outside the two listed still resolve as they do for a plain graphic.
        return test::answerRoles<CrossOverRole, LibraryConversionRole>(this, role, CLVGraphic::roleFor(role));
    }
    static const CLVGraphicClass &staticGraphicClass()
    {
        // Built on the first call and kept for the whole run, so its address is stable and other
        // records can point to it as their superclass.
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
        // The result is a new plain graphic that takes nothing from this one. The fixed name is
        // how a test recognises that the conversion ran.
        auto converted = std::make_shared<CLVGraphic>();
        converted->setNameGraphic(QStringLiteral("library form"));
        return converted;
    }
    bool requiresLibraryImageIcon() const override { return false; }
    std::shared_ptr<CLVGraphic> copyWithZone() const override
    {
        std::shared_ptr<CLVGraphic> copy = CLVGraphic::copyWithZone();
        // The cast relies on the base copy being of this same kind. Only the two switches below
        // are carried over here; crossOverActive and replaceWith are not, so a test that needs
        // them on a copy sets them itself.
        auto &path = static_cast<TestPathGraphic &>(*copy);
        path.acceptsAttributes = acceptsAttributes;
        path.needsLibraryConversion = needsLibraryConversion;
        return copy;
    }
    void replacementsForSingleElementFreeTransforms(GraphicList &replacements) override
    {
        // Appends rather than assigns, so entries the caller has already gathered from other
        // graphics stay in the list. An empty replaceWith adds nothing.
        replacements.insert(replacements.end(), replaceWith.begin(), replaceWith.end());
    }

    bool acceptsAttributes = true;
    bool crossOverActive = false;
    bool needsLibraryConversion = false;
    GraphicList replaceWith;
};

// Adds no behaviour of its own. Only its class record differs from CLVGroup's, which is enough to
// tell it apart wherever the exact class is compared.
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
class TestContainedText : public CLVGraphic, public test::TextAreaRoleDouble, public TextContainmentRole {
public:
    GraphicRole *roleFor(RoleId role) override { return test::answerRoles<TextAreaRole, TextContainmentRole>(this, role, CLVGraphic::roleFor(role)); }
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
    // Ignored, so the reflows counter below moves on purgeReflow alone.
    void setNeedsReflow(bool) override {}
    // Gives null when no container was set or when it has since been destroyed, so callers must
    // check the result.
    std::shared_ptr<CLVGraphic> containingGraphic() const override { return container.lock(); }
    QString containingGraphicTagString() const override { return containerTag; }
    // The pointer and the tag string are stored independently: setting one leaves the other as it
    // was, so a test can hold a tag without a live container.
    void setContainingGraphicO(const std::shared_ptr<CLVGraphic> &graphic) override { container = graphic; }
    void setContainingGraphicTagString(const QString &tagString) override { containerTag = tagString; }
    void purgeReflow() override { ++reflows; }

    PlistDictionary propertyListWith(const ArchiveWriting &writing) override
    {
        PlistDictionary propertyList = CLVGraphic::propertyListWith(writing);
        // Only the tag is written, added to what the base class archived. The pointer itself is
        // not archived, so after loading the container has to be set again by whoever resolves the
        // tag.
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
    GraphicRole *roleFor(RoleId role) override { return test::answerRoles<ImageReplacementRole>(this, role, CLVGraphic::roleFor(role)); }
    static const CLVGraphicClass &staticGraphicClass()
    {
        static const CLVGraphicClass graphicClass{.name = kCLVImageClassName,
                                                  .superclass = &CLVGraphic::staticGraphicClass(),
                                                  .make = makeGraphicOfKind<TestImageTile>, .kindFacts = kindFacts(KindFact::Picture)};
        return graphicClass;
    }
    const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }
    // Keeps only the latest image; a second call overwrites the first.
    void replaceImage(QImage image) override { replaced = std::move(image); }

    QImage replaced;
};

// Calls are logged in order, so a clear followed by a selection of g reads as nullptr, g. The
// entries are raw pointers that keep nothing alive: compare them with graphics the test still
// holds, and do not dereference them after those are gone. Selecting a null graphic would log the
// same entry as a clear.
class SelectionRecordingView : public FakeViewHost, public CanvasSelectionHost {
public:
    CanvasSelectionHost *asCanvasSelectionHost() override { return this; }
    void clearSelection() override { selectionLog.push_back(nullptr); }
    void selectGraphic(const std::shared_ptr<CLVGraphic> &graphic) override { selectionLog.push_back(graphic.get()); }

    // nullptr marks a clear.
    std::vector<const CLVGraphic *> selectionLog;
};

inline constexpr char kTestBoxClassName[] = "TestBoxGraphic";

// A rectangle or oval whose geometry is its box: it moves, transforms (to the box round the
// transformed corners, each transform recorded), flips, reverses and draws its outline filled
// with its style's fill colour, and says which transforms it takes and how many knobs it has as
// the test sets it up.
class TestBoxGraphic : public CLVGraphic, public PathConversionRole {
public:
    // Reverses as scripted and converts into nothing else.
    GraphicRole *roleFor(RoleId id) override
    {
        return id == RoleId::PathConversion ? roleAs<PathConversionRole>(this) : CLVGraphic::roleFor(id);
    }
    static const CLVGraphicClass &staticGraphicClass()
    {
        static const CLVGraphicClass graphicClass{.name = kTestBoxClassName,
                                                  .superclass = &CLVGraphic::staticGraphicClass(),
                                                  .make = makeGraphicOfKind<TestBoxGraphic>};
        return graphicClass;
    }
    const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }

    static std::shared_ptr<TestBoxGraphic> make(const Rect &box, const char *tagString = "");

    Rect generateHiddenBounds() override
    {
        // The box is stored as the hidden bounds and marked valid in the same step, and the
        // counter lets a test see how often the bounds were worked out again.
        setHiddenBounds(box);
        setHiddenBoundsValid(true);
        ++boundsGenerations;
        return box;
    }
    // Shifts the box only. Unlike transformGraphic it records nothing and does not invalidate the
    // bounds; moves are logged by didMoveWithVector.
    void moveBy(double dx, double dy) override { box = rectOffset(box, dx, dy); }
    void transformGraphic(const CLVAffineTrans &transform) override
    {
        // All four corners are needed, because a rotation can make any of them the outermost. Take
        // the box {0, 0, 10, 20} and a quarter turn that sends (x, y) to (-y, x): the corners land
        // on (0, 0), (0, 10), (-20, 0) and (-20, 10), giving {-20, 0, 20, 10}.
        const Point corners[] = {transform.transformPoint({box.minX(), box.minY()}),
                                 transform.transformPoint({box.maxX(), box.minY()}),
                                 transform.transformPoint({box.minX(), box.maxY()}),
                                 transform.transformPoint({box.maxX(), box.maxY()})};
        // Seeded from a real corner rather than from zero, which would stretch the result to the
        // origin for a box lying away from it.
        double minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
        for (const Point &corner : corners) {
            minX = std::min(minX, corner.x);
            maxX = std::max(maxX, corner.x);
            minY = std::min(minY, corner.y);
            maxY = std::max(maxY, corner.y);
        }
        // The box stays upright, so slanted rotations lose shape: a 10 x 10 box turned by 45
        // degrees becomes about 14.14 wide, and turning it back gives 20, not 10. Tests that need
        // exact boxes should use scaling, moves or quarter turns.
        box = {minX, minY, maxX - minX, maxY - minY};
        transforms.push_back(transform);
        // The box has just changed, so bounds worked out earlier no longer match it.
        invalidateBounds();
    }
    void transformGraphicTransformProperties(const CLVAffineTrans *transform, std::uint32_t transformProperties) override
    {
        // Logged before the base class acts, so the requested properties are on record whatever
        // the base then does with them. The transform is a pointer and is passed on without being
        // read here.
        propertiesSeen.push_back(transformProperties);
        CLVGraphic::transformGraphicTransformProperties(transform, transformProperties);
    }
    const char *classForTransformProperties(std::uint32_t transformProperties) const override
    {
        // By default no class is named for any set of properties. With needsTransformClass set,
        // the base class decides.
        return needsTransformClass ? CLVGraphic::classForTransformProperties(transformProperties) : nullptr;
    }
    void didMoveWithVector(double dx, double dy) override
    {
        moves.push_back({dx, dy});
        CLVGraphic::didMoveWithVector(dx, dy);
    }
    void didChange() override
    {
        ++changes;
        CLVGraphic::didChange();
    }
    // The flip direction is ignored; the same switch selects the branch in flipWithFlipSpec, so
    // the two answers agree.
    bool flipRequiesSwap(int) const override { return swapsOnFlip; }
    std::shared_ptr<CLVGraphic> flipWithFlipSpec(int flipSpec) override
    {
        // There are three outcomes: without swapsOnFlip the base class flips, with refusesFlip as
        // well the result is null, and otherwise a turned copy comes back. refusesFlip therefore
        // has no effect unless swapsOnFlip is set.
        if (!swapsOnFlip)
            return CLVGraphic::flipWithFlipSpec(flipSpec);
        if (refusesFlip)
            return nullptr;
        // Turned about its own centre, as a kind that changes class would be rebuilt.
        auto turned = std::static_pointer_cast<TestBoxGraphic>(copyWithZone());
        // The copy is turned and this graphic keeps its box, so the transform is logged on the
        // copy. A mirror about the centre maps the box onto itself, which is why flippedBy is
        // needed to show that a flip took place.
        turned->transformGraphic(flipTransformWithFlipSpec(flipSpec, box.center()));
        turned->flippedBy = flipSpec;
        return turned;
    }
    std::shared_ptr<CLVGraphic> reversePath() override
    {
        // A box that does not reverse hands back itself, so callers can tell by comparing
        // pointers. shared_from_this needs the graphic to be owned by a shared_ptr already.
        if (!reverses)
            return shared_from_this();
        auto reversed = std::static_pointer_cast<TestBoxGraphic>(copyWithZone());
        // Toggles the copied flag, so reversing twice ends at false again while the original is
        // left unchanged.
        reversed->reversed = !reversed->reversed;
        return reversed;
    }
    std::optional<BezierPath> bezPath() const override
    {
        return oval ? BezierPath::withOval(box) : BezierPath::withRect(box);
    }
    void drawWithRect(const Rect &, const CLVColorModification *, int) override
    {
        // Counted before the checks below, so a call that paints nothing still counts as a draw.
        ++draws;
        GraphicsContext *context = GraphicsContext::current();
        const std::shared_ptr<const CLVGraphicStyle> style = graphicStyle();
        if (!context || !style || !style->drawsFill() || !style->fillColor())
            return;
        // Both branches of bezPath give a path, so it is dereferenced without a check. A subclass
        // that may return none must override the drawing too.
        BezierPath path = *bezPath();
        style->applyStyleToBezier(path, 0.01);
        fillPathWithColor(context, path, *style->fillColor());
    }
    bool acceptsStyle() const override { return true; }
    bool acceptsFill() const override { return true; }
    bool acceptsHatch() const override { return takesHatch; }
    bool acceptsDashes() const override { return takesDashes; }
    bool acceptsPattern() const override { return true; }
    bool acceptsGradientFill() const override { return true; }
    bool acceptsReversePath() const override { return reverses; }
    bool hasDashes() const override { return false; }
    GraphicList dashesToStrokes() override { return {}; }
    GraphicList seperateShadow() override { return {}; }
    bool acceptsConvertToFilledShape() const override { return false; }
    void convertToFilledShapes(GraphicList &) override {}
    bool acceptsScalingTransform() const override { return scales; }
    // Free scaling implies uniform scaling. For a box that takes uniform scaling only, clear
    // scales and leave scalesUniformly set; to refuse both, clear both.
    bool acceptsUniformScalingTransform() const override { return scales || scalesUniformly; }
    bool acceptsRotationTransform() const override { return rotates; }
    Index nKnobs() const override { return knobCount; }

    std::shared_ptr<CLVGraphic> copyWithZone() const override
    {
        std::shared_ptr<CLVGraphic> copy = CLVGraphic::copyWithZone();
        // Carries the geometry and the scripted switches, but not flippedBy, the counters or the
        // logs, which describe what happened to one particular graphic. A new switch must be added
        // to this list, or flipped and reversed copies will lose it.
        auto &box_ = static_cast<TestBoxGraphic &>(*copy);
        box_.box = box;
        box_.oval = oval;
        box_.swapsOnFlip = swapsOnFlip;
        box_.refusesFlip = refusesFlip;
        box_.reverses = reverses;
        box_.reversed = reversed;
        box_.scales = scales;
        box_.scalesUniformly = scalesUniformly;
        box_.rotates = rotates;
        box_.takesHatch = takesHatch;
        box_.takesDashes = takesDashes;
        box_.needsTransformClass = needsTransformClass;
        box_.knobCount = knobCount;
        // Must follow the assignment of the box, so that the copy's bounds are worked out from it.
        box_.invalidateBounds();
        return copy;
    }

    // Tests may write this directly; bounds that were already valid then need invalidateBounds.
    Rect box;
    bool oval = false;
    bool swapsOnFlip = false;
    bool refusesFlip = false;
    bool reverses = true;
    bool reversed = false;
    bool scales = true;
    bool scalesUniformly = true;
    bool rotates = true;
    bool takesHatch = true;
    bool takesDashes = false;
    bool needsTransformClass = false;
    Index knobCount = 9;
    // Zero until flipWithFlipSpec returns this graphic as a turned copy, then the flip spec it was
    // given.
    int flippedBy = 0;
    int boundsGenerations = 0;
    int changes = 0;
    int draws = 0;
    std::vector<Point> moves;
    std::vector<CLVAffineTrans> transforms;
    std::vector<std::uint32_t> propertiesSeen;
};


// A box of the given kind (TestBoxGraphic or a test's subclass of it) with valid bounds.
template <class Kind>
std::shared_ptr<Kind> boxOfKind(const Rect &box, const char *tagString = "")
{
    auto graphic = std::make_shared<Kind>();
    graphic->setGraphicTagString(QString::fromLatin1(tagString));
    // The numeric tag is parsed from the string just stored, so the two forms cannot disagree.
    graphic->setGraphicTag(graphicTagFromString(graphic->graphicTagString()));
    graphic->box = box;
    // Comes after the box is assigned, because generateHiddenBounds reads it; the other way round
    // the bounds would describe an empty box.
    graphic->makeBoundsValid();
    return graphic;
}

// Defined outside the class because boxOfKind creates the object and so needs the complete type.
// The default tag string belongs to the declaration in the class and is not repeated here.
inline std::shared_ptr<TestBoxGraphic> TestBoxGraphic::make(const Rect &box, const char *tagString)
{
    return boxOfKind<TestBoxGraphic>(box, tagString);
}

// A box of the kind that draws no line, so that its drawn bounds are its box.
template <class Kind>
std::shared_ptr<Kind> linelessBoxOfKind(const Rect &box)
{
    // Built once for each Kind and shared by all its boxes. The pointer is to a const style, so no
    // box can alter it for the others through it.
    static const auto lineless = [] {
        CLVMutableGraphicStyle style;
        style.setDrawsLine(false);
        return std::make_shared<const CLVGraphicStyle>(static_cast<const CLVGraphicStyle &>(style));
    }();
    std::shared_ptr<Kind> graphic = boxOfKind<Kind>(box);
    graphic->setGraphicStyle(lineless);
    // boxOfKind has already made the bounds valid under the earlier style, so they are dropped
    // here and worked out again without the line.
    graphic->invalidateBounds();
    return graphic;
}

inline std::shared_ptr<TestBoxGraphic> boxWithBounds(const Rect &bounds)
{
    return linelessBoxOfKind<TestBoxGraphic>(bounds);
}

// Has to run before a test creates or loads these kinds by class name. TestImageTile is not
// registered here, as its record uses the image kind's own name.
inline void registerGroupTestKinds()
{
    registerTestGraphicKinds();
    registerGraphicClass(TestPathGraphic::staticGraphicClass());
    registerGraphicClass(TestSubGroup::staticGraphicClass());
    registerGraphicClass(TestContainedText::staticGraphicClass());
    registerGraphicClass(TestBoxGraphic::staticGraphicClass());
}

template <class Kind>
std::shared_ptr<Kind> taggedGraphic(const char *tagString)
{
    // Unlike boxOfKind it sets no geometry and leaves the bounds alone, so it works for kinds that
    // have no box.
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
        // The member initialisers below have run by now, so every pointer is set. nestedPath goes
        // into the inner group only, which makes it a grandchild of the outer one.
        nested->groupAddGraphic(nestedPath);
        nested->setGraphicTagString(QStringLiteral("30000000"));
        nested->setGraphicTag(3);
        // The order of the list is the members' order: path, plain, then nested.
        group->groupAddGraphics({path, plain, nested});
        group->setGraphicTagString(QStringLiteral("40000000"));
        group->setGraphicTag(4);
    }

    // The fixture shares ownership with the groups, so a graphic stays alive and can be examined
    // after a test removes it from its group.
    std::shared_ptr<TestPathGraphic> path = taggedGraphic<TestPathGraphic>("10000000");
    std::shared_ptr<CLVGraphic> plain = taggedGraphic<CLVGraphic>("20000000");
    std::shared_ptr<TestPathGraphic> nestedPath = taggedGraphic<TestPathGraphic>("50000000");
    std::shared_ptr<CLVGroup> nested = std::make_shared<CLVGroup>();
    std::shared_ptr<CLVGroup> group = std::make_shared<CLVGroup>();
};

} // namespace velloran::test
