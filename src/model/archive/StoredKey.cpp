/*
 * Forwards to constantText and returns its string by reference, without copying.
 */
#include "model/archive/StoredKey.h"

#include "foundation/ConstantText.h"

namespace velloran {

const QString &storedConstantName(const char *name)
{
    return constantText(name);
}

} // namespace velloran
