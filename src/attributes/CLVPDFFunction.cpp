#include "attributes/CLVPDFFunction.h"

#include "attributes/CLVPDFSampledFunction.h"
#include "foundation/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace velloran {

namespace {

QString keyText(const char *key)
{
    return QString::fromLatin1(key);
}

// The reals of an array of number texts (or numbers); none when an element is neither or is no
// finite number.
std::optional<std::vector<double>> storedReals(const PlistArray &array)
{
    std::vector<double> values;
    values.reserve(std::size_t(array.count()));
    for (const PlistValue &element : array) {
        double value = 0;
        if (element.isString()) {
            const QByteArray bytes = element.toString().trimmed().toLatin1();
            value = std::strtod(bytes.constData(), nullptr);
        } else if (element.type() == PlistValue::Type::Integer) {
            value = double(element.toInteger());
        } else if (element.type() == PlistValue::Type::Real) {
            value = element.toReal();
        } else {
            return std::nullopt;
        }
        if (!std::isfinite(value))
            return std::nullopt;
        values.push_back(value);
    }
    return values;
}

// The values at the default precision (a fill makes the function's dictionary when it takes the
// function, never while a layer writes); a (min, max) pair that would read back collapsed or
// reversed at that precision is written with every digit, so that a usable domain stays usable.
PlistArray numberTexts(const std::vector<double> &values)
{
    PlistArray array;
    array.reserve(Index(values.size()));
    const int digits = kDefaultArchivePrecision;
    for (std::size_t i = 0; i < values.size(); ++i) {
        QString text = compactNumberString(digits, values[i]);
        const std::size_t pair = i - i % 2;
        if (pair + 1 < values.size() && values[pair] < values[pair + 1]) {
            const double low = compactNumberString(digits, values[pair]).toDouble();
            const double high = compactNumberString(digits, values[pair + 1]).toDouble();
            if (!(low < high))
                text = QString::number(values[i], 'g', 17);
        }
        array.append(PlistValue::string(text));
    }
    return array;
}

// A function has at most this many inputs or outputs: colours have up to five components, and
// a stored count is taken only with a domain or range of twice as many numbers.
constexpr std::int64_t kMostFunctionValues = 32;

} // namespace

std::optional<std::int64_t> CLVPDFFunction::storedCount(const PlistValue &value)
{
    if (value.isString()) {
        const QByteArray bytes = value.toString().trimmed().toLatin1();
        return std::strtoll(bytes.constData(), nullptr, 10);
    }
    if (value.type() == PlistValue::Type::Integer)
        return value.toInteger();
    if (value.type() == PlistValue::Type::Real && std::isfinite(value.toReal()) && std::fabs(value.toReal()) < 9e18)
        return std::int64_t(value.toReal());
    return std::nullopt;
}

bool pdfFunctionDomainIsUsable(std::span<const double> domain)
{
    if (domain.size() < 2 || domain.size() % 2 != 0)
        return false;
    for (std::size_t i = 0; i + 1 < domain.size(); i += 2) {
        if (!std::isfinite(domain[i]) || !std::isfinite(domain[i + 1]) || !(domain[i] < domain[i + 1]) ||
            !std::isfinite(domain[i + 1] - domain[i]))
            return false;
    }
    return true;
}

bool pdfFunctionRangeIsUsable(std::span<const double> range)
{
    if (range.size() < 2 || range.size() % 2 != 0)
        return false;
    for (std::size_t i = 0; i + 1 < range.size(); i += 2) {
        if (!std::isfinite(range[i + 1] - range[i]))
            return false;
    }
    return true;
}

void CLVPDFFunction::load(std::span<double> outputs, double) const
{
    if (outputs_ <= 0 || outputs.size() < std::size_t(outputs_))
        return;
    std::fill_n(outputs.begin(), outputs_, 0.0);
}

bool CLVPDFFunction::targetMatches(const CLVPDFFunction &other) const
{
    return &other == this || (inputs_ == other.inputs_ && outputs_ == other.outputs_);
}

std::shared_ptr<const CLVPDFFunction> CLVPDFFunction::flipOutputs() const
{
    return copy();
}

std::unique_ptr<CLVPDFFunction> CLVPDFFunction::copy() const
{
    return std::unique_ptr<CLVPDFFunction>(new CLVPDFFunction(*this));
}

PlistDictionary CLVPDFFunction::propertyListRepresentation() const
{
    PlistDictionary list;
    list.insert(keyText(kPDFFunctionClassKey), PlistValue::string(className()));
    list.insert(keyText(kPDFFunctionNumberInputValuesKey), PlistValue::string(QString::number(inputs_)));
    list.insert(keyText(kPDFFunctionNumberOutputValuesKey), PlistValue::string(QString::number(outputs_)));
    list.insert(keyText(kPDFFunctionDomainValuesKey), PlistValue(numberTexts(domain_)));
    list.insert(keyText(kPDFFunctionRangeValuesKey), PlistValue(numberTexts(range_)));
    return list;
}

bool CLVPDFFunction::loadCommonPropertyList(const PlistDictionary &propertyList)
{
    valid_ = false;
    const std::optional<std::int64_t> inputs = CLVPDFFunction::storedCount(propertyList.value(keyText(kPDFFunctionNumberInputValuesKey)));
    const std::optional<std::int64_t> outputs =
        CLVPDFFunction::storedCount(propertyList.value(keyText(kPDFFunctionNumberOutputValuesKey)));
    if (!inputs || !outputs || *inputs < 1 || *outputs < 1 || *inputs > kMostFunctionValues ||
        *outputs > kMostFunctionValues)
        return false;
    inputs_ = int(*inputs);
    outputs_ = int(*outputs);
    const PlistValue &domain = propertyList.value(keyText(kPDFFunctionDomainValuesKey));
    if (!domain.isArray())
        return false;
    if (domain.toArray().count() == 2 * *inputs) {
        std::optional<std::vector<double>> values = storedReals(domain.toArray());
        if (!values)
            return false;
        domain_ = std::move(*values);
    }
    const PlistValue &range = propertyList.value(keyText(kPDFFunctionRangeValuesKey));
    if (!range.isArray() || range.toArray().count() != 2 * *outputs)
        return false;
    std::optional<std::vector<double>> values = storedReals(range.toArray());
    if (!values)
        return false;
    range_ = std::move(*values);
    // A domain that is missing or does not run upwards leaves nothing to evaluate over.
    valid_ = domain_.size() == std::size_t(2 * inputs_) && pdfFunctionDomainIsUsable(domain_) &&
             pdfFunctionRangeIsUsable(range_);
    return valid_;
}

void CLVPDFFunction::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    loadCommonPropertyList(propertyList);
}

namespace {

// The functions a stored dictionary can name under its class key, each with its maker: the
// reader builds only these.
struct StoredFunctionKind {
    const char *storedName;
    std::shared_ptr<CLVPDFFunction> (*make)();
};

template <class Function>
std::shared_ptr<CLVPDFFunction> makeFunction()
{
    return std::make_shared<Function>();
}

constexpr StoredFunctionKind kStoredFunctionKinds[] = {
    {kPDFSampledFunctionClassName, &makeFunction<CLVPDFSampledFunction>},
    {kPDFFunctionClassName, &makeFunction<CLVPDFFunction>},
};

} // namespace

std::shared_ptr<const CLVPDFFunction> pdfFunctionFromPropertyList(const PlistDictionary &propertyList)
{
    const PlistValue &name = propertyList.value(keyText(kPDFFunctionClassKey));
    if (!name.isString())
        return nullptr;
    const QString stored = name.toString();
    for (const StoredFunctionKind &kind : kStoredFunctionKinds) {
        if (stored != QLatin1String(kind.storedName))
            continue;
        std::shared_ptr<CLVPDFFunction> function = kind.make();
        function->loadPropertyListRepresentation(propertyList);
        return function;
    }
    return nullptr;
}

} // namespace velloran
