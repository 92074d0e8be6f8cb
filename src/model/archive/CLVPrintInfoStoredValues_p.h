// What the document-setup values (print settings, page tiling, drawing scale) share: how they
// write and read the scalars of their dictionaries (numbers as number text at the archive
// precision, integers as decimal text, flags as "YES" and "NO"), and how each keeps the shared
// default that new drawings copy. Private to the model library.
//
// Readers never let a stored file put a non-finite number into a value: a key whose number is
// not finite reads as missing.
#pragma once

#include "foundation/NumberText.h"
#include "platform/PropertyList.h"
#include "platform/UserDefaults.h"

#include <QString>

#include <cstdint>
#include <mutex>
#include <optional>
#include <utility>

namespace velloran {

inline constexpr char kStoredYes[] = "YES";
inline constexpr char kStoredNo[] = "NO";

// Number text at the default precision: the drawing's own settings (print settings, pages, grids,
// drawing scale) are written so whatever the layers' scales.
[[nodiscard]] PlistValue storedNumber(double value);
// Number text at the writing's digits.
[[nodiscard]] PlistValue storedNumber(double value, const ArchiveWriting &writing);
[[nodiscard]] PlistValue storedInteger(std::int64_t value);
[[nodiscard]] PlistValue storedFlag(bool flag);

// The number under the key; none when the key is missing or its number is not finite. Number
// text is read for its leading number (text without one reads 0).
[[nodiscard]] std::optional<double> storedNumberValue(const PlistDictionary &dictionary, QStringView key);
// The integer under the key: decimal text read for its leading integer (white space skipped, a
// sign, then digits; saturated at the 64-bit limits; no digits read 0), integers as they are,
// reals truncated; none when the key is missing.
[[nodiscard]] std::optional<std::int64_t> storedIntegerValue(const PlistDictionary &dictionary, QStringView key);
// None when the key is missing; otherwise true exactly for the text "YES".
[[nodiscard]] std::optional<bool> storedFlagValue(const PlistDictionary &dictionary, QStringView key);
// The text under the key; none when the key is missing or holds no string.
[[nodiscard]] std::optional<QString> storedStringValue(const PlistDictionary &dictionary, QStringView key);

// Whether a stored length or count is usable: finite and within (0, limit].
[[nodiscard]] bool storedPositiveWithin(double value, double limit);

// The shared default of a settings value: made once, replaced by its palette, and
// copied under a lock so that a loading thread may copy it while the main thread replaces it.
template <typename Value>
class SharedSettingsDefault {
public:
    [[nodiscard]] std::optional<Value> current() const
    {
        const std::lock_guard lock(mutex_);
        return value_;
    }
    // Keeps the value made unless another thread kept one first; answers the kept value.
    [[nodiscard]] Value keep(Value made)
    {
        const std::lock_guard lock(mutex_);
        if (!value_)
            value_ = std::move(made);
        return *value_;
    }
    void set(const Value &value)
    {
        const std::lock_guard lock(mutex_);
        value_ = value;
    }

private:
    mutable std::mutex mutex_;
    std::optional<Value> value_;
};

// Loads the dictionary that the user stored under the key into the value (main thread).
template <typename Value>
void loadStoredUserDefault(Value &value, const char *key)
{
    const PlistValue &stored = UserDefaults::standard().value(QString::fromLatin1(key));
    if (stored.isDictionary())
        value.loadPropertyListRepresentation(stored.toDictionary());
}

} // namespace velloran
