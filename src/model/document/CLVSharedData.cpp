/*
 * Keeps a record's subscriber list and its bytes in step, and converts the record to and from its
 * stored dictionary. Unsubscribing the last graphic drops both list and bytes, while the tag
 * stays.
 */
#include "model/document/CLVSharedData.h"

#include <algorithm>

namespace velloran {

namespace {

// These strings are the stored format: with a key renamed, records already written would read back
// without that part.
constexpr char kSharedDataDataKey[] = "SharedData";
constexpr char kSharedDataTagKey[] = "SharedDataTag";
constexpr char kSharedDataSubscribersKey[] = "Subscribers";

} // namespace

void CLVSharedData::subscribeGraphicWithTagString(const QString &graphicTag)
{
    if (!subscribers_)
        subscribers_.emplace();
    subscribers_->push_back(graphicTag);
}

void CLVSharedData::unsubscribeGraphicWithTagString(const QString &graphicTag)
{
    // One call undoes repeated subscriptions: removing A from A, B, A leaves B, and the data
    // stays.
    if (subscribers_)
        std::erase(*subscribers_, graphicTag);
    if (!subscribers_ || subscribers_->empty()) {
        subscribers_.reset();
        data_.reset();
    }
}

PlistDictionary CLVSharedData::propertyListRepresentation() const
{
    PlistDictionary propertyList;
    if (data_)
        propertyList.insert(QString::fromLatin1(kSharedDataDataKey), PlistValue::data(*data_));
    if (!tagString_.isNull())
        propertyList.insert(QString::fromLatin1(kSharedDataTagKey), PlistValue::string(tagString_));
    // An empty list is written as an empty array and reads back as an empty list, distinct from no
    // list at all.
    if (subscribers_) {
        PlistArray subscribers;
        for (const QString &tag : *subscribers_)
            subscribers.append(PlistValue::string(tag));
        propertyList.insert(QString::fromLatin1(kSharedDataSubscribersKey), subscribers);
    }
    return propertyList;
}

void CLVSharedData::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    const PlistValue &data = propertyList.value(QString::fromLatin1(kSharedDataDataKey));
    data_ = data.type() == PlistValue::Type::Data ? std::optional<QByteArray>(data.toData()) : std::nullopt;
    const PlistValue &tag = propertyList.value(QString::fromLatin1(kSharedDataTagKey));
    tagString_ = tag.isString() ? tag.toString() : QString();
    // Cleared before the type check, so the early return below cannot leave the previous
    // subscribers in place.
    subscribers_.reset();
    const PlistValue &subscribers = propertyList.value(QString::fromLatin1(kSharedDataSubscribersKey));
    if (!subscribers.isArray())
        return;
    Subscribers tags;
    for (const PlistValue &subscriber : subscribers.toArray()) {
        if (subscriber.isString())
            tags.push_back(subscriber.toString());
    }
    subscribers_ = std::move(tags);
}

} // namespace velloran
