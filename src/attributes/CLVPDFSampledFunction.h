// A sampled PDF function of one input: a table of samples, each holding one value per output
// already mapped into that output's range, evaluated by straight-line interpolation between the
// two samples around the input. The order of interpolation is kept as read but not used.
//
// Stored as text: the table under "TableHexInts", each value quantised to the function's bits
// (at least 8) as 2 × bits ÷ 8 upper-case hexadecimal digits, one space between values; older
// lists may hold it as an array of integers under "TableInts", which is read but never written.
#pragma once

#include "attributes/CLVPDFFunction.h"

#include <QByteArrayView>

#include <cstdint>
#include <limits>
#include <optional>

namespace velloran {

inline constexpr char kPDFSampledFunctionClassName[] = "CLVPDFSampledFunction";
inline constexpr char kPDFFunctionBitsPerSampleKey[] = "BitsPerSample";
inline constexpr char kPDFFunctionOrderKey[] = "Order";
inline constexpr char kPDFFunctionSizeKey[] = "Size";
inline constexpr char kPDFFunctionTableHexIntsKey[] = "TableHexInts";
inline constexpr char kPDFFunctionTableIntsKey[] = "TableInts";

// The largest table a function may hold, in values (samples × outputs): smooth shadings need a
// few hundred, and the table is written into every drawing that uses it.
inline constexpr std::uint64_t kPDFFunctionMaximumTableValues = 1048576;
// Bits per sample and order before they are read.
inline constexpr std::int64_t kPDFFunctionNotFound = std::numeric_limits<std::int64_t>::max();

class CLVPDFSampledFunction final : public CLVPDFFunction {
public:
    CLVPDFSampledFunction() = default;

    [[nodiscard]] QString className() const override { return QString::fromLatin1(kPDFSampledFunctionClassName); }

    // One sample count per input.
    [[nodiscard]] const std::vector<std::uint64_t> &sizeData() const { return sizes_; }
    [[nodiscard]] std::int64_t bitsPerSample() const { return bits_; }
    // kPDFFunctionNotFound when none was given.
    [[nodiscard]] std::int64_t order() const { return order_; }
    // Samples × outputs values, sample by sample.
    [[nodiscard]] const std::vector<double> &dataTable() const { return table_; }

    void setSizeData(std::vector<std::uint64_t> sizes) { sizes_ = std::move(sizes); }
    void setBitsPerSample(std::int64_t bits) { bits_ = bits; }
    void setOrder(std::int64_t order) { order_ = order; }
    void setDataTable(std::vector<double> table) { table_ = std::move(table); }

    void load(std::span<double> outputs, double input) const override;
    [[nodiscard]] bool targetMatches(const CLVPDFFunction &other) const override;
    [[nodiscard]] std::shared_ptr<const CLVPDFFunction> flipOutputs() const override;
    [[nodiscard]] std::unique_ptr<CLVPDFFunction> copy() const override;
    [[nodiscard]] PlistDictionary propertyListRepresentation() const override;
    void loadPropertyListRepresentation(const PlistDictionary &propertyList) override;

private:
    CLVPDFSampledFunction(const CLVPDFSampledFunction &) = default;

    std::vector<std::uint64_t> sizes_;
    std::int64_t bits_ = kPDFFunctionNotFound;
    std::int64_t order_ = kPDFFunctionNotFound;
    std::vector<double> table_;
};

// The product of the sample counts; none when one is 0 or the product passes `limit`.
[[nodiscard]] std::optional<std::uint64_t> pdfFunctionSampleCount(std::span<const std::uint64_t> sizes,
                                                                  std::uint64_t limit);

// The table of `samples` samples of `outputs` values each, unpacked from PDF sample data of 1,
// 2, 4, 8, 16 or 24 bits per value (most significant bits first) and mapped into the range's
// (min, max) pairs. None when the width is another one, the data is not exactly as long as the
// values need (the last byte padded), the range has fewer pairs than outputs, or the table would
// pass kPDFFunctionMaximumTableValues.
[[nodiscard]] std::optional<std::vector<double>> pdfSampledTableFromData(QByteArrayView data, int outputs,
                                                                         std::uint64_t samples, std::int64_t bits,
                                                                         std::span<const double> range);

} // namespace velloran
