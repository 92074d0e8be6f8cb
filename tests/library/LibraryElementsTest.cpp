// The element tree's edits and rules: name repair and uniqueness, moves by names, removals that
// a selection past the end must not break, UUIDs, shared members of copies, icon fitting.
#include "library/CLVLib.h"

#include "attributes/CLVGraphicStyle.h"
#include "model/graphic/CLVGraphic.h"
#include "model/shapes/CLVRectangle.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

// Each call makes its own element, with a name and no graphic or icon, so two collections built
// from the same letter do not share a member.
std::shared_ptr<CLVLibElement> named(const QString &name)
{
    auto element = std::make_shared<CLVLibGraphicElement>();
    element->setNameElement(name);
    return element;
}

QStringList namesOf(const CLVLibCollectionElement &collection)
{
    QStringList names;
    // A member without a name shows as "-", so it keeps its place in the list and an order check
    // can still see it.
    for (const auto &member : collection.members())
        names.append(member->nameElement().value_or(QStringLiteral("-")));
    return names;
}

std::shared_ptr<CLVLibCollectionElement> collectionOf(const QString &letters)
{
    auto collection = std::make_shared<CLVLibCollectionElement>();
    // One character makes one member, in order: "ABCDE" puts A at index 0 and E at index 4.
    // Joining namesOf() gives the same text back, which keeps the expected orders below short.
    for (const QChar letter : letters)
        collection->addLibElement(named(QString(letter)));
    return collection;
}

TEST(LibraryElements, namesAreRepairedThenMadeUniqueOverEveryLevel)
{
    struct Row {
        const char *name;
        QString proposed;
        QString repaired;
    };
    // Text with nothing usable left falls back to "Graphic". White space is taken off the front
    // only, while control characters and non-characters go wherever they stand. The bell row is
    // split into two literals because a hex escape runs on over every hex digit after it: unsplit,
    // both letters "e" would become part of the escape.
    const Row rows[] = {
        {"empty", QString(), QStringLiteral("Graphic")},
        {"white space only", QStringLiteral("   "), QStringLiteral("Graphic")},
        {"one control character", QStringLiteral("\x01"), QStringLiteral("Graphic")},
        {"tab then letters", QStringLiteral("\tabc"), QStringLiteral("abc")},
        {"leading space", QStringLiteral(" Tree"), QStringLiteral("Tree")},
        {"control inside", QStringLiteral("Tr\x07" "ee"), QStringLiteral("Tree")},
        {"non-character", QString::fromUtf16(u"Tree\uFFFF"), QStringLiteral("Tree")},
        {"trailing space kept", QStringLiteral("Tree "), QStringLiteral("Tree ")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CLVLib::acceptableLibraryElementName(row.proposed), row.repaired);
    }

    CLVLib lib;
    auto drawer = std::make_shared<CLVLibCollectionElement>();
    // "Tree" lies one level down and "Graphic" at the root, so the checks below pass only if the
    // search for a used name covers nested collections as well as the top one.
    drawer->addLibElement(named(QStringLiteral("Tree")));
    lib.libCollectionElement().addLibElement(drawer);
    lib.libCollectionElement().addLibElement(named(QStringLiteral("Graphic")));
    QString reason;
    // Repair comes before the search: " Tree" becomes "Tree", the drawer's member already has that
    // name, and the first numbered form is "Tree_01". Searching for the unrepaired text would find
    // no clash.
    EXPECT_EQ(lib.acceptableElementNameWithinNameStr(QStringLiteral(" Tree"), &reason), QStringLiteral("Tree_01"));
    EXPECT_FALSE(reason.isEmpty()) << "the palette tells why the name was replaced";
    // A null proposal is repaired to "Graphic", which the root already holds, so even the fallback
    // name gets a number.
    EXPECT_EQ(lib.acceptableElementNameWithinNameStr(QString()), QStringLiteral("Graphic_01"));

    // A pasted collection: its own name and each member's become unique, UUIDs too.
    auto pasted = std::make_shared<CLVLibCollectionElement>();
    pasted->setNameElement(QStringLiteral("Tree"));
    pasted->addLibElement(named(QStringLiteral("Tree")));
    // Both leaves get the same identifier, one inside the library and one in the pasted
    // collection, to force a clash of UUIDs besides the clash of names.
    drawer->libElementAtIndex(0)->setLibraryUUID(QStringLiteral("U"));
    pasted->libElementAtIndex(0)->setLibraryUUID(QStringLiteral("U"));
    // The pasted collection is not yet part of the library, so its own new name must be counted
    // too. The drawer holds "Tree", the collection takes "Tree_01", and its member, also called
    // "Tree", has to go on to "Tree_02".
    lib.makeElementUnique(*pasted);
    EXPECT_EQ(pasted->nameElement(), QStringLiteral("Tree_01"));
    EXPECT_EQ(pasted->libElementAtIndex(0)->nameElement(), QStringLiteral("Tree_02"));
    EXPECT_EQ(pasted->libElementAtIndex(0)->libraryUUID(), QStringLiteral("U_01"));
    // The collection was given no UUID above, so this one comes from makeElementUnique().
    EXPECT_TRUE(pasted->libraryUUID());
}

TEST(LibraryElements, movesGatherTheNamedMembersAtTheTarget)
{
    struct Row {
        const char *name;
        QStringList names;
        Index target;
        QString after;
    };
    // The target is an index into the order before the move. With A going to 3, the members before
    // old index 3 that stay are B and C, so A lands ahead of D: BCADE. Counted after A was taken
    // out, 3 would give BCDAE. A target of 5, the count, means the end, and the moved members
    // follow the order of the names given, not their old order.
    const Row rows[] = {
        {"B and D to 1", {QStringLiteral("B"), QStringLiteral("D")}, 1, QStringLiteral("ABDCE")},
        {"B and D to the end", {QStringLiteral("B"), QStringLiteral("D")}, 5, QStringLiteral("ACEBD")},
        {"D then B to 0", {QStringLiteral("D"), QStringLiteral("B")}, 0, QStringLiteral("DBACE")},
        {"a missing name is skipped", {QStringLiteral("Z"), QStringLiteral("A")}, 3, QStringLiteral("BCADE")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The move changes the collection in place, so each row starts from a fresh one.
        const auto collection = collectionOf(QStringLiteral("ABCDE"));
        collection->moveElementsWithNames(row.names, row.target);
        EXPECT_EQ(namesOf(*collection).join(QString()), row.after);
    }
}

TEST(LibraryElements, indexesPastTheLastElementAreIgnored)
{
    const auto held = collectionOf(QStringLiteral("ABC"));
    CLVLibCollectionElement &collection = *held;
    // The Element selection may still point past the last element after a removal.
    const auto picked = collection.libraryElementsWithElementSet({1, 3, 7});
    ASSERT_EQ(picked.size(), 1U);
    EXPECT_EQ(picked[0]->nameElement(), QStringLiteral("B"));
    // The indexes mean positions before anything is removed: 0 and 2 take A and C, and 3 and 9 are
    // passed over. Removing from the front without allowing for the shift would take A, find
    // nothing at 2 and leave BC.
    collection.removeElements({0, 2, 3, 9});
    EXPECT_EQ(namesOf(collection), QStringList{QStringLiteral("B")});
    // An insertion past the end appends instead of being dropped: B is the only member, so index
    // 40 puts Z at index 1.
    collection.insertLibElement(named(QStringLiteral("Z")), 40);
    EXPECT_EQ(namesOf(collection).join(QString()), QStringLiteral("BZ"));
    // Two members are left, so 2 is the first index past the end; it gives an empty pointer, which
    // callers have to test.
    EXPECT_FALSE(collection.libElementAtIndex(2));

    const auto heldFive = collectionOf(QStringLiteral("ABCDE"));
    const CLVLibCollectionElement &five = *heldFive;
    // No match gives a result that tests false, not an empty set, both for an empty list of names
    // and for unknown ones.
    EXPECT_FALSE(five.indexSetForNames({}));
    EXPECT_FALSE(five.indexSetForNames({QStringLiteral("Z")}));
    // The indexes come back ascending whatever the order of the names: D is 3 and B is 1, giving
    // {1, 3}, and the unknown Z adds nothing.
    EXPECT_EQ(five.indexSetForNames({QStringLiteral("D"), QStringLiteral("B"), QStringLiteral("Z")}), (std::vector<Index>{1, 3}));
    EXPECT_EQ(five.indexOfElementWithName(QStringLiteral("Z")), kNotFound);
}

TEST(LibraryElements, uuidsRecurseAndCopiesShareTheirMembers)
{
    auto inner = std::make_shared<CLVLibCollectionElement>();
    inner->addLibElement(named(QStringLiteral("Leaf")));
    CLVLibCollectionElement root;
    root.addLibElement(inner);
    root.recurseUUID(true);
    // The value is copied here so that it can be compared after the second pass.
    const std::optional<QString> leafUUID = inner->libElementAtIndex(0)->libraryUUID();
    ASSERT_TRUE(leafUUID);
    // 32 hexadecimal digits and 4 hyphens make 36 characters; the braces Qt puts around a UUID by
    // default would make 38.
    EXPECT_EQ(leafUUID->size(), 36);
    EXPECT_EQ(*leafUUID, leafUUID->toUpper());
    root.recurseUUID(true);
    EXPECT_EQ(inner->libElementAtIndex(0)->libraryUUID(), leafUUID) << "a UUID held is kept";
    // Passing false clears the identifiers at every level, the starting collection's own included.
    root.recurseUUID(false);
    EXPECT_FALSE(inner->libElementAtIndex(0)->libraryUUID());
    EXPECT_FALSE(root.libraryUUID());

    // The copy is a new collection holding the same member objects, so a rename through the copy
    // shows in the original. Code that means to edit a copy's members separately must copy those
    // too.
    const auto copy = std::static_pointer_cast<CLVLibCollectionElement>(root.copyElement());
    copy->libElementAtIndex(0)->setNameElement(QStringLiteral("Renamed"));
    EXPECT_EQ(root.libElementAtIndex(0)->nameElement(), QStringLiteral("Renamed"));

    const auto heldSorted = collectionOf(QStringLiteral("cBaA"));
    CLVLibCollectionElement &sorted = *heldSorted;
    // The nameless element starts in the middle and must sort to the front. Capitals come before
    // small letters, so c, B, a, A end as A, B, a, c.
    sorted.insertLibElement(std::make_shared<CLVLibGraphicElement>(), 2);
    sorted.sortLibElements();
    EXPECT_EQ(namesOf(sorted).join(QString()), QStringLiteral("-ABac"));
}

// The icon's line width follows its scale; a near fit is only centred; a small offset stays.
TEST(LibraryElements, iconsFitTheirCell)
{
    struct Row {
        const char *name;
        Rect icon;
        Rect cell;
        Rect fitted;
        double lineWidth;
    };
    // An icon of 80 in a cell of 40 is scaled by 0.5, and its line width goes from 4 to 2. At 39.8
    // the size stays and the icon moves to 100 + (40 - 39.8) / 2 = 100.1. An icon without width
    // takes its scale from the height alone, 40 / 80, and is centred at x = 20; one of height 30
    // fits already and is not enlarged.
    const Row rows[] = {
        {"twice the cell", Rect(0, 0, 80, 80), Rect(100, 100, 40, 40), Rect(100, 100, 40, 40), 2},
        {"0.995 of the cell: centred", Rect(0, 0, 39.8, 39.8), Rect(100, 100, 40, 40), Rect(100.1, 100.1, 39.8, 39.8), 4},
        {"0.4 off centre: left", Rect(100.4, 100, 40, 40), Rect(100, 100, 40, 40), Rect(100.4, 100, 40, 40), 4},
        {"no width, taller than the cell", Rect(0, 0, 0, 80), Rect(0, 0, 40, 40), Rect(20, 0, 0, 40), 2},
        {"no width, shorter than the cell", Rect(20, 5, 0, 30), Rect(0, 0, 40, 40), Rect(20, 5, 0, 30), 4},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        auto box = std::make_shared<CLVRectangle>();
        box->bezCreateWithRect(row.icon);
        // The rectangle holds its style as a shared constant object, so a change is made on a
        // mutable copy that then replaces it.
        CLVMutableGraphicStyle style(*box->graphicStyle());
        style.setLineWidth(4);
        // With the line not drawn, the visible bounds can be compared with the plain rectangles of
        // the table, while the stored line width still shows whether it was scaled.
        style.setDrawsLine(false);
        box->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));
        CLVLibGraphicElement element;
        element.setIconLibElement(box);
        // The element holds the same rectangle through a shared pointer and fits it in place, so
        // the results are read from box.
        ASSERT_TRUE(element.fitIconIntoRect(row.cell));
        const Rect bounds = box->visibleBounds();
        EXPECT_NEAR(bounds.origin.x, row.fitted.origin.x, 1e-9);
        EXPECT_NEAR(bounds.origin.y, row.fitted.origin.y, 1e-9);
        EXPECT_NEAR(bounds.size.width, row.fitted.size.width, 1e-9);
        EXPECT_NEAR(bounds.size.height, row.fitted.size.height, 1e-9);
        EXPECT_DOUBLE_EQ(box->graphicStyle()->lineWidth(), row.lineWidth);
    }
}

} // namespace
} // namespace velloran
