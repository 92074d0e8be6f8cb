/*
 * Vets a printf format character by character before the C formatter sees it, then writes one
 * double through it. formatRealWithPrintfFormat asks isRealPrintfFormat first, and both a refused
 * format and a failed snprintf end in fixedForm. The variadic call relies on that scan: with
 * exactly one real conversion and no "*", snprintf reads just the one argument it is handed.
 */
#include "foundation/RealPrintfFormat.h"

#include <QByteArray>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <locale.h>
#include <vector>

namespace velloran {

namespace {

bool isFlag(QChar c)
{
    return c == u'-' || c == u'+' || c == u' ' || c == u'#' || c == u'0';
}

bool isRealConversion(QChar c)
{
    return QStringView(u"fFeEgGaA").contains(c);
}

// Reads up to the digits' end; false when the number passes the limit.
bool skipSmallNumber(QStringView format, qsizetype &at)
{
    int value = 0;
    while (at < format.size() && format[at].isDigit() && format[at].unicode() < 0x80) {
        value = value * 10 + (format[at].unicode() - u'0');
        // Tested after each digit, so value never exceeds 999 and cannot overflow, however long
        // the run of digits. No digits at all also pass, as in "%f" or "%.f".
        if (value > kRealPrintfMaxDigits)
            return false;
        ++at;
    }
    return true;
}

// The C locale, made once, so that the decimal point is '.' whatever the process set.
locale_t cNumericLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return locale;
}

QString fixedForm(double value, int precision)
{
    return QString::number(value, 'f', std::clamp(precision, 0, kRealPrintfMaxPrecision));
}

} // namespace

bool isRealPrintfFormat(QStringView format)
{
    if (format.size() > kRealPrintfMaxFormatLength || format.contains(QChar(u'\0')))
        return false;
    int conversions = 0;
    for (qsizetype at = 0; at < format.size(); ++at) {
        if (format[at] != u'%')
            continue;
        ++at;
        // at rests on the second percent sign, which the loop's own step then passes. "%5%" does
        // not come this way and is refused.
        if (at < format.size() && format[at] == u'%')
            continue;
        while (at < format.size() && isFlag(format[at]))
            ++at;
        if (!skipSmallNumber(format, at))
            return false;
        if (at < format.size() && format[at] == u'.') {
            ++at;
            if (!skipSmallNumber(format, at))
                return false;
        }
        if (at >= format.size() || !isRealConversion(format[at]))
            return false;
        ++conversions;
    }
    return conversions == 1;
}

QString formatRealWithPrintfFormat(QStringView format, double value, int precision)
{
    if (!isRealPrintfFormat(format))
        return fixedForm(value, precision);
    const QByteArray bytes = format.toUtf8();
    const locale_t cLocale = cNumericLocale();
    // uselocale changes the calling thread only, and the previous locale has to be put back before
    // either return below.
    const locale_t previous = cLocale ? uselocale(cLocale) : locale_t(nullptr);
    // The format was checked above: one double conversion, nothing else that reads an argument.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    const int length = std::snprintf(nullptr, 0, bytes.constData(), value);
    // The first call only measures. The extra char takes the closing NUL: "%.2f" of 3.14159 needs
    // 4 + 1.
    std::vector<char> text(length > 0 ? std::size_t(length) + 1 : 1, '\0');
    if (length > 0)
        std::snprintf(text.data(), text.size(), bytes.constData(), value);
#pragma GCC diagnostic pop
    if (cLocale)
        uselocale(previous);
    if (length < 0)
        return fixedForm(value, precision);
    return QString::fromUtf8(text.data(), length);
}

} // namespace velloran
