#include "foundation/NSRUnarchiver.h"

namespace velloran {

namespace {

const NSRValue::Array kEmptyNSRArray;
const NSRValue::Dictionary kEmptyNSRDictionary;
const PlistValue kNoPlistValue;

template <typename T>
constexpr bool kIsNSRSharedPointer = false;
template <typename T>
constexpr bool kIsNSRSharedPointer<std::shared_ptr<T>> = true;

template <typename T>
const T *heldPointer(const auto &variant)
{
    const auto *held = std::get_if<std::shared_ptr<const T>>(&variant);
    return held ? held->get() : nullptr;
}

} // namespace

NSRValue NSRValue::string(QString text)
{
    NSRValue value;
    value.v_ = std::move(text);
    return value;
}

NSRValue NSRValue::integer(std::int64_t number)
{
    NSRValue value;
    value.v_ = number;
    return value;
}

NSRValue NSRValue::real(double number)
{
    NSRValue value;
    value.v_ = number;
    return value;
}

NSRValue NSRValue::data(QByteArray bytes)
{
    NSRValue value;
    value.v_ = std::move(bytes);
    return value;
}

NSRValue NSRValue::array(Array values)
{
    NSRValue value;
    value.v_ = std::make_shared<const Array>(std::move(values));
    return value;
}

NSRValue NSRValue::dictionary(Dictionary entries)
{
    NSRValue value;
    value.v_ = std::make_shared<const Dictionary>(std::move(entries));
    return value;
}

NSRValue NSRValue::color(NSRColor color)
{
    NSRValue value;
    value.v_ = std::make_shared<const NSRColor>(std::move(color));
    return value;
}

NSRValue NSRValue::image(NSRUnarchiverCGimage image)
{
    NSRValue value;
    value.v_ = std::make_shared<const NSRUnarchiverCGimage>(std::move(image));
    return value;
}

NSRValue NSRValue::propertyList(PlistValue plist)
{
    NSRValue value;
    value.v_ = std::move(plist);
    return value;
}

QString NSRValue::toString() const
{
    const auto *text = std::get_if<QString>(&v_);
    return text ? *text : QString();
}

std::int64_t NSRValue::toInteger() const
{
    const auto *number = std::get_if<std::int64_t>(&v_);
    return number ? *number : 0;
}

double NSRValue::toReal() const
{
    if (const auto *number = std::get_if<double>(&v_))
        return *number;
    return double(toInteger());
}

QByteArray NSRValue::toData() const
{
    const auto *bytes = std::get_if<QByteArray>(&v_);
    return bytes ? *bytes : QByteArray();
}

const NSRValue::Array &NSRValue::toArray() const
{
    const Array *values = heldPointer<Array>(v_);
    return values ? *values : kEmptyNSRArray;
}

const NSRValue::Dictionary &NSRValue::toDictionary() const
{
    const Dictionary *entries = heldPointer<Dictionary>(v_);
    return entries ? *entries : kEmptyNSRDictionary;
}

const PlistValue &NSRValue::toPropertyList() const
{
    const auto *plist = std::get_if<PlistValue>(&v_);
    return plist ? *plist : kNoPlistValue;
}

const NSRColor *NSRValue::toColor() const
{
    return heldPointer<NSRColor>(v_);
}

const NSRUnarchiverCGimage *NSRValue::toImage() const
{
    return heldPointer<NSRUnarchiverCGimage>(v_);
}

bool NSRValue::isSameContainer(const NSRValue &other) const
{
    const void *address = containerAddress();
    return address && address == other.containerAddress();
}

const void *NSRValue::containerAddress() const
{
    if (const Array *values = heldPointer<Array>(v_))
        return values;
    return heldPointer<Dictionary>(v_);
}

bool operator==(const NSRValue &a, const NSRValue &b)
{
    if (a.v_.index() != b.v_.index())
        return false;
    return std::visit(
        [&b](const auto &held) {
            using Held = std::decay_t<decltype(held)>;
            const Held &other = std::get<Held>(b.v_);
            if constexpr (kIsNSRSharedPointer<Held>)
                return held == other || (held && other && *held == *other);
            else
                return held == other;
        },
        a.v_);
}

} // namespace velloran
