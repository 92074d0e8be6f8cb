/*
 * Builds errors in the program's domain, whose non-empty text is what isNull tests, so even code
 * None counts as an error, and keeps the first one reported.
 */
#include "foundation/CLVError.h"

#include <utility>

namespace velloran {

CLVError::CLVError(CLVErrorCode code, QString description, QString failureReason, QString recoverySuggestion)
    : domain_(QString::fromLatin1(kCLVErrorDomain))
    , code_(code)
    , description_(std::move(description))
    , failureReason_(std::move(failureReason))
    , recoverySuggestion_(std::move(recoverySuggestion))
{
}

bool setFirstError(CLVError *out, const CLVError &error)
{
    if (out && out->isNull())
        *out = error;
    return false;
}

} // namespace velloran
