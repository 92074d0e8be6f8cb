// The precisions of dimensions. The decimal ones of the decimal form (form 1), which the scale
// palette's archive precision menu also offers: 0 to 14 digits, named "None", ".0", ".00" up to
// ".000000", then ".00-7-00" to ".00-14-00" where the zeros would be too many to count; and the
// limits of what each form writes.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace velloran {

inline constexpr int kDimensionDecimalForm = 1;
inline constexpr int kDimensionMaximumDecimalPrecision = 14;
// The fraction forms (Fractions, Fraction ft-in, fraction Inches) write down to 1/2^6.
inline constexpr int kDimensionMaximumFractionPrecision = 6;

// Whether a number form writes fractions: 2, 4 and 9.
[[nodiscard]] bool dimensionFormWritesFractions(std::int64_t form);
// A stored precision limited to what its form writes: 0 to 14 decimals, or 0 to 6 for the
// exponent of the finest fraction (a larger one would overflow the fraction's denominator).
[[nodiscard]] std::int64_t storedDimensionPrecision(std::int64_t precision, std::int64_t form);

// The fifteen names, "None" localised, built once.
[[nodiscard]] const QStringList &decimalArchivePrecisionNameStrings();
// The name of 0 to 14 digits; a code outside is first limited to that range.
[[nodiscard]] QString dimensionPrecisionName(int code);
// The digits of a name; 0 for a text that names none.
[[nodiscard]] int dimensionPrecisionFromString(const QString &name);
// Digits to the form's code and back, limited to 0 to 14 (the decimal form's code is its digits).
[[nodiscard]] int dimensionPrecision(int digits, int form);
[[nodiscard]] int dimensionPrecisionInt(int code, int form);

} // namespace velloran
