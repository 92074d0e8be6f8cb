/*
 * Holds one process-wide table of libtiff functions, filled on demand, and words the refusal given
 * when it is missing.
 */
#include "foundation/TiffLibrary.h"

namespace velloran {

const TiffFunctions *tiffFunctions(QString *why)
{
    static LazyLibrary<TiffFunctions> library(VELLORAN_LIBTIFF_SONAME, &TiffFunctions::resolve);
    return library.functions(why);
}

QString tiffLibraryMissingText(const QString &why)
{
    return QStringLiteral("TIFF pictures cannot be read or written here: ") + why;
}

} // namespace velloran
