// Printf formats of the user's and of files: exactly one floating conversion beside literal text
// and "%%" is taken; anything else writes the fixed form of the precision.
#include "foundation/RealPrintfFormat.h"
#include "model/properties/CLVLabelSequence.h"

#include <gtest/gtest.h>

#include <clocale>

namespace velloran::test {
namespace {

// Some rows worth tracing: "%-8.2F" fills "2.00" with four blanks on the right; "%+09.2E" needs no
// zeros because "-1.00E+00" is already nine characters long; "%#.0f" keeps the point without
// decimals; "%.f" means precision 0, and the tie 2.5 goes to the even 2.
TEST(RealPrintfFormat, acceptsOneFloatingConversionAndWritesItWithAPoint)
{
    const struct {
        const char *format;
        double value;
        const char *written;
    } rows[] = {{"%.3f", 1.5, "1.500"},      {"%e", 12, "1.200000e+01"}, {"x=%-8.2F|", 2, "x=2.00    |"},
                {"%% %g %%", 0.5, "% 0.5 %"}, {"%#.0f", 3, "3."},         {"%+09.2E", -1, "-1.00E+00"},
                {"%a", 1, "0x1p+0"},         {"%.f", 2.5, "2"},          {"\xc3\xa9 %G", 1e-9, "\xc3\xa9 1E-09"}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.format);
        const QString format = QString::fromUtf8(row.format);
        EXPECT_TRUE(isRealPrintfFormat(format));
        // The last argument is the precision of the fixed form. With 1 digit that form would
        // differ from each expected text here, so a wrongly refused format cannot pass unnoticed.
        EXPECT_EQ(formatRealWithPrintfFormat(format, row.value, 1), QString::fromUtf8(row.written));
    }
}

TEST(RealPrintfFormat, refusesEverythingElseAndWritesTheFixedForm)
{
    // Besides wrong types and counts, this covers formats a printf might well take: length
    // modifiers, a numbered argument, a grouping flag, and a width or precision of 100. The last
    // one ends in a null character, which would cut a C string short and so has to be noticed
    // beforehand.
    const QString refused[] = {QStringLiteral("%s"),    QStringLiteral("%n"),      QStringLiteral("%d %f"),
                               QStringLiteral("%"),     QStringLiteral("abc%"),    QStringLiteral("plain"),
                               QStringLiteral("%f%f"),  QStringLiteral("%*f"),     QStringLiteral("%.*f"),
                               QStringLiteral("%lf"),   QStringLiteral("%Lf"),     QStringLiteral("%100f"),
                               QStringLiteral("%.100f"), QStringLiteral("%1$f"),   QStringLiteral("%'f"),
                               QString(300, u'x') + QStringLiteral("%f"),          QStringLiteral("%f") + QChar(u'\0')};
    for (const QString &format : refused) {
        SCOPED_TRACE(format.left(20).toStdString());
        EXPECT_FALSE(isRealPrintfFormat(format));
        EXPECT_EQ(formatRealWithPrintfFormat(format, 2.25, 2), "2.25");
    }
    // The fixed form's precision is limited as the field limits it.
    EXPECT_EQ(formatRealWithPrintfFormat(u"%s", 1, 40), "1.00000000000000");
    // A negative precision becomes 0, so no point is written.
    EXPECT_EQ(formatRealWithPrintfFormat(u"%s", 1, -2), "1");
}

TEST(RealPrintfFormat, thePointIsThePeriodWhateverTheProcessLocale)
{
    // German writes a comma for the decimal point. The call returns null when the locale is not
    // installed; the check below still runs then, but proves nothing about the comma, so the test
    // is marked as skipped.
    const char *changed = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    EXPECT_EQ(formatRealWithPrintfFormat(u"%.2f", 1.5, 0), "1.50");
    // The locale belongs to the whole process, so it is put back before the skip can leave the
    // test; otherwise later tests would inherit it.
    std::setlocale(LC_NUMERIC, "C");
    if (!changed)
        GTEST_SKIP() << "no German locale here to try";
}

TEST(LabelSequence, theFormatInUseFollowsTheNotation)
{
    CLVLabelSequence sequence;
    sequence.setPrecisionLabelSequence(2);
    EXPECT_EQ(sequence.labelFormatStr(), "%.2f");
    sequence.setFormLabelText(kLabelFormScientific);
    EXPECT_EQ(sequence.labelFormatStr(), "%.2e");
    sequence.setFormLabelText(kLabelFormPrintf);
    // No format string has been set yet, so printf starts out from the fixed form of the
    // precision.
    EXPECT_EQ(sequence.labelFormatStr(), "%.2f");
    sequence.setFormatStr(QStringLiteral("%s"));
    // The refused format is still reported as the one in use; only writing a value falls back, so
    // 3 with precision 2 becomes "3.00".
    EXPECT_EQ(sequence.labelFormatStr(), "%s");
    EXPECT_EQ(sequence.formattedLabelValue(3), "3.00");
    // An unknown name gives the fixed form, while a number that belongs to no form gives no name.
    EXPECT_EQ(CLVLabelSequence::formLabelTextFromString(QStringLiteral("Roman"), true), kLabelFormFixed);
    EXPECT_EQ(CLVLabelSequence::formLabelTextName(kLabelFormPrintf, true), QStringLiteral("printf"));
    EXPECT_EQ(CLVLabelSequence::formLabelTextName(1, false), std::nullopt);
}

} // namespace
} // namespace velloran::test
