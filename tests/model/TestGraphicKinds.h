// Small graphic kinds that stand in, in these tests, for the kinds built above the graphic core:
// a connector, a text area, a text link, a shape that rebuilds its outline after loading, and a
// container that holds the dictionaries of other graphics as groups do.
#pragma once

#include "support/TextAreaRoleDouble.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/GraphicRoles.h"
#include "model/roles/ConnectionUpkeepRole.h"
#include "support/RoleAnswers.h"

#include <QString>

namespace velloran::test {

// Defines small CLVGraphic subclasses, each describing itself through a static CLVGraphicClass
// that holds its name, its superclass and its factory. registerTestGraphicKinds hands these
// descriptions to the class registry, so a test calls it before it loads dictionaries that name
// these kinds. The container writes its members through propertyListWith and rebuilds them through
// the nested-graphic loader, so whole trees can make the round trip. The connector, the text area
// and the shape record calls in public fields that tests read or set directly.
inline constexpr char kTestContainerClassName[] = "TestContainerGraphic";
inline constexpr char kTestShapeClassName[] = "TestShapeGraphic";
inline constexpr char kTestMembersKey[] = "Members";

// A connector reduced to what tests observe: two calls are counted, the questions get fixed
// answers, and the remaining role methods do nothing.
class TestConnector : public CLVGraphic, public ConnectorRole, public ConnectionUpkeepRole {
public:
    GraphicRole *roleFor(RoleId id) override
    {
        // The base class's answer is worked out first and handed on, so a role that CLVGraphic
        // itself answers is not lost.
        return test::answerRoles<ConnectorRole, ConnectionUpkeepRole>(this, id, CLVGraphic::roleFor(id));
    }
    static const CLVGraphicClass &staticGraphicClass()
    {
        // A function-local static is built on the first call and lives until the program ends, so
        // its address can be kept. Asking the superclass through its own function builds that
        // description first, whatever the order in which source files are initialised.
        static const CLVGraphicClass graphicClass{.name = "TestConnector",
                                                  .superclass = &CLVGraphic::staticGraphicClass(),
                                                  .make = makeGraphicOfKind<TestConnector>};
        return graphicClass;
    }
    const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }
    void disconnectFromGraphic(CLVGraphic &graphic) override
    {
        // The connector takes itself off the graphic's register here; counting alone would leave
        // the graphic still holding the connection.
        ++disconnects;
        graphic.unRegisterConnectionFromGraphic(*this);
    }
    PlistDictionary connectionTargetPropertyListRepresentation() const override
    {
        // The target is the same whichever graphic is connected, so a test can compare the stored
        // entry with a known value.
        PlistDictionary target;
        target.insert(QStringLiteral("Spot"), PlistValue::string(QStringLiteral("0")));
        return target;
    }
    bool allowToDangle() const override { return false; }
    void checkOrthogonal() override {}
    void setConnectionTargetEndsWithUndo(const ConnectionTargetEnds &, bool) override {}
    bool hasConnector() const override { return true; }
    void snapConnectorEnds() override { ++snaps; }
    void registerConnectorWithLayer(CLVLayer *) override {}
    void makeConnectionsConsistent(ConnectionRepairCandidates &) override {}

    int disconnects = 0;
    int snaps = 0;
};

class TestTextArea : public CLVGraphic, public test::TextAreaRoleDouble {
public:
    GraphicRole *roleFor(RoleId role) override { return test::answerRoles<TextAreaRole>(this, role, CLVGraphic::roleFor(role)); }
    static const CLVGraphicClass &staticGraphicClass()
    {
        static const CLVGraphicClass graphicClass{.name = "TestTextArea",
                                                  .superclass = &CLVGraphic::staticGraphicClass(),
                                                  .make = makeGraphicOfKind<TestTextArea>};
        return graphicClass;
    }
    const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }
    bool acceptsTextLink() const override { return true; }
    // Unlike acceptsTextLink, which is fixed for the kind, this answer follows a field, so a test
    // can refuse a link on a single text area.
    bool allowTextLink() const override { return allowLink; }
    void setNeedsReflow(bool flag) override { needsReflow = flag; }
    void didChange() override
    {
        // The count comes on top of the base class's handling, which still runs.
        ++changes;
        CLVGraphic::didChange();
    }

    bool allowLink = true;
    bool needsReflow = false;
    int changes = 0;
};

class TestTextLinkPath : public CLVGraphic {
public:
    static const CLVGraphicClass &staticGraphicClass()
    {
        // Uses the text link's regular class name and not a test name, so dictionaries that carry
        // that name resolve to this double once it is registered. The TextLink fact lets code that
        // asks about the kind recognise it without knowing the C++ type.
        static const CLVGraphicClass graphicClass{.name = kCLVTextLinkPathClassName,
                                                  .superclass = &CLVGraphic::staticGraphicClass(),
                                                  .make = makeGraphicOfKind<TestTextLinkPath>, .kindFacts = kindFacts(KindFact::TextLink)};
        return graphicClass;
    }
    const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }
};

class TestShape : public CLVGraphic {
public:
    static const CLVGraphicClass &staticGraphicClass()
    {
        static const CLVGraphicClass graphicClass{.name = kTestShapeClassName,
                                                  .superclass = &CLVGraphic::staticGraphicClass(),
                                                  .make = makeGraphicOfKind<TestShape>};
        return graphicClass;
    }
    const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }
    void loadPropertyListRepresentation(const PlistDictionary &propertyList) override
    {
        // The base class loads first; the store and the version are then noted while the load is
        // still running, which shows what a graphic can reach at that moment.
        CLVGraphic::loadPropertyListRepresentation(propertyList);
        storeDuringLoad = archiveStoreRef();
        versionDuringLoad = drawingVersionWeak();
    }
    void bezCreate() override
    {
        // No outline is made and the base class is not called. Only the fact and the version
        // visible at that moment are kept, so a test can tell whether the version was already
        // there when the outline was due.
        outlineBuilt = true;
        versionAtOutline = drawingVersionWeak();
    }

    // These pointers own nothing and stay null until the matching call. Compare them with a known
    // object; do not follow them once that object may be gone.
    const CLVArchiveStore *storeDuringLoad = nullptr;
    const CLVDrawingVersion *versionDuringLoad = nullptr;
    const CLVDrawingVersion *versionAtOutline = nullptr;
    bool outlineBuilt = false;
};

// Holds other graphics' dictionaries under "Members", as a group does.
class TestContainer : public CLVGraphic {
public:
    static const CLVGraphicClass &staticGraphicClass()
    {
        static const CLVGraphicClass graphicClass{.name = kTestContainerClassName,
                                                  .superclass = &CLVGraphic::staticGraphicClass(),
                                                  .make = makeGraphicOfKind<TestContainer>};
        return graphicClass;
    }
    const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }

    PlistDictionary propertyListWith(const ArchiveWriting &writing) override
    {
        // The base entries come first and the members are added to them. The same writing context
        // goes down to the members, so nested graphics are written under the conditions of the
        // outer one. A container without members still writes an empty array.
        PlistDictionary propertyList = CLVGraphic::propertyListWith(writing);
        PlistArray members;
        for (const auto &member : members_)
            members.append(member->propertyListWith(writing));
        propertyList.insert(QString::fromLatin1(kTestMembersKey), std::move(members));
        return propertyList;
    }
    void loadPropertyListRepresentation(const PlistDictionary &propertyList) override
    {
        CLVGraphic::loadPropertyListRepresentation(propertyList);
        // Loading again replaces the members instead of adding to them.
        members_.clear();
        for (const PlistValue &member : propertyList.value(QString::fromLatin1(kTestMembersKey)).toArray()) {
            std::shared_ptr<CLVGraphic> graphic = nestedGraphicWithPropertyListRepresentation(member);
            // A failed read ends the loop, keeping the members read so far. A null graphic without
            // a failure is merely skipped: if the second of three gives null, the first and the
            // third are kept, in order.
            if (readFailed())
                return;
            if (graphic)
                members_.push_back(std::move(graphic));
        }
    }

    GraphicList members_;
};

// Registers the descriptions themselves, which are statics, so no graphic has to exist yet.
inline void registerTestGraphicKinds()
{
    registerGraphicClass(TestConnector::staticGraphicClass());
    registerGraphicClass(TestTextArea::staticGraphicClass());
    registerGraphicClass(TestTextLinkPath::staticGraphicClass());
    registerGraphicClass(TestShape::staticGraphicClass());
    registerGraphicClass(TestContainer::staticGraphicClass());
}

} // namespace velloran::test
