// Records the failures of the application's own folder the program would alert the user to
// (kApplicationSupportFailureNotification), for as long as it lives.
#pragma once

#include "foundation/CLVError.h"
#include "model/archive/ApplicationSupportFiles.h"
#include "platform/NotificationCenter.h"

#include <vector>

namespace velloran::test {

class RecordingSupportFailures {
public:
    RecordingSupportFailures()
    {
        NotificationCenter::defaultCenter().addObserver(
            [this](const Notification &notification) { shown.push_back(applicationSupportFailure(notification)); },
            QString::fromLatin1(kApplicationSupportFailureNotification), nullptr, this);
    }
    ~RecordingSupportFailures() { NotificationCenter::defaultCenter().removeObserver(static_cast<const void *>(this)); }
    RecordingSupportFailures(const RecordingSupportFailures &) = delete;
    RecordingSupportFailures &operator=(const RecordingSupportFailures &) = delete;

    std::vector<CLVError> shown;
};

} // namespace velloran::test
