#include "formats/pdf/PdfShadingFunction.h"

#include "formats/pdf/reader/PdfObject.h"

#include <cmath>

namespace velloran {

namespace {

// The numbers of an array of at least two; none when it is no such array or an element is no
// finite number.
std::optional<std::vector<double>> numbersOf(const PdfObject &array)
{
    if (!array.isArray() || array.count() < 2)
        return std::nullopt;
    std::vector<double> values;
    values.reserve(std::size_t(array.count()));
    for (int i = 0; i < array.count(); ++i) {
        const std::optional<double> value = array.at(i).number();
        if (!value || !std::isfinite(*value))
            return std::nullopt;
        values.push_back(*value);
    }
    return values;
}

// An integer object's value; none for anything else (a real is no integer here).
std::optional<std::int64_t> shadingIntegerOf(const PdfObject &object)
{
    if (object.type() != PdfObject::Type::Integer)
        return std::nullopt;
    const std::optional<double> value = object.number();
    if (!value || std::fabs(*value) > 9e15)
        return std::nullopt;
    return std::int64_t(*value);
}

} // namespace

void readPdfFunctionDomainAndRange(CLVPDFFunction &function, const PdfObject &dictionary)
{
    function.setValidPDFFunction(false);
    const std::optional<std::vector<double>> domain = numbersOf(dictionary.value("Domain"));
    if (!domain)
        return;
    function.setNumberInputValues(int(domain->size() / 2));
    function.setDomainData(*domain);
    const std::optional<std::vector<double>> range = numbersOf(dictionary.value("Range"));
    if (!range)
        return;
    function.setNumberOutputValues(int(range->size() / 2));
    function.setRangeData(*range);
    // A domain that does not run upwards leaves nothing to evaluate over.
    function.setValidPDFFunction(domain->size() % 2 == 0 && range->size() % 2 == 0 &&
                                 pdfFunctionDomainIsUsable(*domain) && pdfFunctionRangeIsUsable(*range));
}

std::shared_ptr<CLVPDFSampledFunction> pdfSampledFunctionFromStream(const PdfObject &stream,
                                                                    const PdfObject &dictionary)
{
    auto function = std::make_shared<CLVPDFSampledFunction>();
    readPdfFunctionDomainAndRange(*function, dictionary);
    if (!function->validPDFFunction())
        return function;
    function->setValidPDFFunction(false);

    const PdfObject size = dictionary.value("Size");
    if (!size.isArray())
        return function;
    std::vector<std::uint64_t> sizes;
    for (int i = 0; i < size.count(); ++i) {
        const std::optional<std::int64_t> count = shadingIntegerOf(size.at(i));
        if (!count || *count < 1)
            return function;
        sizes.push_back(std::uint64_t(*count));
    }
    function->setSizeData(sizes);
    const std::optional<std::int64_t> bits = shadingIntegerOf(dictionary.value("BitsPerSample"));
    if (!bits)
        return function;
    function->setBitsPerSample(*bits);
    if (dictionary.hasKey("Order")) {
        const std::optional<std::int64_t> order = shadingIntegerOf(dictionary.value("Order"));
        if (!order)
            return function;
        function->setOrder(*order);
    }
    for (const char *key : {"Encode", "Decode"}) {
        if (dictionary.hasKey(key) && !dictionary.value(key).isArray())
            return function;
    }
    if (function->numberInputValues() != 1 || sizes.size() != 1)
        return function;

    const int outputs = function->numberOutputValues();
    const std::uint64_t samples = sizes.front();
    if (outputs < 1 || samples > kPDFFunctionMaximumTableValues / std::uint64_t(outputs))
        return function;
    if (*bits != 1 && *bits != 2 && *bits != 4 && *bits != 8 && *bits != 16 && *bits != 24)
        return function;
    // Data longer than the samples need is refused unread past one byte more.
    const std::uint64_t needed = (samples * std::uint64_t(outputs) * std::uint64_t(*bits) + 7) / 8;
    const PdfStreamData data = stream.streamData(std::int64_t(needed + 1));
    if (data.status != PdfStreamDataStatus::Decoded)
        return function;
    std::optional<std::vector<double>> table =
        pdfSampledTableFromData(data.bytes, outputs, samples, *bits, function->rangeData());
    if (!table)
        return function;
    function->setDataTable(std::move(*table));
    function->setValidPDFFunction(true);
    return function;
}

std::shared_ptr<CLVPDFSampledFunction> pdfShadingFunctionFromObject(const PdfObject &object)
{
    if (!object.isStream())
        return nullptr;
    const PdfObject dictionary = object.streamDictionary();
    const std::optional<std::int64_t> type = shadingIntegerOf(dictionary.value("FunctionType"));
    if (!type || *type != 0)
        return nullptr;
    return pdfSampledFunctionFromStream(object, dictionary);
}

} // namespace velloran
