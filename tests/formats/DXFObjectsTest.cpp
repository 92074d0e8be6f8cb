// DXF objects: dictionary entries with 3 and 350 in either order, dimension associations,
// groups with their nesting and the graphics they load, reactor groups, and the export objects
// of graphic groups with the rebuilt groups dictionary, read back.
#include "formats/dxf/DXFDictionaryObject.h"
#include "formats/dxf/DXFDimAssocObject.h"
#include "formats/dxf/DXFGroupObject.h"
#include "formats/dxf/DXFReactors.h"

#include "formats/dxf/DXFDrawing.h"
#include "formats/dxf/DXFObjectSection.h"
#include "model/layer/CLVLayer.h"

#include "formats/dxf/entities/DXFEntity.h"
#include "formats/dxf/DXFEntities.h"
#include "formats/DXFTestPairs.h"
#include "model/group/CLVGroup.h"
#include "model/path/CLVBezier.h"

#include <QFile>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// Loads the objects-groups.dxf fixture without a full drawing and checks how its dictionaries,
// groups, dimension association and other objects come out. Entities are read before objects,
// because loading a group looks its members up by handle among the entities and takes the graphics
// attached to them. The object readers share one cursor, and the tests fetch their results by
// position in the file. Later tests build groups and reactors from hand-made pairs, export graphic
// groups as objects, and take a whole drawing through export and reading. Loading a group uses up
// its member list, so checks on membership come before it.
struct ReadObjects {
    // Declared first and so destroyed last: the pair list, the objects and the entities below are
    // all built on pairs kept here.
    DXFPairArena arena;
    DXFPairList pairs;
    std::vector<std::unique_ptr<DXFObject>> objects;
    std::vector<std::unique_ptr<DXFEntity>> records;

    ReadObjects()
    {
        pairs = test::dxfFixturePairs(arena, "objects-groups.dxf");
        std::size_t at = test::dxfPairIndex(pairs, 2, "ENTITIES") + 1;
        // One past ENDSEC, so the copied section still ends with its closing pair.
        const std::size_t end = test::dxfPairIndex(pairs, 0, "ENDSEC", at) + 1;
        const DXFPairList section(pairs.begin() + std::ptrdiff_t(at), pairs.begin() + std::ptrdiff_t(end));
        std::vector<std::unique_ptr<DXFLinePairBase>> read;
        readDXFEntityRecords(section, arena, &read);
        for (std::unique_ptr<DXFLinePairBase> &record : read)
            records.emplace_back(dynamic_cast<DXFEntity *>(record.release()));
        // Each entity with a handle gets an empty path whose tag is the handle's text. A loaded
        // group can then be checked by tags such as 100, without building real geometry.
        for (const auto &entity : records) {
            if (!entity->handleEntity())
                continue;
            auto graphic = std::make_shared<CLVBezier>();
            graphic->setGraphicTagString(entity->handleEntity()->stringLinePair());
            entity->setCLVGraphic(graphic);
        }
        std::size_t i = test::dxfPairIndex(pairs, 2, "OBJECTS") + 1;
        // Nothing in the loop body advances i itself: each constructor takes it by address and
        // leaves it on the pair after its own object. The order of objects is therefore the file's
        // order, which the fixed indexes in the tests rely on.
        while (i < pairs.size() && !pairs[i]->isSeparator(DXFSeparator::EndOfSection)) {
            const QString &type = pairs[i]->stringLinePair();
            if (type == QLatin1String("DICTIONARY"))
                objects.push_back(std::make_unique<DXFDictionaryObject>(pairs, &i, arena));
            else if (type == QLatin1String("GROUP"))
                objects.push_back(std::make_unique<DXFGroupObject>(pairs, &i, arena));
            else if (type == QLatin1String("DIMASSOC"))
                objects.push_back(std::make_unique<DXFDimAssocObject>(pairs, &i, arena));
            else
                objects.push_back(std::make_unique<DXFObject>(pairs, &i, arena));
        }
    }
    // Position n counts from 0 in file order, and at() throws past the end. The method is const
    // yet hands out a mutable object, since constness of the vector does not reach through
    // unique_ptr; the nesting tests use this to change groups.
    template <class Kind>
    Kind &object(std::size_t n) const
    {
        auto *kind = dynamic_cast<Kind *>(objects.at(n).get());
        EXPECT_TRUE(kind);
        return *kind;
    }
    // The pointers are borrowed from records, in file order, and are valid only while this
    // ReadObjects lives.
    std::vector<DXFEntity *> entities() const
    {
        std::vector<DXFEntity *> list;
        for (const auto &entity : records)
            list.push_back(entity.get());
        return list;
    }
};

// The tags of the loaded items, nested groups in brackets.
QString itemTags(const std::vector<DXFGroupItem> &items)
{
    QStringList parts;
    // An item without a graphic is taken as a nested group and its own items are tagged by
    // recursion, so a group of 100 and 101 followed by the graphic 102 gives "[100 101] 102".
    for (const DXFGroupItem &item : items)
        parts.append(item.graphic ? item.graphic->graphicTagString() : QLatin1Char('[') + itemTags(item.nested) + QLatin1Char(']'));
    return parts.join(QLatin1Char(' '));
}

TEST(DXFObjects, DictionariesAssociationsGroupsAndOtherObjectsReadTheirCodes)
{
    const ReadObjects read;
    ASSERT_EQ(read.objects.size(), 7u);
    const auto &root = read.object<DXFDictionaryObject>(0);
    // Names and handles are parallel lists: the lone 350 still adds an empty name, which keeps 1B
    // at the same index in both.
    EXPECT_EQ(root.entryNamesAsStr(), (QStringList{QStringLiteral("ACAD_GROUP"), QStringLiteral("ACAD_LAYOUT"), QString()}))
        << "3 before 350, 350 before 3, a 350 alone; the extension dictionary's group is passed over";
    EXPECT_EQ(root.entryHandlesAsStr(), (QStringList{QStringLiteral("D"), QStringLiteral("1A"), QStringLiteral("1B")}));
    EXPECT_EQ(root.dxfReactors(), nullptr);
    // Presence is kept apart from value: this dictionary has the duplicate record flag with value
    // 1, and lacks the hard owner flag altogether.
    EXPECT_TRUE(root.haveDuplicateRecordFlag());
    EXPECT_EQ(root.duplicateRecordFlag(), 1);
    EXPECT_FALSE(root.haveHardOwnerFlag());
    EXPECT_EQ(root.handleForDXFObject()->stringLinePair(), QStringLiteral("C"));

    const auto &groups = read.object<DXFDictionaryObject>(1);
    ASSERT_TRUE(groups.dxfReactors());
    EXPECT_EQ(groups.dxfReactors()->pointerIDs(), QStringList{QStringLiteral("C")});
    ASSERT_TRUE(groups.ownerHandle());
    EXPECT_EQ(groups.ownerHandle()->stringLinePair(), QStringLiteral("C"));
    EXPECT_TRUE(groups.haveHardOwnerFlag());
    EXPECT_EQ(groups.entryNamesAsStr(), (QStringList{QStringLiteral("Outer"), QStringLiteral("Inner")}));

    const auto &outer = read.object<DXFGroupObject>(2);
    // Handle texts are read as hexadecimal, so 100 becomes 0x100, and the members keep their
    // order.
    EXPECT_EQ(outer.handlesIntDataDXFGroup(), (std::vector<std::int64_t>{0x100, 0x101, 0x102}));
    EXPECT_FALSE(outer.namedFlag());
    EXPECT_TRUE(read.object<DXFGroupObject>(3).namedFlag());
    const auto &broken = read.object<DXFGroupObject>(4);
    EXPECT_EQ(broken.nGraphicsInDXFGroup(), 0u) << "a member that is no handle empties the group";
    EXPECT_FALSE(broken.containsDXFHandle(0x104));
    // The same value later fills the slots of members already placed, so asking for it must not
    // count as finding a member.
    EXPECT_FALSE(outer.containsDXFHandle(kDXFNotFound));

    const auto &association = read.object<DXFDimAssocObject>(5);
    EXPECT_EQ(association.handleDim(), 0x105u) << "the last 330, reactors included";
    EXPECT_EQ(association.handleAssociatedTargetA(), 0x100u) << "a 331 that is no handle is passed over";
    EXPECT_EQ(association.handleAssociatedTargetB(), 0x101u);

    // LAYOUT matches none of the type names tested by the reader, so it is kept as a plain
    // DXFObject whose pairs start with its own code 0 pair.
    const DXFObject &layout = *read.objects[6];
    EXPECT_EQ(layout.handleForDXFObject()->stringLinePair(), QStringLiteral("1A"));
    EXPECT_EQ(layout.linePairsObject().front()->stringLinePair(), QStringLiteral("LAYOUT"));
    EXPECT_EQ(layout.linePairsObject().size(), 5u);
}

TEST(DXFObjects, GroupsNestByMembershipAndLoadTheirGraphicsInEntityOrder)
{
    ReadObjects read;
    auto &outer = read.object<DXFGroupObject>(2);
    auto &inner = read.object<DXFGroupObject>(3);
    const std::vector<DXFEntity *> entities = read.entities();
    EXPECT_TRUE(outer.hasEntityInEntities(entities));
    EXPECT_TRUE(outer.allEntitiesContainedInEntities(entities));
    // With no entities to look in, a group with members fails, while the emptied group passes
    // because it has no member left to miss.
    EXPECT_FALSE(outer.allEntitiesContainedInEntities({}));
    EXPECT_TRUE(read.object<DXFGroupObject>(4).allEntitiesContainedInEntities({}));
    EXPECT_FALSE(outer.hasCommonEntity(outer));
    EXPECT_TRUE(outer.hasCommonEntity(inner));
    // Nesting needs every member of the group to be in the parent. Inner holds 100 and 101 but not
    // 102, so outer cannot go into it, while inner fits into outer.
    EXPECT_FALSE(outer.nestInPotentialParentDXFGroup(inner));
    ASSERT_TRUE(inner.nestInPotentialParentDXFGroup(outer));
    ASSERT_EQ(outer.nestedDXFGroups(), std::vector<DXFGroupObject *>{&inner});

    std::vector<DXFGroupItem> items;
    // The result 3 is not the number of items: items gets two entries, the nested group and the
    // graphic 102.
    EXPECT_EQ(outer.loadNestedGraphics(items, entities, 0, 0x100, 0), 3u);
    EXPECT_EQ(itemTags(items), QStringLiteral("[100 101] 102"));
    // Loading consumes the group: the nested list is emptied and each placed member is overwritten
    // with kDXFNotFound, the list keeping its length of 3.
    EXPECT_TRUE(outer.nestedDXFGroups().empty());
    EXPECT_EQ(outer.handlesIntDataDXFGroup(), (std::vector<std::int64_t>(3, kDXFNotFound))) << "all placed";

    // Overlapping groups that do not nest: the second offer drops the first and is not kept.
    DXFPairArena arena;
    // Each call uses its own pair list and cursor, while the pairs stay in the arena, which
    // outlives the groups. All these groups carry the handle 9, so the checks below tell them
    // apart by pointer.
    const auto group = [&](std::vector<const char *> members) {
        DXFPairList pairs{arena.add(DXFLinePair::codeZero(QStringLiteral("GROUP"))),
                          arena.add(DXFLinePair::readPair(5, QStringLiteral("9"), 4)),
                          arena.add(DXFLinePair::readPair(8, QStringLiteral("x"), 4))};
        for (const char *member : members)
            pairs.push_back(arena.add(DXFLinePair::readPair(340, QString::fromLatin1(member), 8)));
        std::size_t at = 0;
        return std::make_unique<DXFGroupObject>(pairs, &at, arena);
    };
    auto parent = group({"A", "B", "C"});
    auto first = group({"A", "B"});
    auto second = group({"B", "C"});
    EXPECT_TRUE(first->nestInPotentialParentDXFGroup(*parent));
    // True says that the members B and C all lie in the parent, not that the group was kept. It
    // shares B with the first group and neither contains the other, so the parent ends with no
    // nested group.
    EXPECT_TRUE(second->nestInPotentialParentDXFGroup(*parent));
    EXPECT_TRUE(parent->nestedDXFGroups().empty());
    // A group that contains a nested one takes its place.
    auto small = group({"A"});
    auto middle = group({"A", "B"});
    // The parent's nested list is empty again here. {A} goes in first; {A, B} then contains it,
    // takes its place in the parent and receives it as its own nested group.
    small->nestInPotentialParentDXFGroup(*parent);
    middle->nestInPotentialParentDXFGroup(*parent);
    EXPECT_EQ(parent->nestedDXFGroups(), std::vector<DXFGroupObject *>{middle.get()});
    EXPECT_EQ(middle->nestedDXFGroups(), std::vector<DXFGroupObject *>{small.get()});
}

TEST(DXFObjects, ReactorGroupsWithoutTheirEndTakeTheRest)
{
    DXFPairArena arena;
    const DXFPairList pairs{arena.add(DXFLinePair::readPair(5, QStringLiteral("9"), 4)),
                            arena.add(DXFLinePair::readPair(102, QStringLiteral("{ACAD_REACTORS"), 20)),
                            arena.add(DXFLinePair::readPair(330, QStringLiteral("1F"), 8)),
                            arena.add(DXFLinePair::readPair(330, QString(), 8)),
                            arena.add(DXFLinePair::readPair(330, QStringLiteral("2F"), 8))};
    std::size_t at = 0;
    // The cursor starts on the handle pair before the 102, and with no closing 102 it runs to the
    // end of the list, 5. The empty 330 between the two handles adds no pointer.
    const DXFReactors reactors(pairs, &at);
    EXPECT_EQ(reactors.pointerIDs(), (QStringList{QStringLiteral("1F"), QStringLiteral("2F")}));
    EXPECT_EQ(at, pairs.size());
    EXPECT_TRUE(reactors.linePairsReactor().empty());
}

TEST(DXFObjects, GraphicGroupsExportAsGroupObjectsListedInTheGroupsDictionary)
{
    const auto path = [](const char *tag) {
        auto graphic = std::make_shared<CLVBezier>();
        graphic->setGraphicTagString(QString::fromLatin1(tag));
        return graphic;
    };
    auto inner = std::make_shared<CLVGroup>();
    inner->setGraphicTagString(QStringLiteral("20000000"));
    inner->setNameGraphic(QStringLiteral("Door"));
    inner->groupAddGraphic(path("01000000"));
    inner->groupAddGraphic(path("02000000"));
    CLVGroup outer;
    outer.setGraphicTagString(QStringLiteral("10000000"));
    // The inner group is added before the third path, which fixes the member order 01, 02, 03 in
    // the exported outer group.
    outer.groupAddGraphic(inner);
    outer.groupAddGraphic(path("03000000"));

    ReadObjects read;
    // One graphic group gives an object for itself and then one for the group nested in it.
    const auto made = dxfGroupObjectsForGroup(read.arena, outer);
    ASSERT_EQ(made.size(), 2u);
    // The outer object lists the paths of the nested group directly, not the nested group's
    // handle. Having no name, it is called *_ plus its tag and written with 70 as 1. D is the
    // handle of the groups dictionary.
    EXPECT_EQ(test::dxfWrittenPairs(made[0]->linePairsObject()),
              QByteArray("0\nGROUP\n5\n10000000\n102\n{ACAD_REACTORS\n330\nD\n102\n}\n330\nD\n100\nAcDbGroup\n"
                         "300\n*_10000000\n70\n1\n71\n1\n340\n01000000\n340\n02000000\n340\n03000000\n"));
    EXPECT_EQ(made[1]->nameDXFObject(), QStringLiteral("Door"));
    EXPECT_EQ(made[1]->gTagsForExport(), (QStringList{QStringLiteral("01000000"), QStringLiteral("02000000")}));

    auto &dictionary = read.object<DXFDictionaryObject>(1);
    // Clearing removes the pairs and the entries, but the handle, reactors, owner and flags
    // survive, as the rebuilt pairs show. Entries are registered first and the pairs built after,
    // since the build writes out what is registered.
    dictionary.clearDictionary();
    EXPECT_TRUE(dictionary.linePairsObject().empty());
    for (const auto &object : made)
        dictionary.registerToDictionary(*object);
    dictionary.buildDictionaryLinePairs();
    const QByteArray written = test::dxfWrittenPairs(dictionary.linePairsObject());
    EXPECT_EQ(written, QByteArray("0\nDICTIONARY\n5\nD\n102\n{ACAD_REACTORS\n330\nC\n102\n}\n330\nC\n100\nAcDbDictionary\n"
                                  "280\n0\n281\n1\n3\n*_10000000\n350\n10000000\n3\nDoor\n350\n20000000\n"));

    // Both read back as a file's objects: the dictionary's entries and the groups' members.
    DXFPairArena back;
    // The closing ENDSEC gives the group, the last object, a code 0 pair to stop at.
    const QByteArray bytes = written + test::dxfWrittenPairs(made[0]->linePairsObject()) + QByteArray("0\nENDSEC\n");
    const DXFPairList reread = test::dxfPairsOfBytes(back, bytes);
    std::size_t at = 0;
    const DXFDictionaryObject dictionaryBack(reread, &at, back);
    EXPECT_EQ(dictionaryBack.entryHandlesAsStr(), (QStringList{QStringLiteral("10000000"), QStringLiteral("20000000")}));
    EXPECT_EQ(dictionaryBack.entryNamesAsStr(), (QStringList{QStringLiteral("*_10000000"), QStringLiteral("Door")}));
    // Continues from the cursor the dictionary left on the GROUP pair, so the two objects must be
    // read in the order they were written.
    const DXFGroupObject groupBack(reread, &at, back);
    EXPECT_EQ(groupBack.handlesIntDataDXFGroup(), (std::vector<std::int64_t>{0x01000000, 0x02000000, 0x03000000}));
    EXPECT_EQ(groupBack.handleForDXFObject()->stringLinePair(), QStringLiteral("10000000"));
}

// A drawing's groups replaced by the exported layers' groups: the group dictionary grows with
// them, and the length pass counts what it gained, so the file is written and reads back.
TEST(DXFObjects, ExportedGroupsReplaceTheFilesAndTheDictionaryGrowsWithinTheLengthPass)
{
    QFile file(test::testDataPath(QStringLiteral("dxf/objects-groups.dxf")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    CLVError error;
    const std::unique_ptr<DXFDrawing> drawing = DXFDrawing::read(file.readAll(), 0, &error, kDXFRevision2010);
    ASSERT_TRUE(drawing && drawing->dxfObjects());
    auto layer = std::make_shared<CLVLayer>();
    constexpr int groupCount = 120;
    for (int i = 0; i < groupCount; ++i) {
        auto group = std::make_shared<CLVGroup>();
        // Eight uppercase hexadecimal digits: the last group, i = 119 or 0x77, gets 10000077,
        // checked after reading back. Members count from 0x20000000, so no member shares a handle
        // with a group.
        group->setGraphicTagString(QStringLiteral("%1").arg(0x10000000 + i, 8, 16, QLatin1Char('0')).toUpper());
        group->setNameGraphic(QStringLiteral("A group named at some length, number %1").arg(i));
        auto member = std::make_shared<CLVBezier>();
        member->setGraphicTagString(QStringLiteral("%1").arg(0x20000000 + i, 8, 16, QLatin1Char('0')).toUpper());
        group->groupAddGraphic(member);
        layer->addGraphic(group);
    }
    // Has to run before the sections are exported. The file's own groups are dropped, so the count
    // afterwards is exactly 120, and the dictionary goes from two short names to 120 long ones.
    drawing->dxfObjects()->exportGroupsWithLayers({layer});
    EXPECT_EQ(drawing->dxfObjects()->dxfGroups().size(), std::size_t(groupCount));
    const std::optional<QByteArray> written = drawing->exportSectionsData();
    ASSERT_TRUE(written) << "the length pass counts the rebuilt dictionary";

    const std::unique_ptr<DXFDrawing> back = DXFDrawing::read(*written, 0, &error, kDXFRevision2010);
    ASSERT_TRUE(back && back->dxfObjects());
    const DXFDictionaryObject *groups = back->dxfObjects()->returnDXFGroupsDXFDictionary();
    ASSERT_TRUE(groups);
    ASSERT_EQ(groups->entryNamesAsStr().size(), groupCount);
    EXPECT_EQ(groups->entryNamesAsStr().first(), QStringLiteral("A group named at some length, number 0"));
    EXPECT_EQ(groups->entryHandlesAsStr().last(), QStringLiteral("10000077"));
    ASSERT_EQ(back->dxfObjects()->dxfGroups().size(), std::size_t(groupCount));
    const auto *first = static_cast<const DXFGroupObject *>(back->dxfObjects()->dxfGroups().front().get());
    EXPECT_EQ(first->handlesIntDataDXFGroup(), std::vector<std::int64_t>{0x20000000});
    // The two dictionaries and the dimension association are those of the fixture: replacing the
    // groups leaves the other objects in the file.
    EXPECT_EQ(back->dxfObjects()->dictionaries().size(), 2u);
    EXPECT_EQ(back->dxfObjects()->dimensionAssociations().size(), 1u);
}

} // namespace
} // namespace velloran
