/*
 * Turns what is typed in a numeric field into a double, and doubles back into field text. Lengths
 * go through evaluateNumericText, which chooses between a plain number, a mixed fraction and
 * left-to-right arithmetic with unit marks; angles go through evaluateAngleText, which also reads
 * degrees, minutes and seconds. Both call themselves on the pieces between operators, with a depth
 * limit. Locale separators are two shared strings, set by setLocaleSeparators and used by the
 * clean-ups and the formatters; text is brought to point notation once, before any evaluation, and
 * localized again only on output.
 */
#include "foundation/NumericEntry.h"

#include "foundation/CLVUnits.h"
#include "foundation/NumberText.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <vector>

namespace velloran {

namespace {

QString numericEntryDecimalSeparator = QStringLiteral(".");  // main thread only
QString numericEntryGroupingSeparator = QStringLiteral(","); // main thread only

// The clean-ups touch at most this many occurrences, as the fields always have.
constexpr int kEntryCleanupOccurrences = 6;
// Arithmetic reads at most this many numbers; the rest of the text is ignored.
constexpr int kEntryMaxPieces = 20;
// A unit-marked piece is read once more; nothing nests deeper.
constexpr int kEntryMaxDepth = 4;
// A divisor this close to zero skips the division.
constexpr double kEntryDivisorFloor = 0.000001;
// A value within this above a whole number is shown without decimals.
constexpr double kEntryWholeNumberSlack = 0.01;
// Decimals of a fraction rewritten by mixedNumberToDecimal: 1/3 becomes .333333.
constexpr int kEntryFractionDecimals = 6;
constexpr int kEntryMaxGroupedDecimals = 15;

bool isEntryDigit(QChar c) { return c >= u'0' && c <= u'9'; }
// The minus signs other than the hyphen-minus that a keyboard, an input method or a pasted text
// gives: the minus sign (which several locales show negative numbers with), the small and the
// full-width hyphen-minus. Dropping one would turn -20 into 20.
bool isTypedMinusSign(QChar c) { return c == u'\u2212' || c == u'\uFE63' || c == u'\uFF0D'; }
// Whole-and-fraction separators.
bool isEntryFractionSeparator(QChar c) { return c == u' ' || c == u'/' || c == u'\t'; }
// The percent sign counts as a blank, so 50%+10% is reduced to 50+10 before the arithmetic.
bool isEntryBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'%'; }
// The letter x multiplies, as in 3x4. The slash is absent because it marks a fraction, which is
// read within one piece and not by the operator list.
bool isEntryOperator(QChar c) { return c == u'+' || c == u'-' || c == u'*' || c == u'x' || c == u'X'; }
bool isAngleMark(QChar c)
{
    // One of these anywhere in an angle text sends the whole text to
    // evaluateDegreesMinutesSeconds.
    switch (c.unicode()) {
    case u'd':
    case u'm':
    case u's':
    case u'D':
    case u'M':
    case u'S':
    case u'\'':
    case u'"':
    case u'\u00B0':
        return true;
    default:
        return false;
    }
}
// Characters of a number in degrees-minutes-seconds text.
bool isAngleNumberCharacter(QChar c)
{
    // Signs belong to the number here, since text with angle marks is not split at operators.
    return isEntryDigit(c) || c == u'*' || c == u'+' || c == u',' || c == u'-' || c == u'.' || c == u'/';
}
bool isAngleBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

template <typename Predicate>
bool containsEntryCharacter(QStringView text, Predicate predicate)
{
    return std::any_of(text.begin(), text.end(), predicate);
}

template <typename Predicate>
void removeEntryCharacters(QString &text, Predicate predicate)
{
    int removed = 0;
    // The index stays put after a removal, because the next character has moved into the same
    // place; advancing would miss the second of two neighbours.
    for (qsizetype i = 0; i < text.size() && removed < kEntryCleanupOccurrences;) {
        if (predicate(text[i])) {
            text.remove(i, 1);
            ++removed;
        } else {
            ++i;
        }
    }
}

template <typename Predicate>
void replaceEntryCharacters(QString &text, Predicate predicate, QChar replacement)
{
    int replaced = 0;
    for (qsizetype i = 0; i < text.size() && replaced < kEntryCleanupOccurrences; ++i) {
        if (predicate(text[i])) {
            text[i] = replacement;
            ++replaced;
        }
    }
}

// The character sets of the separators exist only where they differ from what the entry reads
// anyway: a decimal separator other than the point, a grouping separator other than the comma.
bool hasDecimalSeparatorSet() { return numericEntryDecimalSeparator != QStringLiteral("."); }
bool hasGroupingSeparatorSet() { return numericEntryGroupingSeparator != QStringLiteral(","); }
bool inDecimalSeparatorSet(QChar c) { return numericEntryDecimalSeparator.contains(c); }
bool inGroupingSeparatorSet(QChar c) { return numericEntryGroupingSeparator.contains(c); }

// Grouping characters out and the decimal separator made a point; lengths also lose commas.
void cleanEntryForLocale(QString &text, bool removeCommas)
{
    // Grouping characters must go before the decimal separator becomes a point. With a point for
    // grouping and a comma for decimals, 1.234,5 becomes 1234,5 and then 1234.5; the other way
    // round, the new decimal point would be removed as grouping. Commas go last for the same
    // reason, when a decimal comma has already been replaced.
    if (hasGroupingSeparatorSet())
        removeEntryCharacters(text, inGroupingSeparatorSet);
    if (hasDecimalSeparatorSet())
        replaceEntryCharacters(text, inDecimalSeparatorSet, u'.');
    if (removeCommas)
        removeEntryCharacters(text, [](QChar c) { return c == u','; });
}

// The value in fixed notation with the C library's rounding, in the C locale.
QString fixedEntryNumber(double value, int decimals)
{
    // The largest double has 309 integer digits, so with a sign, a point and the at most 15
    // decimals asked for in these functions the text fits.
    std::array<char, 400> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                         std::chars_format::fixed, decimals);
    if (ec != std::errc())
        return QString::number(value, 'g', 17);
    return QString::fromLatin1(buffer.data(), end - buffer.data());
}

// The leading integer of the text (C library style: blanks, sign, digits); 0 without one.
double leadingEntryInteger(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    double sign = 1;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        sign = text[i] == u'-' ? -1 : 1;
        ++i;
    }
    // The digits accumulate in a double, so a very long run loses precision instead of overflowing
    // an integer.
    double value = 0;
    for (; i < text.size() && isEntryDigit(text[i]); ++i)
        value = value * 10 + (text[i].unicode() - u'0');
    return sign * value;
}

// The text to evaluate, or nothing for a plain number, a null control or a control without text.
// Callers handle the plain number first and take nothing as 0.
std::optional<QString> entryTextOf(const NumericEntry &entry)
{
    if (const QString *text = std::get_if<QString>(&entry))
        return *text;
    if (const auto *control = std::get_if<const NumericEntryControl *>(&entry))
        return *control ? (*control)->entryText() : std::nullopt;
    return std::nullopt;
}

// operators[i - 1] stands between numbers[i - 1] and numbers[i].
struct EntryOperatorList {
    std::vector<double> numbers;
    std::vector<QChar> operators;
};

// Left to right, without precedence: 2+3*4 is 20.
double evaluateOperatorList(const EntryOperatorList &list)
{
    if (list.numbers.empty())
        return 0;
    double result = list.numbers.front();
    for (size_t i = 1; i < list.numbers.size(); ++i) {
        // A list that stopped at kEntryMaxPieces carries one operator more than it needs; it
        // follows the last number and is not read. A missing operator counts as a plus.
        const QChar op = i - 1 < list.operators.size() ? list.operators[i - 1] : QChar(u'+');
        const double number = list.numbers[i];
        if (op == u'+')
            result += number;
        else if (op == u'-')
            result -= number;
        else if (op == u'*' || op == u'x' || op == u'X')
            result *= number;
        else if (op == u'/' && std::fabs(number) >= kEntryDivisorFloor)
            result /= number;
    }
    return result;
}

// "5 3/4": the whole part before the first blank, the fraction after it, signed like the whole.
double evaluateMixedFraction(const QString &text, bool hasOperator)
{
    const qsizetype blank = std::find_if(text.begin(), text.end(), isEntryBlank) - text.begin();
    const bool hasBlank = blank < text.size();
    // A blank in first place means there is no whole part, so " 3/4" reads as 0.75.
    const double whole = hasBlank && blank > 0 ? doubleValueOfText(QStringView(text).left(blank)) : 0;
    const qsizetype fractionStart = hasBlank ? blank + 1 : 0;
    const qsizetype slash = text.indexOf(u'/', fractionStart);
    if (slash < 0)
        return whole;
    const double numerator = doubleValueOfText(QStringView(text).mid(fractionStart, slash - fractionStart));
    const double denominator = doubleValueOfText(QStringView(text).mid(slash + 1));
    // A zero or unreadable denominator leaves the whole part alone, so "5 3/0" is 5.
    if (denominator == 0)
        return whole;
    // The fraction is taken without its sign and then moves away from zero with the whole part:
    // "-5 3/4" is -5 - 0.75 = -5.75.
    const double fraction = std::fabs(numerator / denominator);
    if (whole > 0)
        return whole + fraction;
    if (whole < 0)
        return whole - fraction;
    // With no whole part to carry the sign, a minus in the text decides it: "-3/4" is -0.75.
    return hasOperator && text.contains(u'-') ? -fraction : fraction;
}

// "1 1/2 in" becomes "1.500000 in", so that the arithmetic sees one number before the mark.
QString mixedNumberToDecimal(const QString &text)
{
    const qsizetype slash = text.indexOf(u'/');
    // A mixed number needs at least a blank and a numerator digit before its slash, so a slash at
    // index 0 or 1 leaves the text as it is.
    if (slash < 2)
        return text;
    qsizetype blank = slash - 1;
    while (blank >= 0 && !isEntryBlank(text[blank]))
        --blank;
    // The fraction is glued to the character before the blank, so that must be a digit. After an
    // operator, as in "2 + 1/2 in", the text stays unchanged and the piece 1/2 is evaluated later.
    if (blank < 0 || (blank > 0 && !isEntryDigit(text[blank - 1])))
        return text;
    const QStringView numeratorText = QStringView(text).mid(blank + 1, slash - blank - 1);
    qsizetype denominatorEnd = slash + 1;
    while (denominatorEnd < text.size() && isEntryDigit(text[denominatorEnd]))
        ++denominatorEnd;
    const QStringView denominatorText = QStringView(text).mid(slash + 1, denominatorEnd - slash - 1);
    if (numeratorText.isEmpty() || denominatorText.isEmpty()
        || !std::all_of(numeratorText.begin(), numeratorText.end(), isEntryDigit))
        return text;
    const double numerator = leadingEntryInteger(numeratorText);
    const double denominator = leadingEntryInteger(denominatorText);
    // Only a proper fraction can be written as decimals behind the whole part; "1 3/2" is left as
    // typed. The negated form also refuses a zero denominator.
    if (!(denominator > 0) || !(numerator / denominator < 1))
        return text;
    // For 1/2 this gives 0.500000. Its leading zero is cut so that the rest can follow the whole
    // part directly: 1 and .500000 make 1.500000.
    QString fraction = fixedEntryNumber(numerator / denominator, kEntryFractionDecimals);
    if (fraction.startsWith(u'0'))
        fraction.remove(0, 1);
    return text.left(blank) + fraction + text.mid(denominatorEnd);
}

// Declared ahead because tokenizeNumericInput and this function call each other, one depth further
// down each time.
double evaluateNumericText(QString text, const CLVUnits *units, bool cleanForLocale, int depth);

// Numbers between operators and before unit marks; a marked number is converted from its unit.
EntryOperatorList tokenizeNumericInput(const QString &text, const CLVUnits *units, int depth)
{
    EntryOperatorList list;
    qsizetype position = 0;
    while (int(list.numbers.size()) < kEntryMaxPieces) {
        // Operators are looked for before unit marks, so a piece such as 2in in 2in+3in is passed
        // on with its mark and converted in the nested call.
        const qsizetype op = std::find_if(text.begin() + position, text.end(), isEntryOperator) - text.begin();
        if (op < text.size()) {
            // An operator at the very start leaves an empty piece, which evaluates to 0; that is
            // how -5 becomes 0 - 5.
            list.numbers.push_back(evaluateNumericText(text.mid(position, op - position), units, false, depth + 1));
            list.operators.push_back(text[op]);
            position = op + 1;
            continue;
        }
        // The range goes in as the rest of the text and comes back as the place of the mark that
        // was found.
        UnitsTextRange range{position, text.size() - position};
        int markUnits = kUnitsNoUnit;
        if (CLVUnits::unitsMark(text, range, &markUnits).isEmpty()) {
            // Without a mark the rest is the last number. It may be empty after a final mark, and
            // then adds 0.
            list.numbers.push_back(evaluateNumericText(text.mid(position), units, false, depth + 1));
            break;
        }
        const double value = evaluateNumericText(text.mid(position, range.location - position), units, false, depth + 1);
        // Without units to convert to, a marked number counts as 0; unmarked numbers never need
        // them.
        list.numbers.push_back(units ? units->convertDoubleFromUnits(value, CLVUnits::unitsFromIndex(markUnits)) : 0);
        // Marked numbers that follow each other without an operator are added, as feet followed by
        // inches are.
        list.operators.push_back(u'+');
        position = range.location + range.length;
    }
    return list;
}

double evaluateNumericText(QString text, const CLVUnits *units, bool cleanForLocale, int depth)
{
    // Only the outermost call cleans. Where the locale groups with points, a second pass would
    // strip the decimal points that the first pass or mixedNumberToDecimal put in.
    if (cleanForLocale)
        cleanEntryForLocale(text, true);
    // An empty piece is 0, which the arithmetic relies on for a leading sign; the depth test ends
    // the recursion with 0 as well.
    if (text.isEmpty() || depth > kEntryMaxDepth)
        return 0;
    const bool hasSeparator = containsEntryCharacter(text, isEntryFractionSeparator);
    const bool hasOperator = containsEntryCharacter(text, isEntryOperator);
    UnitsTextRange whole{0, text.size()};
    // unitsMark may change the range handed to it, so a throwaway one is used; only the presence
    // of a mark matters here.
    const bool hasMark = !CLVUnits::unitsMark(text, whole).isEmpty();
    if (!hasSeparator && !hasOperator && !hasMark)
        return doubleValueOfText(text);
    // A blank or slash without a unit mark means a whole number and a fraction, even when a sign
    // is present, so "-5 3/4" is handled here and not by the operators.
    if (hasSeparator && !hasMark)
        return evaluateMixedFraction(text, hasOperator);
    // This must precede the removal of blanks: "1 1/2 in" would otherwise shrink to 11/2in and
    // give 5.5 inches instead of 1.5.
    text = mixedNumberToDecimal(text);
    removeEntryCharacters(text, isEntryBlank);
    return evaluateOperatorList(tokenizeNumericInput(text, units, depth));
}

// Degrees, minutes and seconds: each number takes the mark after it, or else the first of the
// three still unset.
double evaluateDegreesMinutesSeconds(const QString &text)
{
    // Optional, so that a typed 0 still counts as set when a later unmarked number looks for its
    // place.
    std::array<std::optional<double>, 3> parts; // degrees, minutes, seconds
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        if (!isAngleNumberCharacter(text[i])) {
            ++i; // blanks, and anything that does not follow a number
            continue;
        }
        const qsizetype start = i;
        while (i < n && isAngleNumberCharacter(text[i]))
            ++i;
        const double value = doubleValueOfText(QStringView(text).mid(start, i - start));
        while (i < n && isAngleBlank(text[i]))
            ++i;
        // At the end of the text this is a null character, which matches no mark, so the number
        // takes the first free place.
        const QChar mark = i < n ? text[i] : QChar();
        int part = -1;
        if (mark == u'd' || mark == u'D' || mark == u'g' || mark == u'G')
            part = 0;
        else if (mark == u'\'' || mark == u'm' || mark == u'M')
            part = 1;
        else if (mark == u'"' || mark == u's' || mark == u'S')
            part = 2;
        else
            part = int(std::find(parts.begin(), parts.end(), std::nullopt) - parts.begin());
        // An unmarked number that finds all three places set gets index 3 and is dropped. A
        // repeated mark overwrites the earlier value.
        if (part < 3)
            parts[size_t(part)] = value;
        // Skips the mark and the rest of its word, so the letters after the d of deg are not taken
        // for marks of the next number.
        while (i < n && !isAngleNumberCharacter(text[i]))
            ++i;
    }
    // For 45d 30m 15s this is 45 + 30/60 + 15/3600, about 45.504.
    return parts[0].value_or(0) + parts[1].value_or(0) / 60 + parts[2].value_or(0) / 3600;
}

double evaluateAngleText(QString text, int depth)
{
    if (text.isEmpty() || depth > kEntryMaxDepth)
        return 0;
    // Tested before the operators, since a sign in such text is part of its number and no
    // arithmetic is done on it.
    if (containsEntryCharacter(text, isAngleMark))
        return evaluateDegreesMinutesSeconds(text);
    const bool hasOperator = containsEntryCharacter(text, isEntryOperator);
    if (!hasOperator && !containsEntryCharacter(text, isEntryFractionSeparator))
        return doubleValueOfText(text);
    if (hasOperator) {
        // Mixed numbers first, as lengths do: removing the blanks would otherwise run the whole
        // part into the fraction ("-45 1/2" would read as -451/2).
        text = mixedNumberToDecimal(text);
        removeEntryCharacters(text, isEntryBlank);
        EntryOperatorList list;
        qsizetype position = 0;
        for (;;) {
            const qsizetype op = std::find_if(text.begin() + position, text.end(), isEntryOperator) - text.begin();
            // The pieces hold no operators, so each is a plain number, a fraction or empty. An
            // empty one gives 0: "-45 1/2" becomes -45.500000 and is worked out as 0 - 45.5.
            list.numbers.push_back(evaluateAngleText(text.mid(position, op - position), depth + 1));
            if (op >= text.size())
                break;
            list.operators.push_back(text[op]);
            position = op + 1;
        }
        return evaluateOperatorList(list);
    }
    // A fraction, added to the whole part whatever its sign.
    const qsizetype blank = std::find_if(text.begin(), text.end(), isEntryBlank) - text.begin();
    const bool hasBlank = blank < text.size();
    double angle = hasBlank && blank > 0 ? doubleValueOfText(QStringView(text).left(blank)) : 0;
    const qsizetype fractionStart = hasBlank ? blank + 1 : 0;
    const qsizetype slash = text.indexOf(u'/', fractionStart);
    if (slash >= 0) {
        // Both sides of the slash are read as whole numbers here, unlike in evaluateMixedFraction.
        // A zero denominator leaves the whole part as the result.
        const double denominator = leadingEntryInteger(QStringView(text).mid(slash + 1));
        if (denominator != 0)
            angle += leadingEntryInteger(QStringView(text).mid(fractionStart, slash - fractionStart)) / denominator;
    }
    return angle;
}

void setControlValueWithSuffix(NumericEntryControl &control, double value, QStringView suffix)
{
    // The slack is added before truncating so that a positive value just under a whole number
    // reaches it: 2.995 gives 3 and is shown as 3, while 2.5 gives 2, is 0.5 away and keeps one
    // decimal.
    const double whole = std::trunc(value + kEntryWholeNumberSlack);
    const int decimals = std::fabs(whole - value) <= kEntryWholeNumberSlack ? 0 : 1;
    // The point is localized before the suffix is added, so the suffix goes out exactly as given.
    control.setStringValue(localizeDecimalPoint(fixedEntryNumber(value, decimals)) + suffix.toString());
}

} // namespace

// --- the locale's separators ---------------------------------------------------------------------

const QString &localeDecimalSeparator() { return numericEntryDecimalSeparator; }
// Both getters return the shared string itself, so a reference kept across a call of
// setLocaleSeparators shows the new separator.
const QString &localeGroupingSeparator() { return numericEntryGroupingSeparator; }

// Until this or setLocaleSeparators is called, the point and the comma apply.
void readLocaleSeparators()
{
    const QLocale locale = QLocale::system();
    setLocaleSeparators(locale.decimalPoint(), locale.groupSeparator());
}

void setLocaleSeparators(const QString &decimalSeparator, const QString &groupingSeparator)
{
    // The decimal separator may not be empty: localizeDecimalPoint would then delete the point and
    // turn 1.5 into 15. An empty grouping separator is kept and means that digits are not grouped.
    numericEntryDecimalSeparator = decimalSeparator.isEmpty() ? QStringLiteral(".") : decimalSeparator;
    numericEntryGroupingSeparator = groupingSeparator;
}

// --- entry ---------------------------------------------------------------------------------------

double evaluateNumericInput(const NumericEntry &entry, const CLVUnits *targetUnits)
{
    // A plain number is returned unchanged, with no unit conversion; targetUnits matters only for
    // numbers typed with a unit mark.
    if (const double *number = std::get_if<double>(&entry))
        return *number;
    const std::optional<QString> text = entryTextOf(entry);
    return text ? evaluateNumericText(*text, targetUnits, true, 0) : 0;
}

double evaluateAngleInput(const NumericEntry &entry)
{
    if (const double *number = std::get_if<double>(&entry))
        return *number;
    std::optional<QString> text = entryTextOf(entry);
    if (!text)
        return 0;
    // The only clean-up an angle gets, since evaluateAngleText does none in its nested calls.
    // Unlike for lengths, commas are not removed as such.
    cleanEntryForLocale(*text, false);
    return evaluateAngleText(*text, 0);
}

// --- text clean-ups ------------------------------------------------------------------------------

QString stripNonNumericInputCharacters(const QString &text)
{
    QString kept;
    // Unit letters and commas are dropped while blanks stay, so "12.5 cm" becomes "12.5 " with the
    // blank at its end. The x survives because it is an operator.
    for (const QChar c : text) {
        if (isEntryDigit(c) || c == u' ' || isEntryOperator(c) || c == u'/' || c == u'.' || c == u'\'' || c == u'"')
            kept += c;
    }
    return kept;
}

// Keeps the locale's own decimal separator and does not turn it into a point; doubleValueOfControl
// does that afterwards. A point used for grouping is dropped here, so 1.234,5 becomes 1234,5 under
// a decimal comma.
QString keepSignedDecimalCharacters(const QString &text)
{
    QString kept;
    for (const QChar c : text) {
        if (isEntryDigit(c) || c == u'+' || c == u'-' || inDecimalSeparatorSet(c))
            kept += c;
        else if (isTypedMinusSign(c))
            kept += u'-';
    }
    return kept;
}

QString localizeDecimalPoint(const QString &text)
{
    // Only the first point is replaced, so the text should hold a single number.
    const qsizetype point = text.indexOf(u'.');
    if (point < 0 || numericEntryDecimalSeparator == QStringLiteral("."))
        return text;
    QString localized = text;
    localized.replace(point, 1, numericEntryDecimalSeparator);
    return localized;
}

QString stripZeroBeforeFraction(const QString &text)
{
    // Cuts the 0 but keeps the blank: "0 3/4" becomes " 3/4", which evaluateMixedFraction reads as
    // a fraction without a whole part.
    if (text.size() >= 3 && text.indexOf(u' ') == 1 && text[0] == u'0')
        return text.mid(1);
    return text;
}

QString stripNegativeZeroSign(const QString &text)
{
    // The sign goes only when nothing but zeros and points follow: -0.0 becomes 0.0 and -0.5
    // stays. Text with a decimal comma does not match, so this belongs before
    // localizeDecimalPoint.
    if (text.size() >= 2 && text[0] == u'-'
        && std::all_of(text.begin() + 1, text.end(), [](QChar c) { return c == u'0' || c == u'.'; }))
        return text.mid(1);
    return text;
}

QString stripLeadingZero(const QString &text)
{
    // Turns 0.5 into .5. It expects a point, so it too must run before localization, and it leaves
    // -0.5 alone because the zero is not in first place.
    if (text.size() >= 3 && text.indexOf(u'.') == 1 && text[0] == u'0')
        return text.mid(1);
    return text;
}

// --- fields --------------------------------------------------------------------------------------

double doubleValueOfControl(const NumericEntryControl *control)
{
    if (!control)
        return 0;
    if (control->isTextField()) {
        QString kept = keepSignedDecimalCharacters(control->entryText().value_or(QString()));
        const qsizetype separator = kept.indexOf(numericEntryDecimalSeparator);
        // The separator's own length is used because it is a string and may be longer than one
        // character.
        if (separator >= 0)
            kept.replace(separator, numericEntryDecimalSeparator.size(), QStringLiteral("."));
        return doubleValueOfText(kept);
    }
    // Controls other than text fields supply their number directly, and one without a number reads
    // as 0.
    return control->doubleValue().value_or(0);
}

void setControlDoubleValue(NumericEntryControl &control, double value)
{
    setControlValueWithSuffix(control, value, {});
}

// The value is not scaled: 50 is shown as 50%, not 0.5.
void setControlPercentValue(NumericEntryControl &control, double value)
{
    setControlValueWithSuffix(control, value, u"%");
}

QString groupedNumberString(int decimals, double value)
{
    if (!std::isfinite(value))
        return QString::number(value);
    // At least one decimal is needed so that the text has a point to split at; without it, the
    // whole number would be repeated as its own decimals.
    decimals = std::clamp(decimals, 1, kEntryMaxGroupedDecimals);
    // Rounded as text, so a carry reaches the whole part: 1.96 at one decimal is 2.0.
    const QString digits = fixedEntryNumber(std::fabs(value), decimals);
    const qsizetype point = digits.indexOf(u'.');
    const QString whole = digits.left(point);
    const qsizetype length = whole.size();
    const QString &group = numericEntryGroupingSeparator;
    QString grouped;
    if (length <= 3)
        grouped = whole;
    else if (length <= 6)
        grouped = whole.left(length - 3) + group + whole.right(3);
    else // the millions stay together however many digits they have
        grouped = whole.left(length - 6) + group + whole.mid(length - 6, 3) + group + whole.right(3);
    // The sign is added last, since a minus among the digits would count towards the group
    // lengths. With a comma for grouping and two decimals, -1234567.891 gives -1,234,567.89, and
    // 1234567890 gives 1234,567,890.00.
    return (value < 0 ? QStringLiteral("-") : QString()) + grouped + numericEntryDecimalSeparator + digits.mid(point + 1);
}

} // namespace velloran
