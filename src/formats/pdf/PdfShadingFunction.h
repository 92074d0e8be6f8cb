// The functions of PDF shadings read into the gradient fill's functions: a sampled function
// (function type 0) of one input, its samples read from the stream's decoded data into a table
// already mapped into the outputs' ranges. Other function types (exponential, stitching,
// PostScript) are not read; a shading that uses one is not imported.
#pragma once

#include "attributes/CLVPDFSampledFunction.h"

#include <memory>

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

// A new function for the object, or none: a stream whose dictionary has "FunctionType" 0 gives
// a sampled function (valid or not); any other object or function type gives none.
[[nodiscard]] std::shared_ptr<CLVPDFSampledFunction> pdfShadingFunctionFromObject(const PdfObject &object);

} // namespace velloran
