/*
 * Answers questions about a PDF object by passing them to the reader module's object in m_data. A
 * handle that holds none answers for itself: type Null, no value, a count of 0, empty lists and
 * data. Callers can therefore chain reads without testing each step: on a null handle,
 * value("A").at(0).number() runs through and gives none.
 */
#include "formats/pdf/reader/PdfObject.h"

namespace velloran {

PdfObject::PdfObject() = default;

PdfObject::PdfObject(PdfReaderObjectPtr data) : m_data(std::move(data)) {}

PdfObject::Type PdfObject::type() const
{
    return m_data ? m_data->type() : Type::Null;
}

std::optional<double> PdfObject::number() const
{
    return m_data ? m_data->number() : std::nullopt;
}

std::optional<bool> PdfObject::boolean() const
{
    return m_data ? m_data->boolean() : std::nullopt;
}

std::optional<QByteArray> PdfObject::name() const
{
    return m_data ? m_data->name() : std::nullopt;
}

std::optional<QByteArray> PdfObject::string() const
{
    return m_data ? m_data->string() : std::nullopt;
}

bool PdfObject::isNamed(const char *wanted) const
{
    const auto n = name();
    return n && *n == wanted;
}

int PdfObject::count() const
{
    return m_data ? m_data->count() : 0;
}

PdfObject PdfObject::at(int index) const
{
    return m_data ? PdfObject(m_data->at(index)) : PdfObject();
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
    return m_data ? PdfObject(m_data->value(key)) : PdfObject();
}

bool PdfObject::hasKey(const char *key) const
{
    return m_data && m_data->hasKey(key);
}

QList<QByteArray> PdfObject::keys() const
{
    return m_data ? m_data->keys() : QList<QByteArray>();
}

PdfObject PdfObject::streamDictionary() const
{
    return m_data ? PdfObject(m_data->streamDictionary()) : PdfObject();
}

PdfStreamData PdfObject::streamData(std::int64_t maxBytes) const
{
    return m_data ? m_data->streamData(maxBytes) : PdfStreamData();
}

std::optional<std::int64_t> PdfObject::objectKey() const
{
    return m_data ? m_data->objectKey() : std::nullopt;
}

bool PdfObject::sameObject(const PdfObject &other) const
{
    if (!m_data || !other.m_data)
        return !m_data && !other.m_data;
    // The documents are compared before the keys because a key numbers an object within its own
    // document: object 7 of one file is not object 7 of another.
    if (m_data->document() != other.m_data->document())
        return false;
    const auto a = objectKey();
    const auto b = other.objectKey();
    // One key is enough to decide: an indirect object against a direct one compares a number with
    // none, which is unequal. Two direct objects have no keys and go on to the handle comparison.
    if (a || b)
        return a == b;
    return m_data == other.m_data;
}

} // namespace velloran
