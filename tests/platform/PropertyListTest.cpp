/*
 * Checks the in-memory property list tree: values of distinct kinds, arrays, and dictionaries
 * sorted by key. Containers share one block of storage between copies and take a block of their
 * own when one of them is edited, so many checks compare block addresses as well as contents.
 * Small builders make the same container again wherever an untouched one is needed for comparison,
 * and tables of edits run each change on a container alone and on a shared copy. The later tests
 * cover growth, lifetime and equality, and end with threads that copy and edit one tree at the
 * same time.
 */
#include "platform/PropertyList.h"

#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace velloran;

namespace {

// Collects the keys in iteration order and does not sort them, so comparing the result also checks
// the order in which the dictionary keeps its entries.
QStringList keysOf(const PlistDictionary &dictionary)
{
    QStringList keys;
    for (const auto &entry : dictionary)
        keys.append(entry.first);
    return keys;
}

} // namespace

// The order is that of the UTF-16 code units, with no regard to language or case: B (0x42) comes
// before a (0x61), and é (0xE9) comes last. A key comes before longer keys that begin with it, and
// the space (0x20) puts "a b" before "aa".
TEST(PlistDictionary, KeysStaySortedByCodeUnitAndInsertReplaces)
{
    PlistDictionary dictionary;
    for (const char *key : {"b", "a", "\xC3\xA9", "B", "aa", "a b"})
        dictionary.insert(QString::fromUtf8(key), PlistValue::string(QString::fromUtf8(key)));
    // The key is already there, so its value is replaced, here even by one of another kind, and
    // the count stays at 6.
    dictionary.insert(QStringLiteral("a"), PlistValue::integer(7));

    EXPECT_EQ(keysOf(dictionary), QStringList({"B", "a", "a b", "aa", "b", QString::fromUtf8("\xC3\xA9")}));
    EXPECT_EQ(dictionary.count(), 6);
    EXPECT_EQ(dictionary.value(u"a"), PlistValue::integer(7));
    EXPECT_EQ(dictionary.value(u"aa").toString(), QStringLiteral("aa"));
    // A missing key answers the none value; it is not an error.
    EXPECT_TRUE(dictionary.value(u"c").isNone());
    EXPECT_FALSE(dictionary.contains(u"A"));

    dictionary.remove(u"a b");
    // Removing a key that is not there leaves the dictionary as it was.
    dictionary.remove(u"missing");
    EXPECT_EQ(keysOf(dictionary), QStringList({"B", "a", "aa", "b", QString::fromUtf8("\xC3\xA9")}));
}

TEST(PlistDictionary, CopiesShareUntilOneChanges)
{
    PlistDictionary original;
    PlistArray list;
    list.append(PlistValue::string(QStringLiteral("first")));
    original.insert(QStringLiteral("List"), list);
    original.insert(QStringLiteral("Name"), PlistValue::string(QStringLiteral("one")));

    // From here on the copy must keep showing these two entries while the original has one
    // replaced, one added and one removed.
    const PlistDictionary copy = original;
    original.insert(QStringLiteral("Name"), PlistValue::string(QStringLiteral("two")));
    original.insert(QStringLiteral("Other"), PlistValue::boolean(true));
    original.remove(u"List");
    EXPECT_EQ(copy.value(u"Name").toString(), QStringLiteral("one"));
    EXPECT_EQ(copy.count(), 2);
    EXPECT_TRUE(copy.contains(u"List"));

    // A nested container taken out and changed leaves the tree it came from alone.
    PlistArray taken = copy.value(u"List").toArray();
    // The array taken out shares its block with the one inside the tree, so both edits have to
    // move to a new block first.
    taken.append(PlistValue::string(QStringLiteral("second")));
    taken.replace(0, PlistValue::integer(1));
    EXPECT_EQ(copy.value(u"List").toArray().count(), 1);
    EXPECT_EQ(copy.value(u"List").toArray().at(0).toString(), QStringLiteral("first"));
    // The array that was put into the tree at the start is a further holder of that block and must
    // not have changed either.
    EXPECT_EQ(list.count(), 1);
}

// An insert accepts indexes from 0 to the count, where the count itself means the end; replace and
// remove accept only existing entries. Anything else is ignored without an error. The edits leave
// 1, 2, 3, 4, which is why entry i is compared with i + 1.
TEST(PlistArray, EditsAndOutOfRangeIndexes)
{
    PlistArray array;
    array.append(PlistValue::integer(1));
    array.append(PlistValue::integer(3));
    array.insert(1, PlistValue::integer(2));
    array.insert(3, PlistValue::integer(4)); // at the end
    array.insert(9, PlistValue::integer(9)); // ignored
    array.replace(-1, PlistValue::integer(9)); // ignored
    array.removeAt(4); // ignored
    ASSERT_EQ(array.count(), 4);
    for (Index i = 0; i < 4; ++i)
        EXPECT_EQ(array.at(i).toInteger(), i + 1);
    // Reading outside the range, on either side, answers the none value.
    EXPECT_TRUE(array.at(4).isNone());
    EXPECT_TRUE(array.at(-1).isNone());
    array.removeAt(0);
    EXPECT_EQ(array.at(0).toInteger(), 2);
}

// Reading a value as another kind never converts: the text "12" gives 0 as an integer, not 12.
// Callers that must tell a real 0 or an empty text from a wrong kind have to ask type() first.
TEST(PlistValue, WrongKindAnswersTheEmptyValueOfTheKindAsked)
{
    const PlistValue text = PlistValue::string(QStringLiteral("12"));
    EXPECT_EQ(text.type(), PlistValue::Type::String);
    EXPECT_EQ(text.toInteger(), 0);
    EXPECT_EQ(text.toReal(), 0.0);
    EXPECT_FALSE(text.toBoolean());
    EXPECT_FALSE(text.toDate().isValid());
    EXPECT_TRUE(text.toData().isEmpty());
    EXPECT_TRUE(text.toDictionary().isEmpty());
    EXPECT_TRUE(text.toArray().isEmpty());
    EXPECT_TRUE(PlistValue::integer(1).toString().isEmpty());

    // Kinds are told apart even where C++ would convert.
    EXPECT_NE(PlistValue::integer(1), PlistValue::real(1.0));
    // Both would be equal as plain C++ numbers, so equality has to compare the kind before the
    // content.
    EXPECT_NE(PlistValue::integer(1), PlistValue::boolean(true));
    EXPECT_NE(PlistValue(PlistDictionary()), PlistValue(PlistArray()));
    EXPECT_EQ(PlistValue(PlistDictionary()), PlistValue(PlistDictionary()));
    // No value and an empty text are different things, although both read as an empty string.
    EXPECT_NE(PlistValue(), PlistValue::string(QString()));
}

namespace {

PlistArray plistIntegers(std::initializer_list<std::int64_t> numbers)
{
    PlistArray array;
    // Reserves just the number needed, so the array asks for no spare room. The edit that appends
    // to a full block depends on this.
    array.reserve(Index(numbers.size()));
    for (const std::int64_t number : numbers)
        array.append(PlistValue::integer(number));
    return array;
}

// Values count up from 1 in the order the keys are given, so b, d, f get 1, 2, 3. The same key can
// therefore carry another number when the list of keys differs.
PlistDictionary plistNumberedKeys(std::initializer_list<const char *> keys)
{
    PlistDictionary dictionary;
    std::int64_t number = 0;
    for (const char *key : keys)
        dictionary.insert(QString::fromLatin1(key), PlistValue::integer(++number));
    return dictionary;
}

// One edit and what it must leave behind. The lambdas in the tables capture nothing, which lets
// them convert to plain function pointers. The list of expected numbers only refers to its
// elements, so a row must not be used after the table it was written in is gone.
struct SharedArrayEdit {
    const char *name;
    void (*edit)(PlistArray &);
    std::initializer_list<std::int64_t> expected;
    // Whether the edit must move a shared copy to another block. It is not the same as changed
    // contents: reserving more room keeps the numbers but still needs a block of its own.
    bool changes;
};

struct SharedDictionaryEdit {
    const char *name;
    void (*edit)(PlistDictionary &);
    // Keys alone; the values are checked by comparing with the dictionary edited without sharing.
    std::initializer_list<const char *> expectedKeys;
    bool changes;
};

} // namespace

// Each edit runs on a container of its own and on a copy that shares its block: the results
// agree, and the other holder of the shared block never sees the change.
TEST(PlistArray, EditsOnASharedBlockDetachAndLeaveTheOtherCopyAlone)
{
    // All rows start from 0, 1, 2, 3. The three edits out of range must leave the block shared, so
    // that a call without effect does not cost a copy.
    const SharedArrayEdit rows[] = {
        {"append to a full block", [](PlistArray &a) { a.append(PlistValue::integer(9)); }, {0, 1, 2, 3, 9}, true},
        {"insert at the front", [](PlistArray &a) { a.insert(0, PlistValue::integer(9)); }, {9, 0, 1, 2, 3}, true},
        {"insert in the middle", [](PlistArray &a) { a.insert(2, PlistValue::integer(9)); }, {0, 1, 9, 2, 3}, true},
        {"insert at the end", [](PlistArray &a) { a.insert(4, PlistValue::integer(9)); }, {0, 1, 2, 3, 9}, true},
        {"replace", [](PlistArray &a) { a.replace(1, PlistValue::integer(9)); }, {0, 9, 2, 3}, true},
        {"remove the first", [](PlistArray &a) { a.removeAt(0); }, {1, 2, 3}, true},
        {"remove the last", [](PlistArray &a) { a.removeAt(3); }, {0, 1, 2}, true},
        {"reserve more", [](PlistArray &a) { a.reserve(64); }, {0, 1, 2, 3}, true},
        {"insert out of range", [](PlistArray &a) { a.insert(5, PlistValue::integer(9)); }, {0, 1, 2, 3}, false},
        {"replace out of range", [](PlistArray &a) { a.replace(4, PlistValue::integer(9)); }, {0, 1, 2, 3}, false},
        {"remove out of range", [](PlistArray &a) { a.removeAt(-1); }, {0, 1, 2, 3}, false},
    };
    for (const SharedArrayEdit &row : rows) {
        SCOPED_TRACE(row.name);
        PlistArray alone = plistIntegers({0, 1, 2, 3});
        row.edit(alone);
        EXPECT_EQ(alone, plistIntegers(row.expected));

        const PlistArray original = plistIntegers({0, 1, 2, 3});
        PlistArray copy = original;
        // The copy has to start on the same block; without this check the address comparison at
        // the end could pass although nothing was ever shared.
        ASSERT_EQ(copy.values().data(), original.values().data());
        row.edit(copy);
        EXPECT_EQ(copy, plistIntegers(row.expected));
        EXPECT_EQ(original, plistIntegers({0, 1, 2, 3}));
        // The original still holds its block here, so that memory cannot have been freed and used
        // again, and a different address really means a separate block.
        EXPECT_EQ(copy.values().data() != original.values().data(), row.changes);
    }
}

TEST(PlistDictionary, EditsOnASharedBlockDetachAndLeaveTheOtherCopyAlone)
{
    // The rows insert the none value, which still counts as an entry: its key is listed like the
    // others.
    const SharedDictionaryEdit rows[] = {
        {"insert at the front", [](PlistDictionary &d) { d.insert(QStringLiteral("a"), PlistValue()); }, {"a", "b", "d", "f"}, true},
        {"insert in the middle", [](PlistDictionary &d) { d.insert(QStringLiteral("c"), PlistValue()); }, {"b", "c", "d", "f"}, true},
        {"append in order", [](PlistDictionary &d) { d.insert(QStringLiteral("g"), PlistValue()); }, {"b", "d", "f", "g"}, true},
        {"replace a value", [](PlistDictionary &d) { d.insert(QStringLiteral("d"), PlistValue()); }, {"b", "d", "f"}, true},
        {"remove the first", [](PlistDictionary &d) { d.remove(u"b"); }, {"d", "f"}, true},
        {"remove the last", [](PlistDictionary &d) { d.remove(u"f"); }, {"b", "d"}, true},
        {"remove a missing key", [](PlistDictionary &d) { d.remove(u"e"); }, {"b", "d", "f"}, false},
    };
    for (const SharedDictionaryEdit &row : rows) {
        SCOPED_TRACE(row.name);
        PlistDictionary alone = plistNumberedKeys({"b", "d", "f"});
        row.edit(alone);
        const PlistDictionary original = plistNumberedKeys({"b", "d", "f"});
        PlistDictionary copy = original;
        row.edit(copy);

        EXPECT_EQ(copy, alone);
        // Only keys can be compared with this list, because building it numbers the keys afresh:
        // for a, b, d, f the key b gets 2, whereas the edited dictionary still has 1 for it.
        EXPECT_EQ(keysOf(copy), keysOf(plistNumberedKeys(row.expectedKeys)));
        EXPECT_EQ(original, plistNumberedKeys({"b", "d", "f"}));
        EXPECT_EQ(copy.entries().data() != original.entries().data(), row.changes);
    }
    // Values moved by an insert before them stay with their keys.
    PlistDictionary shifted = plistNumberedKeys({"b", "d", "f"});
    // The new key sorts first and pushes the three others along; d must still carry 2 and f must
    // still carry 3.
    shifted.insert(QStringLiteral("a"), PlistValue::integer(0));
    EXPECT_EQ(shifted.value(u"d").toInteger(), 2);
    EXPECT_EQ(shifted.value(u"f").toInteger(), 3);
}

TEST(PlistArray, ReserveSizesTheBlockOnceAndGrowthKeepsTheValues)
{
    PlistArray array;
    array.reserve(3);
    array.append(PlistValue::string(QString::number(0)));
    // The address is taken after the first of three appends. The other two fit in the reserved
    // room, so the block must not move.
    const PlistValue *block = array.values().data();
    array.append(PlistValue::string(QString::number(1)));
    array.append(PlistValue::string(QString::number(2)));
    EXPECT_EQ(array.values().data(), block);
    array.reserve(2); // never shrinks
    EXPECT_EQ(array.values().data(), block);

    // Past the reserve the block grows and the values move along, in order.
    for (int i = 3; i < 1000; ++i)
        array.append(PlistValue::string(QString::number(i)));
    ASSERT_EQ(array.count(), 1000);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(array.at(i).toString(), QString::number(i));

    // A reserve no allocation can meet is refused and changes nothing.
    EXPECT_THROW(array.reserve(Index(1) << 62), std::length_error);
    PlistDictionary dictionary = plistNumberedKeys({"a"});
    EXPECT_THROW(dictionary.reserve(std::numeric_limits<Index>::max()), std::length_error);
    EXPECT_EQ(array.count(), 1000);
    EXPECT_EQ(dictionary, plistNumberedKeys({"a"}));
}

// An array and a value read from a tree must hold references of their own. The removal drops the
// tree's entry while the tree lives, and the end of the inner scope then destroys the rest.
TEST(PlistDictionary, CopiesOutliveTheTreeTheyCameFrom)
{
    PlistArray list;
    PlistValue name;
    {
        PlistDictionary tree;
        PlistArray items;
        for (int i = 0; i < 8; ++i)
            items.append(PlistValue::string(QStringLiteral("item %1").arg(i)));
        tree.insert(QStringLiteral("Items"), std::move(items));
        // The texts are made with arg(), so they live in allocated memory. A plain literal would
        // stay readable even if the tree had released it too early, and the test would show
        // nothing.
        tree.insert(QStringLiteral("Name"), PlistValue::string(QStringLiteral("tree %1").arg(1)));
        list = tree.value(u"Items").toArray();
        name = tree.value(u"Name");
        tree.remove(u"Items");
    }
    ASSERT_EQ(list.count(), 8);
    EXPECT_EQ(list.at(7).toString(), QStringLiteral("item 7"));
    EXPECT_EQ(name.toString(), QStringLiteral("tree 1"));
}

TEST(PlistDictionary, EqualityComparesContentsWhetherBlocksAreSharedOrNot)
{
    const PlistDictionary first = plistNumberedKeys({"a", "b"});
    const PlistDictionary shared = first;
    // Built separately, so this one shares no block with the first and can be equal only by its
    // contents.
    const PlistDictionary separate = plistNumberedKeys({"a", "b"});
    EXPECT_EQ(first, shared);
    EXPECT_EQ(first, separate);
    EXPECT_NE(first, plistNumberedKeys({"a"}));
    EXPECT_NE(first, plistNumberedKeys({"a", "c"}));
    PlistDictionary otherValue = first;
    // The key is the same but the number is 3 where the first dictionary has 2.
    otherValue.insert(QStringLiteral("b"), PlistValue::integer(3));
    EXPECT_NE(first, otherValue);

    // A container emptied by removals equals one that never held anything.
    PlistDictionary emptied = plistNumberedKeys({"a"});
    emptied.remove(u"a");
    EXPECT_EQ(emptied, PlistDictionary());
    PlistArray emptiedArray = plistIntegers({1});
    emptiedArray.removeAt(0);
    EXPECT_EQ(emptiedArray, PlistArray());
    // The view of an emptied array must be empty as well, whatever storage it may still keep.
    EXPECT_TRUE(emptiedArray.values().empty());
}

// Trees are built on the loading threads and copied and released on others: the reference
// counts must stay exact when copies come and go on many threads at once.
TEST(PlistDictionary, CopiesComeAndGoOnManyThreadsAtOnce)
{
    PlistDictionary tree = plistNumberedKeys({"a", "b", "c"});
    tree.insert(QStringLiteral("List"), plistIntegers({1, 2, 3}));
    const PlistValue shared(tree);
    tree = PlistDictionary(); // the threads hold the only other references

    // Eight threads of 5000 rounds each make 40,000 rounds of taking and dropping references to
    // the same blocks.
    constexpr int kThreads = 8;
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The number t is captured by value because the loop goes on changing it while the thread
        // runs.
        threads.emplace_back([&shared, &wrong, t] {
            for (int round = 0; round < 5000; ++round) {
                PlistDictionary mine = shared.toDictionary();
                PlistArray list = mine.value(u"List").toArray();
                // The list is shared with the other threads until this append gives it a block of
                // its own; the insert that follows does the same for the dictionary.
                list.append(PlistValue::integer(t));
                mine.insert(QStringLiteral("List"), std::move(list));
                const PlistValue keep = mine.value(u"a");
                // The thread's own list has 4 entries, while the one in the shared tree must still
                // have 3.
                if (mine.value(u"List").toArray().count() != 4 || keep.toInteger() != 1
                    || shared.toDictionary().value(u"List").toArray().count() != 3)
                    ++wrong;
            }
        });
    }
    // The tree and the counter are locals that the threads use by reference, so all threads must
    // be joined before the test reads the result or returns.
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_EQ(wrong.load(), 0);
    PlistDictionary expected = plistNumberedKeys({"a", "b", "c"});
    expected.insert(QStringLiteral("List"), plistIntegers({1, 2, 3}));
    EXPECT_EQ(shared.toDictionary(), expected);
}
