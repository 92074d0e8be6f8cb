/*
 * Checks the writers that turn numbers into short text and the readers that turn text back into
 * numbers, lists, transforms and hexadecimal integers. The writers come in two forms, one
 * returning a string and one filling a caller's buffer, and their rounding is compared with that
 * of the C library over tables and seeded random values. The readers are fed tables of good and
 * malformed text, and round trips join both sides. Further tests change the locale or run several
 * threads, since the text must depend on neither.
 */
#include "foundation/NumberText.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <array>
#include <charconv>
#include <clocale>
#include <cstdio>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

using namespace velloran;

namespace {

// Runs the buffer form and returns its text. The returned length must equal strlen, which holds
// only if the terminator directly follows the last character and no zero byte stands inside.
QString written(int digits, double value)
{
    char buffer[kCompactNumberBufferSize];
    const int length = writeCompactNumber(buffer, digits, value);
    EXPECT_EQ(std::strlen(buffer), size_t(length));
    return QString::fromLatin1(buffer, length);
}

// Reads with from_chars, which takes no notice of the locale, so the check does not depend on the
// readers under test. The end pointer must reach the end of the bytes; a text that is a number
// only at its start fails.
double readBack(const QString &text)
{
    const QByteArray bytes = text.toLatin1();
    double value = 0;
    const auto result = std::from_chars(bytes.constData(), bytes.constData() + bytes.size(), value);
    EXPECT_EQ(result.ec, std::errc()) << text.toStdString();
    EXPECT_EQ(result.ptr, bytes.constData() + bytes.size()) << text.toStdString();
    return value;
}

// A process locale and a Qt default locale whose decimal separator is a comma, for one test.
class CommaLocale {
public:
    // The name setlocale returns may be overwritten by its next call, so it is copied into a
    // string before the body changes the locale. A default-constructed QLocale takes the current
    // default, and as a member it is also set up before the body replaces that default.
    CommaLocale()
        : savedC_(std::setlocale(LC_ALL, nullptr))
    {
        // When the system lacks this locale, setlocale returns null and changes nothing; active()
        // lets a test see that.
        active_ = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    ~CommaLocale()
    {
        std::setlocale(LC_ALL, savedC_.c_str());
        QLocale::setDefault(savedQt_);
    }
    [[nodiscard]] bool active() const { return active_; }

private:
    std::string savedC_;
    QLocale savedQt_;
    bool active_ = false;
};

} // namespace

TEST(CompactNumber, ExampleTable)
{
    // The two forms have separate columns because they can keep different numbers of decimals.
    // With 4 digits, 123.456 has three integer digits, which leaves the string form 4 - 3 = 1
    // decimal, "123.5", while the buffer form keeps two, "123.46".
    struct Row {
        const char *name;
        int digits;
        double value;
        const char *compact;
        const char *buffered;
    };
    // Rounding comes before the cutting of zeros: 99.99999999999999 has two integer digits, so 10
    // decimals remain, it rounds to 100.0000000000 and is cut to "100". A negative value that
    // rounds to zero keeps its sign.
    const Row rows[] = {
        {"tenth", 12, 0.1, "0.1", "0.1"},
        {"third", 12, 1.0 / 3.0, "0.333333333333", "0.333333333333"},
        {"ten", 12, 10, "10", "10"},
        {"ten and a half", 12, 10.5, "10.5", "10.5"},
        {"three integer digits", 12, 123.456, "123.456", "123.456"},
        {"rounds up to 100", 12, 99.99999999999999, "100", "100"},
        {"small value, decimals not significant digits", 12, 0.000001234567891234, "0.000001234568", "0.000001234568"},
        {"negative zero", 12, -0.0, "-0", "-0"},
        {"tiny negative", 12, -1e-13, "-0", "-0"},
        {"four digits, three integer digits", 4, 123.456, "123.5", "123.46"},
        {"four digits, two integer digits", 4, 12.5, "12.5", "12.5"},
        {"four digits, seven integer digits", 4, 1000000.25, "1000000.25", "1000000.25"},
        {"twelve digits, thirteen integer digits", 12, 1000000000000.1, "1000000000000.099975585938", "1000000000000.1"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(compactNumberString(row.digits, row.value), QLatin1String(row.compact));
        EXPECT_EQ(written(row.digits, row.value), QLatin1String(row.buffered));
    }
}

TEST(CompactNumber, DecimalsAtTheEdges)
{
    // The count of integer digits is taken off only above ten. 10.123456789012 keeps 12 - 2 = 10
    // decimals, giving 10.1234567890, and the last zero is cut. 9.123456789012 keeps all twelve.
    struct Row {
        const char *name;
        int digits;
        double value;
        const char *text;
    };
    const Row rows[] = {
        {"exactly ten keeps all digits as decimals", 12, 9.123456789012, "9.123456789012"},
        {"just above ten loses two", 12, 10.123456789012, "10.123456789"},
        {"digits above 11 act as 12", 15, 0.1, "0.1"},
        {"digits above 11 act as 12 for a third", 15, 1.0 / 3.0, "0.333333333333"},
        {"negative digits act as 12", -3, 0.5, "0.5"},
        {"tiny positive", 12, 1e-13, "0"},
        {"digits 0 rounds half to even", 0, 2.5, "2"},
        {"digits 0 rounds", 0, 3.5, "4"},
        {"integer stays", 12, 42, "42"},
        {"negative", 12, -7.25, "-7.25"},
        {"not a number", 12, std::numeric_limits<double>::quiet_NaN(), "nan"},
        {"infinity", 12, std::numeric_limits<double>::infinity(), "inf"},
        {"negative infinity", 4, -std::numeric_limits<double>::infinity(), "-inf"},
        {"denormal", 12, std::numeric_limits<double>::denorm_min(), "0"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(compactNumberString(row.digits, row.value), QLatin1String(row.text));
    }
    // Extreme digit counts cannot overflow the arithmetic of the decimals.
    EXPECT_EQ(compactNumberString(std::numeric_limits<int>::min(), 1e6), "1000000");
    EXPECT_EQ(written(std::numeric_limits<int>::min(), 1e6), "1000000");
    EXPECT_EQ(compactNumberString(std::numeric_limits<int>::max(), 0.25), "0.25");
}

// Numbers up to ten in magnitude are written with `digits` decimals (12 beyond 0..11), rounded
// and cut; the C library's own rounding is the reference. The values mix short decimals (where
// the shortest form is taken), sums of powers of two, thirds and raw bit patterns, over ties,
// signs and zero.
TEST(CompactNumber, MatchesCorrectRoundingOverSeededValues)
{
    // The reference: print with a fixed number of decimals, then cut trailing zeros and a point
    // left bare. It needs the C locale's decimal point, which CommaLocale puts back after its
    // test.
    const auto roundedCut = [](int decimals, double value) {
        char buffer[96];
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
        std::string text(buffer);
        // Zeros are cut only behind a point. With 0 decimals the text of ten is "10", and cutting
        // there would leave "1".
        if (text.find('.') != std::string::npos) {
            while (text.back() == '0')
                text.pop_back();
            if (text.back() == '.')
                text.pop_back();
        }
        return QString::fromStdString(text);
    };
    // The fixed seed makes the engine yield the same numbers on every run, so a failure can be
    // repeated. The distributions may still map them differently in another standard library.
    std::mt19937_64 random(20261217);
    std::uniform_int_distribution<std::int64_t> integers(-99999999, 99999999);
    std::uniform_int_distribution<int> scales(0, 15);
    std::uniform_int_distribution<int> digitCounts(0, 13);
    int compared = 0;
    for (int i = 0; i < 200000; ++i) {
        double value = 0;
        switch (i % 6) {
        case 5: value = double(integers(random) % 100000) / std::pow(10.0, i % 7); break;
        case 0: value = double(integers(random)) / std::pow(10.0, scales(random) + 7); break;
        // Eighths are exact in binary, so they give true ties: 0.125 at two decimals lies exactly
        // halfway. Most are above ten and are skipped below.
        case 1: value = double(integers(random) % 4000) / 8; break;
        case 2: value = double(integers(random)) / 3e7; break;
        case 3: value = std::ldexp(double(integers(random)), -scales(random) - 24); break;
        default: {
            const std::uint64_t bits = random();
            // Copying the bytes turns a random bit pattern into a double without breaking the
            // aliasing rules; infinities, NaN and denormals can come up too.
            std::memcpy(&value, &bits, sizeof value);
        }
        }
        // Written as a negated comparison so that NaN, for which each comparison is false, is
        // skipped along with the values above ten.
        if (!(std::fabs(value) <= 10))
            continue;
        const int digits = digitCounts(random);
        const int decimals = digits > 11 ? 12 : digits;
        ASSERT_EQ(written(digits, value), roundedCut(decimals, value)) << digits << " digits of " << value;
        ++compared;
    }
    // Guards against the test passing because nearly everything was skipped. Three of the six
    // kinds cannot exceed ten, which gives about 100000 values; roughly half of the raw bit
    // patterns and part of the scaled ones have to supply the rest.
    EXPECT_GT(compared, 120000);

    // From 10^12 up, more integer digits than any count of digits leave 12 decimals, finer than
    // the spacing of doubles there: the shortest form alone would drop the binary fraction.
    std::uniform_real_distribution<double> mantissas(1, 10);
    for (int i = 0; i < 20000; ++i) {
        // The exponent is at least 12, so each value has at least 13 integer digits, more than the
        // 0 to 12 digits asked for below. That is the case in which twelve decimals are written
        // whatever the digit count.
        const double value = mantissas(random) * std::pow(10.0, 12 + i % 9) * (i % 2 ? 1 : -1);
        const int digits = digitCounts(random) % 13;
        ASSERT_EQ(compactNumberString(digits, value), roundedCut(12, value)) << digits << " digits of " << value;
    }
    // At 1e14 neighbouring doubles are 1/64 = 0.015625 apart, so this is the very next double and
    // its whole binary fraction must appear. The shortest text that reads back as the same value
    // would end in ".02".
    EXPECT_EQ(compactNumberString(12, 1e14 + 0.015625), "100000000000000.015625");
}

// Values whose product with the power of ten rounds onto a half while the exact binary value
// lies beside it (0.005 is stored just above, 0.015 just below), exact halves (half to even),
// and the sign of what rounds to zero.
TEST(CompactNumber, RoundsTheExactValueWhereTheScaledProductLandsOnAHalf)
{
    struct Row {
        int digits;
        double value;
        const char *text;
    };
    // The decision follows the stored value, not the decimal typed. 1.0005 is stored just below
    // the half and rounds to 1.000, cut to "1", while 2.0005 is stored just above and gives
    // "2.001". 9.9999995 stays at "9.999999", but 9.9999996 carries through every nine to "10".
    const Row rows[] = {
        {2, 0.005, "0.01"},          {2, 0.015, "0.01"},       {2, -0.005, "-0.01"},
        {2, -0.015, "-0.01"},        {1, 0.25, "0.2"},         {1, 0.35, "0.3"},
        {2, 0.125, "0.12"},          {2, 0.375, "0.38"},       {0, -2.5, "-2"},
        {0, 0.5, "0"},               {0, -0.5, "-0"},          {3, 1.0005, "1"},
        {3, 2.0005, "2.001"},        {12, 0.0000000000005, "0"},
        {12, 0.0000000000015, "0.000000000002"}, {12, -0.0000000000004, "-0"},
        {6, 9.9999995, "9.999999"},  {6, 9.9999996, "10"},     {4, 123.45, "123.45"},
    };
    for (const Row &row : rows)
        EXPECT_EQ(written(row.digits, row.value), QLatin1String(row.text)) << row.digits << " digits of " << row.value;
}

// Above ten the decimals shrink with the integer digits; every magnitude a drawing's
// coordinates take is rounded as the C library rounds, long binary fractions as well as short
// decimals.
TEST(CompactNumber, MatchesCorrectRoundingAboveTen)
{
    std::mt19937_64 random(20270102);
    // Below 9.99 no short decimal rounds up to the next power of ten.
    std::uniform_real_distribution<double> mantissas(1.01, 9.99);
    for (int i = 0; i < 100000; ++i) {
        // Runs through 2 to 11 integer digits. The power of ten is one less than that count, so a
        // mantissa of 5 with four integer digits gives 5000.
        const int integerDigits = 2 + i % 10;
        double value = mantissas(random) * std::pow(10.0, integerDigits - 1);
        if (i % 3 == 0)
            value = std::round(value * 1000) / 1000; // a short decimal
        if (i % 2)
            value = -value;
        // Four integer digits leave 8 decimals and eleven leave 1, so the printed reference always
        // has a point.
        const int decimals = 12 - integerDigits;
        char expected[96];
        std::snprintf(expected, sizeof expected, "%.*f", decimals, value);
        std::string text(expected);
        if (text.find('.') != std::string::npos) {
            while (text.back() == '0')
                text.pop_back();
            if (text.back() == '.')
                text.pop_back();
        }
        ASSERT_EQ(compactNumberString(12, value), QString::fromStdString(text)) << value;
    }
}

TEST(CompactNumber, HugeValuesFallBackToExponentFormThatReadsBack)
{
    // The longest fixed-point texts that fit stay fixed-point and exact.
    const QString widestCompact = compactNumberString(12, -2e239);
    // Uncut, this number takes a sign, 240 integer digits, a point and twelve decimals, 254
    // characters in all. -1e240 would take 255, and below it is expected in exponent form.
    EXPECT_FALSE(widestCompact.contains('e'));
    EXPECT_EQ(readBack(widestCompact), -2e239);
    const QString widestWritten = written(12, -1e250);
    EXPECT_FALSE(widestWritten.contains('e'));
    EXPECT_EQ(readBack(widestWritten), -1e250);

    // One digit more would overflow the number buffer: the shortest exact exponent form, with
    // its zeros intact (cutting them would turn 1.5e+300 into 1.5e+3).
    EXPECT_EQ(compactNumberString(12, -1e240), "-1e+240");
    EXPECT_EQ(written(12, -5e250), "-5e+250");
    EXPECT_EQ(compactNumberString(12, 1.5e300), "1.5e+300");
    EXPECT_EQ(written(12, 1e300), "1e+300");
    const double largest = std::numeric_limits<double>::max();
    // The largest double must survive exactly, which takes all the significant digits it needs and
    // not just twelve.
    EXPECT_EQ(readBack(compactNumberString(12, -largest)), -largest);

    // The writer never touches a byte beyond its buffer.
    for (const double value : {-largest, -2e239, -1e250, 1.0 / 3.0}) {
        // The 32 bytes behind the documented buffer size are filled with a mark that no number
        // text contains, so a write past the end shows up as a changed byte. The values cover both
        // the fixed-point and the exponent form.
        std::array<char, kCompactNumberBufferSize + 32> guarded;
        guarded.fill('#');
        const int length = writeCompactNumber(guarded.data(), 12, value);
        EXPECT_LE(length, kCompactNumberMaxLength);
        EXPECT_EQ(guarded[size_t(length)], 0);
        for (size_t i = kCompactNumberBufferSize; i < guarded.size(); ++i)
            ASSERT_EQ(guarded[i], '#') << value;
    }
}

TEST(CompactNumber, PointAndRectFormsReadBack)
{
    EXPECT_EQ(compactPointString(12, {1.5, -2}), "{1.5, -2}");
    EXPECT_EQ(compactRectString(12, {0, 0.25, 100, 1.0 / 3.0}), "{{0, 0.25}, {100, 0.333333333333}}");
    // The rectangle follows the rounding of the buffer form, "123.46", not that of the string
    // form, which gives "123.5" for the same digits.
    EXPECT_EQ(compactRectString(4, {123.456, 0, 0, 0}), "{{123.46, 0}, {0, 0}}");

    // These values are short enough for the digits given, so they come back exactly and are
    // compared with equality, not with a tolerance.
    const Rect rect{-12.75, 3.125, 1e-3, 640};
    EXPECT_EQ(rectFromString(compactRectString(12, rect)), rect);
    EXPECT_EQ(pointFromString(compactPointString(12, {7, -0.5})), Point(7, -0.5));

    // Four of the longest numbers fit; nothing overflows.
    const Rect huge{-2e239, -2e239, -1e300, -1e300};
    const QString text = compactRectString(12, huge);
    EXPECT_EQ(rectFromString(text), huge);
}

TEST(CompactNumber, StoredTextIgnoresACommaLocale)
{
    // The object puts both locales back in its destructor, so the early return of the skip below
    // restores them as well.
    CommaLocale german;
    if (!german.active())
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    EXPECT_EQ(compactNumberString(12, 0.5), "0.5");
    EXPECT_EQ(written(4, 123.456), "123.46");
    EXPECT_EQ(compactRectString(12, {1.5, 2.5, 3, 4}), "{{1.5, 2.5}, {3, 4}}");
    EXPECT_EQ(matrixStringFromTransform({0.5, 0, 0, 0.5, 1.25, 0}, kDefaultArchivePrecision), "matrix 0.5 0 0 0.5 1.25 0");
    std::array<double, 3> values{};
    // The comma separates two numbers even while the locale uses it as the decimal sign. The array
    // has one slot more than the text has numbers.
    EXPECT_TRUE(parseNumberList("1.5,2.25", values));
    EXPECT_EQ(values[0], 1.5);
    EXPECT_EQ(values[1], 2.25);
    QByteArray scratch;
    EXPECT_EQ(transformFromMatrixString(u"matrix 1.5 0 0 1 0.25 0", scratch), AffineTransform(1.5, 0, 0, 1, 0.25, 0));
    EXPECT_EQ(doubleValueOfText(u"2.75"), 2.75);
}

TEST(NumberText, MatrixTextAtTheDigitsGiven)
{
    // The digit count applies to each coefficient by itself. A default transform is the identity
    // and is written out in full.
    EXPECT_EQ(matrixStringFromTransform({1.0 / 3.0, 0, 0, 1, 0, 0}, 3), "matrix 0.333 0 0 1 0 0");
    EXPECT_EQ(matrixStringFromTransform({1.0 / 3.0, 0, 0, 1, 0, 0}, kDefaultArchivePrecision),
              "matrix 0.333333333333 0 0 1 0 0");
    EXPECT_EQ(matrixStringFromTransform({}, kDefaultArchivePrecision), "matrix 1 0 0 1 0 0");
}

TEST(NumberList, ReadsSeparatedNumbers)
{
    struct Row {
        const char *name;
        std::string_view text;
        bool answer;
        std::vector<double> numbers;
    };
    // The answer is false once a number goes into the last slot, so callers pass one slot more
    // than they want and can tell a surplus number; six numbers in seven slots are accepted. A
    // foreign character also gives false, but the numbers before it stay written. A malformed run
    // still takes a slot: "--1 2" reads as 0 and 2. In "1.2.3" the rest of the run after 1.2 is
    // dropped, and a number outside the range of a double reads as 0.
    const Row rows[] = {
        {"six numbers", "1 0 0 1 0 0", true, {1, 0, 0, 1, 0, 0}},
        {"seventh number fills the spare slot", "1 0 0 1 0 0 5", false, {1, 0, 0, 1, 0, 0, 5}},
        {"letter", "1 0 a 1 0 0", false, {1, 0}},
        {"all separators, leading and trailing", ",\t1,0\r\n0 1,,0\t0\n ", true, {1, 0, 0, 1, 0, 0}},
        {"empty", "", true, {}},
        {"only separators", " ,\n", true, {}},
        {"run without a number", "--1 2", true, {0, 2}},
        {"second point ends the number", "1.2.3", true, {1.2}},
        {"signs and points", "+5 +-5 -.5 5. 0.25", true, {5, 0, -0.5, 5, 0.25}},
        {"exponents", "1e3 1e 1E-2 -2.5e+1", true, {1000, 1, 0.01, -25}},
        {"beyond double range", "1e999 -1e999 1e-999", true, {0, 0, 0}},
        {"zero byte ends the scan", std::string_view("1 2\0x", 5), true, {1, 2}},
        {"length ends the scan", std::string_view("1 2 3", 3), true, {1, 2}},
        {"semicolon is foreign", "1;2", false, {1}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        std::array<double, 7> values;
        // No row contains -99, so a slot that still holds it was not written. The loop below
        // checks that slots past the numbers read are left alone.
        values.fill(-99);
        EXPECT_EQ(parseNumberList(row.text, values), row.answer);
        for (size_t i = 0; i < values.size(); ++i)
            EXPECT_EQ(values[i], i < row.numbers.size() ? row.numbers[i] : -99) << "slot " << i;
    }
    // With no slot at all, the first number already gives false, while text without numbers is
    // still accepted.
    std::span<double> none;
    EXPECT_FALSE(parseNumberList("1", none));
    EXPECT_TRUE(parseNumberList(" ", none));
}

TEST(MatrixText, ReadsTheMatrixForm)
{
    const AffineTransform identity;
    struct Row {
        const char *name;
        const char16_t *text;
        AffineTransform expected;
    };
    // Text that breaks the form gives the whole identity, never a partly filled transform, even
    // when the fault is the last character. Too few numbers are no fault: "matrix 2 0.5" sets the
    // first two coefficients and takes 0 1 0 0 from the identity.
    const Row rows[] = {
        {"six numbers", u"matrix 1 2 3 4 5 6", {1, 2, 3, 4, 5, 6}},
        {"two spaces after the word", u"matrix  1 2 3 4 5 6", {1, 2, 3, 4, 5, 6}},
        {"upper-case word", u"Matrix 1 2 3 4 5 6", identity},
        {"other word", u"rotate 1 2 3 4 5 6", identity},
        {"no space after the word", u"matrix(1 2 3 4 5 6)", identity},
        {"seven numbers", u"matrix 1 2 3 4 5 6 7", identity},
        {"foreign character", u"matrix 1 2 3 4 5 x", identity},
        {"non-ASCII character", u"matrix 1 2 3 4 5 6\u00e9", identity},
        {"empty", u"", identity},
        {"word only", u"matrix ", identity},
        {"missing coefficients come from the identity", u"matrix 2 0.5", {2, 0.5, 0, 1, 0, 0}},
        {"five numbers", u"matrix 2 0 0 2 7", {2, 0, 0, 2, 7, 0}},
    };
    // A scratch buffer full of old bytes, as a reader reuses it for every transform of a file.
    QByteArray scratch(1024, '\x7f');
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(transformFromMatrixString(QStringView(row.text), scratch), row.expected);
    }
    // A short text after a long one reads nothing of the long one.
    EXPECT_EQ(transformFromMatrixString(u"matrix 9 8 7 6 5 4", scratch), AffineTransform(9, 8, 7, 6, 5, 4));
    EXPECT_EQ(transformFromMatrixString(u"matrix 3", scratch), AffineTransform(3, 0, 0, 1, 0, 0));
    // A fresh, empty scratch buffer grows to fit.
    QByteArray fresh;
    EXPECT_EQ(transformFromMatrixString(u"matrix 1 0 0 1 10 20", fresh), AffineTransform::translation(10, 20));
}

TEST(MatrixText, RoundTripsAtTheArchivePrecision)
{
    EXPECT_EQ(matrixStringFromTransform({}, kDefaultArchivePrecision), "matrix 1 0 0 1 0 0");
    EXPECT_EQ(matrixStringFromTransform({2, 0, 0, -1, 1234.5, -0.25}, kDefaultArchivePrecision), "matrix 2 0 0 -1 1234.5 -0.25");
    // A turn by 30 degrees brings in a cosine with no finite decimal form, so the text cannot be
    // exact. Twelve decimals are off by at most 5e-13 for such a coefficient, which the tolerance
    // of 1e-12 below covers.
    const AffineTransform turned = [] {
        AffineTransform t = AffineTransform::translation(512.125, -3);
        t.rotateByDegrees(30);
        return t;
    }();
    QByteArray scratch;
    const AffineTransform read = transformFromMatrixString(matrixStringFromTransform(turned, kDefaultArchivePrecision), scratch);
    EXPECT_TRUE(transformsNear(read, turned, 1e-12));
}

TEST(HexText, ReadsAndWritesHexadecimal)
{
    struct Row {
        const char16_t *text;
        std::uint64_t value;
    };
    // Leading zeros, x and u are skipped in either case, which takes in the usual prefixes. A
    // foreign character makes the whole text 0: "12G" is not read as 0x12, and the plus in
    // "U+0041" has the same effect. Seventeen digits overflow by losing the top one, so the low 64
    // bits remain.
    const Row rows[] = {
        {u"0x1F", 0x1F},
        {u"ff", 0xFF},
        {u"U0041", 0x41},
        {u"u+0041", 0},
        {u"U+0041", 0},
        {u"", 0},
        {u"000", 0},
        {u"xX0uU", 0},
        {u"12G", 0},
        {u"-1", 0},
        {u"FFFFFFFFFFFFFFFF", 0xFFFFFFFFFFFFFFFF},
        {u"1FFFFFFFFFFFFFFFE", 0xFFFFFFFFFFFFFFFE},
        {u"\u00c9", 0},
    };
    for (const Row &row : rows)
        EXPECT_EQ(integerFromHexString(QStringView(row.text)), row.value) << QString::fromUtf16(row.text).toStdString();

    // The writer uses capitals, adds no prefix and does not pad; zero still gets one digit.
    EXPECT_EQ(hexStringFromInteger(255), "FF");
    EXPECT_EQ(hexStringFromInteger(0), "0");
    EXPECT_EQ(hexStringFromInteger(0xABCDEF0123456789), "ABCDEF0123456789");
    EXPECT_EQ(integerFromHexString(hexStringFromInteger(0xFEDCBA9876543210)), 0xFEDCBA9876543210);
}

TEST(NumberValue, ReadsTheLeadingIntegerOfTextHeldAtTheLimits)
{
    // Reading skips leading spaces, takes a sign and digits and stops at the first other
    // character, so "+12.9" gives 12 without rounding. A number too large in either direction is
    // held at the nearest limit and does not wrap.
    const std::pair<const char16_t *, std::int64_t> cases[] = {
        {u"2", 2}, {u" 7x", 7}, {u"x7", 0}, {u"-3", -3}, {u"+12.9", 12}, {u"", 0},
        {u"99999999999999999999999", INT64_MAX}, {u"-99999999999999999999999", INT64_MIN}};
    for (const auto &[text, value] : cases)
        EXPECT_EQ(integerValueOfText(text), value) << QString::fromUtf16(text).toStdString();
}

TEST(NumberValue, ReadsTheLeadingNumberOfText)
{
    EXPECT_EQ(doubleValueOfText(u"  12.5abc"), 12.5);
    EXPECT_EQ(doubleValueOfText(u"\t-3e2"), -300);
    EXPECT_EQ(doubleValueOfText(u"+4"), 4);
    EXPECT_EQ(doubleValueOfText(u"abc"), 0);
    EXPECT_EQ(doubleValueOfText(u""), 0);
    // The words for NaN and infinity read as 0, and so does a number too large for a double, so
    // none of these texts brings in a value that is not finite.
    EXPECT_EQ(doubleValueOfText(u"nan"), 0);
    EXPECT_EQ(doubleValueOfText(u"inf"), 0);
    EXPECT_EQ(doubleValueOfText(u"1e400"), 0);
    // A long stored text reads whole.
    EXPECT_EQ(doubleValueOfText(compactNumberString(12, -2e239)), -2e239);
}

TEST(NumberText, LoadingThreadsShareNoScratchState)
{
    // Loading threads write and read numbers at once; each must get what it gets alone.
    std::vector<double> values;
    // 7919 and 4093 share no factor, so the 2000 remainders all differ. Taking off 2000.5 keeps
    // each value away from zero, and the powers of two spread them from below a millionth to about
    // a thousand million.
    for (int i = 0; i < 2000; ++i)
        values.push_back(std::ldexp(double(i * 7919 % 4093) - 2000.5, i % 40 - 20));
    // The expected texts are made on this thread before the others start, so they cannot suffer
    // from the sharing the test looks for.
    std::vector<QString> expectedText;
    for (const double v : values)
        expectedText.push_back(compactNumberString(12, v) + written(4, v));

    // Each thread counts in its own element, so the counters need no lock. They are read only
    // after all threads have been joined.
    std::vector<int> mismatches(4, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The thread number is captured by value because the loop goes on changing it; the rest is
        // captured by reference and outlives the threads, which are joined below.
        threads.emplace_back([&, t] {
            // The scratch buffer belongs to the caller, and two threads must not pass the same
            // one.
            QByteArray scratch;
            for (size_t i = 0; i < values.size(); ++i) {
                char buffer[kCompactNumberBufferSize];
                const int length = writeCompactNumber(buffer, 4, values[i]);
                if (compactNumberString(12, values[i]) + QString::fromLatin1(buffer, length) != expectedText[i])
                    ++mismatches[t];
                // The thread number goes into the translation, so a result mixed up with another
                // thread's differs even for the same value.
                const AffineTransform m{values[i], 0, 0, 1, double(t), 0};
                const QString text = QStringLiteral("matrix ") + compactNumberString(12, m.m11) + QStringLiteral(" 0 0 1 ")
                    + compactNumberString(12, m.tX) + QStringLiteral(" 0");
                // Larger values are written with fewer decimals, so the tolerance grows with the
                // value; the constant part covers those near zero.
                if (!transformsNear(transformFromMatrixString(text, scratch), m, std::fabs(values[i]) * 1e-9 + 1e-9))
                    ++mismatches[t];
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(mismatches[t], 0) << "thread " << t;
}
