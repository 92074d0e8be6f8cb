#include "platform/PropertyList.h"

#include <algorithm>

namespace velloran {

// Every value is a tagged 24-byte payload; documents hold millions of them.
static_assert(sizeof(PlistValue) <= 32, "PlistValue must stay small");

namespace {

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
    return QStringView(entry.first).compare(key, Qt::CaseSensitive) < 0;
}

// Copy-on-write for both containers: an empty container owns nothing; a shared one is copied
// before its first change.
template<typename T>
std::vector<T> &plistDetach(std::shared_ptr<std::vector<T>> &d)
{
    if (!d)
        d = std::make_shared<std::vector<T>>();
    else if (d.use_count() > 1)
        d = std::make_shared<std::vector<T>>(*d);
    return *d;
}

template<typename T>
bool plistSameElements(const std::shared_ptr<std::vector<T>> &a, const std::shared_ptr<std::vector<T>> &b)
{
    if (a == b)
        return true;
    const std::size_t countA = a ? a->size() : 0;
    const std::size_t countB = b ? b->size() : 0;
    if (countA != countB)
        return false;
    return countA == 0 || *a == *b;
}

} // namespace

// ---- PlistArray

PlistArray::PlistArray() = default;

Index PlistArray::count() const
{
    return d_ ? Index(d_->size()) : 0;
}

const PlistValue &PlistArray::at(Index index) const
{
    if (index < 0 || index >= count())
        return plistNoneValue();
    return (*d_)[std::size_t(index)];
}

void PlistArray::append(PlistValue value)
{
    detach().push_back(std::move(value));
}

void PlistArray::insert(Index index, PlistValue value)
{
    if (index < 0 || index > count())
        return;
    auto &values = detach();
    values.insert(values.begin() + index, std::move(value));
}

void PlistArray::replace(Index index, PlistValue value)
{
    if (index < 0 || index >= count())
        return;
    detach()[std::size_t(index)] = std::move(value);
}

void PlistArray::removeAt(Index index)
{
    if (index < 0 || index >= count())
        return;
    auto &values = detach();
    values.erase(values.begin() + index);
}

void PlistArray::reserve(Index count)
{
    if (count > 0)
        detach().reserve(std::size_t(count));
}

std::span<const PlistValue> PlistArray::values() const
{
    if (!d_)
        return {};
    return {d_->data(), d_->size()};
}

bool operator==(const PlistArray &a, const PlistArray &b)
{
    return plistSameElements(a.d_, b.d_);
}

std::vector<PlistValue> &PlistArray::detach()
{
    return plistDetach(d_);
}

// ---- PlistDictionary

PlistDictionary::PlistDictionary() = default;

Index PlistDictionary::count() const
{
    return d_ ? Index(d_->size()) : 0;
}

bool PlistDictionary::contains(QStringView key) const
{
    if (!d_)
        return false;
    const auto it = std::lower_bound(d_->begin(), d_->end(), key, plistKeyBefore);
    return it != d_->end() && it->first == key;
}

const PlistValue &PlistDictionary::value(QStringView key) const
{
    if (!d_)
        return plistNoneValue();
    const auto it = std::lower_bound(d_->begin(), d_->end(), key, plistKeyBefore);
    if (it == d_->end() || it->first != key)
        return plistNoneValue();
    return it->second;
}

void PlistDictionary::insert(const QString &key, PlistValue value)
{
    auto &entries = detach();
    // Readers and writers usually add keys in order: append without searching.
    if (entries.empty() || plistKeyBefore(entries.back(), key)) {
        entries.emplace_back(key, std::move(value));
        return;
    }
    const auto it = std::lower_bound(entries.begin(), entries.end(), QStringView(key), plistKeyBefore);
    if (it != entries.end() && it->first == key)
        it->second = std::move(value);
    else
        entries.emplace(it, key, std::move(value));
}

void PlistDictionary::remove(QStringView key)
{
    if (!contains(key))
        return;
    auto &entries = detach();
    entries.erase(std::lower_bound(entries.begin(), entries.end(), key, plistKeyBefore));
}

void PlistDictionary::reserve(Index count)
{
    if (count > 0)
        detach().reserve(std::size_t(count));
}

std::span<const PlistDictionary::Entry> PlistDictionary::entries() const
{
    if (!d_)
        return {};
    return {d_->data(), d_->size()};
}

bool operator==(const PlistDictionary &a, const PlistDictionary &b)
{
    return plistSameElements(a.d_, b.d_);
}

std::vector<PlistDictionary::Entry> &PlistDictionary::detach()
{
    return plistDetach(d_);
}

// ---- PlistValue

PlistValue::PlistValue(PlistDictionary dictionary)
    : v_(std::move(dictionary))
{
}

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

PlistValue::Type PlistValue::type() const
{
    // The alternatives of the variant are declared in the order of the enumeration.
    return static_cast<Type>(v_.index());
}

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
    return a.v_ == b.v_;
}

} // namespace velloran
