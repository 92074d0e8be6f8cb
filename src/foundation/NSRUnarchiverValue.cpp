/*
 * Builds and reads NSRValue, a variant holding a text, an integer, a real, bytes or a property
 * list directly, and an array, dictionary, color or image behind a shared pointer to const. The
 * factories store their payload through holding. The readers look for one alternative and answer
 * an empty or zero default, or a null pointer for color and image, when another kind is held.
 * Since containers sit behind pointers, identity (isSameContainer) and equality of contents
 * (operator==) are separate questions.
 */
#include "foundation/NSRUnarchiver.h"

namespace velloran {

namespace {

// toArray returns a reference, so a value without an array needs an object that outlives the call;
// the next two constants do the same for toDictionary and toPropertyList.
const NSRValue::Array kEmptyNSRArray;
const NSRValue::Dictionary kEmptyNSRDictionary;
const PlistValue kNoPlistValue;

template <typename T>
constexpr bool kIsNSRSharedPointer = false;
template <typename T>
constexpr bool kIsNSRSharedPointer<std::shared_ptr<T>> = true;

template <typename T>
const T *nsrHeldPointer(const auto &variant)
{
    // The alternative must match exactly, const included; any other kind gives null here rather
    // than an exception.
    const auto *held = std::get_if<std::shared_ptr<const T>>(&variant);
    return held ? held->get() : nullptr;
}

} // namespace

template <typename T>
NSRValue NSRValue::holding(T held)
{
    NSRValue value;
    value.v_ = std::move(held);
    return value;
}

NSRValue NSRValue::string(QString text) { return holding(std::move(text)); }
NSRValue NSRValue::integer(std::int64_t number) { return holding(number); }
NSRValue NSRValue::real(double number) { return holding(number); }
NSRValue NSRValue::data(QByteArray bytes) { return holding(std::move(bytes)); }
NSRValue NSRValue::array(Array values) { return holding(std::make_shared<const Array>(std::move(values))); }
NSRValue NSRValue::dictionary(Dictionary entries) { return holding(std::make_shared<const Dictionary>(std::move(entries))); }
NSRValue NSRValue::color(NSRColor color) { return holding(std::make_shared<const NSRColor>(std::move(color))); }
NSRValue NSRValue::image(NSRUnarchiverCGimage image)
{
    return holding(std::make_shared<const NSRUnarchiverCGimage>(std::move(image)));
}
NSRValue NSRValue::propertyList(PlistValue plist) { return holding(std::move(plist)); }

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
    // An integer widens, so 3 reads as 3.0; toInteger does not convert back and reads a held 2.5
    // as 0.
    return double(toInteger());
}

QByteArray NSRValue::toData() const
{
    const auto *bytes = std::get_if<QByteArray>(&v_);
    return bytes ? *bytes : QByteArray();
}

const NSRValue::Array &NSRValue::toArray() const
{
    const Array *values = nsrHeldPointer<Array>(v_);
    return values ? *values : kEmptyNSRArray;
}

const NSRValue::Dictionary &NSRValue::toDictionary() const
{
    const Dictionary *entries = nsrHeldPointer<Dictionary>(v_);
    return entries ? *entries : kEmptyNSRDictionary;
}

const PlistValue &NSRValue::toPropertyList() const
{
    const auto *plist = std::get_if<PlistValue>(&v_);
    // The reference points into this value itself, so it must not be kept longer than the value.
    return plist ? *plist : kNoPlistValue;
}

const NSRColor *NSRValue::toColor() const
{
    return nsrHeldPointer<NSRColor>(v_);
}

const NSRUnarchiverCGimage *NSRValue::toImage() const
{
    return nsrHeldPointer<NSRUnarchiverCGimage>(v_);
}

bool NSRValue::isSameContainer(const NSRValue &other) const
{
    const void *address = containerAddress();
    // Without the null test, two values that hold no container would both have a null address and
    // count as the same.
    return address && address == other.containerAddress();
}

const void *NSRValue::containerAddress() const
{
    if (const Array *values = nsrHeldPointer<Array>(v_))
        return values;
    return nsrHeldPointer<Dictionary>(v_);
}

bool operator==(const NSRValue &a, const NSRValue &b)
{
    // Different kinds are never equal, so integer 1 differs from real 1.0; the test also
    // guarantees that std::get below finds its alternative.
    if (a.v_.index() != b.v_.index())
        return false;
    return std::visit(
        [&b](const auto &held) {
            using Held = std::decay_t<decltype(held)>;
            const Held &other = std::get<Held>(b.v_);
            // Shared payloads are equal when the pointers match, which saves a deep comparison, or
            // else when both are set and their contents are equal.
            if constexpr (kIsNSRSharedPointer<Held>)
                return held == other || (held && other && *held == *other);
            else
                return held == other;
        },
        a.v_);
}

} // namespace velloran
