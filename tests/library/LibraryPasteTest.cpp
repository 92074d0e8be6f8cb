// What a library takes in besides graphics: library data keeping its order, single attributes and
// tool buttons as elements, and data that pastes nothing.
#include "library/LibraryPaste.h"

#include "attributes/CLVBrush.h"
#include "attributes/CLVDashPattern.h"
#include "attributes/CLVMutableBrush.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVHatch.h"
#include "attributes/CLVShadow.h"
#include "library/CLVLib.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/graphic/CLVTransfer.h"
#include "model/roles/PathRole.h"
#include "model/shapes/CLVRectangle.h"
#include "foundation/JsonReader.h"
#include "platform/PropertyList.h"
#include "support/FakeLibraryPasteHost.h"
#include "support/ProcessorTime.h"
#include "support/TestData.h"

#include <QFile>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// With elements named after the letters.
struct RecordingHost : test::FakeLibraryPasteHost {
    // Appends one element per letter, each named by that single character, so names() reads the
    // letters back in order: "AB" gives A, B. The elements go straight into the collection, which
    // the host does not count as a change.
    void fill(const QString &letters)
    {
        for (const QChar letter : letters)
            elements().addLibElement(std::make_shared<CLVLibGraphicElement>(std::make_shared<CLVRectangle>(), QString(letter)));
    }
};

// Packs one rectangle element per name, in the given order, through the same function that makes
// pasteboard data. Names are written as given, duplicates of the target's included, so making them
// unique is left to the paste. An empty list gives the data of no elements that the broken-data
// test needs.
QByteArray libraryDataOf(const QStringList &names)
{
    // Stays empty: the elements are handed over beside it and need not belong to it.
    CLVLib source;
    std::vector<std::shared_ptr<CLVLibElement>> elements;
    for (const QString &name : names)
        elements.push_back(std::make_shared<CLVLibGraphicElement>(std::make_shared<CLVRectangle>(), name));
    return libraryPasteboardData(source, elements);
}

TEST(LibraryPaste, libraryDataKeepsItsOrderAndItsNamesAreMadeUnique)
{
    RecordingHost host;
    host.fill(QStringLiteral("ABCDE"));
    // Index 2 puts the three new elements between B and C. The incoming A meets an A already there
    // and becomes A_01, while the existing element keeps its name.
    ASSERT_TRUE(pasteGraphicsWithLibData(host, libraryDataOf({"x", "y", "A"}), 2));
    EXPECT_EQ(host.names(), QStringList({"A", "B", "x", "y", "A_01", "C", "D", "E"}));
    ASSERT_FALSE(host.selected.empty());
    // x, the first of the pasted elements, lands at index 2, so that must be the last selection
    // made. The check for an empty list comes first because back() needs an entry.
    EXPECT_EQ(host.selected.back(), 2) << "the first ends selected";
    // Three elements arrive, yet each counter stands at one: the host hears once per paste, not
    // once per element. The counters are read here because the second paste below goes to the same
    // host.
    EXPECT_EQ(host.changes, 1);
    EXPECT_EQ(host.syncs, 1);
    EXPECT_EQ(host.selectionNotes, 1);
    // Past the end appends.
    ASSERT_TRUE(pasteGraphicsWithLibData(host, libraryDataOf({"z"}), 99));
    // Eight elements stood there before this paste, so index 99 lay well beyond the last.
    EXPECT_EQ(host.names().back(), QStringLiteral("z"));
}

// Library data whose elements hold a spiral of a billion turns (the stored library's) pastes
// nothing, at once: what the elements build is charged as a library file's is.
TEST(LibraryPaste, elementsThatBuildFarTooMuchPasteNothing)
{
    QFile file(test::testDataPath(QStringLiteral("spiral-turns.vlojsonlib")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    PlistDictionary stored;
    ASSERT_TRUE(jsonDictionaryWithData(file.readAll(), stored));
    const PlistValue hostile = stored.value(u"LibCollection").toDictionary().value(u"LibElements");
    ASSERT_TRUE(hostile.isArray());
    // Real paste data of one element serves as the wrapper, so everything around the element list
    // is well formed and just the list is exchanged.
    PlistDictionary data = plistFromData(libraryDataOf({"x"})).toDictionary();
    QStringList lists;
    // Finds the element list by its type instead of its key, which keeps the test independent of
    // the key's spelling.
    for (const auto &[key, value] : data) {
        if (value.isArray())
            lists.append(key);
    }
    // With exactly one array in the dictionary there is no doubt which entry is the element list.
    ASSERT_EQ(lists.size(), 1);
    data.insert(lists.front(), hostile);
    RecordingHost host;
    host.fill(QStringLiteral("A"));
    // Processor time, not clock time, so a busy machine does not fail the limit. The clock starts
    // after the file is read and the host is filled; packing the data still counts.
    const std::int64_t start = test::processCpuMilliseconds();
    EXPECT_FALSE(pasteGraphicsWithLibData(host, plistToData(PlistValue(data), PlistFormat::Binary), kNotFound));
    EXPECT_LT(test::processCpuMilliseconds() - start, 5000);
    // A refused paste leaves the collection as it was, with none of the elements added.
    EXPECT_EQ(host.names(), QStringList({"A"}));
}

TEST(LibraryPaste, missingOrBrokenDataPastesNothing)
{
    // One host takes all the refused pastes, so the two checks at the end cover every call
    // together.
    RecordingHost host;
    host.fill(QStringLiteral("A"));
    EXPECT_FALSE(pasteGraphicsWithLibData(host, QByteArray(), kNotFound));
    EXPECT_FALSE(pasteGraphicsWithLibData(host, QByteArrayLiteral("not a property list"), kNotFound));
    // Well-formed data without elements counts as nothing to paste, just like unreadable data.
    EXPECT_FALSE(pasteGraphicsWithLibData(host, libraryDataOf({}), kNotFound));
    EXPECT_FALSE(pasteGraphicsWithDictionary(host, PlistDictionary(), nullptr, kNotFound));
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
    // Used twice: as the line style of a row, and below as the style from which a fill colour is
    // taken.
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
        // The class of the graphic that carries the attribute: a line for dashes and line style, a
        // rectangle with radius for shadow and hatch.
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
        // A new host for each row, so the pasted element is alone in its library and sits at index
        // 0.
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
    // No colour is given, so the red fill of the style in the data has to be found and used.
    ASSERT_TRUE(pasteColor(host, std::nullopt, binary(style.immutablePropertyList()), kNotFound));
    const auto element = host.library.libCollectionElement().libElementAtIndex(0);
    ASSERT_TRUE(element->graphicElement()->graphicStyle());
    EXPECT_EQ(element->graphicElement()->graphicStyle()->fillColor(), Color::srgb(1, 0, 0));
    EXPECT_TRUE(element->graphicElement()->clvTransfer()->scope(TransferScope::FillColor));
}

TEST(LibraryPaste, aBrushKeepsItsPlacementAndBrushPaths)
{
    CLVMutableBrush brush(CLVBrush(), BrushType::Sequence,
                          std::make_shared<const CLVBrushPaths>(
                              std::vector<CLVBrushPathPtr>{std::make_shared<const CLVBrushPath>(PlistArray(), 6, 8, nullptr)},
                              QStringLiteral("Dots")));
    // A count set on purpose, so that the check for 7 below shows it came through the data.
    brush.setCountSequenceBrush(7);
    // Brush data is an array of brush dictionaries, where the other attribute kinds in these tests
    // are stored as a single dictionary.
    PlistArray brushes;
    brushes.append(PlistValue(brush.brush()->immutablePropertyList()));
    RecordingHost host;
    ASSERT_TRUE(pasteAttributeWithData(host, LibraryAttributeKind::Brush, plistToData(PlistValue(brushes), PlistFormat::Binary), kNotFound));
    const auto element = host.library.libCollectionElement().libElementAtIndex(0);
    ASSERT_TRUE(element && element->graphicElement());
    const PathRole *path = element->graphicElement()->role<PathRole>();
    // The brush is reached through the graphic's path role; both pointers are checked before the
    // lines below follow them.
    ASSERT_TRUE(path && path->brush());
    EXPECT_TRUE(path->brush()->targetMatches(*brush.brush()));
    EXPECT_EQ(path->brush()->countSequenceBrush(), 7u);
    EXPECT_EQ(path->brush()->nameBrush(), QStringLiteral("Dots"));
    EXPECT_TRUE(element->graphicElement()->clvTransfer()->scope(TransferScope::Brush));
}

TEST(LibraryPaste, toolButtonsBecomeToolElements)
{
    RecordingHost host;
    PlistDictionary tool;
    tool.insert(QStringLiteral("ToolClass"), PlistValue::string(QStringLiteral("CLVRectangle")));
    ASSERT_TRUE(pasteToolWithData(host, plistToData(PlistValue(tool), PlistFormat::Binary), kNotFound));
    PlistDictionary arrange;
    // The tag is stored as the string "7" and must come out as the number 7.
    arrange.insert(QStringLiteral("ToolTag"), PlistValue::string(QStringLiteral("7")));
    ASSERT_TRUE(pasteArrangeToolWithData(host, plistToData(PlistValue(arrange), PlistFormat::Binary), 0));
    const CLVLibCollectionElement &collection = host.library.libCollectionElement();
    ASSERT_EQ(collection.count(), 2);
    // The arrange tool was pasted second but at index 0, so it stands before the create tool,
    // which moved to index 1. The cast gives null for an element of another type, and the
    // assertion then stops the test before the pointer is used.
    const auto *arranged = dynamic_cast<const CLVLibArrangeToolElement *>(collection.libElementAtIndex(0).get());
    ASSERT_NE(arranged, nullptr);
    EXPECT_EQ(arranged->arrangeButtonTag(), 7);
    const auto *created = dynamic_cast<const CLVLibCreateToolElement *>(collection.libElementAtIndex(1).get());
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->classStringLibCreateToolElement(), QStringLiteral("CLVRectangle"));
    // The data holds just a class name, so the element's name has to come from that class's menu
    // name.
    EXPECT_EQ(created->nameElement(), CLVRectangle::staticGraphicClass().typeNameForMenu());
}

} // namespace
} // namespace velloran
