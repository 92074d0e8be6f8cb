// What a library takes in and hands out: paste order at one index, library data keeping its
// order, single attributes and tool buttons as elements, the elements dictionary of a selection,
// moves that count the target without the moved elements.
#include "library/LibraryPaste.h"

#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVHatch.h"
#include "attributes/CLVShadow.h"
#include "library/CLVLib.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/graphic/CLVTransfer.h"
#include "model/shapes/CLVRectangle.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

// A presentation that records what the paste told it.
struct RecordingHost : LibraryPasteHost {
    CLVLib library;
    std::vector<Index> selected;
    int changes = 0;
    int syncs = 0;
    int selectionNotes = 0;

    CLVLib *pasteLibrary() override { return &library; }
    void numberOfLibElementsChanged() override {}
    void selectLibElement(Index index) override { selected.push_back(index); }
    void libraryChanged() override { ++changes; }
    void requestSyncPalette() override { ++syncs; }
    void libraryViewSelectionDidChange() override { ++selectionNotes; }

    QStringList names() const
    {
        QStringList list;
        for (const auto &member : library.libCollectionElement().members())
            list.append(member->nameElement().value_or(QStringLiteral("-")));
        return list;
    }
    void fill(const QString &letters)
    {
        for (const QChar letter : letters) {
            auto element = std::make_shared<CLVLibGraphicElement>(std::make_shared<CLVRectangle>(), QString(letter));
            library.libCollectionElement().addLibElement(element);
        }
    }
};

PlistValue rectangleNamed(const QString &name)
{
    CLVRectangle rectangle;
    rectangle.setHiddenBounds({{0, 0}, {10, 20}});
    rectangle.setNameGraphic(name);
    return PlistValue(rectangle.propertyListRepresentation());
}

PlistArray rectanglesNamed(const QStringList &names)
{
    PlistArray list;
    for (const QString &name : names)
        list.append(rectangleNamed(name));
    return list;
}

QByteArray libraryDataOf(const QStringList &names)
{
    CLVLib source;
    std::vector<std::shared_ptr<CLVLibElement>> elements;
    for (const QString &name : names)
        elements.push_back(std::make_shared<CLVLibGraphicElement>(std::make_shared<CLVRectangle>(), name));
    return libraryPasteboardData(source, elements);
}

TEST(LibraryPaste, graphicsAtOneIndexStandReversedAndLibraryDataKeepsItsOrder)
{
    {
        RecordingHost host;
        host.fill(QStringLiteral("ABCDE"));
        ASSERT_TRUE(pasteGraphicsWithArrayOfPropertyLists(host, rectanglesNamed({"x", "y", "z"}), {}, 2, nullptr));
        EXPECT_EQ(host.names(), QStringList({"A", "B", "z", "y", "x", "C", "D", "E"}));
        ASSERT_FALSE(host.selected.empty());
        EXPECT_EQ(host.selected.back(), 2);
        EXPECT_EQ(host.changes, 1);
        EXPECT_EQ(host.selectionNotes, 1);
    }
    {
        RecordingHost host;
        host.fill(QStringLiteral("ABCDE"));
        ASSERT_TRUE(pasteGraphicsWithLibData(host, libraryDataOf({"x", "y", "z"}), 2));
        EXPECT_EQ(host.names(), QStringList({"A", "B", "x", "y", "z", "C", "D", "E"}));
        EXPECT_EQ(host.selected.back(), 2);
        EXPECT_EQ(host.syncs, 1);
    }
    {
        // Not found appends; names already taken are numbered; an unnamed graphic takes its kind's name.
        RecordingHost host;
        host.fill(QStringLiteral("AB"));
        PlistArray list = rectanglesNamed({"A"});
        list.append(PlistValue(CLVRectangle().propertyListRepresentation()));
        ASSERT_TRUE(pasteGraphicsWithArrayOfPropertyLists(host, list, {}, kNotFound, nullptr));
        EXPECT_EQ(host.names(), QStringList({"A", "B", CLVRectangle::staticGraphicClass().typeNameForMenu(), "A_01"}));
    }
}

TEST(LibraryPaste, missingOrBrokenDataPastesNothing)
{
    RecordingHost host;
    host.fill(QStringLiteral("A"));
    EXPECT_FALSE(pasteGraphicsWithLibData(host, QByteArray(), kNotFound));
    EXPECT_FALSE(pasteGraphicsWithLibData(host, QByteArrayLiteral("not a property list"), kNotFound));
    EXPECT_FALSE(pasteGraphicsWithLibData(host, libraryDataOf({}), kNotFound));
    EXPECT_FALSE(pasteGraphicsWithDictionary(host, PlistDictionary(), {}, kNotFound));
    EXPECT_FALSE(pasteAttributeWithData(host, LibraryAttributeKind::Hatch, QByteArray(), kNotFound));
    EXPECT_FALSE(pasteColor(host, std::nullopt, QByteArray(), kNotFound));
    EXPECT_FALSE(pasteToolWithData(host, QByteArrayLiteral("garbage"), kNotFound));
    EXPECT_EQ(host.names(), QStringList({"A"}));
    EXPECT_EQ(host.changes, 0);
}

TEST(LibraryPaste, singleAttributesBecomeAttributeOnlyElements)
{
    CLVMutableDashPattern dashes;
    dashes.setDash(true);
    CLVShadow shadow;
    CLVMutableGraphicStyle style;
    style.setFillColor(Color::srgb(1, 0, 0));
    style.setDrawsFill(true);
    const auto binary = [](const PlistDictionary &dictionary) { return plistToData(PlistValue(dictionary), PlistFormat::Binary); };
    const auto xml = [](const PlistDictionary &dictionary) { return plistToData(PlistValue(dictionary), PlistFormat::Xml); };
    struct Row {
        const char *name;
        LibraryAttributeKind kind;
        QByteArray data;
        QString elementName;
        const char *holderClass;
    };
    const Row rows[] = {
        {"dashes keep their unlocalised name", LibraryAttributeKind::Dashes, binary(dashes.immutablePropertyList()),
         QStringLiteral("Dash"), "CLVLine"},
        {"shadow on a rectangle, any plist form", LibraryAttributeKind::Shadow, xml(shadow.immutablePropertyList()),
         QStringLiteral("Shadow"), "CLVRadiusRectangle"},
        {"line style", LibraryAttributeKind::LineStyle, binary(style.immutablePropertyList()), QStringLiteral("Line Style"),
         "CLVLine"},
        {"hatch without a name", LibraryAttributeKind::Hatch, binary(CLVHatch().immutablePropertyList()),
         QStringLiteral("Hatch"), "CLVRadiusRectangle"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        RecordingHost host;
        ASSERT_TRUE(pasteAttributeWithData(host, row.kind, row.data, kNotFound));
        ASSERT_EQ(host.library.libCollectionElement().count(), 1);
        const auto element = host.library.libCollectionElement().libElementAtIndex(0);
        EXPECT_EQ(element->nameElement(), row.elementName);
        EXPECT_TRUE(element->propertiesOnlyTransfer());
        EXPECT_EQ(element->graphicElement()->graphicClass().className(), QString::fromLatin1(row.holderClass));
    }
    // A colour, or else the fill colour of a dropped style.
    RecordingHost host;
    ASSERT_TRUE(pasteColor(host, std::nullopt, binary(style.immutablePropertyList()), kNotFound));
    const auto element = host.library.libCollectionElement().libElementAtIndex(0);
    ASSERT_TRUE(element->graphicElement()->graphicStyle());
    EXPECT_EQ(element->graphicElement()->graphicStyle()->fillColor(), Color::srgb(1, 0, 0));
    EXPECT_TRUE(element->graphicElement()->clvTransfer()->scope(TransferScope::FillColor));
}

TEST(LibraryPaste, toolButtonsBecomeToolElements)
{
    RecordingHost host;
    PlistDictionary tool;
    tool.insert(QStringLiteral("ToolClass"), PlistValue::string(QStringLiteral("CLVRectangle")));
    ASSERT_TRUE(pasteToolWithData(host, plistToData(PlistValue(tool), PlistFormat::Binary), kNotFound));
    PlistDictionary arrange;
    arrange.insert(QStringLiteral("ToolTag"), PlistValue::string(QStringLiteral("7")));
    ASSERT_TRUE(pasteArrangeToolWithData(host, plistToData(PlistValue(arrange), PlistFormat::Binary), 0));
    const CLVLibCollectionElement &collection = host.library.libCollectionElement();
    ASSERT_EQ(collection.count(), 2);
    const auto *arranged = dynamic_cast<const CLVLibArrangeToolElement *>(collection.libElementAtIndex(0).get());
    ASSERT_NE(arranged, nullptr);
    EXPECT_EQ(arranged->arrangeButtonTag(), 7);
    const auto *created = dynamic_cast<const CLVLibCreateToolElement *>(collection.libElementAtIndex(1).get());
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->classStringLibCreateToolElement(), QStringLiteral("CLVRectangle"));
    EXPECT_EQ(created->nameElement(), CLVRectangle::staticGraphicClass().typeNameForMenu());
}

TEST(LibraryPaste, theElementsDictionaryOfASelection)
{
    RecordingHost host;
    host.fill(QStringLiteral("AB"));
    // Indexes past the last element are ignored; graphics carry their element's name.
    std::optional<PlistDictionary> graphics = elementsDictionaryWithIndexSet(host.library.libCollectionElement(), {1, 0, 9});
    ASSERT_TRUE(graphics);
    const PlistArray list = graphics->value(QStringLiteral("GraphicsList")).toArray();
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.at(0).toDictionary().value(QStringLiteral("NameGraphic")).toString(), QStringLiteral("A"));
    EXPECT_TRUE(canDropWithGraphicsDictionary(*graphics));
    EXPECT_FALSE(elementsDictionaryWithIndexSet(host.library.libCollectionElement(), {5}));
    EXPECT_FALSE(elementsDictionaryWithIndexSet(host.library.libCollectionElement(), {}));

    // A tool among graphics: the last tool alone, which a library paste ignores.
    auto tool = std::make_shared<CLVLibArrangeToolElement>();
    tool->setArrangeButtonTag(3);
    host.library.libCollectionElement().addLibElement(tool);
    std::optional<PlistDictionary> mixed = elementsDictionaryWithIndexSet(host.library.libCollectionElement(), {0, 2});
    ASSERT_TRUE(mixed);
    EXPECT_FALSE(mixed->contains(u"GraphicsList"));
    EXPECT_EQ(mixed->value(QStringLiteral("CLVActionTool")).toDictionary().value(QStringLiteral("ButtonTag")).toString(),
              QStringLiteral("3"));
    EXPECT_FALSE(canDropWithGraphicsDictionary(*mixed));
    EXPECT_FALSE(pasteGraphicsWithDictionary(host, *mixed, {}, kNotFound));
}

TEST(LibraryPaste, movesCountTheTargetWithoutTheMovedElements)
{
    struct Row {
        const char *name;
        std::vector<Index> indexes;
        Index target;
        QStringList result;
        LibraryMovedRange range;
    };
    const Row rows[] = {
        {"first two to the end", {0, 1}, 3, {"C", "D", "A", "B"}, {2, 2}},
        {"past the end", {1}, 99, {"A", "C", "D", "B"}, {3, 1}},
        {"indexes past the last skipped", {2, 7}, 0, {"C", "A", "B", "D"}, {0, 1}},
        {"none", {}, 0, {"A", "B", "C", "D"}, {0, 0}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        RecordingHost host;
        host.fill(QStringLiteral("ABCD"));
        EXPECT_EQ(moveElementsWithSet(host, row.indexes, row.target), row.range);
        EXPECT_EQ(host.names(), row.result);
    }
}

} // namespace
} // namespace velloran
