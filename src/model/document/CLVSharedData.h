// One block of data (such as the bytes of a PDF whose pages several graphics place) that a
// drawing keeps once, named within the drawing by a tag string, with the graphic tag strings of
// the graphics that use it, in the order they subscribed. The same graphic may be listed more
// than once. The document owns the list of them (CLVDocument::sharedDataArray), stores it with the
// drawing under "SharedData" and carries the entries its copied graphics use through the
// clipboard.
//
// Stored as one dictionary: "SharedData" (the bytes, while there are any), "SharedDataTag" (the
// tag, when there is one) and "Subscribers" (the graphic tags, when there is a list). A record
// whose last subscriber leaves drops its bytes: sharedDataClear then answers true and the
// document takes the record out of its list.
#pragma once

#include "platform/PropertyList.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace velloran {

class CLVSharedData {
public:
    using Subscribers = std::vector<QString>;

    // No data, no tag and no subscriber list: what a record is before its dictionary is read.
    CLVSharedData() = default;
    // The data and tag with a new, empty subscriber list.
    CLVSharedData(QString tagString, QByteArray data)
        : data_(std::move(data)), tagString_(std::move(tagString)), subscribers_(Subscribers())
    {
    }
    // The data, tag and list as given (no list for none).
    CLVSharedData(std::optional<QByteArray> data, QString tagString, std::optional<Subscribers> subscribers)
        : data_(std::move(data)), tagString_(std::move(tagString)), subscribers_(std::move(subscribers))
    {
    }

    // A null tag names nothing: it is not written and no lookup finds it.
    [[nodiscard]] const QString &sharedDataTagString() const { return tagString_; }
    void setSharedDataTagString(QString tagString) { tagString_ = std::move(tagString); }
    [[nodiscard]] const std::optional<QByteArray> &sharedData() const { return data_; }
    void setSharedData(std::optional<QByteArray> data) { data_ = std::move(data); }
    // Graphic tag strings of the graphics that use the data; none when there is no list.
    [[nodiscard]] const std::optional<Subscribers> &subscriberTagStrings() const { return subscribers_; }

    // Appends the tag, making the list when there is none; a tag already listed is listed again.
    void subscribeGraphicWithTagString(const QString &graphicTag);
    // Removes every entry equal to the tag. When no entry is left (also when the list was empty
    // or missing), the list and the data are dropped.
    void unsubscribeGraphicWithTagString(const QString &graphicTag);
    // Whether the data is gone: every subscriber has left.
    [[nodiscard]] bool sharedDataClear() const { return !data_; }

    [[nodiscard]] PlistDictionary propertyListRepresentation() const;
    // Replaces data, tag and list by the dictionary's (none for each key absent; a "Subscribers"
    // that is no array gives no list, and entries that are no text are skipped).
    void loadPropertyListRepresentation(const PlistDictionary &propertyList);

private:
    std::optional<QByteArray> data_;
    QString tagString_;
    std::optional<Subscribers> subscribers_;
};

} // namespace velloran
