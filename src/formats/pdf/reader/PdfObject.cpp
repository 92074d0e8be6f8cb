#include "formats/pdf/reader/PdfObject.h"

#include "formats/pdf/reader/PdfReader_p.h"

#include <qpdf/Pipeline.hh>
#include <qpdf/QPDFExc.hh>

#include <exception>
#include <limits>
#include <string>

namespace velloran {

namespace {

// Collects decoded bytes, counting them against the document's budget and the caller's limit;
// past either it throws, which ends the decoding at once (qpdf turns the throw into a failed
// decode), so a stream that inflates without end costs no more than the limit.
class CappedBuffer final : public Pipeline {
public:
    CappedBuffer(PdfDocumentCore &core, std::int64_t maxBytes)
        : Pipeline("velloran capped buffer", nullptr), m_core(core), m_maxBytes(maxBytes)
    {
    }

    void write(unsigned char const *data, size_t len) override
    {
        const auto n = std::int64_t(len);
        if (m_core.budget >= 0 && m_core.decoded + n > m_core.budget) {
            m_core.decoded = m_core.budget;
            m_core.budgetSpent = true;
            throw std::length_error("decode budget spent");
        }
        if (m_maxBytes >= 0 && std::int64_t(m_bytes.size()) + n > m_maxBytes) {
            m_overLimit = true;
            throw std::length_error("stream over its limit");
        }
        m_core.decoded += n;
        m_bytes.append(reinterpret_cast<const char *>(data), qsizetype(len));
    }
    void finish() override {}

    QByteArray m_bytes;
    bool m_overLimit = false;

private:
    PdfDocumentCore &m_core;
    std::int64_t m_maxBytes;
};

bool isFilter(QPDFObjectHandle filter, const char *full, const char *abbreviation)
{
    if (!filter.isName())
        return false;
    const std::string name = filter.getName();
    return name == std::string("/") + full || (abbreviation && name == std::string("/") + abbreviation);
}

QPDFObjectHandle nullHandle()
{
    return QPDFObjectHandle::newNull();
}

} // namespace

PdfObject pdfObjectFor(const std::shared_ptr<PdfDocumentCore> &core, QPDFObjectHandle handle)
{
    if (!handle.isInitialized())
        return {};
    auto data = std::make_shared<PdfObjectData>();
    data->core = core;
    data->handle = std::move(handle);
    return PdfObject(std::move(data));
}

PdfObject::PdfObject() = default;

PdfObject::PdfObject(std::shared_ptr<const PdfObjectData> data) : m_data(std::move(data)) {}

namespace {

// The handle of an object, references followed; a reference to a missing object reads as null.
QPDFObjectHandle handleOf(const PdfObjectData *data)
{
    if (!data)
        return nullHandle();
    try {
        QPDFObjectHandle h = data->handle;
        if (!h.isInitialized())
            return nullHandle();
        return h;
    } catch (const std::exception &) {
        return nullHandle();
    }
}

} // namespace

PdfObject::Type PdfObject::type() const
{
    if (!m_data)
        return Type::Null;
    try {
        QPDFObjectHandle h = handleOf(m_data.get());
        if (h.isNull())
            return Type::Null;
        if (h.isBool())
            return Type::Boolean;
        if (h.isInteger())
            return Type::Integer;
        if (h.isReal())
            return Type::Real;
        if (h.isName())
            return Type::Name;
        if (h.isString())
            return Type::String;
        if (h.isArray())
            return Type::Array;
        if (h.isStream())
            return Type::Stream;
        if (h.isDictionary())
            return Type::Dictionary;
    } catch (const std::exception &) {
        // A reference qpdf cannot resolve: read as nothing.
        return Type::Null;
    }
    return Type::Other;
}

std::optional<double> PdfObject::number() const
{
    try {
        QPDFObjectHandle h = handleOf(m_data.get());
        if (h.isInteger())
            return double(h.getIntValue());
        if (h.isReal()) {
            const double v = h.getNumericValue();
            if (v == v && v <= std::numeric_limits<double>::max() && v >= -std::numeric_limits<double>::max())
                return v;
        }
    } catch (const std::exception &) {
    }
    return std::nullopt;
}

std::optional<bool> PdfObject::boolean() const
{
    try {
        QPDFObjectHandle h = handleOf(m_data.get());
        if (h.isBool())
            return h.getBoolValue();
    } catch (const std::exception &) {
    }
    return std::nullopt;
}

std::optional<QByteArray> PdfObject::name() const
{
    try {
        QPDFObjectHandle h = handleOf(m_data.get());
        if (h.isName()) {
            const std::string n = h.getName();
            return QByteArray(n.data() + (n.empty() ? 0 : 1), qsizetype(n.empty() ? 0 : n.size() - 1));
        }
    } catch (const std::exception &) {
    }
    return std::nullopt;
}

std::optional<QByteArray> PdfObject::string() const
{
    try {
        QPDFObjectHandle h = handleOf(m_data.get());
        if (h.isString()) {
            const std::string s = h.getStringValue();
            return QByteArray(s.data(), qsizetype(s.size()));
        }
    } catch (const std::exception &) {
    }
    return std::nullopt;
}

bool PdfObject::isNamed(const char *wanted) const
{
    const auto n = name();
    return n && *n == wanted;
}

int PdfObject::count() const
{
    try {
        QPDFObjectHandle h = handleOf(m_data.get());
        if (h.isArray())
            return h.getArrayNItems();
    } catch (const std::exception &) {
    }
    return 0;
}

PdfObject PdfObject::at(int index) const
{
    try {
        QPDFObjectHandle h = handleOf(m_data.get());
        if (h.isArray() && index >= 0 && index < h.getArrayNItems())
            return pdfObjectFor(m_data->core, h.getArrayItem(index));
    } catch (const std::exception &) {
    }
    return {};
}

QList<PdfObject> PdfObject::elements() const
{
    QList<PdfObject> out;
    const int n = count();
    out.reserve(n);
    for (int i = 0; i < n; ++i)
        out.append(at(i));
    return out;
}

PdfObject PdfObject::value(const char *key) const
{
    try {
        QPDFObjectHandle h = handleOf(m_data.get());
        if (h.isStream())
            h = h.getDict();
        if (h.isDictionary())
            return pdfObjectFor(m_data->core, h.getKey(std::string("/") + key));
    } catch (const std::exception &) {
    }
    return {};
}

bool PdfObject::hasKey(const char *key) const
{
    try {
        QPDFObjectHandle h = handleOf(m_data.get());
        if (h.isStream())
            h = h.getDict();
        if (h.isDictionary())
            return h.hasKey(std::string("/") + key);
    } catch (const std::exception &) {
    }
    return false;
}

QList<QByteArray> PdfObject::keys() const
{
    QList<QByteArray> out;
    try {
        QPDFObjectHandle h = handleOf(m_data.get());
        if (h.isStream())
            h = h.getDict();
        if (h.isDictionary()) {
            for (const std::string &k : h.getKeys())
                out.append(QByteArray(k.data() + 1, qsizetype(k.size() - 1)));
        }
    } catch (const std::exception &) {
    }
    return out;
}

PdfObject PdfObject::streamDictionary() const
{
    try {
        QPDFObjectHandle h = handleOf(m_data.get());
        if (h.isStream())
            return pdfObjectFor(m_data->core, h.getDict());
    } catch (const std::exception &) {
    }
    return {};
}

PdfStreamData PdfObject::streamData(std::int64_t maxBytes) const
{
    PdfStreamData out;
    if (!m_data)
        return out;
    PdfDocumentCore &core = *m_data->core;
    if (core.budgetSpent) {
        out.status = PdfStreamDataStatus::BudgetSpent;
        return out;
    }
    std::optional<CappedBuffer> sink;
    try {
        QPDFObjectHandle stream = handleOf(m_data.get());
        if (!stream.isStream())
            return out;
        QPDFObjectHandle dict = stream.getDict();
        QPDFObjectHandle filters = dict.getKey("/Filter");
        QPDFObjectHandle parms = dict.getKey("/DecodeParms");
        std::vector<QPDFObjectHandle> chain;
        if (filters.isArray())
            chain = filters.getArrayAsVector();
        else if (filters.isName())
            chain.push_back(filters);
        for (QPDFObjectHandle f : chain) {
            if (isFilter(f, "JPXDecode", nullptr) || isFilter(f, "CCITTFaxDecode", "CCF")
                || isFilter(f, "JBIG2Decode", nullptr) || isFilter(f, "Crypt", nullptr)) {
                out.status = PdfStreamDataStatus::Unsupported;
                return out;
            }
        }
        const bool dct = !chain.empty() && isFilter(chain.back(), "DCTDecode", "DCT");
        for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
            if (isFilter(chain[i], "DCTDecode", "DCT")) {
                out.status = PdfStreamDataStatus::Unsupported;
                return out;
            }
        }

        QPDFObjectHandle source = stream;
        if (dct) {
            // JPEG data is kept as it is: decode only the filters before it, through a stream of
            // our own holding the raw data and the filters that lead up to the JPEG.
            std::shared_ptr<Buffer> raw = stream.getRawStreamData();
            source = QPDFObjectHandle::newStream(&core.qpdf, raw);
            QPDFObjectHandle leading = QPDFObjectHandle::newArray();
            QPDFObjectHandle leadingParms = QPDFObjectHandle::newArray();
            for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
                leading.appendItem(chain[i]);
                leadingParms.appendItem(parms.isArray() && int(i) < parms.getArrayNItems()
                                            ? parms.getArrayItem(int(i))
                                            : QPDFObjectHandle::newNull());
            }
            QPDFObjectHandle newDict = source.getDict();
            if (leading.getArrayNItems() > 0) {
                newDict.replaceKey("/Filter", leading);
                newDict.replaceKey("/DecodeParms", leadingParms);
            }
        }

        sink.emplace(core, maxBytes);
        bool attempted = false;
        const bool ok = source.pipeStreamData(&*sink, &attempted, 0, qpdf_dl_specialized, true, false);
        core.collectWarnings();
        if (core.budgetSpent) {
            out.status = PdfStreamDataStatus::BudgetSpent;
            return out;
        }
        if (sink->m_overLimit) {
            out.status = PdfStreamDataStatus::OverLimit;
            return out;
        }
        const bool needsFiltering = dct ? chain.size() > 1 : !chain.empty();
        if (!ok || (needsFiltering && !attempted)) {
            // Filters qpdf does not know give the raw bytes: those are no decoded data.
            out.status = needsFiltering && !attempted ? PdfStreamDataStatus::Unsupported : PdfStreamDataStatus::Failed;
            return out;
        }
        out.status = dct ? PdfStreamDataStatus::Dct : PdfStreamDataStatus::Decoded;
        out.bytes = std::move(sink->m_bytes);
    } catch (const std::exception &e) {
        core.collectWarnings();
        core.warn(QString::fromUtf8(e.what()));
        out = {};
        out.status = core.budgetSpent              ? PdfStreamDataStatus::BudgetSpent
                     : sink && sink->m_overLimit ? PdfStreamDataStatus::OverLimit
                                                 : PdfStreamDataStatus::Failed;
    }
    return out;
}

std::optional<std::int64_t> PdfObject::objectKey() const
{
    if (!m_data)
        return std::nullopt;
    const QPDFObjGen og = m_data->handle.getObjGen();
    if (og.getObj() <= 0)
        return std::nullopt;
    return (std::int64_t(og.getObj()) << 16) | std::int64_t(og.getGen() & 0xffff);
}

bool PdfObject::sameObject(const PdfObject &other) const
{
    if (!m_data || !other.m_data)
        return !m_data && !other.m_data;
    if (m_data->core != other.m_data->core)
        return false;
    const auto a = objectKey();
    const auto b = other.objectKey();
    if (a || b)
        return a == b;
    return m_data == other.m_data;
}

} // namespace velloran
