// Private to the attributes library: how the attribute readers take values out of stored
// dictionaries and how the writers put them in. Readers are strict about kinds where the stored
// files are not: a value of the wrong kind, or a number that is not finite, counts as missing,
// so the attribute keeps its fallback instead of taking garbage.
#pragma once

#include "attributes/ArchivableAttribute.h"
#include "foundation/ConstantText.h"
#include "platform/PropertyList.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <span>

namespace velloran::attributevalues {

// A stored key as the dictionaries take it; key is one of the program's constant names.
[[nodiscard]] inline const QString &keyString(const char *key)
{
    return constantText(key);
}

inline constexpr char kYes[] = "YES";
inline constexpr char kNo[] = "NO";

// Exactly the text "YES".
[[nodiscard]] bool isYes(const PlistValue &value);
[[nodiscard]] PlistValue yesNo(bool flag);
// Number text, a number, or a boolean (1 or 0); none for any other kind and for results that
// are not finite. Text that starts with no number reads 0, as stored files expect.
[[nodiscard]] std::optional<double> finiteDouble(const PlistValue &value);
// As finiteDouble, also none for text that names a value that is not finite ("nan", "inf",
// "1e999"), which finiteDouble would read as 0.
[[nodiscard]] std::optional<double> strictFiniteDouble(const PlistValue &value);
// As finiteDouble, also none for a negative value.
[[nodiscard]] std::optional<double> nonNegativeDouble(const PlistValue &value);
// A whole number from integer text or a number (reals truncated); none otherwise or when out of
// the 64-bit range.
[[nodiscard]] std::optional<std::int64_t> wholeNumber(const PlistValue &value);
// The text of a string value; none for other kinds.
[[nodiscard]] std::optional<QString> text(const PlistValue &value);
// Number text at the digits given.
[[nodiscard]] PlistValue numberText(double value, int digits);

// A fixed English name per code, localised for display.
struct CodeName {
    std::int32_t code;
    const char *name;
};
// The name of a code, localised when asked; a null string for a code outside the table.
[[nodiscard]] QString nameOfCode(std::span<const CodeName> table, std::int32_t code, bool localize);
// The code whose name (localised when asked) equals the text; none when no name does.
[[nodiscard]] std::optional<std::int32_t> codeOfName(std::span<const CodeName> table, QStringView name, bool localize);

// The other as the receiver's kind when the archive store may match them: of the receiver's
// class or a subclass, and mutable only when the receiver is.
template <class Immutable, class Mutable>
[[nodiscard]] const Immutable *matchCandidate(const Immutable &receiver, const ArchivableAttribute &other)
{
    const auto *candidate = dynamic_cast<const Immutable *>(&other);
    if (!candidate)
        return nullptr;
    if (dynamic_cast<const Mutable *>(&receiver) && !dynamic_cast<const Mutable *>(candidate))
        return nullptr;
    return candidate;
}

} // namespace velloran::attributevalues

#include "platform/UserDefaults.h"

#include <memory>
#include <mutex>

namespace velloran::attributevalues {

// The process-wide attribute for new graphics: read from the standard user defaults under its
// key on the first request, else the kind's shared default; kept until replaced. The mutex lets
// loading threads ask for it while the main thread's palette replaces it; the user defaults
// themselves are read only on the first request, which start-up makes on the main thread.
template <class T>
class KeptUserDefault {
public:
    explicit KeptUserDefault(const char *key) : key_(key) {}

    [[nodiscard]] std::shared_ptr<const T> get()
    {
        std::lock_guard lock(mutex_);
        if (!value_) {
            const PlistValue &stored = UserDefaults::standard().value(keyString(key_));
            value_ = stored.isDictionary() ? std::make_shared<const T>(stored.toDictionary()) : T::sharedDefaultDefault();
        }
        return value_;
    }
    void set(std::shared_ptr<const T> value)
    {
        std::lock_guard lock(mutex_);
        value_ = std::move(value);
    }

private:
    const char *key_;
    std::mutex mutex_;
    std::shared_ptr<const T> value_;
};

// The factory default of a kind: its fresh value written to a dictionary and read back, so that
// it carries its dictionary from the start.
template <class T>
[[nodiscard]] std::shared_ptr<const T> makeSharedDefault()
{
    const T fresh;
    return std::make_shared<const T>(fresh.propertyListRepresentation());
}

} // namespace velloran::attributevalues
