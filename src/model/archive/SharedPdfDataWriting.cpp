#include "model/archive/SharedPdfDataWriting.h"

#include <QCryptographicHash>

namespace velloran {

namespace {

thread_local const SharedPdfDataWriting *currentSharedPdfDataWriting = nullptr;

} // namespace

qsizetype SharedPdfDataWriting::recordOf(const QByteArray &data) const
{
    if (const auto found = byBuffer_.constFind(data.constData()); found != byBuffer_.cend()) {
        if (records_[std::size_t(*found)].data.size() == data.size())
            return *found;
    }
    const std::size_t hash = qHash(data);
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
    byBuffer_.insert(data.constData(), index);
    Record &record = records_[std::size_t(index)];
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
        record.tag = QStringLiteral("PDF-%1-%2").arg(QString::fromLatin1(digest)).arg(record.data.size());
        kept.push_back(std::move(record));
    }
    records_ = std::move(kept);
    byBuffer_.clear();
    byHash_.clear();
    for (qsizetype index = 0; index < qsizetype(records_.size()); ++index) {
        byBuffer_.insert(records_[std::size_t(index)].data.constData(), index);
        byHash_.insert(qHash(records_[std::size_t(index)].data), index);
    }
}

QString SharedPdfDataWriting::tagFor(const QByteArray &data) const
{
    const qsizetype index = data.isEmpty() ? -1 : recordOf(data);
    return index < 0 ? QString() : records_[std::size_t(index)].tag;
}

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
