/*
 * Uses only the first unit and length: "arrow" gives (97 + 5) % 16 = 6.
 */
#include "foundation/StringHash.h"

namespace velloran {

int stringHashIndex(QStringView text)
{
    if (text.isEmpty())
        return 0;
    return int((qsizetype(text.front().unicode()) + text.size()) % 16);
}

} // namespace velloran
