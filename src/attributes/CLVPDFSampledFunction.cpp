/*
 * Turns packed PDF samples or a stored property list into a table of doubles, evaluates it at an
 * input, and writes it back as hexadecimal text. Both readers scale their integers through
 * mappedSample, so load works on finished output values and needs neither the bit width nor the
 * range. Value j of sample k sits at k × outputs + j, an order that reading, evaluating, flipping
 * and writing share. The setters take tables and sizes unchecked, so load, flipOutputs and
 * propertyListRepresentation test one against the other before indexing.
 */
#include "attributes/CLVPDFSampledFunction.h"

#include "platform/HexDigits.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace velloran {

namespace {

QString sampledKey(const char *key)
{
    return QString::fromLatin1(key);
}

// 2^bits − 1, the largest sample of the width.
double sampleMaximum(std::int64_t bits)
{
    return std::ldexp(1.0, int(bits)) - 1;
}

// The value v of output j mapped into that output's range.
double mappedSample(double v, std::int64_t bits, std::span<const double> range, std::size_t output)
{
    // The range is a flat list of low, high pairs. At 8 bits, v = 51 in a range of 0 to 1 gives 51
    // / 255 = 0.2.
    const double low = range[2 * output];
    const double high = range[2 * output + 1];
    return low + v / sampleMaximum(bits) * (high - low);
}

bool isHexDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
}

} // namespace

std::optional<std::uint64_t> pdfFunctionSampleCount(std::span<const std::uint64_t> sizes, std::uint64_t limit)
{
    if (sizes.empty())
        return std::nullopt;
    std::uint64_t product = 1;
    for (const std::uint64_t size : sizes) {
        // Dividing the limit instead of multiplying first keeps the product from overflowing. With
        // a limit of 100 and sizes 20 and 6, 100 / 20 = 5 is less than 6, so there is no count.
        // Refusing 0 also keeps the divisor from becoming zero.
        if (size == 0 || size > limit / product)
            return std::nullopt;
        product *= size;
    }
    return product;
}

std::optional<std::vector<double>> pdfSampledTableFromData(QByteArrayView data, int outputs, std::uint64_t samples,
                                                           std::int64_t bits, std::span<const double> range)
{
    if (outputs < 1 || samples == 0 || range.size() < 2 * std::size_t(outputs))
        return std::nullopt;
    // Checked by division so that the multiplication below cannot wrap; three outputs allow at
    // most 349525 samples.
    if (samples > kPDFFunctionMaximumTableValues / std::uint64_t(outputs))
        return std::nullopt;
    const std::uint64_t values = samples * std::uint64_t(outputs);
    std::vector<double> table;
    const auto *bytes = reinterpret_cast<const unsigned char *>(data.data());
    if (bits == 8 || bits == 16 || bits == 24) {
        const std::uint64_t width = std::uint64_t(bits / 8);
        if (std::uint64_t(data.size()) != values * width)
            return std::nullopt;
        table.resize(values);
        for (std::uint64_t i = 0; i < values; ++i) {
            std::uint32_t v = 0;
            for (std::uint64_t b = 0; b < width; ++b)
                v = (v << 8) | bytes[i * width + b];
            table[i] = mappedSample(v, bits, range, std::size_t(i % std::uint64_t(outputs)));
        }
        return table;
    }
    if (bits == 1 || bits == 2 || bits == 4) {
        // All values form one run of bits, with no padding between samples: five 4-bit values take
        // 20 bits, so (20 + 7) / 8 = 3 bytes.
        const std::uint64_t needed = (values * std::uint64_t(bits) + 7) / 8;
        if (std::uint64_t(data.size()) != needed)
            return std::nullopt;
        table.resize(values);
        const unsigned mask = (1u << bits) - 1;
        for (std::uint64_t i = 0; i < values; ++i) {
            const std::uint64_t bit = i * std::uint64_t(bits);
            // Counts down from the top bit of the byte. For 2-bit value 5, bit is 10, so it lies
            // in byte 1 at shift 8 − 2 − 2 = 4.
            const unsigned shift = unsigned(8 - bits - int(bit % 8));
            const unsigned v = (bytes[bit / 8] >> shift) & mask;
            table[i] = mappedSample(v, bits, range, std::size_t(i % std::uint64_t(outputs)));
        }
        return table;
    }
    return std::nullopt;
}

void CLVPDFSampledFunction::load(std::span<double> outputs, double input) const
{
    const int count = numberOutputValues();
    const std::vector<double> &domain = domainData();
    // On any unusable state the caller's outputs are left untouched.
    if (count <= 0 || outputs.size() < std::size_t(count) || domain.size() < 2 || sizes_.empty() || table_.empty())
        return;
    const std::uint64_t n = sizes_.front();
    const auto stride = std::size_t(count);
    // Keeps sample n − 1 inside the table even when sizes and table were set separately.
    if (n == 0 || n > table_.size() / stride)
        return;
    const double d0 = domain[0];
    const double d1 = domain[1];
    const auto sample = [&](std::uint64_t k, std::size_t j) { return table_[std::size_t(k) * stride + j]; };
    // std::clamp needs its bounds in order, hence the min and max for a reversed domain. A
    // not-a-number input would pass through the clamp, so it is read as the domain's start.
    double x = std::isnan(input) ? d0 : std::clamp(input, std::min(d0, d1), std::max(d0, d1));
    // The upper end, a single sample and an empty or reversed domain all give the last sample.
    // What follows can then rely on n ≥ 2 and a positive divisor.
    if (x >= d1 || n == 1 || !(d1 > d0)) {
        for (std::size_t j = 0; j < stride; ++j)
            outputs[j] = sample(n - 1, j);
        return;
    }
    // Five samples over 0 to 1 at x = 0.3 give p = 1.2: sample 1 plus 0.2 of the way to sample 2.
    const double p = double(n - 1) * (x - d0) / (d1 - d0);
    // Rounding may lift p to n − 1; the cap keeps e + 1 within the table.
    const auto e = std::min(std::uint64_t(std::floor(p)), n - 2);
    const double f = p - double(e);
    for (std::size_t j = 0; j < stride; ++j)
        outputs[j] = sample(e, j) + (sample(e + 1, j) - sample(e, j)) * f;
}

bool CLVPDFSampledFunction::targetMatches(const CLVPDFFunction &other) const
{
    if (&other == this)
        return true;
    if (numberInputValues() != other.numberInputValues() || numberOutputValues() != other.numberOutputValues())
        return false;
    const auto *sampled = dynamic_cast<const CLVPDFSampledFunction *>(&other);
    if (!sampled || order_ != sampled->order_ || bits_ != sampled->bits_ || sizes_ != sampled->sizes_)
        return false;
    // Byte for byte: a negative zero or a not-a-number in a table is a difference.
    return table_.size() == sampled->table_.size() &&
           (table_.empty() || std::memcmp(table_.data(), sampled->table_.data(), table_.size() * sizeof(double)) == 0);
}

std::shared_ptr<const CLVPDFFunction> CLVPDFSampledFunction::flipOutputs() const
{
    // The copy constructor is private, so std::make_shared could not call it.
    auto flipped = std::shared_ptr<CLVPDFSampledFunction>(new CLVPDFSampledFunction(*this));
    const auto stride = std::size_t(std::max(numberOutputValues(), 0));
    if (domainData().empty() || sizes_.empty() || table_.empty() || stride == 0)
        return flipped;
    const std::uint64_t n = sizes_.front();
    // The first size alone must account for the whole table; otherwise the copy is returned
    // unturned.
    if (n == 0 || n > table_.size() / stride || table_.size() != std::size_t(n) * stride)
        return flipped;
    std::vector<double> &table = flipped->table_;
    // Reverses the order of the samples while each keeps its values in output order: with two
    // outputs, a0 a1 b0 b1 c0 c1 becomes c0 c1 b0 b1 a0 a1. It reads from this object's table, so
    // nothing is overwritten before it is copied.
    for (std::size_t k = 0; k < std::size_t(n); ++k)
        std::copy_n(table_.begin() + std::ptrdiff_t((std::size_t(n) - 1 - k) * stride), stride,
                    table.begin() + std::ptrdiff_t(k * stride));
    return flipped;
}

std::unique_ptr<CLVPDFFunction> CLVPDFSampledFunction::copy() const
{
    return std::unique_ptr<CLVPDFFunction>(new CLVPDFSampledFunction(*this));
}

PlistDictionary CLVPDFSampledFunction::propertyListRepresentation() const
{
    PlistDictionary list = CLVPDFFunction::propertyListRepresentation();
    // The loader refuses widths below 8, so 1, 2 and 4 bits are written as 8. Their steps fall on
    // whole 8-bit values, since 255 is 15 × 17, 3 × 85 and 1 × 255. An unset width stays huge and
    // fails the writable test below.
    const std::int64_t bits = std::max<std::int64_t>(bits_, 8);
    list.insert(sampledKey(kPDFFunctionBitsPerSampleKey), PlistValue::string(QString::number(bits)));
    if (order_ != kPDFFunctionNotFound)
        list.insert(sampledKey(kPDFFunctionOrderKey), PlistValue::string(QString::number(order_)));
    PlistArray sizes;
    for (const std::uint64_t size : sizes_)
        sizes.append(PlistValue::string(QString::number(size)));
    list.insert(sampledKey(kPDFFunctionSizeKey), PlistValue(std::move(sizes)));

    const int outputs = numberOutputValues();
    const std::vector<double> &range = rangeData();
    const std::optional<std::uint64_t> samples = pdfFunctionSampleCount(sizes_, kPDFFunctionMaximumTableValues);
    const bool writable = bits == 8 || bits == 16 || bits == 24 || bits == 32;
    // When the parts do not agree, the list goes out without a table.
    if (!writable || outputs < 1 || !samples || range.size() != 2 * std::size_t(outputs) ||
        table_.size() != *samples * std::uint64_t(outputs))
        return list;
    const double maximum = sampleMaximum(bits);
    const int digits = int(2 * bits / 8);
    QString text;
    text.reserve(qsizetype(table_.size()) * (digits + 1));
    for (std::size_t i = 0; i < table_.size(); ++i) {
        const std::size_t j = i % std::size_t(outputs);
        const double low = range[2 * j];
        const double span = range[2 * j + 1] - low;
        // Undoes mappedSample, rounding halves up: 0.5 in a range of 0 to 1 at 8 bits gives
        // floor(127.5 + 0.5) = 128, written as 80. A range of zero width would divide by zero, so
        // it stores 0.
        double q = span != 0 ? std::floor((table_[i] - low) / span * maximum + 0.5) : 0;
        // Must come before the cast below, as converting a not-a-number or an out-of-range double
        // to an integer is undefined.
        q = std::isnan(q) ? 0 : std::clamp(q, 0.0, maximum);
        if (i > 0)
            text += QLatin1Char(' ');
        text += QString::number(std::uint64_t(q), 16).toUpper().rightJustified(digits, QLatin1Char('0'));
    }
    list.insert(sampledKey(kPDFFunctionTableHexIntsKey), PlistValue::string(std::move(text)));
    return list;
}

void CLVPDFSampledFunction::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    // Cleared first, so that a failed read leaves no table from an earlier one.
    sizes_.clear();
    table_.clear();
    bits_ = kPDFFunctionNotFound;
    order_ = kPDFFunctionNotFound;
    if (!loadCommonPropertyList(propertyList))
        return;
    // Stays false through every early return below; only a complete table sets it to true.
    setValidPDFFunction(false);
    const std::optional<std::int64_t> bits = storedCount(propertyList.value(sampledKey(kPDFFunctionBitsPerSampleKey)));
    if (!bits || (*bits != 8 && *bits != 16 && *bits != 24 && *bits != 32))
        return;
    bits_ = *bits;
    // An order that cannot be read is left unset and does not fail the load.
    if (const PlistValue &order = propertyList.value(sampledKey(kPDFFunctionOrderKey)); !order.isNone()) {
        if (const std::optional<std::int64_t> read = storedCount(order))
            order_ = *read;
    }
    const PlistValue &sizeValue = propertyList.value(sampledKey(kPDFFunctionSizeKey));
    if (!sizeValue.isArray() || sizeValue.toArray().count() != numberInputValues())
        return;
    std::vector<std::uint64_t> sizes;
    for (const PlistValue &element : sizeValue.toArray()) {
        const std::optional<std::int64_t> size = storedCount(element);
        if (!size || *size < 1)
            return;
        sizes.push_back(std::uint64_t(*size));
    }
    const auto outputs = std::uint64_t(numberOutputValues());
    // Dividing the limit by the outputs bounds the full table, samples × outputs, before memory is
    // reserved for it.
    const std::optional<std::uint64_t> samples = pdfFunctionSampleCount(sizes, kPDFFunctionMaximumTableValues / outputs);
    if (!samples)
        return;
    sizes_ = std::move(sizes);
    const std::uint64_t needed = *samples * outputs;
    const double maximum = sampleMaximum(bits_);
    const std::span<const double> range = rangeData();
    // Filled locally, so a list that fails halfway leaves table_ empty.
    std::vector<double> table;
    table.reserve(std::size_t(needed));
    // A value past the width's largest sample would put the colours outside their range.
    const auto take = [&](std::uint64_t v) {
        if (double(v) > maximum)
            return false;
        // The table's size before the push is the index of the new value, so its remainder names
        // the output whose range applies.
        table.push_back(mappedSample(double(v), bits_, range, std::size_t(table.size() % outputs)));
        return true;
    };
    // An integer array takes precedence; the hexadecimal text is looked at only when there is
    // none.
    if (const PlistValue &ints = propertyList.value(sampledKey(kPDFFunctionTableIntsKey)); ints.isArray()) {
        if (std::uint64_t(ints.toArray().count()) != needed)
            return;
        for (const PlistValue &element : ints.toArray()) {
            const std::optional<std::int64_t> v = storedCount(element);
            if (!v || *v < 0 || !take(std::uint64_t(*v)))
                return;
        }
    } else {
        const PlistValue &hex = propertyList.value(sampledKey(kPDFFunctionTableHexIntsKey));
        if (!hex.isString())
            return;
        const QString text = hex.toString();
        qsizetype at = 0;
        while (std::uint64_t(table.size()) < needed) {
            // Each number must start right here, so a doubled separator or text that ends early
            // fails the load. Text after the last needed value is not looked at.
            if (at >= text.size() || !isHexDigit(text[at]))
                return;
            std::uint64_t v = 0;
            for (; at < text.size() && isHexDigit(text[at]); ++at) {
                // Stops v from overflowing on a long run of digits. The bound is far above the
                // largest 32-bit sample, so no acceptable value is refused, and leading zeros may
                // be of any number.
                if (v > (std::uint64_t(1) << 40))
                    return;
                v = v * 16 + std::uint64_t(hexDigitValue(text[at].unicode()));
            }
            if (!take(v))
                return;
            ++at; // the one character that ends the number
        }
    }
    table_ = std::move(table);
    setValidPDFFunction(true);
}

} // namespace velloran
