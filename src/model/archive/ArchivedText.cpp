/*
 * Strips U+0000 from property lists that could not be written as XML. A finished PlistValue is
 * cleaned by recursion, while a streamed list is wrapped so that each element is cleaned when the
 * writer asks for it. Both ways add to one counter passed by reference, which gives the number of
 * strings changed and, compared before and after a call, tells whether a container has to be
 * replaced. The writers try the list as it is first and clean only after a failure, so a retry
 * needs a sink that can start over.
 */
#include "model/archive/ArchivedText.h"

#include "platform/ByteSink.h"
#include "platform/PlistStream.h"

#include <QDebug>

namespace velloran {

namespace {

// Deeper lists cannot be written in either form; they are not walked further.
constexpr int kNulCleanMaxDepth = 512;

PlistValue plistRemovingNulsAtDepth(const PlistValue &value, std::uint64_t &changed, int depth)
{
    // The outermost value has depth 0, so a string inside 512 nested containers is still cleaned
    // and one inside 513 comes back as it is.
    if (depth > kNulCleanMaxDepth)
        return value;
    if (value.isString()) {
        const QString text = value.toString();
        if (!text.contains(QChar(u'\0')))
            return value;
        ++changed;
        return PlistValue::string(stringRemovingNulls(text));
    }
    if (value.isArray()) {
        const PlistArray &array = value.toArray();
        std::optional<PlistArray> copy;
        for (Index i = 0; i < array.count(); ++i) {
            const std::uint64_t before = changed;
            PlistValue cleaned = plistRemovingNulsAtDepth(array.at(i), changed, depth + 1);
            if (changed == before)
                continue;
            // The array is copied at the first element that changed and only changed places are
            // replaced: with one bad string among a thousand elements, the other 999 are left
            // alone.
            if (!copy)
                copy = array;
            copy->replace(i, std::move(cleaned));
        }
        return copy ? PlistValue(std::move(*copy)) : value;
    }
    if (value.isDictionary()) {
        const PlistDictionary &dictionary = value.toDictionary();
        bool any = false;
        // Unlike the array, the new dictionary is filled from the start, since a cleaned key may
        // differ from the old one. It is dropped at the end when neither a key nor an item
        // changed.
        PlistDictionary copy;
        copy.reserve(dictionary.count());
        for (const auto &[key, item] : dictionary) {
            const std::uint64_t before = changed;
            QString cleanKey = key;
            if (key.contains(QChar(u'\0'))) {
                ++changed;
                cleanKey = stringRemovingNulls(key);
            }
            PlistValue cleaned = plistRemovingNulsAtDepth(item, changed, depth + 1);
            any = any || changed != before;
            copy.insert(cleanKey, std::move(cleaned));
        }
        return any ? PlistValue(std::move(copy)) : value;
    }
    return value;
}

PlistStreamedValue streamedRemovingNulls(const PlistStreamedValue &item, std::uint64_t &changed);

// The elements of another source, each cleaned as it is made.
class NulRemovingElementSource final : public PlistElementSource {
public:
    // The counter is held by reference and grows while the list is being written, so it must
    // outlive this source, and its total is final only after the last element has been made.
    NulRemovingElementSource(std::shared_ptr<PlistElementSource> elements, std::uint64_t &changed)
        : elements_(std::move(elements))
        , changed_(changed)
    {
    }
    [[nodiscard]] Index count() const override { return elements_->count(); }
    [[nodiscard]] PlistStreamedValue element(Index index) override
    {
        return streamedRemovingNulls(elements_->element(index), changed_);
    }
    [[nodiscard]] std::uint64_t binaryObjectCount() const override { return elements_->binaryObjectCount(); }

private:
    std::shared_ptr<PlistElementSource> elements_;
    std::uint64_t &changed_;
};

PlistStreamedValue streamedRemovingNulls(const PlistStreamedValue &item, std::uint64_t &changed)
{
    // The plain value is cleaned at once; a source is only wrapped. Without a source the key is
    // passed on as it is and not counted.
    PlistStreamedValue cleaned{propertyListRemovingNulls(item.value, changed), item.streamedKey, nullptr};
    if (!item.source)
        return cleaned;
    if (item.streamedKey.contains(QChar(u'\0'))) {
        ++changed;
        cleaned.streamedKey = stringRemovingNulls(item.streamedKey);
    }
    cleaned.source = std::make_shared<NulRemovingElementSource>(item.source, changed);
    return cleaned;
}

} // namespace

QString stringRemovingNulls(const QString &text)
{
    if (!text.contains(QChar(u'\0')))
        return text;
    QString cleaned = text;
    cleaned.remove(QChar(u'\0'));
    return cleaned;
}

PlistValue propertyListRemovingNulls(const PlistValue &value, std::uint64_t &changed)
{
    return plistRemovingNulsAtDepth(value, changed, 0);
}

bool writeXmlPropertyListRemovingNulls(const PlistValue &propertyList, ByteSink &sink, QString *error)
{
    QString lastError;
    bool written = plistWrite(propertyList, PlistFormat::Xml, sink, &lastError);
    if (!written && !sink.failed()) {
        std::uint64_t changed = 0;
        const PlistValue cleaned = propertyListRemovingNulls(propertyList, changed);
        // The count is tested before restart(), so a list without NULs leaves the sink as the
        // failed attempt left it and keeps that attempt's message.
        if (changed > 0 && sink.restart()) {
            qWarning().noquote() << QString::fromLatin1(kRemovedNulsLogFormat).arg(changed);
            lastError.clear();
            written = plistWrite(cleaned, PlistFormat::Xml, sink, &lastError);
        }
    }
    if (!written && error && error->isEmpty())
        *error = lastError;
    return written;
}

bool writeXmlPropertyListRemovingNulls(const PlistStreamedValue &propertyList, ByteSink &sink, QString *error)
{
    QString lastError;
    bool written = plistWriteStreamed(propertyList, PlistFormat::Xml, sink, &lastError);
    // How many strings change is known only once the elements have been made, so the sink is
    // restarted and the list written again before the count can be looked at. When it is still 0,
    // the first attempt's message is kept.
    if (!written && !sink.failed() && sink.restart()) {
        std::uint64_t changed = 0;
        QString cleanedError;
        written = plistWriteStreamed(streamedRemovingNulls(propertyList, changed), PlistFormat::Xml, sink, &cleanedError);
        if (changed > 0) {
            qWarning().noquote() << QString::fromLatin1(kRemovedNulsLogFormat).arg(changed);
            lastError = cleanedError;
        }
    }
    if (!written && error && error->isEmpty())
        *error = lastError;
    return written;
}

QByteArray xmlPropertyListDataRemovingNulls(const PlistValue &propertyList, QString *error)
{
    ByteArraySink sink;
    if (!writeXmlPropertyListRemovingNulls(propertyList, sink, error))
        return {};
    return sink.takeBytes();
}

} // namespace velloran
