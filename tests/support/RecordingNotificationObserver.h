// Records the notifications posted on the default centre under the names it watches, in order,
// so that a test can assert what a model change announced (and what it did not).
#pragma once

#include "platform/NotificationCenter.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace velloran::test {

class RecordingNotificationObserver {
public:
    struct Record {
        QString name;
        const void *object;
    };

    explicit RecordingNotificationObserver(const QStringList &names)
    {
        for (const QString &name : names) {
            NotificationCenter::defaultCenter().addObserver(
                [this](const Notification &notification) { records_.push_back({notification.name, notification.object}); },
                name, nullptr, this);
        }
    }
    ~RecordingNotificationObserver() { NotificationCenter::defaultCenter().removeObserver(static_cast<const void *>(this)); }
    RecordingNotificationObserver(const RecordingNotificationObserver &) = delete;
    RecordingNotificationObserver &operator=(const RecordingNotificationObserver &) = delete;

    [[nodiscard]] const std::vector<Record> &records() const { return records_; }
    [[nodiscard]] int count(const QString &name) const
    {
        int n = 0;
        for (const Record &record : records_)
            n += record.name == name ? 1 : 0;
        return n;
    }
    void clear() { records_.clear(); }

private:
    std::vector<Record> records_;
};

} // namespace velloran::test
