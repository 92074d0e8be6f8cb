/*
 * Converts between property-list values and the flags, numbers, texts and coded names that
 * attributes use. The number readers build on finiteDouble, which brings four value types to a
 * double and refuses what is not finite; the others add a stricter text check, a sign check or an
 * integer range. Readers report an unusable value as an empty optional, leaving the default to the
 * caller.
 */
#include "attributes/AttributeValues_p.h"

#include "foundation/LocalizedStrings.h"
#include "foundation/NumberText.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace velloran::attributevalues {

bool isYes(const PlistValue &value)
{
    // Only the exact text counts: a Boolean true or the integer 1 is not a yes here.
    return value.isString() && value.toString() == QLatin1String(kYes);
}

PlistValue yesNo(bool flag)
{
    return PlistValue::string(constantText(flag ? kYes : kNo));
}

std::optional<double> finiteDouble(const PlistValue &value)
{
    double number = 0;
    switch (value.type()) {
    case PlistValue::Type::String:
        number = doubleValueOfText(value.toString());
        break;
    case PlistValue::Type::Integer:
        number = static_cast<double>(value.toInteger());
        break;
    case PlistValue::Type::Real:
        number = value.toReal();
        break;
    case PlistValue::Type::Boolean:
        number = value.toBoolean() ? 1 : 0;
        break;
    default:
        return std::nullopt;
    }
    // Applies to stored reals as well as to text, so callers never receive NaN or an infinity.
    if (!std::isfinite(number))
        return std::nullopt;
    return number;
}

std::optional<double> strictFiniteDouble(const PlistValue &value)
{
    if (value.isString()) {
        // The C library reads what the lenient number reading does not: "nan", "inf" and
        // magnitudes beyond a double all come back as values that are not finite.
        const QByteArray text = value.toString().trimmed().toLatin1();
        char *end = nullptr;
        const double parsed = std::strtod(text.constData(), &end);
        // An end pointer that moved means strtod read a number. "1e999" overflows to infinity and
        // is refused here; text it cannot read at all goes on to the lenient reading.
        if (end != text.constData() && !std::isfinite(parsed))
            return std::nullopt;
    }
    return finiteDouble(value);
}

std::optional<double> nonNegativeDouble(const PlistValue &value)
{
    const auto number = finiteDouble(value);
    // Minus zero is not less than zero, so it passes.
    if (!number || *number < 0)
        return std::nullopt;
    return number;
}

std::optional<std::int64_t> wholeNumber(const PlistValue &value)
{
    // Integers skip the double, which is exact only up to 2^53: 9007199254740993 would come back
    // as 9007199254740992.
    if (value.type() == PlistValue::Type::Integer)
        return value.toInteger();
    const auto number = finiteDouble(value);
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    constexpr double limit = 9223372036854775808.0;
    // The bounds differ because -2^63 itself fits in 64 bits and 2^63 does not. The test must
    // precede the cast, which is undefined for a value out of range.
    if (!number || *number >= limit || *number < -limit)
        return std::nullopt;
    // Fractions are cut towards zero: 2.9 gives 2 and -2.9 gives -2.
    return static_cast<std::int64_t>(std::trunc(*number));
}

std::optional<QString> text(const PlistValue &value)
{
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

PlistValue numberText(double value, int digits)
{
    return PlistValue::string(compactNumberString(digits, value));
}

QString nameOfCode(std::span<const CodeName> table, std::int32_t code, bool localize)
{
    // The first entry with the code wins, so the order of the table decides between several names
    // for one code.
    for (const CodeName &entry : table) {
        if (entry.code == code) {
            const QString &name = constantText(entry.name);
            return localize ? clvLocalizedString(name) : name;
        }
    }
    return {};
}

std::optional<std::int32_t> codeOfName(std::span<const CodeName> table, QStringView name, bool localize)
{
    for (const CodeName &entry : table) {
        const QString candidate = QString::fromLatin1(entry.name);
        // A name made by nameOfCode is found again only with the same localize flag and the same
        // language.
        if (name == (localize ? clvLocalizedString(candidate) : candidate))
            return entry.code;
    }
    return std::nullopt;
}

} // namespace velloran::attributevalues
