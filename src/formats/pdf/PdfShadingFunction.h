// The functions of PDF shadings read into the gradient fill's functions: a sampled function
// (function type 0) of one input, its samples read from the stream's decoded data into a table
// already mapped into the outputs' ranges. Exponential (type 2) and stitching (type 3) functions,
// and stitchings of sampled ones, are evaluated at kPdfEvaluatedFunctionSamples points over their
// domain into such a table, which the gradient fill keeps and draws with; so are PostScript
// calculator functions (type 4) of one input, and arrays of one-output functions.
#pragma once

#include "attributes/CLVPDFSampledFunction.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace velloran {

class PdfObject;

// Reads "Domain" and "Range" (arrays of at least two numbers; inputs and outputs are half their
// counts): the function is valid when both were read whole and every domain pair runs upwards,
// else it keeps what was read and stays invalid.
void readPdfFunctionDomainAndRange(CLVPDFFunction &function, const PdfObject &dictionary);

// A sampled function read from the stream and its dictionary; answered valid or not. Valid only
// with one input and one size, 1, 2, 4, 8, 16 or 24 bits per sample, at most
// kPDFFunctionMaximumTableValues values, and decoded data of exactly the length they need.
[[nodiscard]] std::shared_ptr<CLVPDFSampledFunction> pdfSampledFunctionFromStream(const PdfObject &stream,
                                                                                  const PdfObject &dictionary);

// Points an evaluated function is sampled at: a pixel's step across a page-wide gradient, and
// the bend of an exponent other than 1 kept within a level of 8-bit colour.
inline constexpr std::uint64_t kPdfEvaluatedFunctionSamples = 256;

// The sampled table of an exponential or stitching function (a stream or a dictionary) of one
// input, valid; none when the function is not sound: a domain that does not run upwards, C0 and
// C1 of different lengths, bounds out of order or outside the domain, encode pairs not one per
// function, pieces of different output counts, a piece that is not sound itself, stitching
// deeper than eight, or an exponent undefined over the domain.
[[nodiscard]] std::shared_ptr<CLVPDFSampledFunction> pdfSampledFunctionOfEvaluated(const PdfObject &object);

// A PDF function of any type as it is evaluated, for colour spaces' tint transforms and for
// shadings: its input and output counts, its domain (a pair per input), and an evaluation that
// clips the inputs to the domain and the outputs to the range and answers false when it cannot
// evaluate (a calculator program that fails). Types 2 and 3 take one input; types 0 (blended
// between its samples) and 4 up to kPdfFunctionMaximumInputs, as many as a DeviceN space has
// colourants; an array of one-output functions of one input gives one output each. `cost` is
// what one evaluation may take at most, in units of kPdfFunctionCostUnit operations (a
// calculator program's cap), so that whoever evaluates a function again and again can bound
// the time it takes.
inline constexpr int kPdfFunctionMaximumInputs = 32;
inline constexpr std::uint64_t kPdfFunctionCostUnit = 10000;
struct PdfFunctionEvaluator {
    int inputs = 0;
    int outputs = 0;
    std::vector<double> domain;
    std::function<bool(std::span<const double>, std::span<double>)> evaluate;
    std::int64_t cost = 1;
};
[[nodiscard]] std::optional<PdfFunctionEvaluator> pdfFunctionEvaluatorOf(const PdfObject &object);

// A new function for the object, or none: a stream whose dictionary has "FunctionType" 0 gives
// a sampled function (valid or not); an exponential or stitching function its sampled table
// (pdfSampledFunctionOfEvaluated), as does a calculator function or an array of functions; any
// other object or function type gives none.
[[nodiscard]] std::shared_ptr<CLVPDFSampledFunction> pdfShadingFunctionFromObject(const PdfObject &object);

} // namespace velloran
