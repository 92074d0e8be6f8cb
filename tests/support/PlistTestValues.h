// Short spellings for the stored keys and texts that dictionary tests build and read.
#pragma once

#include "platform/PropertyList.h"

#include <QString>

namespace velloran::test {

inline QString key(const char *name)
{
    return QString::fromLatin1(name);
}

inline PlistValue text(const char *value)
{
    return PlistValue::string(QString::fromUtf8(value));
}

} // namespace velloran::test
