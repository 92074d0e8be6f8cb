// One block of data (such as the bytes of a PDF) that several graphics of a drawing show, kept
// once by the document under a shared-data tag string, with the tag strings of the graphics
// that subscribe to it. The document's registry of them is its shared-data list.
#pragma once

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace velloran {

class CLVSharedData {
public:
    CLVSharedData() = default;
    CLVSharedData(QString tagString, QByteArray data) : tagString_(std::move(tagString)), data_(std::move(data)) {}

    [[nodiscard]] const QString &sharedDataTagString() const { return tagString_; }
    void setSharedDataTagString(QString tagString) { tagString_ = std::move(tagString); }
    [[nodiscard]] const QByteArray &sharedData() const { return data_; }
    void setSharedData(QByteArray data) { data_ = std::move(data); }
    // Tag strings of the graphics that show the data.
    [[nodiscard]] const std::vector<QString> &subscribers() const { return subscribers_; }
    void setSubscribers(std::vector<QString> tagStrings) { subscribers_ = std::move(tagStrings); }

private:
    QString tagString_;
    QByteArray data_;
    std::vector<QString> subscribers_;
};

} // namespace velloran
