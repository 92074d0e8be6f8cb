/*
 * Turns PDF function objects into something that can be evaluated: a closure over one or more
 * inputs, or a one-input CLVPDFSampledFunction holding a table of values.
 * pdfShadingFunctionFromObject decodes a type 0 stream straight into such a table and hands other
 * objects to pdfSampledFunctionOfEvaluated, which fills the table by evaluating at evenly spaced
 * points. pdfFunctionEvaluatorOf picks the evaluator: arrays become one closure per output, type 4
 * and several-input type 0 have their own builders, and the rest goes through evaluatorOf, which
 * recurses for stitched functions. Structure is checked while a closure is built, so evaluation
 * has few ways left to fail. Bad input shows as an empty optional, a null pointer or a function
 * whose valid flag is off, depending on the entry point.
 */
#include "formats/pdf/PdfShadingFunction.h"

#include "formats/pdf/PdfCalculatorFunction.h"
#include "formats/pdf/reader/PdfObject.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <span>

namespace velloran {

namespace {

// The numbers of an array of at least two; none when it is no such array or an element is no
// finite number.
std::optional<std::vector<double>> numbersOf(const PdfObject &array)
{
    // An odd count passes here: [0 1 0] comes back as three numbers. Callers that read the result
    // as pairs have to check the size themselves.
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
    // 9e15 lies just under 2^53, so a value that passes is held exactly by the double and fits the
    // 64-bit cast.
    if (!value || std::fabs(*value) > 9e15)
        return std::nullopt;
    return std::int64_t(*value);
}

} // namespace

// Fills the function step by step and leaves it marked invalid at each early return, so a missing
// Range still leaves the domain and input count set. Halving an odd count rounds down, but the
// parity test at the end then keeps the function invalid.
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

// The result is not null even when reading fails; validPDFFunction() tells whether the table is
// there. What was read before the failure, such as sizes or bits, stays set on the returned
// function.
std::shared_ptr<CLVPDFSampledFunction> pdfSampledFunctionFromStream(const PdfObject &stream,
                                                                    const PdfObject &dictionary)
{
    auto function = std::make_shared<CLVPDFSampledFunction>();
    readPdfFunctionDomainAndRange(*function, dictionary);
    if (!function->validPDFFunction())
        return function;
    // The domain and range reader has just set the flag. It is cleared again so that each early
    // return below hands back an invalid function, and set once the table is in place.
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
    // One input and one grid dimension from here on. A type 0 function of several inputs is
    // evaluated by multiSampledEvaluator instead.
    if (function->numberInputValues() != 1 || sizes.size() != 1)
        return function;

    const int outputs = function->numberOutputValues();
    const std::uint64_t samples = sizes.front();
    // Dividing the limit rather than multiplying the counts keeps a huge Size from overflowing the
    // product, and the test for outputs below 1 has to come first because it guards that division.
    // The byte count below relies on this bound.
    if (outputs < 1 || samples > kPDFFunctionMaximumTableValues / std::uint64_t(outputs))
        return function;
    if (*bits != 1 && *bits != 2 && *bits != 4 && *bits != 8 && *bits != 16 && *bits != 24)
        return function;
    // Data longer than the samples need is refused unread past one byte more.
    const std::uint64_t needed = (samples * std::uint64_t(outputs) * std::uint64_t(*bits) + 7) / 8;
    // The count is rounded up to whole bytes: 3 samples of 3 outputs at 4 bits are 36 bits, (36 +
    // 7) / 8 = 5 bytes, so the read limit passed is 6.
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

namespace {

// Deeper stitching than this is taken for a loop of references.
constexpr int kStitchingDepthLimit = 8;

// A function of one input as it is evaluated: its domain, its output count and the outputs at a
// point of the domain (the caller clips the input to it).
struct ShadingEvaluator {
    double d0 = 0;
    double d1 = 1;
    int outputs = 0;
    // Writes to the front of the span, which must have room for `outputs` values. It has no way to
    // report failure, so whatever can be refused has to be refused while the evaluator is built.
    std::function<void(double, std::span<double>)> evaluate;
};

// Exactly one pair is accepted, so a function of several inputs is turned away here rather than
// evaluated on its first input.
std::optional<std::pair<double, double>> singleDomain(const PdfObject &dictionary)
{
    const std::optional<std::vector<double>> domain = numbersOf(dictionary.value("Domain"));
    if (!domain || domain->size() != 2 || !pdfFunctionDomainIsUsable(*domain))
        return std::nullopt;
    return std::pair{(*domain)[0], (*domain)[1]};
}

// Clips each output into its range pair when the function gives a range.
void clipToRange(std::span<double> values, const std::vector<double> &range)
{
    // An output without a pair is left alone, so an empty range clips nothing. std::clamp needs
    // its low bound not above its high one, hence the max: a reversed pair [1 0] clips to 1 and 1.
    for (std::size_t j = 0; j < values.size() && 2 * j + 1 < range.size(); ++j)
        values[j] = std::clamp(values[j], range[2 * j], std::max(range[2 * j], range[2 * j + 1]));
}

// Declared ahead because evaluatorOf and stitchingEvaluator call each other, and evaluatorOf uses
// calculatorEvaluator, which is defined after it.
std::optional<ShadingEvaluator> evaluatorOf(const PdfObject &object, int depth);
std::optional<PdfFunctionEvaluator> calculatorEvaluator(const PdfObject &object);

std::optional<ShadingEvaluator> sampledEvaluator(const PdfObject &object)
{
    if (!object.isStream())
        return std::nullopt;
    std::shared_ptr<CLVPDFSampledFunction> function = pdfSampledFunctionFromStream(object, object.streamDictionary());
    if (!function->validPDFFunction() || function->domainData().size() != 2)
        return std::nullopt;
    ShadingEvaluator evaluator{function->domainData()[0], function->domainData()[1], function->numberOutputValues(), {}};
    // The closure shares ownership of the function, so the table lives as long as any copy of the
    // evaluator does.
    evaluator.evaluate = [function](double x, std::span<double> out) { function->load(out, x); };
    return evaluator;
}

// Type 2: C0 + x^N × (C1 − C0), each output, C0 [0] and C1 [1] when not given.
std::optional<ShadingEvaluator> exponentialEvaluator(const PdfObject &dictionary)
{
    const std::optional<std::pair<double, double>> domain = singleDomain(dictionary);
    const std::optional<double> exponent = dictionary.value("N").number();
    if (!domain || !exponent || !std::isfinite(*exponent))
        return std::nullopt;
    // numbersOf cannot be used for these, since it refuses a single element and a one-output
    // function has just one coefficient. A missing key gives one fallback value, so a C1 of three
    // numbers without a C0 fails the size comparison below.
    const auto coefficients = [&dictionary](const char *key, double fallback) -> std::optional<std::vector<double>> {
        const PdfObject value = dictionary.value(key);
        if (value.isNull())
            return std::vector<double>{fallback};
        if (!value.isArray() || value.count() < 1)
            return std::nullopt;
        std::vector<double> numbers;
        for (int i = 0; i < value.count(); ++i) {
            const std::optional<double> number = value.at(i).number();
            if (!number || !std::isfinite(*number))
                return std::nullopt;
            numbers.push_back(*number);
        }
        return numbers;
    };
    const std::optional<std::vector<double>> c0 = coefficients("C0", 0);
    const std::optional<std::vector<double>> c1 = coefficients("C1", 1);
    if (!c0 || !c1 || c0->size() != c1->size())
        return std::nullopt;
    // A non-integral exponent is defined for no negative input, a negative one for no zero.
    const double n = *exponent;
    // Checking the whole domain once spares each evaluation the test. N 0.5 over [-1 1] is refused
    // because std::pow would give NaN below zero, and N -1 over [0 1] because zero has no
    // reciprocal; N -1 over [1 2] passes.
    if ((n != std::floor(n) && domain->first < 0) || (n < 0 && domain->first <= 0 && domain->second >= 0))
        return std::nullopt;
    std::vector<double> range;
    // Range is optional for this type. One that cannot be read counts as absent and the outputs
    // stay unclipped.
    if (const std::optional<std::vector<double>> given = numbersOf(dictionary.value("Range")))
        range = *given;
    ShadingEvaluator evaluator{domain->first, domain->second, int(c0->size()), {}};
    // With C0 [1 0 0], C1 [0 0 1] and N 2, the input 0.5 gives a power of 0.25 and the outputs
    // 0.75, 0 and 0.25.
    evaluator.evaluate = [c0 = *c0, c1 = *c1, n, range](double x, std::span<double> out) {
        const double power = n == 1 ? x : std::pow(x, n);
        for (std::size_t j = 0; j < c0.size() && j < out.size(); ++j)
            out[j] = c0[j] + power * (c1[j] - c0[j]);
        clipToRange(out.first(std::min(out.size(), c0.size())), range);
    };
    return evaluator;
}

// Type 3: the domain cut at the bounds, each piece's input mapped through its encode pair into
// its own function, all of the same output count.
std::optional<ShadingEvaluator> stitchingEvaluator(const PdfObject &dictionary, int depth)
{
    const std::optional<std::pair<double, double>> domain = singleDomain(dictionary);
    const PdfObject functions = dictionary.value("Functions");
    if (!domain || !functions.isArray() || functions.count() < 1)
        return std::nullopt;
    const std::size_t k = std::size_t(functions.count());
    std::vector<ShadingEvaluator> pieces;
    for (std::size_t i = 0; i < k; ++i) {
        std::optional<ShadingEvaluator> piece = evaluatorOf(functions.at(int(i)), depth + 1);
        // The pieces write into the same output span, whichever one is chosen, so they must agree
        // on the count.
        if (!piece || (!pieces.empty() && piece->outputs != pieces.front().outputs))
            return std::nullopt;
        pieces.push_back(std::move(*piece));
    }
    std::vector<double> bounds;
    const PdfObject boundsObject = dictionary.value("Bounds");
    // k pieces need k - 1 cuts, so a single piece comes with an empty array. That is why Bounds is
    // read element by element and not through numbersOf, which wants at least two numbers.
    if (!boundsObject.isArray() || std::size_t(boundsObject.count()) != k - 1)
        return std::nullopt;
    for (int i = 0; i < boundsObject.count(); ++i) {
        const std::optional<double> bound = boundsObject.at(i).number();
        // Cuts must lie in the domain and may not go down, which the search for the piece relies
        // on. Equal cuts are let through and make a piece of no width.
        if (!bound || !std::isfinite(*bound) || *bound < domain->first || *bound > domain->second ||
            (!bounds.empty() && *bound < bounds.back()))
            return std::nullopt;
        bounds.push_back(*bound);
    }
    const std::optional<std::vector<double>> encode = numbersOf(dictionary.value("Encode"));
    if (!encode || encode->size() != 2 * k)
        return std::nullopt;
    std::vector<double> range;
    if (const std::optional<std::vector<double>> given = numbersOf(dictionary.value("Range")))
        range = *given;
    // The output count is read from the pieces before they are moved into the closure on the next
    // statement; swapping the two would read an empty vector.
    ShadingEvaluator evaluator{domain->first, domain->second, pieces.front().outputs, {}};
    evaluator.evaluate = [pieces = std::move(pieces), bounds, encode = *encode, range, d0 = domain->first,
                          d1 = domain->second](double x, std::span<double> out) {
        std::size_t i = 0;
        // An input equal to a cut belongs to the piece above it. The input d1 therefore lands in
        // the last piece, even when the last cut is d1 itself.
        while (i < bounds.size() && x >= bounds[i])
            ++i;
        const double low = i == 0 ? d0 : bounds[i - 1];
        const double high = i == bounds.size() ? d1 : bounds[i];
        const double e0 = encode[2 * i];
        const double e1 = encode[2 * i + 1];
        // With domain [0 1], a cut at 0.5 and Encode [0 1 1 0], the input 0.75 falls in the second
        // piece and maps to 1 + 0.25 × (0 - 1) / 0.5 = 0.5. A piece of no width takes the start of
        // its encode pair instead of dividing by zero.
        double t = high > low ? e0 + (x - low) * (e1 - e0) / (high - low) : e0;
        const ShadingEvaluator &piece = pieces[i];
        // Encode may point outside the piece's own domain, and the piece expects its caller to
        // have clipped the input.
        t = std::clamp(t, piece.d0, piece.d1);
        piece.evaluate(t, out);
        clipToRange(out.first(std::min(out.size(), std::size_t(piece.outputs))), range);
    };
    return evaluator;
}

std::optional<ShadingEvaluator> evaluatorOf(const PdfObject &object, int depth)
{
    // The outermost call has depth 0 and each stitching level adds one, so a function that lists
    // itself among its pieces ends in a refusal instead of endless recursion.
    if (depth > kStitchingDepthLimit)
        return std::nullopt;
    const PdfObject dictionary = object.isStream() ? object.streamDictionary() : object;
    if (!dictionary.isDictionary())
        return std::nullopt;
    const std::optional<std::int64_t> type = shadingIntegerOf(dictionary.value("FunctionType"));
    if (!type)
        return std::nullopt;
    switch (*type) {
    // Types 0 and 4 are given the object itself because their builders read the stream's data;
    // types 2 and 3 need the dictionary alone.
    case 0: return sampledEvaluator(object);
    case 2: return exponentialEvaluator(dictionary);
    case 3: return stitchingEvaluator(dictionary, depth);
    case 4: {
        std::optional<PdfFunctionEvaluator> calculator = calculatorEvaluator(object);
        if (!calculator || calculator->inputs != 1)
            return std::nullopt;
        ShadingEvaluator evaluator{calculator->domain[0], calculator->domain[1], calculator->outputs, {}};
        evaluator.evaluate = [calculator = std::move(*calculator)](double x, std::span<double> out) {
            const double in[1] = {x};
            // A program can fail at a particular input, and the one-input signature cannot say so.
            // The outputs become zero rather than keeping whatever the span held before.
            if (!calculator.evaluate(std::span<const double>(in, 1), out))
                std::fill(out.begin(), out.end(), 0.0);
        };
        return evaluator;
    }
    default: return std::nullopt;
    }
}

// Type 4: the program of the stream, its inputs clipped to the domain and its outputs to the
// range, both of which it must give.
std::optional<PdfFunctionEvaluator> calculatorEvaluator(const PdfObject &object)
{
    if (!object.isStream())
        return std::nullopt;
    const PdfObject dictionary = object.streamDictionary();
    const std::optional<std::vector<double>> domain = numbersOf(dictionary.value("Domain"));
    const std::optional<std::vector<double>> range = numbersOf(dictionary.value("Range"));
    if (!domain || !range || domain->size() % 2 != 0 || range->size() % 2 != 0 || !pdfFunctionDomainIsUsable(*domain)
        || domain->size() > 2 * std::size_t(kPdfFunctionMaximumInputs))
        return std::nullopt;
    const PdfStreamData data = object.streamData(kPdfCalculatorMaximumProgramBytes + 1);
    if (data.status != PdfStreamDataStatus::Decoded)
        return std::nullopt;
    std::optional<PdfCalculatorProgram> program = PdfCalculatorProgram::parse(data.bytes);
    if (!program)
        return std::nullopt;
    PdfFunctionEvaluator evaluator;
    evaluator.inputs = int(domain->size() / 2);
    evaluator.outputs = int(range->size() / 2);
    evaluator.domain = *domain;
    evaluator.evaluate = [program = std::move(*program), domain = *domain, range = *range,
                          outputs = evaluator.outputs](std::span<const double> in, std::span<double> out) {
        std::vector<double> clipped(in.begin(), in.end());
        // The program sees no input outside its declared domain. If it fails, the closure returns
        // false before anything is written to the outputs.
        for (std::size_t i = 0; i < clipped.size() && 2 * i + 1 < domain.size(); ++i)
            clipped[i] = std::clamp(clipped[i], domain[2 * i], domain[2 * i + 1]);
        const std::optional<std::vector<double>> result = program.run(clipped, outputs);
        if (!result)
            return false;
        for (std::size_t j = 0; j < out.size() && j < result->size(); ++j)
            out[j] = (*result)[j];
        clipToRange(out.first(std::min(out.size(), result->size())), range);
        return true;
    };
    return evaluator;
}

// Type 0 of several inputs (the tint transforms of DeviceN spaces): the samples on the grid of
// "Size", each input carried through its "Encode" pair onto the grid, and the outputs blended
// from the samples around it, multilinearly over the inputs that fall between two samples (an
// input on a sample, or of a grid one sample wide, takes that sample alone). At most
// kPdfFunctionMaximumInputs inputs and kPDFFunctionMaximumTableValues values; since every input
// blended spans at least two samples, at most 20 are, and an evaluation's cost says how many
// samples it may blend.
std::optional<PdfFunctionEvaluator> multiSampledEvaluator(const PdfObject &object)
{
    if (!object.isStream())
        return std::nullopt;
    const PdfObject dictionary = object.streamDictionary();
    const std::optional<std::vector<double>> domain = numbersOf(dictionary.value("Domain"));
    const std::optional<std::vector<double>> range = numbersOf(dictionary.value("Range"));
    const PdfObject sizeArray = dictionary.value("Size");
    const std::optional<std::int64_t> bits = shadingIntegerOf(dictionary.value("BitsPerSample"));
    if (!domain || !range || domain->size() % 2 != 0 || range->size() % 2 != 0 || !pdfFunctionDomainIsUsable(*domain) ||
        !bits || !sizeArray.isArray())
        return std::nullopt;
    const std::size_t inputs = domain->size() / 2;
    const std::size_t outputs = range->size() / 2;
    if (inputs < 1 || inputs > std::size_t(kPdfFunctionMaximumInputs) || outputs < 1 || std::size_t(sizeArray.count()) != inputs)
        return std::nullopt;
    std::vector<std::uint64_t> sizes;
    std::uint64_t samples = 1;
    // Each size is capped before it is multiplied in, and the running product is checked at every
    // step, so a long list of large sizes is stopped before the product can build up.
    for (int i = 0; i < sizeArray.count(); ++i) {
        const std::optional<std::int64_t> n = shadingIntegerOf(sizeArray.at(i));
        if (!n || *n < 1 || *n > std::int64_t(kPDFFunctionMaximumTableValues))
            return std::nullopt;
        sizes.push_back(std::uint64_t(*n));
        samples *= std::uint64_t(*n);
        if (samples * outputs > kPDFFunctionMaximumTableValues)
            return std::nullopt;
    }
    std::vector<double> encode;
    // An Encode that is missing or has the wrong length is replaced by the full grid, [0 n-1] for
    // each input, so a grid of 4 by 3 gets [0 3 0 2].
    if (const std::optional<std::vector<double>> given = numbersOf(dictionary.value("Encode")); given && given->size() == 2 * inputs)
        encode = *given;
    else
        for (const std::uint64_t n : sizes)
            encode.insert(encode.end(), {0.0, double(n - 1)});
    if (*bits != 1 && *bits != 2 && *bits != 4 && *bits != 8 && *bits != 16 && *bits != 24)
        return std::nullopt;
    const std::uint64_t needed = (samples * outputs * std::uint64_t(*bits) + 7) / 8;
    const PdfStreamData data = object.streamData(std::int64_t(needed + 1));
    // Short data is refused here, and anything beyond the needed bytes is cut off before the
    // samples are unpacked.
    if (data.status != PdfStreamDataStatus::Decoded || std::uint64_t(data.bytes.size()) < needed)
        return std::nullopt;
    std::optional<std::vector<double>> table =
        pdfSampledTableFromData(QByteArrayView(data.bytes).first(qsizetype(needed)), int(outputs), samples, *bits, *range);
    if (!table)
        return std::nullopt;
    PdfFunctionEvaluator evaluator;
    evaluator.inputs = int(inputs);
    evaluator.outputs = int(outputs);
    evaluator.domain = *domain;
    // The most samples one evaluation can blend: each input more than one sample wide doubles the
    // number. A grid of 2 by 3 by 1 gives 4, and the cost is that times the outputs in units of
    // kPdfFunctionCostUnit, at least 1.
    std::uint64_t corners = 1;
    for (const std::uint64_t n : sizes)
        corners *= n > 1 ? 2 : 1;
    evaluator.cost = std::int64_t(std::max<std::uint64_t>(1, corners * outputs / kPdfFunctionCostUnit));
    evaluator.evaluate = [table = std::move(*table), sizes, encode, domain = *domain, inputs,
                          outputs](std::span<const double> in, std::span<double> out) {
        if (in.size() < inputs || out.size() < outputs)
            return false;
        // Where the point lies on the grid: the sample below it along each input, and the inputs
        // that lie between two samples, with their weight towards the upper one.
        std::uint64_t base = 0;
        // These two are packed: the first `blended` entries describe the inputs that need
        // blending, in input order, and the rest are unused.
        std::array<std::uint64_t, kPdfFunctionMaximumInputs> stride{};
        std::array<double, kPdfFunctionMaximumInputs> fraction{};
        std::size_t blended = 0;
        std::uint64_t step = 1;
        for (std::size_t i = 0; i < inputs; ++i) {
            const double d0 = domain[2 * i], d1 = domain[2 * i + 1];
            const double x = std::clamp(in[i], d0, d1);
            const double e = encode[2 * i] + (x - d0) * (encode[2 * i + 1] - encode[2 * i]) / (d1 - d0);
            const double g = std::clamp(e, 0.0, double(sizes[i] - 1));
            // The lower sample stops at the last but one so that its upper neighbour exists. On a
            // grid of 4, the position 3 gives low 2 and fraction 1, which puts the full weight on
            // sample 3.
            const std::uint64_t low
                = std::min<std::uint64_t>(std::uint64_t(std::floor(g)), sizes[i] > 1 ? sizes[i] - 2 : 0);
            const double f = sizes[i] > 1 ? g - double(low) : 0;
            base += low * step;
            if (f > 0) {
                stride[blended] = step;
                fraction[blended++] = f;
            }
            // The first input runs fastest in the table. On a grid of 3 by 4 the steps are 1 and
            // 3, so the sample at (2, 1) has index 2 + 1 × 3 = 5.
            step *= sizes[i];
        }
        for (std::size_t j = 0; j < outputs; ++j)
            out[j] = 0;
        // Bit k of the corner number chooses the upper or lower sample for blended input k.
        // Fractions 0.25 and 0.5 give the weights 0.375, 0.125, 0.375 and 0.125, which add up to
        // 1. With nothing to blend the loop runs once, at the base sample with weight 1.
        for (std::uint64_t corner = 0; corner < (std::uint64_t(1) << blended); ++corner) {
            double weight = 1;
            std::uint64_t index = base;
            for (std::size_t k = 0; k < blended; ++k) {
                const bool up = (corner >> k) & 1U;
                weight *= up ? fraction[k] : 1 - fraction[k];
                index += up ? stride[k] : 0;
            }
            if (weight == 0)
                continue;
            for (std::size_t j = 0; j < outputs; ++j)
                out[j] += weight * table[index * outputs + j];
        }
        return true;
    };
    return evaluator;
}

} // namespace

// The closure returned clips its inputs to the domain itself, so callers may pass any point. It
// returns false when given too few inputs, and the one-input forms also when the output span is
// too small.
std::optional<PdfFunctionEvaluator> pdfFunctionEvaluatorOf(const PdfObject &object)
{
    // An array of functions of one input and one output each, one per output.
    if (object.isArray()) {
        if (object.count() < 1 || object.count() > 32)
            return std::nullopt;
        std::vector<ShadingEvaluator> parts;
        for (int i = 0; i < object.count(); ++i) {
            std::optional<ShadingEvaluator> part = evaluatorOf(object.at(i), 0);
            if (!part || part->outputs != 1)
                return std::nullopt;
            parts.push_back(std::move(*part));
        }
        PdfFunctionEvaluator evaluator;
        evaluator.inputs = 1;
        evaluator.outputs = int(parts.size());
        // The first part's domain stands for the whole array, but each part still clips the input
        // to its own when evaluated.
        evaluator.domain = {parts.front().d0, parts.front().d1};
        evaluator.evaluate = [parts = std::move(parts)](std::span<const double> in, std::span<double> out) {
            if (in.empty() || out.size() < parts.size())
                return false;
            for (std::size_t j = 0; j < parts.size(); ++j)
                parts[j].evaluate(std::clamp(in[0], parts[j].d0, parts[j].d1), out.subspan(j, 1));
            return true;
        };
        return evaluator;
    }
    const PdfObject dictionary = object.isStream() ? object.streamDictionary() : object;
    const std::optional<std::int64_t> type = shadingIntegerOf(dictionary.value("FunctionType"));
    // Taken before evaluatorOf, which refuses a type 4 program of more than one input.
    if (type && *type == 4)
        return calculatorEvaluator(object);
    if (type && *type == 0) {
        const std::optional<std::vector<double>> domain = numbersOf(dictionary.value("Domain"));
        // More than one pair means several inputs. A one-input type 0 function falls through to
        // evaluatorOf and its CLVPDFSampledFunction.
        if (domain && domain->size() > 2)
            return multiSampledEvaluator(object);
    }
    std::optional<ShadingEvaluator> single = evaluatorOf(object, 0);
    if (!single || single->outputs < 1)
        return std::nullopt;
    PdfFunctionEvaluator evaluator;
    evaluator.inputs = 1;
    evaluator.outputs = single->outputs;
    evaluator.domain = {single->d0, single->d1};
    evaluator.evaluate = [single = std::move(*single)](std::span<const double> in, std::span<double> out) {
        if (in.empty() || out.size() < std::size_t(single.outputs))
            return false;
        single.evaluate(std::clamp(in[0], single.d0, single.d1), out.first(std::size_t(single.outputs)));
        return true;
    };
    return evaluator;
}

// Returns null when the object has no one-input evaluator, the table would be too large, or a
// point fails to evaluate or gives a value that is not finite.
std::shared_ptr<CLVPDFSampledFunction> pdfSampledFunctionOfEvaluated(const PdfObject &object)
{
    const std::optional<PdfFunctionEvaluator> evaluator = pdfFunctionEvaluatorOf(object);
    if (!evaluator || evaluator->inputs != 1 || evaluator->outputs < 1 ||
        std::uint64_t(evaluator->outputs) * kPdfEvaluatedFunctionSamples > kPDFFunctionMaximumTableValues)
        return nullptr;
    const auto outputs = std::size_t(evaluator->outputs);
    const double d0 = evaluator->domain[0];
    const double d1 = evaluator->domain[1];
    std::vector<double> table(outputs * kPdfEvaluatedFunctionSamples);
    for (std::size_t i = 0; i < kPdfEvaluatedFunctionSamples; ++i) {
        // Dividing by the sample count less one puts the first sample on d0 and the last exactly
        // at the other end of the domain.
        const double x[1] = {d0 + (d1 - d0) * double(i) / double(kPdfEvaluatedFunctionSamples - 1)};
        if (!evaluator->evaluate(std::span<const double>(x, 1), std::span<double>(table).subspan(i * outputs, outputs)))
            return nullptr;
    }
    // The range the table is kept in: the colour components' unit range, widened to what the
    // function gives beyond it.
    std::vector<double> range;
    for (std::size_t j = 0; j < outputs; ++j) {
        double low = 0;
        double high = 1;
        for (std::size_t i = 0; i < kPdfEvaluatedFunctionSamples; ++i) {
            const double value = table[i * outputs + j];
            // This has to be tested before the min and max: comparisons with NaN are false, so a
            // NaN would leave low and high unchanged and slip into the table.
            if (!std::isfinite(value))
                return nullptr;
            low = std::min(low, value);
            high = std::max(high, value);
        }
        range.push_back(low);
        range.push_back(high);
    }
    auto function = std::make_shared<CLVPDFSampledFunction>();
    function->setNumberInputValues(1);
    function->setDomainData({d0, d1});
    function->setNumberOutputValues(evaluator->outputs);
    function->setRangeData(std::move(range));
    function->setSizeData({kPdfEvaluatedFunctionSamples});
    function->setBitsPerSample(16);
    function->setDataTable(std::move(table));
    function->setValidPDFFunction(pdfFunctionRangeIsUsable(function->rangeData()));
    return function;
}

// The two paths fail differently. A type 0 stream gives an object that may be marked invalid, also
// when it has several inputs, while the others may give null, so callers have to check the pointer
// and then validPDFFunction().
std::shared_ptr<CLVPDFSampledFunction> pdfShadingFunctionFromObject(const PdfObject &object)
{
    if (object.isStream()) {
        const PdfObject dictionary = object.streamDictionary();
        const std::optional<std::int64_t> type = shadingIntegerOf(dictionary.value("FunctionType"));
        if (type && *type == 0)
            return pdfSampledFunctionFromStream(object, dictionary);
    }
    return pdfSampledFunctionOfEvaluated(object);
}

} // namespace velloran
