// The answer every attribute builder gives: a new object with status 0 and no message, or none
// with the HTTP status of the refusal (400 wrong shape, 422 bad value) and its message. Either
// out-argument may be null and is then not written.
#pragma once

#include <QString>

#include <memory>

namespace velloran {

inline void apiBuilderStarts(int *status, QString *message)
{
    if (status)
        *status = 0;
    if (message)
        message->clear();
}

template <class Attribute>
[[nodiscard]] std::shared_ptr<const Attribute> apiBuilderRefuses(int failStatus, const QString &failMessage, int *status, QString *message)
{
    if (status)
        *status = failStatus;
    if (message)
        *message = failMessage;
    return nullptr;
}

} // namespace velloran
