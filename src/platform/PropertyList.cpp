/*
 * Implements the value tree as handles over shared blocks: an array or dictionary is one pointer,
 * null while no block is held, and its copies and destructor only move the block's reference
 * count. Edits go through the PlistBlock helpers, which receive d_ itself and so can put another
 * block there. Dictionaries keep their entries sorted with unique keys, which both lookup and
 * insertion rely on. Reads never fail: a bad index, a missing key or a mismatched type yields a
 * none, empty or zero value.
 */
#include "platform/PropertyList.h"

#include "platform/PlistBlock_p.h"

#include <algorithm>

namespace velloran {

// Every value is a tagged 24-byte payload; documents hold millions of them.
static_assert(sizeof(PlistValue) <= 32, "PlistValue must stay small");
// A container is one pointer to its block.
static_assert(sizeof(PlistArray) == sizeof(void *) && sizeof(PlistDictionary) == sizeof(void *));

namespace {

// Lookups return references, so a miss needs an object that outlives the call; a function-local
// static gives one, initialised once even when threads race to it.
const PlistValue &plistNoneValue()
{
    static const PlistValue none;
    return none;
}

const PlistDictionary &plistEmptyDictionary()
{
    static const PlistDictionary empty;
    return empty;
}

const PlistArray &plistEmptyArray()
{
    static const PlistArray empty;
    return empty;
}

// Keys sort by UTF-16 code unit, the order the XML form has always written them in.
bool plistKeyBefore(const PlistDictionary::Entry &entry, QStringView key)
{
    // Case counts and no locale takes part: "Z" (0x5A) sorts before "a" (0x61). Searches and
    // insertions must share this order, or the binary search would miss keys that are present.
    return QStringView(entry.first).compare(key, Qt::CaseSensitive) < 0;
}

using PlistValueBlock = PlistBlock<PlistValue>;
using PlistEntryBlock = PlistBlock<PlistDictionary::Entry>;

// The index of key's entry, or of where it would go.
std::size_t plistKeyIndex(std::span<const PlistDictionary::Entry> entries, QStringView key)
{
    return std::size_t(std::lower_bound(entries.begin(), entries.end(), key, plistKeyBefore) - entries.begin());
}

// The index of key's entry, or entries.size() when there is none.
std::size_t plistFoundKeyIndex(std::span<const PlistDictionary::Entry> entries, QStringView key)
{
    // The search stops at the first key not less than the wanted one, so a match must still be
    // checked. With keys a and c, looking for b gives index 1, finds c there and answers 2, the
    // size.
    const std::size_t index = plistKeyIndex(entries, key);
    return index < entries.size() && entries[index].first == key ? index : entries.size();
}

} // namespace

// ---- PlistArray

PlistArray::PlistArray(const PlistArray &other) noexcept
    : d_(other.d_)
{
    if (d_)
        PlistValueBlock::retain(d_);
}

PlistArray &PlistArray::operator=(const PlistArray &other) noexcept
{
    // The copy takes its reference before the old block is let go, so self-assignment works, as
    // does assigning an array nested inside this one. The old block leaves with copy's destructor.
    PlistArray copy(other);
    std::swap(d_, copy.d_);
    return *this;
}

PlistArray::~PlistArray()
{
    if (d_)
        PlistValueBlock::release(d_);
}

Index PlistArray::count() const
{
    return d_ ? d_->count : 0;
}

// The reference points into the block, so use it before the array is next changed.
const PlistValue &PlistArray::at(Index index) const
{
    if (index < 0 || index >= count())
        return plistNoneValue();
    return PlistValueBlock::elements(d_)[index];
}

// Taking the value by copy lets an array append one of its own elements, even if the block is
// replaced as it grows.
void PlistArray::append(PlistValue value)
{
    PlistValueBlock::insertAt(d_, count(), std::move(value));
}

void PlistArray::insert(Index index, PlistValue value)
{
    // An index equal to count is accepted here and appends; replace and removeAt refuse it, as no
    // element stands there.
    if (index < 0 || index > count())
        return;
    PlistValueBlock::insertAt(d_, index, std::move(value));
}

void PlistArray::replace(Index index, PlistValue value)
{
    if (index < 0 || index >= count())
        return;
    PlistValueBlock::mutableAt(d_, index) = std::move(value);
}

void PlistArray::removeAt(Index index)
{
    if (index < 0 || index >= count())
        return;
    PlistValueBlock::eraseAt(d_, index);
}

void PlistArray::reserve(Index count)
{
    PlistValueBlock::reserve(d_, count);
}

std::span<const PlistValue> PlistArray::values() const
{
    return PlistValueBlock::span(d_);
}

bool operator==(const PlistArray &a, const PlistArray &b)
{
    return PlistValueBlock::equal(a.d_, b.d_);
}

// ---- PlistDictionary

PlistDictionary::PlistDictionary(const PlistDictionary &other) noexcept
    : d_(other.d_)
{
    if (d_)
        PlistEntryBlock::retain(d_);
}

PlistDictionary &PlistDictionary::operator=(const PlistDictionary &other) noexcept
{
    PlistDictionary copy(other);
    std::swap(d_, copy.d_);
    return *this;
}

PlistDictionary::~PlistDictionary()
{
    if (d_)
        PlistEntryBlock::release(d_);
}

Index PlistDictionary::count() const
{
    return d_ ? d_->count : 0;
}

bool PlistDictionary::contains(QStringView key) const
{
    const auto all = entries();
    return plistFoundKeyIndex(all, key) < all.size();
}

const PlistValue &PlistDictionary::value(QStringView key) const
{
    const auto all = entries();
    const std::size_t index = plistFoundKeyIndex(all, key);
    return index < all.size() ? all[index].second : plistNoneValue();
}

void PlistDictionary::insert(const QString &key, PlistValue value)
{
    // This span views the current block, so it is read only before the change below; the index
    // found from it is what carries over.
    const auto all = entries();
    std::size_t index = all.size();
    // Readers and writers usually add keys in order: append without searching.
    if (!all.empty() && !plistKeyBefore(all.back(), key)) {
        // The last key is not before the new one, so the search always lands on an existing entry.
        // With a, c and e, adding d gives index 2; e differs from d, so d goes in there and e
        // moves up.
        index = plistKeyIndex(all, key);
        if (all[index].first == key) {
            PlistEntryBlock::mutableAt(d_, Index(index)).second = std::move(value);
            return;
        }
    }
    PlistEntryBlock::insertAt(d_, Index(index), Entry(key, std::move(value)));
}

void PlistDictionary::remove(QStringView key)
{
    const auto all = entries();
    const std::size_t index = plistFoundKeyIndex(all, key);
    if (index < all.size())
        PlistEntryBlock::eraseAt(d_, Index(index));
}

void PlistDictionary::reserve(Index count)
{
    PlistEntryBlock::reserve(d_, count);
}

std::span<const PlistDictionary::Entry> PlistDictionary::entries() const
{
    return PlistEntryBlock::span(d_);
}

// Sorted, unique keys put the entries of equal dictionaries in the same positions, whatever order
// they were added in.
bool operator==(const PlistDictionary &a, const PlistDictionary &b)
{
    return PlistEntryBlock::equal(a.d_, b.d_);
}

// ---- PlistValue

PlistValue::PlistValue(PlistDictionary dictionary)
    : v_(std::move(dictionary))
{
}

// Moving hands over the block pointer and leaves the parameter null, so the reference count stays
// as it was.
PlistValue::PlistValue(PlistArray array)
    : v_(std::move(array))
{
}

PlistValue PlistValue::string(QString text)
{
    PlistValue value;
    value.v_ = std::move(text);
    return value;
}

PlistValue PlistValue::integer(std::int64_t number)
{
    PlistValue value;
    value.v_ = number;
    return value;
}

PlistValue PlistValue::real(double number)
{
    PlistValue value;
    // Wrapping the number in Real names the variant's alternative outright, apart from the integer
    // and boolean ones.
    value.v_ = Real{number};
    return value;
}

PlistValue PlistValue::boolean(bool flag)
{
    PlistValue value;
    value.v_ = flag;
    return value;
}

PlistValue PlistValue::date(QDateTime when)
{
    PlistValue value;
    value.v_ = std::move(when);
    return value;
}

PlistValue PlistValue::data(QByteArray bytes)
{
    PlistValue value;
    value.v_ = std::move(bytes);
    return value;
}

// A held QString has index 3, which is Type::String. A kind added to one list must take the same
// place in the other, or the kinds after it are misreported.
PlistValue::Type PlistValue::type() const
{
    // The alternatives of the variant are declared in the order of the enumeration.
    return static_cast<Type>(v_.index());
}

// A held dictionary is returned by reference, valid only while this value lives and keeps it.
const PlistDictionary &PlistValue::toDictionary() const
{
    const auto *held = std::get_if<PlistDictionary>(&v_);
    return held ? *held : plistEmptyDictionary();
}

const PlistArray &PlistValue::toArray() const
{
    const auto *held = std::get_if<PlistArray>(&v_);
    return held ? *held : plistEmptyArray();
}

QString PlistValue::toString() const
{
    const auto *held = std::get_if<QString>(&v_);
    return held ? *held : QString();
}

// Kinds are not converted: a real 5.0 answers 0 here, and an integer 5 answers 0.0 from toReal.
// Check type() where a stored zero must be told from a mismatch.
std::int64_t PlistValue::toInteger() const
{
    const auto *held = std::get_if<std::int64_t>(&v_);
    return held ? *held : 0;
}

double PlistValue::toReal() const
{
    const auto *held = std::get_if<Real>(&v_);
    return held ? held->value : 0.0;
}

bool PlistValue::toBoolean() const
{
    const auto *held = std::get_if<bool>(&v_);
    return held ? *held : false;
}

QDateTime PlistValue::toDate() const
{
    const auto *held = std::get_if<QDateTime>(&v_);
    return held ? *held : QDateTime();
}

QByteArray PlistValue::toData() const
{
    const auto *held = std::get_if<QByteArray>(&v_);
    return held ? *held : QByteArray();
}

bool operator==(const PlistValue &a, const PlistValue &b)
{
    // The variant compares kinds before contents, so integer 1 and real 1.0 are unequal.
    return a.v_ == b.v_;
}

} // namespace velloran
