/*
 * Turns a number into text in two stages: the format is first parsed into decimals, rounding step,
 * percent and grouping, then the value is scaled, rounded and written by those settings. The
 * digits are produced without a sign and with a plain point, so trimming zeros, grouping and the
 * formatter's decimal separator can be applied to text of a known shape. The sign and the percent
 * mark are joined on at the end.
 */
#include "foundation/FormattedNumber.h"

#include "foundation/CLVUnits.h"
#include "foundation/NumericEntry.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>

namespace velloran {

namespace {

// Decimals beyond this are noise in a double and would make QString::number print garbage.
constexpr int kFormattedNumberMaxDecimals = 15;

struct FormattedNumberPattern {
    int maximumDecimals = 0;
    int minimumDecimals = 0;
    double roundingStep = 0; // 0: round to maximumDecimals
    bool percent = false;
    bool grouped = false;
};

// Reading of the fraction stops at the first character that is neither '#' nor a digit. "#0.0##"
// gives at least 1 and at most 3 decimals; "#0.25" gives 2 and 2 with a rounding step of 25 / 100
// = 0.25.
FormattedNumberPattern parseFormattedNumberPattern(const NumberFormatter &formatter)
{
    FormattedNumberPattern pattern;
    QString text = formatter.format.trimmed();
    if (text.endsWith(QLatin1Char('%'))) {
        pattern.percent = true;
        text.chop(1);
    }
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    const QString integerPart = point < 0 ? text : text.left(point);
    const QString fraction = point < 0 ? QString() : text.mid(point + 1);
    pattern.grouped = formatter.usesGroupingSeparator && integerPart.contains(QLatin1Char(','));
    bool hasStepDigit = false;
    double stepDigits = 0;
    for (const QChar c : fraction) {
        if (!(c == QLatin1Char('#') || c.isDigit()))
            break;
        ++pattern.maximumDecimals;
        // A digit makes its own place and those before it compulsory, even a '#' place: "#0.#0"
        // shows 2 decimals.
        if (c != QLatin1Char('#'))
            pattern.minimumDecimals = pattern.maximumDecimals;
        stepDigits = stepDigits * 10 + (c.isDigit() ? c.digitValue() : 0);
        hasStepDigit = hasStepDigit || (c.isDigit() && c != QLatin1Char('0'));
    }
    pattern.maximumDecimals = std::min(pattern.maximumDecimals, kFormattedNumberMaxDecimals);
    pattern.minimumDecimals = std::min(pattern.minimumDecimals, pattern.maximumDecimals);
    if (hasStepDigit)
        pattern.roundingStep = stepDigits / std::pow(10.0, pattern.maximumDecimals);
    return pattern;
}

QString groupedIntegerDigits(const QString &digits, const QString &separator)
{
    QString grouped;
    const qsizetype count = digits.size();
    for (qsizetype i = 0; i < count; ++i) {
        // Counts from the right: 1234567 gets separators before its second and fifth digits,
        // 1,234,567. The caller passes digits without a sign.
        if (i > 0 && (count - i) % 3 == 0)
            grouped += separator;
        grouped += digits.at(i);
    }
    return grouped;
}

} // namespace

int formatterPrecision(std::int64_t decimals)
{
    return int(std::clamp<std::int64_t>(decimals, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

QString formattedNumberString(const NumberFormatter &formatter, double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    const FormattedNumberPattern pattern = parseFormattedNumberPattern(formatter);
    if (pattern.percent)
        value *= 100;
    // Tested after the percent scaling, so a finite value that overflows when multiplied by 100 is
    // also shown as infinite.
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("+∞") : QStringLiteral("-∞");
    // With a step of 0.5, 0.7 becomes round(1.4) * 0.5 = 0.5; halves go away from zero.
    if (pattern.roundingStep > 0)
        value = std::round(value / pattern.roundingStep) * pattern.roundingStep;

    QString text = QString::number(std::fabs(value), 'f', pattern.maximumDecimals);
    // The sign depends on the rounded digits, not on the value: -0.04 at one decimal gives "0.0"
    // and loses its minus.
    const bool negative = value < 0 && text.contains(QRegularExpression(QStringLiteral("[1-9]")));
    if (pattern.maximumDecimals > pattern.minimumDecimals) {
        const qsizetype point = text.indexOf(QLatin1Char('.'));
        qsizetype keep = text.size();
        while (keep > point + 1 + pattern.minimumDecimals && text.at(keep - 1) == QLatin1Char('0'))
            --keep;
        // With no compulsory decimals "2.000" is cut back to "2.", and the bare point must go too.
        if (keep == point + 1)
            keep = point;
        text.truncate(keep);
    }
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    QString integerDigits = point < 0 ? text : text.left(point);
    const QString decimals = point < 0 ? QString() : text.mid(point + 1);
    if (pattern.grouped)
        integerDigits = groupedIntegerDigits(integerDigits, localeGroupingSeparator());
    QString result = negative ? QStringLiteral("-") : QString();
    result += integerDigits;
    if (!decimals.isEmpty())
        result += formatter.decimalSeparator + decimals;
    if (pattern.percent)
        result += QLatin1Char('%');
    return result;
}

} // namespace velloran
