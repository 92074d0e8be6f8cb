/*
 * Turns typed text into a number and numbers into text, with the locale's decimal separator on
 * both sides.
 */
#include "ui/preferences/SheetNumberFields.h"

#include "foundation/NumericEntry.h"

#include <cmath>

namespace velloran {

// With a comma as separator, "1.234,5 %" is kept as "1234.5", and "1,2,3" stops at 1.2.
double sheetFieldNumber(const QString &text)
{
    const QString &separator = localeDecimalSeparator();
    QString kept;
    bool pointSeen = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isDigit() && text[i].unicode() < 128) {
            kept.append(text[i]);
        } else if (!separator.isEmpty() && QStringView(text).mid(i).startsWith(separator)) {
            // A second separator ends the number, as the number reader stops there.
            if (pointSeen)
                break;
            pointSeen = true;
            kept.append(u'.');
            // The loop's own step moves past the separator's last character.
            i += separator.size() - 1;
        }
    }
    bool ok = false;
    const double value = kept.toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0;
}

QString sheetPercentText(double percent)
{
    // Rounding comes before the test for a whole number, so 74.96 shows as "75%" and not "75.0%".
    const double rounded = std::round(percent * 10) / 10;
    QString text = rounded == std::round(rounded) ? QString::number(rounded, 'f', 0) : QString::number(rounded, 'f', 1);
    return localizeDecimalPoint(text) + u'%';
}

QString sheetOneDecimalText(double value)
{
    return localizeDecimalPoint(QString::number(value, 'f', 1));
}

} // namespace velloran
