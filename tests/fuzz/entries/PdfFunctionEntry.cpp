// Shading functions from arbitrary bytes, by either reader: bytes holding "\nstream\n" are a PDF
// function dictionary (the text before it) and its stream data (the bytes after it); other bytes
// are a stored function's property list, of either form. A valid function evaluates at 0, 0.5
// and 1 to finite values inside each output's range, and survives its property list: the list
// reads back as a valid function of the same counts that evaluates to the same values within
// the written table's quantisation, and writes the same list again.
#include "FuzzEntries.h"

#include "attributes/CLVPDFSampledFunction.h"
#include "formats/pdf/PdfShadingFunction.h"
#include "formats/pdf/reader/PdfDocument.h"
#include "formats/pdf/reader/PdfObject.h"
#include "platform/PropertyList.h"

#include <QByteArray>

#include <algorithm>
#include <cmath>

namespace velloran::fuzz {

namespace {

std::vector<double> evaluated(const CLVPDFFunction &function, double x)
{
    std::vector<double> out(std::size_t(function.numberOutputValues()), 0);
    function.load(out, x);
    return out;
}

// The written bits of a table: at least 8.
double quantum(const CLVPDFFunction &function)
{
    const auto *sampled = dynamic_cast<const CLVPDFSampledFunction *>(&function);
    const std::int64_t bits = sampled ? std::max<std::int64_t>(sampled->bitsPerSample(), 8) : 8;
    return 1 / (std::ldexp(1.0, int(std::min<std::int64_t>(bits, 32))) - 1);
}

void check(const CLVPDFFunction &function, const QByteArray &bytes)
{
    if (!function.validPDFFunction())
        return;
    const std::vector<double> &range = function.rangeData();
    const auto outputs = std::size_t(function.numberOutputValues());
    if (range.size() < 2 * outputs)
        fuzzFailure("a valid function whose range is shorter than its outputs", bytes);
    const PlistDictionary list = function.propertyListRepresentation();
    const std::shared_ptr<const CLVPDFFunction> read = pdfFunctionFromPropertyList(list);
    if (!read || !read->validPDFFunction())
        fuzzFailure("a valid function's property list reads back as no valid function", bytes);
    if (read->numberInputValues() != function.numberInputValues() ||
        read->numberOutputValues() != function.numberOutputValues())
        fuzzFailure("a function's property list reads back with other counts", bytes);
    if (!(read->propertyListRepresentation() == list))
        fuzzFailure("a function's property list read back writes another list", bytes);
    const double step = quantum(function);
    const bool sampled = dynamic_cast<const CLVPDFSampledFunction *>(&function) != nullptr;
    for (const double x : {0.0, 0.5, 1.0}) {
        const std::vector<double> values = evaluated(function, x);
        const std::vector<double> again = evaluated(*read, x);
        for (std::size_t j = 0; j < outputs; ++j) {
            const double low = std::min(range[2 * j], range[2 * j + 1]);
            const double high = std::max(range[2 * j], range[2 * j + 1]);
            const double span = high - low;
            const double slack = span * 1e-9 + std::fabs(low) * 1e-12 + std::fabs(high) * 1e-12;
            // The plain function loads zeros whatever its range.
            if (!std::isfinite(values[j]) || (sampled && (values[j] < low - slack || values[j] > high + slack)))
                fuzzFailure("a valid function evaluates outside its range", bytes);
            // The table's text carries each value to the nearest step of the written bits; range
            // numbers carry the archive's digits.
            if (!(std::fabs(again[j] - values[j]) <= span * step * 0.5 + slack + 1e-9 * (std::fabs(low) + std::fabs(high) + 1)))
                fuzzFailure("a function read back from its property list evaluates to other values", bytes);
        }
    }
}

} // namespace

int fuzzPdfFunction(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype split = bytes.indexOf("\nstream\n");
    if (split >= 0) {
        const std::unique_ptr<PdfDocument> document = PdfDocument::empty();
        document->setDecodeBudget(std::int64_t(16) << 20);
        const PdfObject dictionary = document->parseObject(bytes.left(split));
        if (!dictionary.isDictionary())
            return 0;
        const PdfObject stream = document->newStream(dictionary, bytes.mid(split + 8));
        if (const std::shared_ptr<CLVPDFSampledFunction> function = pdfShadingFunctionFromObject(stream))
            check(*function, bytes);
        return 0;
    }
    const PlistValue list = plistFromData(bytes);
    if (!list.isDictionary())
        return 0;
    if (const std::shared_ptr<const CLVPDFFunction> function = pdfFunctionFromPropertyList(list.toDictionary()))
        check(*function, bytes);
    return 0;
}

} // namespace velloran::fuzz
