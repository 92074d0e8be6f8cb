// Sampled shading functions: their table from sample data, evaluation, reversal, stored form and
// matching, and gradients that keep one.
#include "AttributeFixture.h"

#include "attributes/CLVGradientFill.h"
#include "attributes/CLVPDFSampledFunction.h"
#include "attributes/ColorPropertyList.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using namespace velloran;

namespace {

QString key(const char *text)
{
    return QString::fromLatin1(text);
}

// A sampled function of one input over `domain` with the given table, outputs in [0, 1].
std::shared_ptr<CLVPDFSampledFunction> sampled(int outputs, std::vector<double> table, std::int64_t bits = 8,
                                               std::array<double, 2> domain = {0, 1})
{
    // Built through the setters, so the function has to be marked valid by hand at the end. The
    // table holds all outputs of the first sample, then those of the second, and so on.
    auto function = std::make_shared<CLVPDFSampledFunction>();
    function->setNumberInputValues(1);
    function->setNumberOutputValues(outputs);
    function->setDomainData({domain[0], domain[1]});
    std::vector<double> range;
    for (int j = 0; j < outputs; ++j)
        range.insert(range.end(), {0, 1});
    function->setRangeData(range);
    // The number of samples follows from the table: six values with two outputs make three
    // samples. It has to be read before the table is moved away below.
    function->setSizeData({std::uint64_t(table.size()) / std::uint64_t(outputs)});
    function->setBitsPerSample(bits);
    function->setDataTable(std::move(table));
    function->setValidPDFFunction(true);
    return function;
}

std::vector<double> evaluated(const CLVPDFFunction &function, double x)
{
    // The buffer is filled with -7, which lies outside the ranges used here, so an output that
    // `load` failed to write would show up in the comparison.
    std::vector<double> out(std::size_t(function.numberOutputValues()), -7);
    function.load(out, x);
    return out;
}

// Stored functions keep their numbers as strings, so the arrays are built from text.
PlistArray texts(std::initializer_list<const char *> values)
{
    PlistArray array;
    for (const char *value : values)
        array.append(PlistValue::string(QString::fromLatin1(value)));
    return array;
}

// A stored sampled function of one output over `domain` with 8-bit hex table text.
PlistDictionary storedFunction(const char *table, PlistArray domain = texts({"0", "1"}), const char *size = "3")
{
    // The defaults describe a usable function with three samples, so a case can spoil one entry
    // and leave the rest good. A table of another length needs a matching `size`.
    PlistDictionary list;
    list.insert(key("PDFFunctionClass"), PlistValue::string(key("CLVPDFSampledFunction")));
    list.insert(key("NumberInputValues"), PlistValue::string(key("1")));
    list.insert(key("NumberOutputValues"), PlistValue::string(key("1")));
    list.insert(key("DomainValues"), PlistValue(std::move(domain)));
    list.insert(key("RangeValues"), PlistValue(texts({"0", "1"})));
    list.insert(key("BitsPerSample"), PlistValue::string(key("8")));
    list.insert(key("Size"), PlistValue(texts({size})));
    list.insert(key("TableHexInts"), PlistValue::string(QString::fromLatin1(table)));
    return list;
}

} // namespace

TEST(PDFFunction, sampleDataMustHoldExactlyTheValuesNeeded)
{
    const std::vector<double> rgbRange{0, 1, 0, 1, 0, 1};
    // Three outputs of 256 samples at 8 bits need 768 bytes. One byte too few or too many is
    // refused, not padded or cut.
    EXPECT_TRUE(pdfSampledTableFromData(QByteArray(768, '\x10'), 3, 256, 8, rgbRange));
    EXPECT_FALSE(pdfSampledTableFromData(QByteArray(767, '\x10'), 3, 256, 8, rgbRange));
    EXPECT_FALSE(pdfSampledTableFromData(QByteArray(769, '\x10'), 3, 256, 8, rgbRange));

    // Ten 1-bit samples take two bytes, the last padded; 0 and 1 are the range's ends.
    const std::vector<double> range{-2, 6};
    // The bytes A0 40 are 1010 0000 0100 0000 in binary. The first ten bits are the samples, a 1
    // giving 6 and a 0 giving -2, and the last six are padding. A third byte would be surplus and
    // a single byte too short.
    const std::optional<std::vector<double>> bits = pdfSampledTableFromData(QByteArray("\xA0\x40", 2), 1, 10, 1, range);
    ASSERT_TRUE(bits);
    EXPECT_EQ(*bits, (std::vector<double>{6, -2, 6, -2, -2, -2, -2, -2, -2, 6}));
    EXPECT_FALSE(pdfSampledTableFromData(QByteArray("\xA0\x40\x00", 3), 1, 10, 1, range));
    EXPECT_FALSE(pdfSampledTableFromData(QByteArray("\xA0", 1), 1, 10, 1, range));

    // Wider samples are read most significant byte first; 2 and 4 bits from the top down.
    const std::vector<double> unit{0, 1};
    EXPECT_EQ(*pdfSampledTableFromData(QByteArray("\xFF\xFF\x00\x00", 4), 1, 2, 16, unit), (std::vector<double>{1, 0}));
    // The bytes 80 00 00 read as 8388608, and the largest 24-bit value is 16777215, so the sample
    // lies just above the middle of the range.
    EXPECT_NEAR((*pdfSampledTableFromData(QByteArray("\x80\x00\x00", 3), 1, 1, 24, unit))[0], 8388608.0 / 16777215, 1e-15);
    EXPECT_EQ(*pdfSampledTableFromData(QByteArray("\xF0", 1), 1, 2, 4, unit), (std::vector<double>{1, 0}));
    // 1B is 00 01 10 11 in binary, the samples 0, 1, 2 and 3. Over a range of 0 to 3 with a
    // maximum of 3 they map to themselves.
    EXPECT_EQ(*pdfSampledTableFromData(QByteArray("\x1B", 1), 1, 4, 2, std::vector<double>{0, 3}),
              (std::vector<double>{0, 1, 2, 3}));

    // Other widths, ranges short of the outputs and tables past the limit give none.
    EXPECT_FALSE(pdfSampledTableFromData(QByteArray(6, '\0'), 1, 2, 12, unit));
    // Eight bytes are the right length for two 32-bit samples, so it is the width that is refused.
    // Likewise the six bytes below fit three outputs of two samples, but the range covers just one
    // output.
    EXPECT_FALSE(pdfSampledTableFromData(QByteArray(8, '\0'), 1, 2, 32, unit));
    EXPECT_FALSE(pdfSampledTableFromData(QByteArray(6, '\0'), 3, 2, 8, unit));
    EXPECT_FALSE(pdfSampledTableFromData(QByteArray(), 1, kPDFFunctionMaximumTableValues + 1, 1, unit));
    // 131072 bytes carry 1048576 one-bit samples, enough for a table exactly at the limit, which
    // is still accepted.
    EXPECT_TRUE(pdfSampledTableFromData(QByteArray(1 << 17, '\0'), 1, kPDFFunctionMaximumTableValues, 1, unit));
    // The product is 2 to the power 93. Multiplied in 64 bits it would wrap round to 0 and look
    // small, so the overflow must be detected even when the limit is the largest possible.
    EXPECT_FALSE(pdfFunctionSampleCount(std::vector<std::uint64_t>{1u << 31, 1u << 31, 1u << 31}, ~0ull));
    EXPECT_FALSE(pdfFunctionSampleCount(std::vector<std::uint64_t>{4, 0}, 100));
}

TEST(PDFFunction, evaluatesBetweenSamplesClampedToTheDomain)
{
    // Three samples of two outputs are spread over the domain 2 to 4, so they sit at 2, 3 and 4.
    // At 2.5 the result is halfway between (0, 1) and (0.5, 0.5), which is (0.25, 0.75).
    const auto function = sampled(2, {0, 1, 0.5, 0.5, 1, 0}, 8, {2, 4});
    EXPECT_EQ(evaluated(*function, 2), (std::vector<double>{0, 1}));
    EXPECT_EQ(evaluated(*function, -10), (std::vector<double>{0, 1}));
    EXPECT_EQ(evaluated(*function, 4), (std::vector<double>{1, 0}));
    EXPECT_EQ(evaluated(*function, 99), (std::vector<double>{1, 0}));
    EXPECT_EQ(evaluated(*function, 2.5), (std::vector<double>{0.25, 0.75}));
    EXPECT_EQ(evaluated(*function, 3.5), (std::vector<double>{0.75, 0.25}));
    // Not a number has no place in the domain and is treated as its lower end.
    EXPECT_EQ(evaluated(*function, std::nan("")), (std::vector<double>{0, 1}));
    // One sample gives its outputs everywhere; the plain function loads zeros.
    EXPECT_EQ(evaluated(*sampled(1, {0.4}), 0), std::vector<double>{0.4});
    CLVPDFFunction plain;
    plain.setNumberOutputValues(2);
    EXPECT_EQ(evaluated(plain, 0.5), (std::vector<double>{0, 0}));
    // A buffer shorter than the outputs is left alone.
    std::array<double, 1> shortBuffer{-7};
    // The input 3 is a good one; the call does nothing because two outputs do not fit into one
    // slot. It must not write a partial result either.
    function->load(shortBuffer, 3);
    EXPECT_EQ(shortBuffer[0], -7);
}

TEST(PDFFunction, flippedRunsTheOtherWayOverItsDomain)
{
    // Over the domain 1 to 3 the mirror of x is 1 + 3 - x, or 4 - x. The four samples lie 2/3
    // apart, so inputs such as 1.3 and 2.2 fall between them and check the interpolation as well
    // as the order.
    const auto function = sampled(1, {0.1, 0.3, 0.9, 0.6}, 8, {1, 3});
    const std::shared_ptr<const CLVPDFFunction> flipped = function->flipOutputs();
    ASSERT_TRUE(flipped);
    for (const double x : {1.0, 1.3, 2.0, 2.2, 2.9, 3.0})
        EXPECT_NEAR(evaluated(*flipped, x)[0], evaluated(*function, 4 - x)[0], 1e-12) << x;
    // The original is untouched.
    EXPECT_EQ(function->dataTable(), (std::vector<double>{0.1, 0.3, 0.9, 0.6}));
    // A table that does not hold exactly the samples is not turned.
    auto odd = sampled(1, {0.1, 0.3, 0.9});
    // The size now claims two samples while the table holds three. Reversing would have to guess
    // which values belong together, so the result keeps the table as it is.
    odd->setSizeData({2});
    const auto same = std::dynamic_pointer_cast<const CLVPDFSampledFunction>(odd->flipOutputs());
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(same->dataTable(), odd->dataTable());
}

TEST(PDFFunction, propertyListWritesTheTableAsUpperCaseHex)
{
    // Values are scaled to the largest sample and rounded: 0.5 * 255 = 127.5 becomes 128, written
    // 80, and 171 is AB. At sixteen bits 0.5 * 65535 = 32767.5 becomes 32768, written 8000.
    const auto function = sampled(2, {0, 1, 0.5, 171.0 / 255}, 8);
    const PlistDictionary list = function->propertyListRepresentation();
    EXPECT_EQ(list.value(key("PDFFunctionClass")).toString(), key("CLVPDFSampledFunction"));
    EXPECT_EQ(list.value(key("NumberInputValues")).toString(), key("1"));
    EXPECT_EQ(list.value(key("NumberOutputValues")).toString(), key("2"));
    EXPECT_EQ(list.value(key("DomainValues")).toArray(), texts({"0", "1"}));
    EXPECT_EQ(list.value(key("RangeValues")).toArray(), texts({"0", "1", "0", "1"}));
    EXPECT_EQ(list.value(key("BitsPerSample")).toString(), key("8"));
    EXPECT_EQ(list.value(key("Size")).toArray(), texts({"2"}));
    EXPECT_FALSE(list.contains(key("Order")));
    EXPECT_FALSE(list.contains(key("TableInts")));
    EXPECT_EQ(list.value(key("TableHexInts")).toString(), key("00 FF 80 AB"));

    // Sixteen bits write four digits; an order is written when there is one.
    auto wide = sampled(1, {0, 1, 0.5}, 16);
    wide->setOrder(3);
    const PlistDictionary wideList = wide->propertyListRepresentation();
    EXPECT_EQ(wideList.value(key("TableHexInts")).toString(), key("0000 FFFF 8000"));
    EXPECT_EQ(wideList.value(key("Order")).toString(), key("3"));

    // Read back: the same function.
    const std::shared_ptr<const CLVPDFFunction> read = pdfFunctionFromPropertyList(wideList);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->validPDFFunction());
    // The 0.5 was rounded when first written, so the function read back is compared with one that
    // has been stored again. After that first rounding, further round trips change nothing.
    EXPECT_TRUE(read->targetMatches(*pdfFunctionFromPropertyList(read->propertyListRepresentation())));
    EXPECT_EQ(read->propertyListRepresentation(), wideList);
}

TEST(PDFFunction, aFourBitTableReadsBackQuantisedToEightBits)
{
    // The half bytes 0, 5, F and 0 become 0, 1/3, 1 and 0. Written at eight bits the second is 255
    // / 3 = 85, or hex 55.
    const std::optional<std::vector<double>> table =
        pdfSampledTableFromData(QByteArray("\x05\xF0", 2), 1, 4, 4, std::vector<double>{0, 1});
    ASSERT_TRUE(table);
    auto function = sampled(1, *table, 4);
    const PlistDictionary list = function->propertyListRepresentation();
    EXPECT_EQ(list.value(key("BitsPerSample")).toString(), key("8"));
    EXPECT_EQ(list.value(key("TableHexInts")).toString(), key("00 55 FF 00"));
    const auto read = std::dynamic_pointer_cast<const CLVPDFSampledFunction>(pdfFunctionFromPropertyList(list));
    ASSERT_TRUE(read && read->validPDFFunction());
    // The width read back is that of the stored text, so the function no longer reports the 4 bits
    // it was made with.
    EXPECT_EQ(read->bitsPerSample(), 8);
    EXPECT_EQ(read->dataTable(), (std::vector<double>{0, 85.0 / 255, 1, 0}));
}

TEST(PDFFunction, storedListsThatDescribeNoUsableFunctionReadInvalid)
{
    struct Case {
        const char *name;
        PlistDictionary list;
        bool valid;
    };
    // Both helpers take the list by value, so `good` stays as it is for the next case. Inserting
    // under a key that is already there replaces its value.
    const auto with = [](PlistDictionary list, const char *name, PlistValue value) {
        list.insert(key(name), std::move(value));
        return list;
    };
    const auto without = [](PlistDictionary list, const char *name) {
        list.remove(key(name));
        return list;
    };
    // The same three samples as the hex text 00 FF 33, given as integers.
    PlistArray ints;
    for (const int v : {0, 255, 51})
        ints.append(PlistValue::integer(v));
    const PlistDictionary good = storedFunction("00 FF 33");
    // The cases with integers show which table counts. With them present even the unreadable text
    // "zz" does no harm, but when they are too few the good hex text is not used instead. Lower
    // case digits are accepted although upper case is written.
    const Case cases[] = {
        {"as written", good, true},
        {"any single separator", storedFunction("00,ff\n33"), true},
        {"table ints first", with(storedFunction("zz"), "TableInts", PlistValue(ints)), true},
        {"table ints short", with(good, "TableInts", PlistValue(texts({"1", "2"}))), false},
        {"fewer numbers than samples", storedFunction("00 FF"), false},
        {"two separators", storedFunction("00  FF 33"), false},
        {"a value past eight bits", storedFunction("00 1FF 33"), false},
        {"reversed domain", storedFunction("00 FF 33", texts({"1", "0"})), false},
        {"empty domain", storedFunction("00 FF 33", texts({"0.5", "0.5"})), false},
        {"infinite domain", storedFunction("00 FF 33", texts({"0", "inf"})), false},
        {"too many values", storedFunction("00 FF 33", texts({"0", "1"}), "1048577"), false},
        {"no sample", storedFunction("", texts({"0", "1"}), "0"), false},
        {"twelve bits", with(good, "BitsPerSample", PlistValue::string(key("12"))), false},
        {"no output count", without(good, "NumberOutputValues"), false},
        {"range short", with(good, "RangeValues", PlistValue(texts({"0"}))), false},
        {"size not an array", with(good, "Size", PlistValue::string(key("3"))), false},
    };
    for (const Case &c : cases) {
        const std::shared_ptr<const CLVPDFFunction> function = pdfFunctionFromPropertyList(c.list);
        // A list that describes no usable function still gives an object, marked invalid. Callers
        // must therefore check `validPDFFunction` as well as the pointer.
        ASSERT_TRUE(function) << c.name;
        EXPECT_EQ(function->validPDFFunction(), c.valid) << c.name;
    }
    const auto read = std::dynamic_pointer_cast<const CLVPDFSampledFunction>(
        pdfFunctionFromPropertyList(with(storedFunction("zz"), "TableInts", PlistValue(ints))));
    // The integers are scaled by the 8-bit maximum as the hex values are: 51 / 255 = 0.2.
    EXPECT_EQ(read->dataTable(), (std::vector<double>{0, 1, 0.2}));

    // Both class names make their function; any other makes none.
    EXPECT_EQ(pdfFunctionFromPropertyList(good)->className(), key("CLVPDFSampledFunction"));
    // The class name alone decides what is built; the sampled entries still in the list do not
    // stop the plain function from being valid.
    const auto plain = pdfFunctionFromPropertyList(with(good, "PDFFunctionClass", PlistValue::string(key("CLVPDFFunction"))));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->className(), key("CLVPDFFunction"));
    EXPECT_TRUE(plain->validPDFFunction());
    EXPECT_FALSE(pdfFunctionFromPropertyList(with(good, "PDFFunctionClass", PlistValue::string(key("NSObject")))));
}

TEST(PDFFunction, matchesOnlyAnEqualSampledFunction)
{
    const auto a = sampled(1, {0, 0.5, 1});
    EXPECT_TRUE(a->targetMatches(*a));
    EXPECT_TRUE(a->targetMatches(*a->copy()));
    EXPECT_TRUE(a->targetMatches(*sampled(1, {0, 0.5, 1})));
    // Each of the next three functions differs from `a` in one respect: the order, the sample
    // width with an equal table, and one value by 0.001. There is no tolerance.
    auto ordered = sampled(1, {0, 0.5, 1});
    ordered->setOrder(3);
    EXPECT_FALSE(a->targetMatches(*ordered));
    EXPECT_FALSE(a->targetMatches(*sampled(1, {0, 0.5, 1}, 16)));
    EXPECT_FALSE(a->targetMatches(*sampled(1, {0, 0.5, 0.999})));
    // Byte for byte: negative zero differs from zero.
    EXPECT_FALSE(a->targetMatches(*sampled(1, {-0.0, 0.5, 1})));
    CLVPDFFunction plain;
    plain.setNumberInputValues(1);
    plain.setNumberOutputValues(1);
    // Matching depends on which side is asked. The sampled function requires another sampled one,
    // while the plain function accepts it here, with equal counts of inputs and outputs, though it
    // was given no table.
    EXPECT_FALSE(a->targetMatches(plain));
    EXPECT_TRUE(plain.targetMatches(*a));
}

TEST(PDFFunction, aStoredShadingGradientDrawsItsFunctionAndWritesItBack)
{
    // A red-to-blue run through green: the function, not the two end colours, gives the middle.
    const auto function = sampled(3, {1, 0, 0, 0, 1, 0, 0, 0, 1});
    // The function has three outputs, one for each component of the RGB model.
    const CLVGradientFill made(GradientFillType::Shade, function, ColorModel::RGB, 0, 100);
    const PlistDictionary stored = made.propertyListRepresentation();
    // Fatal, because the check below reads the table text out of this nested dictionary.
    ASSERT_TRUE(stored.value(key("FunctionPDFShade")).isDictionary());
    EXPECT_EQ(stored.value(key("FunctionPDFShade")).toDictionary().value(key("TableHexInts")).toString(),
              key("FF 00 00 00 FF 00 00 00 FF"));

    const CLVGradientFill read(stored);
    ASSERT_TRUE(read.pdfFunction());
    // The middle of the run falls on the second sample, pure green. Blending the red and blue ends
    // could not give this colour.
    EXPECT_EQ(read.colorForPercent(0.5), Color::srgb(0, 1, 0, 1));
    EXPECT_TRUE(read.targetMatches(made));
    EXPECT_EQ(read.propertyListRepresentation(), stored);

    // Flipped, it stores the turned table.
    CLVMutableGradientFill flipped(read);
    // The samples are reversed as whole colours, so blue, green, red is stored and the components
    // keep their order. At 0.25 the colour is halfway between blue and green.
    flipped.flipColors();
    EXPECT_EQ(flipped.propertyListRepresentation().value(key("FunctionPDFShade")).toDictionary().value(key("TableHexInts")).toString(),
              key("00 00 FF 00 FF 00 FF 00 00"));
    EXPECT_EQ(flipped.colorForPercent(0.25), Color::srgb(0, 0.5, 0.5, 1));

    // A stored function that is unusable, or gives too few values for the colours, is kept but
    // not drawn with.
    PlistDictionary reversed = stored;
    // The nested dictionary is copied, changed and put back, which leaves `stored` intact for the
    // grey case below.
    PlistDictionary badFunction = stored.value(key("FunctionPDFShade")).toDictionary();
    badFunction.insert(key("DomainValues"), PlistValue(texts({"1", "0"})));
    reversed.insert(key("FunctionPDFShade"), PlistValue(badFunction));
    const CLVGradientFill unusable(reversed);
    EXPECT_FALSE(unusable.pdfFunction());
    // Written back exactly as it was read, so saving a gradient does not lose a function that it
    // cannot use.
    EXPECT_EQ(unusable.propertyListRepresentation().value(key("FunctionPDFShade")), PlistValue(badFunction));
    // This function is usable by itself, but it gives one value where an RGB colour needs three.
    PlistDictionary grey = stored;
    grey.insert(key("FunctionPDFShade"), PlistValue(storedFunction("00 FF 33")));
    EXPECT_FALSE(CLVGradientFill(grey).pdfFunction());
}
