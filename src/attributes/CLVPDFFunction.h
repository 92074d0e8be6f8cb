// The shading function of a gradient that came from a PDF axial or radial shading: given a
// position along the shading, it loads one value per output (the colour's components in the
// shading's colour space). The PDF import reads it from the shading (formats/pdf/); the
// gradient fill keeps it for good, evaluates it for its colours, reverses it when its colours
// are flipped and stores it under "FunctionPDFShade", so its property list is part of the
// document format.
//
// This plain function has counts, a domain and a range but no table: it loads zeros. The sampled
// function (CLVPDFSampledFunction.h) is the one shadings use. Functions are shared between fills
// and never change once handed over; reversing gives a new one.
#pragma once

#include "platform/PropertyList.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace velloran {

// Stored keys of a function's property list.
inline constexpr char kPDFFunctionClassKey[] = "PDFFunctionClass";
inline constexpr char kPDFFunctionNumberInputValuesKey[] = "NumberInputValues";
inline constexpr char kPDFFunctionNumberOutputValuesKey[] = "NumberOutputValues";
inline constexpr char kPDFFunctionDomainValuesKey[] = "DomainValues";
inline constexpr char kPDFFunctionRangeValuesKey[] = "RangeValues";
inline constexpr char kPDFFunctionClassName[] = "CLVPDFFunction";

class CLVPDFFunction {
public:
    CLVPDFFunction() = default;
    virtual ~CLVPDFFunction() = default;

    // The name stored under "PDFFunctionClass", by which a stored function is made again.
    [[nodiscard]] virtual QString className() const { return QString::fromLatin1(kPDFFunctionClassName); }

    [[nodiscard]] int numberInputValues() const { return inputs_; }
    [[nodiscard]] int numberOutputValues() const { return outputs_; }
    // (min, max) per input, and per output.
    [[nodiscard]] const std::vector<double> &domainData() const { return domain_; }
    [[nodiscard]] const std::vector<double> &rangeData() const { return range_; }
    // Whether the function can be used; an invalid one is kept as read, never drawn with.
    [[nodiscard]] bool validPDFFunction() const { return valid_; }

    void setNumberInputValues(int count) { inputs_ = count; }
    void setNumberOutputValues(int count) { outputs_ = count; }
    void setDomainData(std::vector<double> values) { domain_ = std::move(values); }
    void setRangeData(std::vector<double> values) { range_ = std::move(values); }
    void setValidPDFFunction(bool valid) { valid_ = valid; }

    // Writes numberOutputValues() values into `outputs`, which holds at least that many; writes
    // nothing into a shorter buffer.
    virtual void load(std::span<double> outputs, double input) const;
    // Whether two functions compute the same shading (the archive store's identity).
    [[nodiscard]] virtual bool targetMatches(const CLVPDFFunction &other) const;
    // The function run the other way over its domain: its outputs at x are this one's at
    // d0 + d1 − x.
    [[nodiscard]] virtual std::shared_ptr<const CLVPDFFunction> flipOutputs() const;
    // A copy of every field.
    [[nodiscard]] virtual std::unique_ptr<CLVPDFFunction> copy() const;

    [[nodiscard]] virtual PlistDictionary propertyListRepresentation() const;
    // Replaces the content; the function is valid afterwards only when the list describes a
    // usable one.
    virtual void loadPropertyListRepresentation(const PlistDictionary &propertyList);

protected:
    CLVPDFFunction(const CLVPDFFunction &) = default;
    CLVPDFFunction &operator=(const CLVPDFFunction &) = default;

    // The counts, domain and range of the list; true when they make a usable function.
    bool loadCommonPropertyList(const PlistDictionary &propertyList);
    // A count as the list stores it: a decimal text (its leading integer), or a number.
    [[nodiscard]] static std::optional<std::int64_t> storedCount(const PlistValue &value);

private:
    int inputs_ = 0;
    int outputs_ = 0;
    std::vector<double> domain_;
    std::vector<double> range_;
    bool valid_ = false;
};

// Whether every (min, max) pair is finite and runs upwards (min < max) over a finite distance: a
// domain that does not leaves nothing to evaluate over.
[[nodiscard]] bool pdfFunctionDomainIsUsable(std::span<const double> domain);
// Whether every (min, max) pair of a range spans a finite distance (either way, or none).
[[nodiscard]] bool pdfFunctionRangeIsUsable(std::span<const double> range);

// The function a stored "FunctionPDFShade" dictionary describes, made by its "PDFFunctionClass"
// ("CLVPDFFunction" or "CLVPDFSampledFunction"); none for any other class. The function is
// answered valid or not: callers check validPDFFunction().
[[nodiscard]] std::shared_ptr<const CLVPDFFunction> pdfFunctionFromPropertyList(const PlistDictionary &propertyList);

} // namespace velloran
