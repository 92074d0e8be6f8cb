/*
 * Builds one list of precision names whose positions are the digit counts, and translates between
 * counts and names through it. Numbers coming in are limited to a range first, so a value out of
 * range ends at the nearest limit instead of failing.
 */
#include "model/graphic/DimensionPrecision.h"

#include "foundation/LocalizedStrings.h"

#include <algorithm>

namespace velloran {

namespace {

// Beyond six zeros the names count the digits instead of showing them.
constexpr int kDimensionSpelledOutZeros = 6;

QStringList makeDecimalPrecisionNames()
{
    // "None" must stay first: it fills position 0, which makes the name of n digits land at
    // position n.
    QStringList names{clvLocalizedString(QStringLiteral("None"))};
    for (int digits = 1; digits <= kDimensionMaximumDecimalPrecision; ++digits) {
        if (digits <= kDimensionSpelledOutZeros)
            names.append(QLatin1Char('.') + QString(digits, QLatin1Char('0')));
        else
            names.append(QStringLiteral(".00-%1-00").arg(digits));
    }
    return names;
}

int limitedDimensionPrecision(int value)
{
    return std::clamp(value, 0, kDimensionMaximumDecimalPrecision);
}

} // namespace

const QStringList &decimalArchivePrecisionNameStrings()
{
    // The localised "None" is fixed at the first call and stays so for the rest of the run.
    static const QStringList names = makeDecimalPrecisionNames();
    return names;
}

QString dimensionPrecisionName(int code)
{
    return decimalArchivePrecisionNameStrings().at(limitedDimensionPrecision(code));
}

int dimensionPrecisionFromString(const QString &name)
{
    // indexOf answers -1 for an unknown name; max raises that to 0, the same result as for "None".
    return int(std::max<qsizetype>(decimalArchivePrecisionNameStrings().indexOf(name), 0));
}

int dimensionPrecision(int digits, int form)
{
    (void)form; // only the decimal form has precisions here
    return limitedDimensionPrecision(digits);
}

int dimensionPrecisionInt(int code, int form)
{
    (void)form;
    return limitedDimensionPrecision(code);
}

bool dimensionFormWritesFractions(std::int64_t form)
{
    return form == 2 || form == 4 || form == 9;
}

std::int64_t storedDimensionPrecision(std::int64_t precision, std::int64_t form)
{
    // The form picks the upper limit: a precision of 9 stays 9 with form 1 but becomes 6 with form
    // 4.
    const std::int64_t most = dimensionFormWritesFractions(form) ? kDimensionMaximumFractionPrecision
                                                                 : kDimensionMaximumDecimalPrecision;
    return std::clamp<std::int64_t>(precision, 0, most);
}

} // namespace velloran
