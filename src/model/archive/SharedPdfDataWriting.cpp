/*
 * Groups PDF bytes by content, counts the pages showing each file, and gives a tag to each file
 * with at least two. Pages come in through addPage and addStoredPages; finish then drops the files
 * with one page and makes the tags, so tagFor and rewrittenStored have none to give before it.
 * Live and stored pages go through the same lookup, so equal bytes from either share a record. The
 * scope swaps a thread-local pointer and does not own the writing, which must outlive it.
 */
#include "model/archive/SharedPdfDataWriting.h"

#include <QCryptographicHash>

#include <optional>

namespace velloran {

namespace {

thread_local const SharedPdfDataWriting *currentSharedPdfDataWriting = nullptr;

// The keys of a placed PDF page's stored dictionary that a stored layer is rewritten by.
constexpr char kStoredClassKey[] = "Class";
constexpr char kStoredPdfPageClass[] = "CLVPDFImage";
constexpr char kStoredPdfBytesKey[] = "DataImage";
constexpr char kStoredSharedTagKey[] = "SharedDataTag";
constexpr char kStoredGraphicTagKey[] = "GraphicID";
// Nesting past this is no drawing's: the walk stops there.
constexpr int kStoredDepthLimit = 64;

std::optional<QByteArray> storedPdfPageBytes(const PlistDictionary &dictionary)
{
    const PlistValue &kind = dictionary.value(QString::fromLatin1(kStoredClassKey));
    if (!kind.isString() || kind.toString() != QLatin1String(kStoredPdfPageClass))
        return std::nullopt;
    const PlistValue &bytes = dictionary.value(QString::fromLatin1(kStoredPdfBytesKey));
    if (bytes.type() != PlistValue::Type::Data)
        return std::nullopt;
    return bytes.toData();
}

void addStoredPagesAt(SharedPdfDataWriting &writing, const PlistValue &value, int depth)
{
    // rewrittenAt stops at the same depth, so a page nested deeper is neither counted here nor
    // rewritten there.
    if (depth > kStoredDepthLimit)
        return;
    if (value.isArray()) {
        for (const PlistValue &element : value.toArray())
            addStoredPagesAt(writing, element, depth + 1);
        return;
    }
    if (!value.isDictionary())
        return;
    const PlistDictionary &dictionary = value.toDictionary();
    if (const std::optional<QByteArray> bytes = storedPdfPageBytes(dictionary)) {
        const PlistValue &tag = dictionary.value(QString::fromLatin1(kStoredGraphicTagKey));
        // A page without a string tag still counts as a subscriber, under an empty one.
        writing.addPage(*bytes, tag.isString() ? tag.toString() : QString());
        return;
    }
    for (const PlistDictionary::Entry &entry : dictionary)
        addStoredPagesAt(writing, entry.second, depth + 1);
}

PlistValue rewrittenAt(const SharedPdfDataWriting &writing, const PlistValue &value, int depth)
{
    if (depth > kStoredDepthLimit)
        return value;
    if (value.isArray()) {
        PlistArray array = value.toArray();
        for (Index index = 0; index < array.count(); ++index) {
            const PlistValue &element = array.at(index);
            if (element.isArray() || element.isDictionary())
                array.replace(index, rewrittenAt(writing, element, depth + 1));
        }
        return PlistValue(array);
    }
    if (!value.isDictionary())
        return value;
    PlistDictionary dictionary = value.toDictionary();
    if (const std::optional<QByteArray> bytes = storedPdfPageBytes(dictionary)) {
        const QString tag = writing.tagFor(*bytes);
        // A file without a record has no tag, and its page keeps its bytes.
        if (!tag.isEmpty()) {
            dictionary.remove(QString::fromLatin1(kStoredPdfBytesKey));
            dictionary.insert(QString::fromLatin1(kStoredSharedTagKey), PlistValue::string(tag));
        }
        return PlistValue(dictionary);
    }
    // The nested entries are copied out first, because inserting into the dictionary while
    // iterating over it could upset the walk.
    std::vector<PlistDictionary::Entry> nested;
    for (const PlistDictionary::Entry &entry : dictionary) {
        if (entry.second.isArray() || entry.second.isDictionary())
            nested.push_back(entry);
    }
    for (const PlistDictionary::Entry &entry : nested)
        dictionary.insert(entry.first, rewrittenAt(writing, entry.second, depth + 1));
    return PlistValue(dictionary);
}

} // namespace

qsizetype SharedPdfDataWriting::recordOf(const QByteArray &data) const
{
    if (const auto found = byBuffer_.constFind(data.constData()); found != byBuffer_.cend()) {
        // Two arrays can start at one address with different lengths, so the size must match too;
        // otherwise the search goes on by content.
        if (records_[std::size_t(*found)].data.size() == data.size())
            return *found;
    }
    const std::size_t hash = qHash(data);
    // Different bytes can have equal hashes, so each candidate's content is compared before its
    // index is returned.
    for (auto entry = byHash_.constFind(hash); entry != byHash_.cend() && entry.key() == hash; ++entry) {
        if (records_[std::size_t(*entry)].data == data)
            return *entry;
    }
    return -1;
}

void SharedPdfDataWriting::addPage(const QByteArray &data, const QString &graphicTag)
{
    if (data.isEmpty())
        return;
    qsizetype index = recordOf(data);
    if (index < 0) {
        index = qsizetype(records_.size());
        records_.push_back({QString(), data, {}});
        byHash_.insert(qHash(data), index);
    }
    // Done for a file found by hash too, so that the next page sharing this buffer is found by its
    // address.
    byBuffer_.insert(data.constData(), index);
    Record &record = records_[std::size_t(index)];
    // Repeats are not dropped: the same page added twice makes two subscribers, enough for finish
    // to keep the file.
    record.subscribers.push_back(graphicTag);
}

void SharedPdfDataWriting::finish()
{
    std::vector<Record> kept;
    for (Record &record : records_) {
        if (record.subscribers.size() < 2)
            continue;
        // The same in every run, so that saving a drawing twice writes the same file.
        const QByteArray digest = QCryptographicHash::hash(record.data, QCryptographicHash::Sha1).toHex().left(16);
        // The tag joins the first 16 hex digits of the digest and the size, so a file of 5000
        // bytes gets "PDF-", the digits, then "-5000".
        record.tag = QStringLiteral("PDF-%1-%2").arg(QString::fromLatin1(digest)).arg(record.data.size());
        kept.push_back(std::move(record));
    }
    records_ = std::move(kept);
    // Dropping records shifts the indexes, so both tables are rebuilt. With 1, 3 and 2
    // subscribers, the first record goes and the other two move from 1 and 2 to 0 and 1.
    byBuffer_.clear();
    byHash_.clear();
    for (qsizetype index = 0; index < qsizetype(records_.size()); ++index) {
        byBuffer_.insert(records_[std::size_t(index)].data.constData(), index);
        byHash_.insert(qHash(records_[std::size_t(index)].data), index);
    }
}

void SharedPdfDataWriting::addStoredPages(const PlistValue &stored)
{
    addStoredPagesAt(*this, stored, 0);
}

PlistDictionary SharedPdfDataWriting::rewrittenStored(const PlistDictionary &stored) const
{
    if (records_.empty())
        return stored;
    return rewrittenAt(*this, PlistValue(stored), 0).toDictionary();
}

QString SharedPdfDataWriting::tagFor(const QByteArray &data) const
{
    // addPage refuses empty data, so it can have no record and is not looked up.
    const qsizetype index = data.isEmpty() ? -1 : recordOf(data);
    return index < 0 ? QString() : records_[std::size_t(index)].tag;
}

// Passing null hides an outer scope's writing until this scope ends.
SharedPdfDataScope::SharedPdfDataScope(const SharedPdfDataWriting *writing) : saved_(currentSharedPdfDataWriting)
{
    currentSharedPdfDataWriting = writing;
}

SharedPdfDataScope::~SharedPdfDataScope()
{
    currentSharedPdfDataWriting = saved_;
}

const SharedPdfDataWriting *SharedPdfDataScope::current()
{
    return currentSharedPdfDataWriting;
}

} // namespace velloran
