// A crosslinked DXF drawing as document layers: their order and names, the paper layer, the
// entities on each, the GROUP objects rebuilt within a layer (hostile nestings included), the
// associations established once per entity, the adjustment an opened drawing takes, and the
// native round trip of a whole plan.
#include "formats/dxf/DXFDocumentLayers.h"

#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/Color.h"
#include "formats/dxf/DXFColor.h"
#include "formats/DXFBuildSupport.h"
#include "formats/dxf/CLVDocDXFOperation.h"
#include "formats/dxf/DXFDrawing.h"
#include "formats/dxf/DXFGroupObject.h"
#include "formats/dxf/entities/DXFEntity.h"
#include "formats/dxf/entities/DXFGraphicBuild.h"
#include "formats/dxf/entities/DXFTextCapitals.h"
#include "formats/dxf/entities/DXFTextEntity.h"
#include "formats/dxf/tables/DXFLayer.h"
#include "model/document/CLVDocument.h"
#include "foundation/PlaneGeometry.h"
#include "model/document/DocReaderRegistry.h"
#include "model/document/CLVBoundsAnalysis.h"
#include "model/document/DocumentDump.h"
#include "model/archive/FileTypes.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/GraphicTag.h"
#include "model/group/CLVGroup.h"
#include "model/image/CLVImage.h"
#include "model/layer/CLVLayer.h"
#include "support/FakeViewHost.h"
#include "support/TestData.h"
#include "text/TextGraphicClasses.h"
#include "text/area/CLVTextArea.h"
#include "text/layout/TextContainer.h"
#include "text/layout/TextLayoutManager.h"
#include "text/layout/TextStorage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

namespace velloran {
namespace {

using test::dxfText;

// A LAYER table of the names, an ENTITIES section and, when given, an OBJECTS section.
QByteArray layersFile(const QStringList &names, const char *entities, const QByteArray &objects = {})
{
    QByteArray out = dxfText("0 SECTION;2 TABLES");
    if (!names.isEmpty()) {
        out += dxfText("0 TABLE;2 LAYER;70 1");
        for (const QString &name : names)
            out += dxfText("0 LAYER;70 0;62 7;6 CONTINUOUS") + "2\n" + name.toUtf8() + "\n";
        out += dxfText("0 ENDTAB");
    }
    out += dxfText("0 ENDSEC;0 SECTION;2 ENTITIES") + dxfText(entities) + dxfText("0 ENDSEC");
    if (!objects.isEmpty())
        out += dxfText("0 SECTION;2 OBJECTS") + objects + dxfText("0 ENDSEC");
    return out + dxfText("0 EOF");
}

struct OpenedLayers {
    std::unique_ptr<DXFDrawing> drawing;
    std::vector<std::shared_ptr<CLVLayer>> layers;

    [[nodiscard]] QStringList names() const
    {
        QStringList out;
        for (const auto &layer : layers)
            out << layer->layerName();
        return out;
    }
    [[nodiscard]] const CLVLayer &named(const QString &name) const
    {
        for (const auto &layer : layers) {
            if (layer->layerName() == name)
                return *layer;
        }
        ADD_FAILURE() << "no layer " << name.toStdString();
        return *layers.front();
    }
};

OpenedLayers openLayers(const QByteArray &text)
{
    OpenedLayers opened;
    CLVError error;
    opened.drawing = DXFDrawing::read(text, 0, &error, kDXFReadRevision);
    EXPECT_TRUE(opened.drawing) << error.description().toStdString();
    if (!opened.drawing)
        return opened;
    opened.drawing->crosslinkDXFInformation();
    DXFGraphicBuild build;
    const DXFGraphicBuild::Scope scope(build);
    opened.layers = opened.drawing->clvLayers();
    return opened;
}

// The shape of a layer's graphics: "L" a graphic, "[...]" a group of them.
QString shape(const CLVLayer::GraphicList &graphics)
{
    QStringList parts;
    for (const auto &graphic : graphics) {
        if (auto group = CLVGroup::asGroup(graphic))
            parts << QStringLiteral("[") + shape(group->groupArray()) + QStringLiteral("]");
        else
            parts << QStringLiteral("L");
    }
    return parts.join(QLatin1Char(' '));
}

// A line of the handle on the layer, from (x, 0) to (x + 1, 0).
QByteArray line(const char *handle, const char *layer, int x)
{
    return "0\nLINE\n5\n" + QByteArray(handle) + "\n8\n" + QByteArray(layer) + "\n10\n" + QByteArray::number(x) +
           "\n20\n0\n11\n" + QByteArray::number(x + 1) + "\n21\n0\n";
}

QByteArray group(const char *handle, std::initializer_list<const char *> members)
{
    QByteArray out = "0\nGROUP\n5\n" + QByteArray(handle) + "\n330\nD\n100\nAcDbGroup\n300\n \n70\n1\n71\n1\n";
    for (const char *member : members)
        out += "340\n" + QByteArray(member) + "\n";
    return out;
}

} // namespace

TEST(DXFDocumentLayers, LayersComeLastRecordFirstWithThePaperLayerAsTheRecordsAsk)
{
    struct Case {
        const char *what;
        QStringList records;
        QByteArray entities;
        QStringList expected;
    };
    const std::vector<Case> cases{
        {"two records", {"A", "B"}, line("10", "A", 0) + line("11", "B", 0), {"B", "A", "Paper"}},
        {"one record keeps its name", {"Plan"}, line("10", "Plan", 0), {"Plan"}},
        {"a record named Paper", {"A", "Paper"}, line("10", "A", 0), {"Paper", "A"}},
        {"no table, one layer used", {}, line("10", "Walls", 0) + line("11", "Walls", 3), {"Walls", "Paper"}},
        {"a name twice", {"A", "B", "A"}, line("10", "A", 0), {"B", "A", "Paper"}},
        {"no entities and no records", {}, QByteArray(), {"Paper"}},
    };
    for (const Case &c : cases) {
        QByteArray text = layersFile(c.records, "");
        text.replace(dxfText("0 SECTION;2 ENTITIES"), dxfText("0 SECTION;2 ENTITIES") + c.entities);
        const OpenedLayers opened = openLayers(text);
        EXPECT_EQ(opened.names(), c.expected) << c.what;
    }

    // One record: its layer is the active paper layer, holding its graphics.
    const OpenedLayers one = openLayers(layersFile({"Plan"}, "0 LINE;8 Plan;10 0;20 0;11 1;21 0"));
    ASSERT_EQ(one.layers.size(), 1u);
    EXPECT_EQ(one.layers[0]->layerState(), LayerState::Active);
    EXPECT_EQ(one.layers[0]->graphics().size(), 1u);

    // Names are exact: "walls" is not on "Walls"; it makes its own layer from the entities.
    const OpenedLayers cased = openLayers(layersFile({"Walls", "Doors"}, "0 LINE;8 walls;10 0;20 0;11 1;21 0"));
    EXPECT_EQ(cased.names(), (QStringList{"walls", "Doors", "Walls", "Paper"}));
    EXPECT_TRUE(cased.named("Walls").graphics().empty());
    EXPECT_EQ(cased.named("walls").graphics().size(), 1u);
    // Each graphic belongs to the layer it is on.
    EXPECT_EQ(cased.named("walls").graphics()[0]->graphicLayer(), &cased.named("walls"));
}

// A layer the file turns off (a negative colour) or freezes opens turned off, as a CAD program
// does not show it; the active layer is a shown one that holds graphics.
TEST(DXFDocumentLayers, LayersTheFileTurnsOffOrFreezesOpenTurnedOff)
{
    QByteArray text = dxfText("0 SECTION;2 TABLES;0 TABLE;2 LAYER;70 3");
    text += dxfText("0 LAYER;2 OFF;70 0;62 -1;6 CONTINUOUS");
    text += dxfText("0 LAYER;2 FROZEN;70 1;62 3;6 CONTINUOUS");
    text += dxfText("0 LAYER;2 SHOWN;70 0;62 5;6 CONTINUOUS");
    text += dxfText("0 ENDTAB;0 ENDSEC;0 SECTION;2 ENTITIES");
    text += dxfText("0 LINE;8 OFF;10 0;20 0;11 1;21 0;0 LINE;8 FROZEN;10 0;20 0;11 1;21 1;0 LINE;8 SHOWN;10 0;20 0;11 0;21 1");
    text += dxfText("0 ENDSEC;0 EOF");
    const OpenedLayers opened = openLayers(text);
    EXPECT_EQ(opened.named("OFF").layerState(), LayerState::Off);
    EXPECT_EQ(opened.named("FROZEN").layerState(), LayerState::Off);
    EXPECT_EQ(opened.named("SHOWN").layerState(), LayerState::Active);
    EXPECT_EQ(opened.named("OFF").graphics().size(), 1u) << "kept, only not shown";
}

TEST(DXFDocumentLayers, GroupsAreRebuiltFixedWithinALayerAtTheirFirstMembersPlace)
{
    const QByteArray entities = line("10", "A", 0) + line("11", "A", 2) + line("12", "A", 4) + line("13", "A", 6) +
                                line("14", "B", 0) + line("15", "A", 8);
    // G1 {11, 12, 13} with G2 {12, 13} inside it; G3 across two layers is not rebuilt.
    const QByteArray objects = group("A1", {"12", "13"}) + group("A0", {"11", "12", "13"}) + group("A2", {"15", "14"});
    QByteArray text = layersFile({"A", "B"}, "", objects);
    text.replace(dxfText("0 SECTION;2 ENTITIES"), dxfText("0 SECTION;2 ENTITIES") + entities);
    const OpenedLayers opened = openLayers(text);
    const CLVLayer &a = opened.named("A");
    EXPECT_EQ(shape(a.graphics()), QStringLiteral("L [L [L L]] L"));
    auto outer = CLVGroup::asGroup(a.graphics()[1]);
    ASSERT_TRUE(outer);
    EXPECT_EQ(outer->groupEdit(), kGroupEditFixed);
    EXPECT_EQ(outer->groupEditInEffect(), kGroupEditFixed);
    EXPECT_TRUE(isValidGraphicTag(outer->graphicTag()));
    EXPECT_EQ(outer->graphicLayer(), &a);
    EXPECT_EQ(outer->groupArray()[0]->graphicLayer(), &a);
    EXPECT_GT(outer->storedHiddenBounds().width(), 0.0);
    EXPECT_EQ(shape(opened.named("B").graphics()), QStringLiteral("L"));
}

TEST(DXFDocumentLayers, ABlocksEntitiesOnLayerZeroAreDrawnOnTheLayerOfTheirInsert)
{
    // Block B: a line on "0" and one on "W"; block N inserts B on "0". Each row inserts a block
    // on a layer and counts the graphics each layer holds.
    const QByteArray blocks = dxfText("0 BLOCK;2 B;10 0;20 0;0 LINE;8 0;10 0;20 0;11 5;21 5;"
                                      "0 LINE;8 W;10 0;20 0;11 5;21 0;0 ENDBLK;"
                                      "0 BLOCK;2 N;10 0;20 0;0 INSERT;8 0;2 B;10 1;20 1;0 ENDBLK");
    const struct {
        const char *what;
        const char *insert;
        int onZero, onA, onW;
    } rows[] = {
        {"an insert on 0 keeps its entities' layers", "0 INSERT;8 0;2 B;10 0;20 0", 1, 0, 1},
        {"an insert on A takes the entities on 0", "0 INSERT;8 A;2 B;10 0;20 0", 0, 1, 1},
        {"a nested insert on 0 passes the outer layer on", "0 INSERT;8 A;2 N;10 0;20 0", 0, 1, 1},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        QByteArray text = dxfText("0 SECTION;2 BLOCKS") + blocks + dxfText("0 ENDSEC") + layersFile({"0", "A", "W"}, "");
        text.replace(dxfText("0 SECTION;2 ENTITIES"), dxfText("0 SECTION;2 ENTITIES") + dxfText(row.insert));
        const OpenedLayers opened = openLayers(text);
        const auto count = [&](const char *name) {
            return shape(opened.named(QString::fromLatin1(name)).graphics()).count(QLatin1Char('L'));
        };
        EXPECT_EQ(count("0"), row.onZero);
        EXPECT_EQ(count("A"), row.onA);
        EXPECT_EQ(count("W"), row.onW);
    }
}

TEST(DXFDocumentLayers, AnInsertOnAFrozenLayerTakesItsWholeBlockThereAndOneTurnedOffItsZeroPart)
{
    // Block B: a line on "0" and one on "W"; block N inserts B on "0". F is frozen, O off.
    const QByteArray blocks = dxfText("0 SECTION;2 BLOCKS;0 BLOCK;2 B;10 0;20 0;0 LINE;8 0;10 0;20 0;11 5;21 5;"
                                      "0 LINE;8 W;10 0;20 0;11 5;21 0;0 ENDBLK;"
                                      "0 BLOCK;2 N;10 0;20 0;0 INSERT;8 0;2 B;10 1;20 1;0 ENDBLK;0 ENDSEC");
    const struct {
        const char *what;
        const char *insert;
        int onF, onO, onW;
    } rows[] = {
        {"frozen: the whole block on the frozen layer", "0 INSERT;8 F;2 B;10 0;20 0", 2, 0, 0},
        {"frozen, nested on 0 inside", "0 INSERT;8 F;2 N;10 0;20 0", 2, 0, 0},
        {"off: only the part on 0", "0 INSERT;8 O;2 B;10 0;20 0", 0, 1, 1},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        QByteArray text = blocks + layersFile({"0", "F", "O", "W"}, row.insert);
        text.replace(dxfText("0 LAYER;70 0;62 7;6 CONTINUOUS") + "2\nF\n", dxfText("0 LAYER;70 1;62 7;6 CONTINUOUS") + "2\nF\n");
        text.replace(dxfText("0 LAYER;70 0;62 7;6 CONTINUOUS") + "2\nO\n", dxfText("0 LAYER;70 0;62 -7;6 CONTINUOUS") + "2\nO\n");
        const OpenedLayers opened = openLayers(text);
        const auto count = [&](const char *name) {
            return shape(opened.named(QString::fromLatin1(name)).graphics()).count(QLatin1Char('L'));
        };
        EXPECT_EQ(count("F"), row.onF);
        EXPECT_EQ(count("O"), row.onO);
        EXPECT_EQ(count("W"), row.onW);
        EXPECT_EQ(opened.named(QStringLiteral("F")).layerState(), LayerState::Off);
    }
}

TEST(DXFDocumentLayers, AnInsertsAttributesAndBlockEntitiesOnZeroTakeItsLayerAndItsLayersColour)
{
    // Block B: a line on "0" by layer and one in red. Inserted on the blue layer A with an
    // attribute on "0", then a text on "0" that is no attribute.
    QByteArray text = dxfText("0 SECTION;2 BLOCKS;0 BLOCK;2 B;10 0;20 0;0 LINE;8 0;10 0;20 0;11 5;21 5;"
                              "0 LINE;8 0;62 1;10 0;20 0;11 5;21 0;0 ENDBLK;0 ENDSEC")
                      + layersFile({"0", "A"}, "0 INSERT;8 A;66 1;2 B;10 0;20 0;0 ATTRIB;8 0;10 0;20 0;40 2;1 T;2 TAG;70 0;"
                                               "0 SEQEND;8 0;0 TEXT;8 0;10 9;20 9;40 2;1 U");
    text.replace(dxfText("62 7;6 CONTINUOUS") + "2\nA\n", dxfText("62 5;6 CONTINUOUS") + "2\nA\n");
    const OpenedLayers opened = openLayers(text);
    const CLVLayer::GraphicList &onA = opened.named(QStringLiteral("A")).graphics();
    ASSERT_EQ(onA.size(), 2u) << "the insert and its attribute";
    std::vector<Color> lineColors;
    std::vector<const CLVTextArea *> areas;
    const std::function<void(const CLVGraphic &)> walk = [&](const CLVGraphic &graphic) {
        if (const auto *area = dynamic_cast<const CLVTextArea *>(&graphic))
            areas.push_back(area);
        else if (const auto *group = dynamic_cast<const CLVGroup *>(&graphic))
            for (const auto &member : group->groupArray())
                walk(*member);
        else if (graphic.graphicStyle() && graphic.graphicStyle()->lineColor())
            lineColors.push_back(*graphic.graphicStyle()->lineColor());
    };
    for (const auto &graphic : onA)
        walk(*graphic);
    const std::optional<Color> blue = DXFColor::withColorIndex(5).indexColor();
    const std::optional<Color> red = DXFColor::withColorIndex(1).indexColor();
    ASSERT_EQ(lineColors.size(), 2u);
    EXPECT_TRUE(colorsAreEqual(lineColors[0], blue)) << "by layer: the insert's layer's colour, not layer 0's";
    EXPECT_TRUE(colorsAreEqual(lineColors[1], red)) << "its own colour stays";
    ASSERT_EQ(areas.size(), 1u);
    const AttributedText &attribute = areas.front()->clvAttributedContents();
    EXPECT_EQ(attribute.text, QStringLiteral("T"));
    ASSERT_FALSE(attribute.runs.empty());
    EXPECT_TRUE(colorsAreEqual(attribute.runs.front().attributes->foreColor, blue)) << "the attribute is drawn in its layer's colour";
    const CLVLayer::GraphicList &onZero = opened.named(QStringLiteral("0")).graphics();
    ASSERT_EQ(onZero.size(), 1u) << "only the text that is no attribute stays on 0";
    const auto *plain = dynamic_cast<const CLVTextArea *>(onZero.front().get());
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->clvAttributedContents().text, QStringLiteral("U"));
    EXPECT_FALSE(plain->clvAttributedContents().runs.front().attributes->foreColor) << "black stays unnamed";
}

TEST(DXFDocumentLayers, ABlocksEntitiesOnZeroTakeTheLineTypeOfTheirInsertsLayerByLayer)
{
    // Block B: a line on "0" by layer, one on "0" named CONTINUOUS, one on layer W by layer;
    // inserted on layer D, whose line type is DASHED.
    const QByteArray text =
        dxfText("0 SECTION;2 TABLES;0 TABLE;2 LTYPE;70 2;0 LTYPE;2 CONTINUOUS;70 0;3 solid;72 65;73 0;40 0;"
                "0 LTYPE;2 DASHED;70 0;3 dashes;72 65;73 2;40 10;49 6;74 0;49 -4;74 0;0 ENDTAB;"
                "0 TABLE;2 LAYER;70 3;0 LAYER;2 0;70 0;62 7;6 CONTINUOUS;0 LAYER;2 D;70 0;62 7;6 DASHED;"
                "0 LAYER;2 W;70 0;62 7;6 CONTINUOUS;0 ENDTAB;0 ENDSEC;"
                "0 SECTION;2 BLOCKS;0 BLOCK;2 B;10 0;20 0;0 LINE;8 0;10 0;20 0;11 50;21 0;"
                "0 LINE;8 0;6 CONTINUOUS;10 0;20 5;11 50;21 5;0 LINE;8 W;10 0;20 9;11 50;21 9;0 ENDBLK;0 ENDSEC;"
                "0 SECTION;2 ENTITIES;0 INSERT;8 D;2 B;10 0;20 0;0 ENDSEC;0 EOF");
    const OpenedLayers opened = openLayers(text);
    const auto dashes = [](const CLVLayer &layer) {
        std::vector<std::size_t> counts;
        const std::function<void(const CLVGraphic &)> walk = [&](const CLVGraphic &graphic) {
            if (const auto *group = dynamic_cast<const CLVGroup *>(&graphic)) {
                for (const auto &member : group->groupArray())
                    walk(*member);
                return;
            }
            counts.push_back(graphic.dashPattern() ? graphic.dashPattern()->patternDash().size() : 0);
        };
        for (const auto &graphic : layer.graphics())
            walk(*graphic);
        return counts;
    };
    const std::vector<std::size_t> onD = dashes(opened.named(QStringLiteral("D")));
    ASSERT_EQ(onD.size(), 2u);
    EXPECT_EQ(onD[0], 2u) << "by layer on 0: the insert's layer's dashes";
    EXPECT_EQ(onD[1], 0u) << "its own line type stays";
    const std::vector<std::size_t> onW = dashes(opened.named(QStringLiteral("W")));
    ASSERT_EQ(onW.size(), 1u);
    EXPECT_EQ(onW[0], 0u) << "by layer on its own layer: that layer's";
}

TEST(DXFDocumentLayers, TheSheetsEntitiesAreLeftOutUnlessTheFileHoldsNothingElse)
{
    const struct {
        const char *what;
        const char *entities;
        int graphics;
    } rows[] = {
        {"the model's line alone", "0 LINE;8 0;10 0;20 0;11 5;21 5;0 LINE;8 0;67 1;10 0;20 0;11 500;21 0;"
                                    "0 TEXT;8 0;67 1;10 0;20 0;40 9;1 SHEET", 1},
        {"67 0 is the model", "0 LINE;8 0;67 0;10 0;20 0;11 5;21 5", 1},
        {"a sheet and nothing else is drawn", "0 LINE;8 0;67 1;10 0;20 0;11 500;21 0", 1},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        const OpenedLayers opened = openLayers(layersFile({"0"}, row.entities));
        std::size_t count = 0;
        for (const auto &layer : opened.layers)
            count += layer->graphics().size();
        EXPECT_EQ(count, std::size_t(row.graphics));
    }
    // A line of the model and one of the sheet: the model's is the one drawn.
    const OpenedLayers both = openLayers(layersFile({"0"}, "0 LINE;8 0;67 1;10 0;20 0;11 500;21 0;0 LINE;8 0;10 0;20 0;11 5;21 5"));
    ASSERT_EQ(both.named(QStringLiteral("0")).graphics().size(), 1u);
    EXPECT_LT(both.named(QStringLiteral("0")).graphics().front()->hiddenBounds().size.width, 100);
}

TEST(DXFDocumentLayers, HostileGroupsNeverHoldThemselvesAndOpenWithWhatCanBeRead)
{
    // Three groups of the same members, one naming itself among them, and a block that inserts
    // itself: every graphic stays in the drawing, in one group at most, and loading ends.
    const QByteArray blocks = dxfText("0 BLOCK;2 SELF;10 0;20 0;0 LINE;8 A;10 0;20 0;11 5;21 5;"
                                      "0 INSERT;8 A;2 SELF;10 1;20 1;0 ENDBLK");
    const QByteArray entities = line("10", "A", 0) + line("11", "A", 2) +
                                dxfText("0 INSERT;5 12;8 A;2 SELF;10 0;20 0");
    const QByteArray objects = group("B0", {"10", "11"}) + group("B1", {"11", "10"}) + group("B2", {"10", "11", "B2"}) +
                               group("B3", {"10", "11"});
    QByteArray text = dxfText("0 SECTION;2 BLOCKS") + blocks + dxfText("0 ENDSEC") + layersFile({"A", "B"}, "", objects);
    text.replace(dxfText("0 SECTION;2 ENTITIES"), dxfText("0 SECTION;2 ENTITIES") + entities);
    const OpenedLayers opened = openLayers(text);
    const CLVLayer &a = opened.named("A");
    const QString built = shape(a.graphics());
    EXPECT_EQ(built.count(QLatin1Char('L')), 3) << built.toStdString();
    EXPECT_TRUE(built.startsWith(QLatin1Char('['))) << built.toStdString();

    // Groups offered to each other directly never close a loop.
    DXFPairArena arena;
    const auto object = [&](std::vector<const char *> members) {
        DXFPairList pairs{arena.add(DXFLinePair::codeZero(QStringLiteral("GROUP")))};
        for (const char *member : members)
            pairs.push_back(arena.add(DXFLinePair::readPair(340, QString::fromLatin1(member), 8)));
        std::size_t at = 0;
        return std::make_unique<DXFGroupObject>(pairs, &at, arena);
    };
    auto parent = object({"A", "B", "C"});
    auto first = object({"A", "B"});
    auto second = object({"A", "B"});
    ASSERT_TRUE(first->nestInPotentialParentDXFGroup(*parent));
    ASSERT_TRUE(second->nestInPotentialParentDXFGroup(*first));
    // parent > first > second; offering first to second would put second inside itself.
    EXPECT_FALSE(first->nestInPotentialParentDXFGroup(*second));
    EXPECT_FALSE(parent->addNestedDXFGroup(*parent));
    EXPECT_TRUE(parent->nestsDXFGroup(*second));
    EXPECT_FALSE(second->nestsDXFGroup(*parent));
    EXPECT_TRUE(second->nestedDXFGroups().empty());
}

TEST(DXFDocumentLayers, NestingDeeperThanTheBlockChainsLoadsIntoTheDeepestGroup)
{
    // 100 groups each one member smaller than the last: a chain of 100 nestings.
    QByteArray entities;
    for (int i = 0; i < 100; ++i)
        entities += line(QByteArray::number(0x100 + i, 16).constData(), "A", i);
    QByteArray objects;
    for (int size = 100; size >= 1; --size) {
        objects += "0\nGROUP\n5\n" + QByteArray::number(0x1000 + size, 16) + "\n";
        for (int i = 100 - size; i < 100; ++i)
            objects += "340\n" + QByteArray::number(0x100 + i, 16) + "\n";
    }
    QByteArray text = layersFile({"A", "B"}, "", objects);
    text.replace(dxfText("0 SECTION;2 ENTITIES"), dxfText("0 SECTION;2 ENTITIES") + entities);
    const OpenedLayers opened = openLayers(text);
    const CLVLayer &a = opened.named("A");
    ASSERT_EQ(a.graphics().size(), 1u);
    std::size_t depth = 0;
    std::size_t graphics = 0;
    std::shared_ptr<CLVGroup> level = CLVGroup::asGroup(a.graphics()[0]);
    while (level) {
        ++depth;
        std::shared_ptr<CLVGroup> next;
        for (const auto &member : level->groupArray()) {
            if (auto inner = CLVGroup::asGroup(member))
                next = inner;
            else
                ++graphics;
        }
        level = next;
    }
    EXPECT_GT(depth, 1u);
    EXPECT_LE(depth, kDXFMaximumGroupNesting);
    EXPECT_EQ(graphics, 100u) << "every line is kept";
}

TEST(DXFDocumentLayers, NestedGraphicsMoveIntoTheGroupAndAnswerTheFirstPosition)
{
    CLVLayer layer;
    std::vector<std::shared_ptr<CLVGraphic>> graphics;
    const test::BuiltDXF built = test::buildDXF(test::dxfFile([] {
        QByteArray lines;
        for (int i = 0; i < 12; ++i)
            lines += line("0", "A", i);
        return lines;
    }()));
    for (const auto &graphic : built.graphics)
        layer.addGraphic(graphic);
    const auto &at = built.graphics;
    // [A, [B, D]] with A at 5 and B at 9.
    std::vector<DXFGroupItem> items{{at[5], {}}, {nullptr, {{at[9], {}}, {at[2], {}}}}};
    auto group = std::make_shared<CLVGroup>();
    EXPECT_EQ(loadNestedCLVGraphics(*group, layer, items), 5);
    EXPECT_EQ(layer.graphics().size(), 9u);
    EXPECT_EQ(shape(group->groupArray()), QStringLiteral("L [L L]"));
    EXPECT_EQ(at[9]->graphicLayer(), &layer);
    EXPECT_EQ(loadNestedCLVGraphics(*group, layer, {}), kNotFound);
}

namespace {

class CountingEntity : public DXFEntity {
public:
    CountingEntity(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena, int *count)
        : DXFEntity(pairs, index, arena), count_(count)
    {
    }
    [[nodiscard]] bool establishesAssociations() const override { return true; }
    void establishAssociations(DXFDrawing &drawing) override
    {
        (void)drawing;
        ++*count_;
    }

private:
    int *count_;
};

} // namespace

TEST(DXFDocumentLayers, EachEntityEstablishesItsAssociationsOnceWhateverTheLayers)
{
    const OpenedLayers opened = openLayers(layersFile({"A", "B", "C", "D"}, "0 LINE;8 A;10 0;20 0;11 1;21 0"));
    DXFPairArena &arena = opened.drawing->arena();
    int onA = 0;
    int onNone = 0;
    const DXFPairList pairsA{arena.add(DXFLinePair::codeZero(QStringLiteral("DIMENSION"))),
                             arena.add(DXFLinePair::readPair(8, QStringLiteral("A"), 4))};
    const DXFPairList pairsNone{arena.add(DXFLinePair::codeZero(QStringLiteral("HATCH"))),
                                arena.add(DXFLinePair::readPair(8, QStringLiteral("Elsewhere"), 12))};
    std::size_t at = 0;
    CountingEntity a(pairsA, &at, arena, &onA);
    at = 0;
    CountingEntity none(pairsNone, &at, arena, &onNone);
    const std::vector<DXFLayer *> records = opened.drawing->dxfLayers();
    ASSERT_EQ(records.size(), 4u);
    DXFGraphicBuild build;
    const DXFGraphicBuild::Scope scope(build);
    const auto layers = dxfDocumentLayers(*opened.drawing, records, records.size(), {&a, &none}, {});
    EXPECT_EQ(layers.size(), 5u);
    EXPECT_EQ(onA, 1);
    EXPECT_EQ(onNone, 1);
}

namespace {

class RulerController : public test::FakeDocumentController {
public:
    using FakeDocumentController::FakeDocumentController;
    void setRulerOn() override { ++rulerOns; }
    // A small window: the whole canvas fits it below 100 %.
    [[nodiscard]] std::optional<Rect> clipViewBounds() const override { return Rect(0, 0, 200, 200); }
    void syncAttributesBar() override { ++attributeSyncs; }
    int rulerOns = 0;
    int attributeSyncs = 0;
};

Rect boundsOf(CLVGraphic &graphic)
{
    graphic.invalidateBounds();
    return graphic.hiddenBounds();
}

} // namespace

TEST(DXFDocumentLayers, AdjustingAnOpenedDrawingIgnoresRoundingThenShowsRulersAndReleasesTheSheet)
{
    struct Case {
        Point offset;
        double scale;
        Rect expected;
    };
    // The line from (0, 0) to (100, 50) in document points, before any change.
    const std::vector<Case> cases{
        {{0.005, -0.01}, 1.004, Rect(0, 0, 100, 50)},
        {{10, 0.02}, 1, Rect(-10, -0.02, 100, 50)},
        {{0, 0}, 2, Rect(0, 0, 50, 25)},
        {{0, 0}, 0, Rect(0, 0, 100, 50)},
    };
    for (const Case &c : cases) {
        auto document = std::make_shared<CLVDocument>();
        test::FakeViewHost view;
        RulerController controller(document.get(), &view);
        document->setGraphicController(&controller);
        auto line = std::make_shared<CLVBezier>();
        line->bezPath().moveTo({0, 0});
        line->bezPath().lineTo({100, 50});
        // Dashes of 10 and 5 (a line type's): lengths of the drawing, scaled with it.
        CLVMutableDashPattern dashes;
        dashes.setDash(true);
        dashes.setPatternDash({10, 5});
        dashes.setCountDash(2);
        line->setDashPattern(std::make_shared<const CLVDashPattern>(dashes));
        document->insertGraphic(line, 0);
        std::shared_ptr<int> sheet = std::make_shared<int>(1);
        const std::weak_ptr<int> held = sheet;
        document->setDXFAnalysisSheet(std::move(sheet));
        document->dxfAdjust(c.offset, c.scale);
        const Rect bounds = boundsOf(*line);
        EXPECT_NEAR(bounds.minX(), c.expected.minX(), 1e-6) << c.scale;
        EXPECT_NEAR(bounds.minY(), c.expected.minY(), 1e-6) << c.scale;
        EXPECT_NEAR(bounds.width(), c.expected.width(), 1e-6) << c.scale;
        EXPECT_NEAR(bounds.height(), c.expected.height(), 1e-6) << c.scale;
        EXPECT_NEAR(line->dashPattern()->patternDash()[0] / 10, c.expected.width() / 100, 1e-6) << c.scale << ": dashes as the line";
        EXPECT_TRUE(held.expired());
        EXPECT_TRUE(document->pagesSpec().displayRulers());
        EXPECT_EQ(controller.rulerOns, 1);
        EXPECT_LT(document->zoomPercent(), 100.0) << "zoomed to fit";
        EXPECT_EQ(controller.attributeSyncs, document->pagesSpec().displayAttributesBar() ? 1 : 0);
        document->setGraphicController(nullptr);
    }
}

// A dot is a dash of no length: a line type's pattern is as long as its elements together, read
// as the file gives it and fitted to the pages alike (the dot drawn a point long, and then as long
// as its line is wide, out of the gap after it).
TEST(DXFDocumentLayers, ALineTypesPatternIsAsLongAsItsElementsFittedToThePagesOrNot)
{
    struct Case {
        const char *name;
        const char *elements;
        double total;
    };
    const Case cases[] = {
        {"a dot then its gap", "73 2;40 10;49 0;74 0;49 -10;74 0", 10},
        {"a gap then its dot", "73 2;40 10;49 -10;74 0;49 0;74 0", 10},
        {"a dash, a gap, a dot and a gap", "73 4;40 20;49 10;74 0;49 -5;74 0;49 0;74 0;49 -5;74 0", 20},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray text = dxfText("0 SECTION;2 TABLES;0 TABLE;2 LTYPE;70 1;0 LTYPE;2 DOT;70 0;3 dots;72 65;")
                                + dxfText(c.elements)
                                + dxfText("0 ENDTAB;0 ENDSEC;0 SECTION;2 ENTITIES;"
                                          "0 LINE;8 0;6 DOT;10 0;20 0;11 1000;21 0;0 ENDSEC;0 EOF");
        const test::BuiltDXF built = buildDXF(text);
        ASSERT_EQ(built.graphics.size(), 1u);
        const double pointsPerUnit = built.doc(1, 0).x - built.doc(0, 0).x;
        const auto patternLength = [](const CLVGraphic &graphic) {
            double length = 0;
            for (const double element : graphic.dashPattern()->patternDash())
                length += element;
            return length;
        };
        ASSERT_TRUE(built.graphics.front()->dashPattern());
        EXPECT_NEAR(patternLength(*built.graphics.front()), c.total * pointsPerUnit, 1e-9) << "as read";
        EXPECT_GT(built.graphics.front()->dashPattern()->patternDash()[0], 0) << "the pattern starts on a drawn dash";
        auto document = std::make_shared<CLVDocument>();
        document->insertGraphic(built.graphics.front(), 0);
        const double fit = 4;
        document->dxfAdjust({0, 0}, fit);
        EXPECT_NEAR(patternLength(*built.graphics.front()), c.total * pointsPerUnit / fit, 1e-9) << "fitted";
    }
}

TEST(DXFDocumentLayers, ALineTypesDotsStayAsLongAsTheLineIsWideInAFittedDrawing)
{
    // A drawing in metres fitted at 1:1000: its dashes shrink with it, but a dot (drawn a point
    // long when read) stays as long as its line is wide, a hairline's a point, its room taken
    // from the gap after it so that the pattern keeps its length.
    struct Case {
        const char *name;
        double lineWidth;
        std::vector<double> before;
        std::vector<double> after;
    };
    const Case cases[] = {
        {"a dot on a one-point line", 1, {1, 3000}, {1, 2.001}},
        {"a dot on a two-point line", 2, {1, 3000}, {2, 1.001}},
        {"a dot on a hairline", 0, {1, 3000}, {1, 2.001}},
        {"a dash and a dot", 1, {6000, 2000, 1, 2000}, {6, 2, 1, 1.001}},
        {"a dot whose gap is shorter than its room", 1, {1, 500}, {0.501, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto document = std::make_shared<CLVDocument>();
        auto line = std::make_shared<CLVBezier>();
        line->bezPath().moveTo({0, 0});
        line->bezPath().lineTo({100000, 0});
        CLVMutableGraphicStyle style;
        style.setDrawsLine(true);
        style.setLineWidth(c.lineWidth);
        line->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));
        CLVMutableDashPattern dashes;
        dashes.setDash(true);
        dashes.setPatternDash(c.before);
        dashes.setCountDash(Index(c.before.size()));
        line->setDashPattern(std::make_shared<const CLVDashPattern>(dashes));
        document->insertGraphic(line, 0);
        document->dxfAdjust({0, 0}, 1000);
        const std::vector<double> &after = line->dashPattern()->patternDash();
        ASSERT_EQ(after.size(), c.after.size());
        for (std::size_t i = 0; i < after.size(); ++i)
            EXPECT_NEAR(after[i], c.after[i], 1e-9) << i;
    }
}

TEST(DXFDocumentLayers, ATurnedTextAtTheDrawingsTopStaysOnThePagesWhenFitted)
{
    // A text turned up from the drawing's top edge: its box, before its turn, lies in the drawing,
    // its turned box above it; the fit to the pages takes the turned box.
    const QByteArray text = dxfText("0 SECTION;2 ENTITIES;0 LINE;8 0;10 0;20 0;11 1000;21 0;"
                                    "0 TEXT;8 0;10 0;20 100;40 80;50 40;1 Turned upwards;0 ENDSEC;0 EOF");
    const test::BuiltDXF built = buildDXF(text);
    ASSERT_EQ(built.graphics.size(), 2u);
    auto document = std::make_shared<CLVDocument>();
    for (const std::shared_ptr<CLVGraphic> &graphic : built.graphics)
        document->insertGraphic(graphic, 0);
    ASSERT_TRUE(document->fitDXFDrawingToPages());
    const Rect pages = document->boundsOfDrawing();
    for (const std::shared_ptr<CLVGraphic> &graphic : built.graphics) {
        const Rect shown = graphic->visibleBounds();
        EXPECT_GE(shown.minY(), pages.minY() - 0.01);
        EXPECT_GE(shown.minX(), pages.minX() - 0.01);
    }
}

// Where a text area draws its first glyph across, in the document: its box's left edge and the
// glyph's place in its line, stretched with the line about that edge.
double dxfFirstGlyphX(CLVTextArea &area)
{
    const Rect box = area.hiddenBounds();
    const double stretch = area.xStretch();
    TextStorage storage(area.clvAttributedContents());
    TextLayoutManager manager;
    auto container = std::make_shared<TextContainer>(Size{box.width() / stretch, box.height()});
    container->setLineFragmentPadding(area.lineFragmentPadding());
    manager.addTextContainer(container);
    manager.setTextStorage(&storage);
    const std::optional<Point> location = manager.locationForGlyphAtIndex(0);
    manager.setTextStorage(nullptr);
    return location ? box.minX() + location->x * stretch : -1e9;
}

TEST(DXFDocumentLayers, ATextAtTheDrawingsLeftStandsItsFirstGlyphOnThePagesCornerWhenFitted)
{
    // A text begins at x 0, left of a line from 40: the fit stands the drawing's extents on the
    // pages' corner, where CAD programs stand them, so the text's first glyph is there, its
    // line as far right of it as the drawing's scale makes 40 units. Its box's padding (5
    // points, stretched with the text) draws nothing, and counted it moved the whole drawing in:
    // by 1 point fitted at 1:5, 2 stretched, 25 enlarged five times.
    struct Case {
        const char *name;
        const char *text;
        int lineEnd;
    };
    const Case cases[] = {
        {"larger than the pages, fitted", "40 20;1 Left", 1400},
        {"a speck, enlarged", "40 2;1 Left", 60},
        {"stretched twice as wide", "40 20;41 2;1 Left", 1400},
    };
    registerTextGraphicClasses();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray text = dxfText(QStringLiteral("0 SECTION;2 ENTITIES;0 LINE;8 0;10 40;20 0;11 %1;21 0;"
                                                       "0 TEXT;8 0;10 0;20 0;%2;0 ENDSEC;0 EOF")
                                            .arg(c.lineEnd)
                                            .arg(QString::fromLatin1(c.text))
                                            .toLatin1()
                                            .constData());
        const test::BuiltDXF built = buildDXF(text);
        ASSERT_EQ(built.graphics.size(), 2u);
        auto *area = dynamic_cast<CLVTextArea *>(built.graphics[1].get());
        ASSERT_TRUE(area);
        const double apart = dxfFirstGlyphX(*area) - built.graphics[0]->hiddenBounds().minX();
        auto document = std::make_shared<CLVDocument>();
        for (const std::shared_ptr<CLVGraphic> &graphic : built.graphics)
            document->insertGraphic(graphic, 0);
        const std::optional<double> scale = document->fitDXFDrawingToPages();
        ASSERT_TRUE(scale);
        EXPECT_NEAR(dxfFirstGlyphX(*area), document->boundsOfDrawing().minX(), 0.01);
        EXPECT_NEAR(dxfFirstGlyphX(*area) - built.graphics[0]->hiddenBounds().minX(), apart / *scale, 0.01);
    }
}

TEST(DXFDocumentLayers, ADrawingOnThePagesKeepsItsTopAndLeftLinesWholeAndItsMeasures)
{
    // A drawing framed by lines along its top and left edges, far off the pages (fitted to them)
    // or already on them (opened where the reader stands it): its geometry's corner lay on the
    // pages' corner, and the outer half of those lines past the canvas, cut from the view and
    // from its pictures. Each line weight's half reaches the corner, none past it, and the
    // geometry's corner still measures as the pages' corner on every layer.
    struct Case {
        const char *name;
        const char *weight;
        double width;
        int left, bottom, size;
        bool fitted;
    };
    const Case cases[] = {
        {"far off: a line of the default weight", "", 1, 50000, 60000, 30000, true},
        {"far off: a line of 1 mm", "370 100;", 100 * 0.01 * 72 / 25.4, 50000, 60000, 30000, true},
        {"on the pages: a line of the default weight", "", 1, 0, 0, 300, false},
        {"on the pages: a line of 1 mm", "370 100;", 100 * 0.01 * 72 / 25.4, 0, 0, 300, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int right = c.left + c.size * 4 / 3, top = c.bottom + c.size;
        const QByteArray text = dxfText(QStringLiteral("0 SECTION;2 ENTITIES;"
                                                       "0 LINE;8 0;%1 10 %2;20 %5;11 %4;21 %5;"
                                                       "0 LINE;8 0;%1 10 %2;20 %3;11 %2;21 %5;"
                                                       "0 ENDSEC;0 EOF")
                                            .arg(QString::fromLatin1(c.weight))
                                            .arg(c.left)
                                            .arg(c.bottom)
                                            .arg(right)
                                            .arg(top)
                                            .toLatin1()
                                            .constData());
        const test::BuiltDXF built = buildDXF(text);
        ASSERT_EQ(built.graphics.size(), 2u);
        auto document = std::make_shared<CLVDocument>();
        for (const std::shared_ptr<CLVGraphic> &graphic : built.graphics)
            document->insertGraphic(graphic, 0);
        EXPECT_EQ(document->fitDXFDrawingToPages().has_value(), c.fitted);
        const Rect pages = document->boundsOfDrawing();
        Rect drawn;
        for (const std::shared_ptr<CLVGraphic> &graphic : built.graphics)
            drawn = unionRectWithLines(drawn, graphic->visibleBounds());
        EXPECT_NEAR(drawn.minX(), pages.minX(), 0.02);
        EXPECT_NEAR(drawn.minY(), pages.minY(), 0.02);
        Rect geometry;
        for (const std::shared_ptr<CLVGraphic> &graphic : built.graphics)
            geometry = unionRectWithLines(geometry, graphic->hiddenBounds());
        // Drawn bounds hold a stroke to within a twentieth of a point.
        EXPECT_NEAR(geometry.minY() - pages.minY(), c.width / 2, 0.06) << "the top line's half width in";
        for (const std::shared_ptr<CLVLayer> &layer : document->layers()) {
            const Point origin = layer->clvScale().origin();
            EXPECT_NEAR(geometry.minX() - origin.x, pages.minX(), 1e-9) << "the corner measures where it did";
            EXPECT_NEAR(geometry.minY() - origin.y, pages.minY(), 1e-9);
        }
    }
}

TEST(DXFDocumentLayers, TextsOpenAtTheirHeightsAtTheScaleTheDrawingIsFittedAt)
{
    // A plan 100 m across in millimetres, annotated for 1:500, written by another program: it
    // opens at 1:500, every text at its height there (2,500 mm capitals 5 mm, 14 points, tall on
    // the page, whatever the font; 100 mm 0.57 points, not rounded up to 1), and
    // its empty TEXT stretches the drawing no wider than the plan.
    registerDxfDocReader();
    registerTextGraphicClasses();
    CLVError error;
    const std::shared_ptr<CLVDocument> opened = CLVDocument::facelessDocumentWithContentsOfURL(
        test::testDataPath(QStringLiteral("dxf/plan-texts.dxf")), typeNameForFileType(FileTypeCode::DXF),
        &CLVDocument::readLayersWithDocumentReaders, &error);
    ASSERT_TRUE(opened) << error.description().toStdString();
    ASSERT_TRUE(opened->activeLayer());
    EXPECT_DOUBLE_EQ(opened->activeLayer()->clvScale().scaleScale(), 500);
    CLVGraphic::GraphicList all;
    for (const std::shared_ptr<CLVGraphic> &graphic : opened->graphicsForAllLayersIncludeGuides(false))
        graphic->expandedAllGraphics(all);
    const double pointsPerMillimetre = 72 / 25.4;
    std::map<QString, double> sizes;
    for (const std::shared_ptr<CLVGraphic> &graphic : all) {
        const auto *area = dynamic_cast<const CLVTextArea *>(graphic.get());
        if (!area || area->clvAttributedContents().runs.empty())
            continue;
        const TextRun &run = area->clvAttributedContents().runs.front();
        if (run.attributes && run.attributes->font)
            sizes[area->clvAttributedContents().text.trimmed()] =
                run.attributes->font->pointSizeF() * dxfCapitalShare(*run.attributes->font);
        EXPECT_LT(boundsOf(*graphic).width(), 100000 * pointsPerMillimetre / 500)
            << area->clvAttributedContents().text.toStdString() << ": within the plan";
    }
    // Capitals as tall as the height: 2,500 mm at 1:500 is 14.17 points.
    const double big = 2500 * pointsPerMillimetre / 500;
    for (const char *text : {"PLAN", "ROOM", "DOOR", "100000"}) {
        ASSERT_TRUE(sizes.count(QString::fromLatin1(text))) << text;
        EXPECT_NEAR(sizes[QString::fromLatin1(text)], big, 0.01) << text;
    }
    EXPECT_NEAR(sizes[QStringLiteral("small")], 100 * pointsPerMillimetre / 500, 0.001);
    registerDocReaderFactory(FileTypeCode::DXF, {});
}

TEST(DXFDocumentLayers, PicturesBesideTheFileAreDrawnAndMissingOnesShowTheirFrameAndName)
{
    // A file another program wrote: an IMAGE linked to "photos\\site.png" (site.png lies beside
    // the file), 40 by 20 mm at (10, 40); one of "missing.jpg", which is nowhere.
    registerDxfDocReader();
    registerTextGraphicClasses();
    CLVError error;
    const std::shared_ptr<CLVDocument> opened = CLVDocument::facelessDocumentWithContentsOfURL(
        test::testDataPath(QStringLiteral("dxf/picture.dxf")), typeNameForFileType(FileTypeCode::DXF),
        &CLVDocument::readLayersWithDocumentReaders, &error);
    ASSERT_TRUE(opened) << error.description().toStdString();
    const double mm = 72 / 25.4;
    CLVImage *picture = nullptr;
    CLVGroup *missing = nullptr;
    for (const std::shared_ptr<CLVGraphic> &graphic : opened->graphicsForAllLayersIncludeGuides(false)) {
        if (auto *image = dynamic_cast<CLVImage *>(graphic.get()))
            picture = image;
        if (CLVGroup *group = CLVGroup::asGroup(graphic.get()))
            missing = group;
    }
    ASSERT_TRUE(picture) << "the picture beside the file";
    const Rect shown = boundsOf(*picture);
    EXPECT_NEAR(shown.width(), 40 * mm, 0.5);
    EXPECT_NEAR(shown.height(), 20 * mm, 0.5);
    // Where it measures: the drawing moves in by its lines' half width, its measuring origin with it.
    ASSERT_TRUE(picture->graphicLayer());
    const Point origin = picture->graphicLayer()->clvScale().origin();
    EXPECT_NEAR(shown.minX() - origin.x, 10 * mm, 0.5) << "from the drawing's left edge";
    EXPECT_NEAR(shown.minY() - origin.y, (70 - 60) * mm, 0.5) << "its top 10 mm below the drawing's";
    const QImage &pixels = picture->image();
    ASSERT_FALSE(pixels.isNull());
    EXPECT_EQ(QColor(pixels.pixel(0, 0)), QColor(Qt::red));
    EXPECT_EQ(QColor(pixels.pixel(pixels.width() - 1, 0)), QColor(Qt::blue));
    ASSERT_TRUE(missing) << "the frame and name of the picture that is nowhere";
    ASSERT_EQ(missing->groupArray().size(), 2u);
    EXPECT_NEAR(boundsOf(*missing->groupArray()[0]).width(), 30 * mm, 0.5);
    EXPECT_NEAR(boundsOf(*missing->groupArray()[0]).height(), 20 * mm, 0.5);
    const auto *name = dynamic_cast<const CLVTextArea *>(missing->groupArray()[1].get());
    ASSERT_TRUE(name);
    EXPECT_EQ(name->clvAttributedContents().text, QStringLiteral("missing.jpg"));
    registerDocReaderFactory(FileTypeCode::DXF, {});
}

TEST(DXFDocumentLayers, APlanOpensAsItsLayersAndComesBackTheSameFromANativeFile)
{
    registerDxfDocReader();
    registerTextGraphicClasses();
    QTemporaryDir dir;
    CLVError error;
    const std::shared_ptr<CLVDocument> opened = CLVDocument::facelessDocumentWithContentsOfURL(
        test::testDataPath(QStringLiteral("dxf/plan.dxf")), typeNameForFileType(FileTypeCode::DXF),
        &CLVDocument::readLayersWithDocumentReaders, &error);
    ASSERT_TRUE(opened) << error.description().toStdString();
    QStringList names;
    for (const auto &layer : opened->layers())
        names << layer->layerName();
    EXPECT_EQ(names, (QStringList{"Notes", "Fills", "Walls", "Defpoints", "0", "Paper"}));
    // The room's four walls are one group on their layer, the door mark beside it.
    const CLVLayer *walls = opened->layers()[2].get();
    ASSERT_GE(walls->graphics().size(), 2u);
    auto room = CLVGroup::asGroup(walls->graphics()[0]);
    ASSERT_TRUE(room);
    EXPECT_EQ(room->groupArray().size(), 4u);
    EXPECT_EQ(room->groupEdit(), kGroupEditFixed);

    const QString path = dir.filePath(QStringLiteral("plan.vlojson"));
    ASSERT_TRUE(opened->writeSafelyToURL(path, typeNameForFileType(FileTypeCode::NativeJSON), &error))
        << error.failureReason().toStdString();
    const std::shared_ptr<CLVDocument> reopened = CLVDocument::facelessDocumentWithContentsOfURL(
        path, typeNameForFileType(FileTypeCode::NativeJSON), &CLVDocument::readLayersWithDocumentReaders, &error);
    ASSERT_TRUE(reopened) << error.description().toStdString();
    EXPECT_EQ(documentDump(*reopened).toStdString(), documentDump(*opened).toStdString());
    const auto all = [](const CLVDocument &document) { return document.graphicsForAllLayersIncludeGuides(false); };
    const CLVGraphic::GraphicList before = all(*opened);
    const CLVGraphic::GraphicList after = all(*reopened);
    ASSERT_EQ(before.size(), after.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        const Rect a = boundsOf(*before[i]);
        const Rect b = boundsOf(*after[i]);
        EXPECT_NEAR(a.minX(), b.minX(), 0.01) << i;
        EXPECT_NEAR(a.minY(), b.minY(), 0.01) << i;
        EXPECT_NEAR(a.width(), b.width(), 0.01) << i;
        EXPECT_NEAR(a.height(), b.height(), 0.01) << i;
    }
    registerDocReaderFactory(FileTypeCode::DXF, {});
}

TEST(DXFDocumentLayers, ADrawingOpenedWithoutAWindowIsAnalysedWhereItOpens)
{
    // The analysis sheet's counts are of the drawing where it stands once open: fitted to its
    // pages (a plan in millimetres, far larger than them) or left where the file puts it. The
    // read itself, asked for no analysis because the document makes it, makes none.
    registerDxfDocReader();
    registerTextGraphicClasses();
    struct Case {
        const char *file;
        bool fitted;
    };
    bool anyLeft = false;
    for (const Case &c : {Case{"dxf/plan-texts.dxf", true}, Case{"dxf/entities.dxf", false}, Case{"dxf/text.dxf", false}}) {
        SCOPED_TRACE(c.file);
        const QString path = test::testDataPath(QString::fromLatin1(c.file));
        CLVError error;
        const std::shared_ptr<CLVDocument> opened = CLVDocument::facelessDocumentWithContentsOfURL(
            path, typeNameForFileType(FileTypeCode::DXF), &CLVDocument::readLayersWithDocumentReaders, &error);
        ASSERT_TRUE(opened) << error.description().toStdString();
        const bool fitted = opened->activeLayer()->clvScale().scaleScale() != 1;
        anyLeft = anyLeft || !fitted;
        if (c.fitted)
            EXPECT_TRUE(fitted);
        const std::shared_ptr<CLVBoundsAnalysis> analysis = opened->takeDXFBoundsAnalysis();
        ASSERT_TRUE(analysis);
        Rect full;
        CLVGraphic::GraphicList expanded;
        for (const std::shared_ptr<CLVGraphic> &graphic : opened->graphicsForAllLayersIncludeGuides(false)) {
            full = unionRectWithLines(full, graphic->hiddenBounds());
            graphic->expandedAllGraphics(expanded);
        }
        EXPECT_EQ(analysis->fullEnclosingBounds(), full);
        EXPECT_EQ(analysis->expandedGraphicCount(), expanded.size());
        EXPECT_GT(analysis->maxCount(), 0u);

        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        DocReaderRequest request{FileTypeCode::DXF, DocFileWrapper::withContents(file.readAll()), path, 0, 0};
        request.analysesDXFBounds = false;
        const std::shared_ptr<CLVDocDictOperation> reader = makeDocReaderOperation(request);
        ASSERT_TRUE(reader);
        reader->waitUntilFinished();
        EXPECT_TRUE(reader->takeBuiltDrawing());
        EXPECT_FALSE(reader->dxfBoundsAnalysis());
    }
    EXPECT_TRUE(anyLeft) << "a drawing the file puts on its pages already";
    registerDocReaderFactory(FileTypeCode::DXF, {});
}

} // namespace velloran
