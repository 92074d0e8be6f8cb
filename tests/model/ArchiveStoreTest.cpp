/*
 * Files values in an archive store by class and bin, writes the store as a property list, loads
 * that into another store and looks the values up by index text. Attributes such as locks are
 * answered with a bare index, while targets with per-use properties are answered with a dictionary
 * that holds the index beside them. Tests of reading use a separate reader, which has to be loaded
 * before it is asked, so that what it finds comes from the property list alone. Other tests cover
 * refused indexes, older layouts and values written in place without a store.
 */
#include "attributes/CLVGradientFill.h"
#include "attributes/CLVLock.h"
#include "model/archive/ArchiveStoreMatch.h"
#include "model/archive/ArchiveStoreTarget.h"
#include "model/archive/CLVArchiveStore.h"
#include "support/PlistTestValues.h"

#include <gtest/gtest.h>

#include <thread>

namespace velloran {
namespace {

using test::key;
using test::text;

// Locks fall into bins by their move, length, centre and angle locks; the other locks and the
// pin tell locks of one bin apart.
CLVMutableLock lockInBin5(bool deleteLock, bool sizeLock)
{
    CLVMutableLock lock; // move locked (1), length and angle locked (0), centre free (4)
    lock.setMoveLock(true);
    lock.setLengthLock(true);
    lock.setAngleLock(true);
    lock.setDeleteLock(deleteLock);
    lock.setSizeLock(sizeLock);
    return lock;
}

// A default lock falls into bin 14, and the move lock adds 1, so this one falls into bin 15.
CLVMutableLock moveLock()
{
    CLVMutableLock lock;
    lock.setMoveLock(true);
    return lock;
}

// A value written with its own dictionary, with one per-use property and a bin of choice.
class CountedTarget : public CLVArchiveStoreTargetO {
public:
    // The bin is not checked, so a test can also make a target whose bin the store does not have.
    explicit CountedTarget(int bin, QString perUse = {}) : bin_(bin), perUse_(std::move(perUse)) {}
    int hashIndex() const override { return bin_; }
    // Equality looks at the bin and leaves out the per-use text. Targets made with "here" and
    // "there" therefore share one stored entry, while another class fails the cast and never
    // matches.
    bool targetMatches(const CLVArchiveStoreTargetO &other) const override
    {
        const auto *counted = dynamic_cast<const CountedTarget *>(&other);
        return counted && counted->bin_ == bin_;
    }
    // Because the per-use text differs between equal targets, it has to travel with each reply
    // instead of being shared through the stored entry.
    bool hasDynamicContent() const override { return true; }
    void addDynamicProperties(PlistDictionary &propertyList, const ArchiveWriting &) override
    {
        propertyList.insert(key("perUse"), PlistValue::string(perUse_));
    }
    // The mutable prefix is there on purpose: the store must file these targets under
    // "CLVCounted".
    QString archiveClassName() const override { return key("CLVMutableCounted"); }
    std::shared_ptr<const CLVArchiveStoreTargetO> archiveCopy() const override
    {
        return std::make_shared<CountedTarget>(*this);
    }

private:
    int bin_;
    QString perUse_;
};

TEST(ArchiveStore, equalValuesShareOneIndexAndOneObjectAfterReading)
{
    CLVArchiveStore writer;
    // Two separate objects of equal value, so a store that matched by address alone would give the
    // second an index of its own.
    const CLVMutableLock first = moveLock();
    const CLVMutableLock second = moveLock();
    const PlistValue a = propertyListRepresentationWithArichiveStore(first, &writer, ArchiveWriting{});
    const PlistValue b = propertyListRepresentationWithArichiveStore(second, &writer, ArchiveWriting{});
    ASSERT_TRUE(a.isString());
    EXPECT_EQ(a.toString(), "15"); // bin 15, position 0
    EXPECT_EQ(b.toString(), a.toString());
    ASSERT_EQ(writer.matchStores().size(), 1u);
    EXPECT_EQ(writer.matchStores()[0]->matchClass(), "CLVLock"); // the mutable prefix folded

    const std::optional<PlistDictionary> written = writer.propertyListRepresentation();
    ASSERT_TRUE(written);
    // Going through XML bytes gives the reader what a file would hold, including index and bin
    // numbers kept as text.
    const QByteArray bytes = plistToData(PlistValue(*written), PlistFormat::Xml);
    const PlistValue reread = plistFromData(bytes);
    ASSERT_TRUE(reread.isDictionary());

    CLVArchiveStore reader;
    reader.loadPropertyListRepresentation(reread.toDictionary());
    const auto one = reader.objectWithClass(key(kCLVLockClassName), a);
    const auto two = reader.objectWithClass(key(kCLVLockClassName), b);
    ASSERT_TRUE(one);
    // This compares pointers: both lookups must return the same object, not merely two equal ones.
    EXPECT_EQ(one, two);
    EXPECT_TRUE(one->targetMatches(first));
    EXPECT_TRUE(dynamic_cast<const CLVLock *>(one.get())->moveLock());
}

TEST(ArchiveStore, indexTextIsBinPlusSixteenTimesPosition)
{
    CLVArchiveStore store;
    CLVLock defaultLock; // bin 14
    // Positions count separately in each bin, in the order of storing. The second lock of bin 15
    // gets 15 + 16 * 1 = 31, and the third of bin 5 gets 5 + 16 * 2 = 37.
    EXPECT_EQ(store.storePropertyListForImmutableTargetO(defaultLock), "14");
    EXPECT_EQ(store.storePropertyListForImmutableTargetO(moveLock()), "15");
    EXPECT_EQ(store.storePropertyListForImmutableTargetO(moveLock()), "31"); // storing never deduplicates
    EXPECT_EQ(store.storePropertyListForImmutableTargetO(lockInBin5(false, false)), "5");
    EXPECT_EQ(store.storePropertyListForImmutableTargetO(lockInBin5(true, false)), "21");
    EXPECT_EQ(store.storePropertyListForImmutableTargetO(lockInBin5(false, true)), "37");
    // The match has to pass over two locks of bin 5 that differ in the delete or size lock. The
    // fourth combination shares the bin but was never stored, so sharing a bin is not enough.
    EXPECT_EQ(store.archiveMatchIndexForTarget(lockInBin5(false, true)), "37");
    EXPECT_FALSE(store.archiveMatchIndexForTarget(lockInBin5(true, true)));
    EXPECT_EQ(archiveStoreIndexText(0, 0), "0");
}

TEST(ArchiveStore, writesOnlyWhatHoldsValues)
{
    CLVArchiveStore empty;
    // A store without values answers no dictionary at all, rather than one with an empty list.
    EXPECT_FALSE(empty.propertyListRepresentation());

    CLVArchiveStore store;
    ASSERT_TRUE(store.storePropertyListForImmutableTargetO(lockInBin5(false, false)));
    const PlistDictionary written = *store.propertyListRepresentation();
    const PlistArray &stores = written.value(key("Archive_Stores")).toArray();
    ASSERT_EQ(stores.count(), 1);
    const PlistDictionary &matchStore = stores.at(0).toDictionary();
    EXPECT_EQ(matchStore.value(key("NHashBins")).toString(), "16");
    EXPECT_EQ(matchStore.value(key("Class_Store")).toString(), "CLVLock");
    const PlistArray &bins = matchStore.value(key("Match_Hashes")).toArray();
    // Of the sixteen bins only the filled one is written. A bin's place in this array therefore
    // says nothing about its number, which is why each carries a BinIndex.
    ASSERT_EQ(bins.count(), 1);
    EXPECT_EQ(bins.at(0).toDictionary().value(key("BinIndex")).toString(), "5");
    EXPECT_EQ(bins.at(0).toDictionary().value(key("BinMatches")).toArray().count(), 1);
}

TEST(ArchiveStore, valueAnswersADictionaryInPlaceAndTheDefaultWhenMissing)
{
    CLVArchiveStore writer;
    const CLVMutableLock lock = moveLock();
    const PlistValue index = propertyListRepresentationWithArichiveStore(lock, &writer, ArchiveWriting{});
    CLVArchiveStore reader;
    reader.loadPropertyListRepresentation(*writer.propertyListRepresentation());

    const auto &fallback = CLVLock::sharedDefaultDefault();
    const auto throughIndex = attributeFromArchiveValue<CLVLock>(index, key(kCLVLockClassName), &reader, fallback);
    // With no store to file the value in, the same call returns the lock's whole dictionary
    // instead of an index.
    const PlistValue inPlace = propertyListRepresentationWithArichiveStore(lock, nullptr, ArchiveWriting{});
    ASSERT_TRUE(inPlace.isDictionary());
    const auto readInPlace = attributeFromArchiveValue<CLVLock>(inPlace, key(kCLVLockClassName), &reader, fallback);
    ASSERT_TRUE(throughIndex && readInPlace);
    // Without this check the comparison below could pass with both reads having fallen back to the
    // default.
    EXPECT_NE(throughIndex, fallback);
    EXPECT_TRUE(throughIndex->targetMatches(*readInPlace));
    EXPECT_EQ(attributeFromArchiveValue<CLVLock>(PlistValue(), key(kCLVLockClassName), &reader, fallback), fallback);
    // 999 is 7 + 16 * 62, position 62 of a bin that holds nothing. An index that finds no entry
    // gives the caller's fallback object itself, just as a missing value does.
    EXPECT_EQ(attributeFromArchiveValue<CLVLock>(text("999"), key(kCLVLockClassName), &reader, fallback), fallback);
}

TEST(ArchiveStore, badIndexesGiveNothing)
{
    CLVArchiveStore writer;
    ASSERT_TRUE(writer.storePropertyListForImmutableTargetO(moveLock())); // "15"
    CLVArchiveStore reader;
    reader.loadPropertyListRepresentation(*writer.propertyListRepresentation());
    // Proves that the store was loaded and that its one good index works, so the refusals below
    // are due to the indexes.
    ASSERT_TRUE(reader.objectWithClass(key(kCLVLockClassName), text("15")));

    // "12" names a bin without entries and "31" the second position of bin 15, which holds one.
    // The largest index leaves 15 when divided by 16, so it reaches that filled bin with a
    // position far past its end. The signed, spaced and fractional forms would all read as 15 to a
    // lenient number parser.
    const struct {
        const char *name;
        PlistValue index;
    } rows[] = {
        {"negative", text("-1")},
        {"signed", text("+15")},
        {"spaced", text(" 15")},
        {"fraction", text("15.0")},
        {"exponent", text("1e1")},
        {"empty", text("")},
        {"letters", text("abc")},
        {"empty bin", text("12")},
        {"position beyond the bin", text("31")},
        {"huge", text("99999999999999999999999999")},
        {"largest index", text("9223372036854775807")},
        {"far position", text("922337203685477580")},
        {"number, not text", PlistValue::integer(15)},
        {"dictionary", PlistValue(PlistDictionary())},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(reader.objectWithClass(key(kCLVLockClassName), row.index));
    }
    EXPECT_FALSE(reader.objectWithClass(key("CLVMutableLock"), text("15"))); // reading does not fold

    const CLVMatchStore &matchStore = *reader.matchStores()[0];
    // In C++ the remainder of -16 by 16 is 0, a valid bin, while its position is -1. Checking the
    // remainder alone would let it through; -1 instead leaves a negative remainder.
    for (Index bad : {Index{-1}, Index{-16}, std::numeric_limits<Index>::min(), std::numeric_limits<Index>::max()})
        EXPECT_FALSE(matchStore.matchWithIndexString(bad));
    EXPECT_FALSE(archiveStoreIndexValue(PlistValue::integer(-3)));
    EXPECT_FALSE(archiveStoreIndexValue(PlistValue::real(1.5)));
    EXPECT_FALSE(archiveStoreIndexValue(PlistValue::real(std::numeric_limits<double>::quiet_NaN())));
    // A real number is accepted when it is whole, unlike 1.5 or a NaN. This helper is wider than
    // objectWithClass, which refused the integer 15 above.
    EXPECT_EQ(archiveStoreIndexValue(PlistValue::real(15.0)), 15);
}

TEST(ArchiveStore, readsTheOlderFormAndSkipsUnusableBins)
{
    const auto storedLock = [](bool on) {
        CLVMutableLock lock;
        lock.setMoveLock(on);
        return PlistValue(lock.propertyListRepresentation());
    };
    PlistArray olderMatches;
    // The older form is a flat list without bins, in which the index is the position. Only the
    // fourth lock has its move lock on, so index 3 cannot be confused with a neighbour, and index
    // 4 is past the end.
    for (bool on : {false, false, false, true})
        olderMatches.append(storedLock(on));
    PlistDictionary older;
    older.insert(key("Class_Store"), text("CLVLock"));
    older.insert(key("Match_Stores"), PlistValue(olderMatches));

    PlistArray oneMatch;
    oneMatch.append(storedLock(true));
    PlistDictionary outOfRange;
    // Bins run from 0 to 15, so 16 is the first number out of range.
    outOfRange.insert(key("BinIndex"), text("16"));
    outOfRange.insert(key("BinMatches"), PlistValue(oneMatch));
    PlistDictionary bin3;
    bin3.insert(key("BinIndex"), text("3"));
    bin3.insert(key("BinMatches"), PlistValue(oneMatch));
    PlistArray bins;
    bins.append(PlistValue(outOfRange));
    // An entry that is no dictionary stands between the two bins, to show that skipping it does
    // not stop the reading of bin 3 after it.
    bins.append(PlistValue());
    bins.append(PlistValue(bin3));
    PlistDictionary current;
    current.insert(key("Class_Store"), text("CLVShadowless"));
    current.insert(key("Match_Hashes"), PlistValue(bins));

    // This store has entries but no class name. It still takes its place among the loaded stores,
    // with an empty name, and comes first so that the search for "CLVLock" has to go past it.
    PlistDictionary nameless;
    nameless.insert(key("Match_Stores"), PlistValue(olderMatches));

    PlistArray stores;
    stores.append(PlistValue(nameless));
    stores.append(PlistValue(older));
    stores.append(PlistValue(current));
    PlistDictionary file;
    file.insert(key("Archive_Stores"), PlistValue(stores));
    CLVArchiveStore reader;
    reader.loadPropertyListRepresentation(file);

    ASSERT_EQ(reader.matchStores().size(), 3u);
    EXPECT_TRUE(reader.matchStores()[0]->matchClass().isEmpty());
    const auto fourth = std::dynamic_pointer_cast<const CLVLock>(reader.objectWithClass(key("CLVLock"), text("3")));
    ASSERT_TRUE(fourth);
    EXPECT_TRUE(fourth->moveLock());
    EXPECT_FALSE(reader.objectWithClass(key("CLVLock"), text("4")));

    // A class the program does not know keeps its dictionaries: no object, but the dictionary.
    const CLVMatchStore &unknown = *reader.matchStores()[2];
    EXPECT_FALSE(unknown.immutablePersistence());
    EXPECT_FALSE(unknown.objectWithStoreIndex(3));
    EXPECT_TRUE(unknown.dictionaryWithIndexString(3));
    // Wrapping 16 round to 16 % 16 = 0 would have made this entry appear at index 0.
    EXPECT_FALSE(unknown.dictionaryWithIndexString(0)); // bin "16" was ignored
}

TEST(ArchiveStore, targetsWriteRepliesAndResolveWithStoredKeysWinning)
{
    CLVArchiveStore store;
    CountedTarget target(5, key("here"));
    // The target is given the store's address. The store is declared first and so destroyed last,
    // which keeps that address valid for as long as the target lives.
    target.setArchiveStoreRef(&store);
    // Asking for a match stores nothing: with the store still empty the answer is none, and
    // storePropertyList below makes the entry.
    EXPECT_TRUE(target.archiveMatchIndex(ArchiveWriting{}).isNone());
    PlistDictionary stored;
    stored.insert(key("shape"), text("square"));
    // This key is also written by addDynamicProperties, so the test can tell which of the two
    // values wins in each direction.
    stored.insert(key("perUse"), text("stored"));
    const PlistValue reply = target.storePropertyList(stored, ArchiveWriting{});
    ASSERT_TRUE(reply.isDictionary());
    EXPECT_EQ(reply.toDictionary().value(key("index")).toString(), "5");
    EXPECT_EQ(reply.toDictionary().value(key("perUse")).toString(), "here");
    EXPECT_EQ(store.matchStores()[0]->matchClass(), "CLVCounted");

    CountedTarget later(5, key("there"));
    later.setArchiveStoreRef(&store);
    // The entry stored for the first target answers here too: the index is shared, while the
    // per-use text is that of the target asking.
    const PlistValue again = later.archiveMatchIndex(ArchiveWriting{});
    ASSERT_TRUE(again.isDictionary());
    EXPECT_EQ(again.toDictionary().value(key("index")).toString(), "5");
    EXPECT_EQ(again.toDictionary().value(key("perUse")).toString(), "there");

    // Resolving joins the entry found by the index with the rest of the reply. "shape" comes from
    // the store, "perUse" is in both, and the index itself is dropped from the result.
    const std::optional<PlistDictionary> resolved = later.resolveDictionary(reply);
    ASSERT_TRUE(resolved);
    EXPECT_EQ(resolved->value(key("shape")).toString(), "square");
    EXPECT_EQ(resolved->value(key("perUse")).toString(), "stored"); // the stored entry wins
    EXPECT_FALSE(resolved->contains(key("index")));
    // A bare index text resolves as well as a reply dictionary does.
    EXPECT_EQ(later.resolveDictionary(text("5"))->value(key("shape")).toString(), "square");
    EXPECT_FALSE(later.resolveDictionary(text("-5")));
    EXPECT_FALSE(later.resolveDictionary(PlistValue::integer(7)));

    // A value that answers a bin the store does not have is neither found nor stored: it is
    // written in place.
    CountedTarget outside(16);
    outside.setArchiveStoreRef(&store);
    const PlistValue outsideValue = outside.storePropertyList(stored, ArchiveWriting{});
    ASSERT_TRUE(outsideValue.isDictionary());
    EXPECT_FALSE(outsideValue.toDictionary().contains(key("index")));
    EXPECT_EQ(outsideValue.toDictionary().value(key("shape")).toString(), "square");
    EXPECT_TRUE(outside.archiveMatchIndex(ArchiveWriting{}).isNone());

    // Without a store the dictionary is written in place with the per-use properties.
    CountedTarget alone(3, key("alone"));
    const PlistValue inPlace = alone.storePropertyList(stored, ArchiveWriting{});
    ASSERT_TRUE(inPlace.isDictionary());
    // Here the target's own text replaces the "stored" one in the dictionary, the opposite of
    // resolving, where the stored entry wins.
    EXPECT_EQ(inPlace.toDictionary().value(key("perUse")).toString(), "alone");
    EXPECT_EQ(alone.resolveDictionary(inPlace)->value(key("shape")).toString(), "square");
}

TEST(ArchiveStore, foldsMutableClassNames)
{
    EXPECT_EQ(foldedArchiveClassName(u"CLVMutableGraphicStyle"), "CLVGraphicStyle");
    // The prefix is folded only when a name follows it, so the bare prefix stays as it is.
    EXPECT_EQ(foldedArchiveClassName(u"CLVMutable"), "CLVMutable");
    EXPECT_EQ(foldedArchiveClassName(u"CLVShadow"), "CLVShadow");
}

// Builds two stores: a radial gradient whose convergence is the text "0", and a second store,
// named by the convergence key, that keeps its entry at index 0. Reading the gradient thus
// involves both.
PlistDictionary versionFiveFile()
{
    PlistDictionary convergence;
    convergence.insert(key("ConvergenceMarker"), text("stored"));
    PlistDictionary gradient;
    gradient.insert(key(kGradientGradientConvergenceKey), text("0"));
    // Puts the entry at position 0 of bin 0, so its index is 0 + 16 * 0 = 0 in either store.
    const auto storeOf = [](const char *className, const PlistDictionary &entry) {
        PlistArray matches;
        matches.append(PlistValue(entry));
        PlistDictionary bin;
        bin.insert(key("BinIndex"), text("0"));
        bin.insert(key("BinMatches"), PlistValue(matches));
        PlistArray bins;
        bins.append(PlistValue(bin));
        PlistDictionary matchStore;
        matchStore.insert(key("Class_Store"), text(className));
        matchStore.insert(key("Match_Hashes"), PlistValue(bins));
        return PlistValue(matchStore);
    };
    PlistArray stores;
    stores.append(storeOf("CLVRadialGradient", gradient));
    stores.append(storeOf(kGradientGradientConvergenceKey, convergence));
    PlistDictionary file;
    file.insert(key("Archive_Stores"), PlistValue(stores));
    return file;
}

TEST(ArchiveStore, versionFiveGradientsAreConvertedOnceEvenFromManyThreads)
{
    CLVArchiveStore reader;
    reader.loadPropertyListRepresentation(versionFiveFile());
    // Asked without the older class name, the reader finds no gradient fill, since the file has no
    // store of that class.
    EXPECT_FALSE(reader.objectWithClass(key(kCLVGradientFillClassName), text("0")));

    constexpr int kThreads = 8;
    std::shared_ptr<const ArchivableAttribute> seen[kThreads];
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        // Every thread writes to its own element of seen, so the reader is the only object they
        // contend for. The counter is captured by value because the loop goes on changing it.
        threads.emplace_back([&reader, &seen, i] {
            seen[i] = reader.objectWithClass(key(kCLVGradientFillClassName), text("0"), u"CLVRadialGradient");
        });
    }
    // All threads are joined before seen is read, which makes their writes visible here.
    for (std::thread &thread : threads)
        thread.join();
    // Asserted first because eight null pointers would also be equal to each other.
    ASSERT_TRUE(dynamic_cast<const CLVGradientFill *>(seen[0].get()));
    for (const auto &object : seen)
        EXPECT_EQ(object, seen[0]);
    // Index 1 names a bin without entries, and the file holds no linear gradient store, so neither
    // request may answer the gradient converted above.
    EXPECT_FALSE(reader.objectWithClass(key(kCLVGradientFillClassName), text("1"), u"CLVRadialGradient"));
    EXPECT_FALSE(reader.objectWithClass(key(kCLVGradientFillClassName), text("0"), u"CLVLinearGradient"));
}

} // namespace
} // namespace velloran
