// TIFF data in memory for libtiff: reading from bytes held, or writing into bytes that grow.
// Used by the one TIFF writer (images/BitmapTiffWriter.h).
#pragma once

#include "foundation/TiffLibrary.h"

#include <QByteArray>

namespace velloran {

struct TiffMemoryStream {
    QByteArray bytes;
    toff_t position = 0;
    // Reading streams refuse writes.
    bool writable = false;
};

// libtiff on the stream with a mode of TIFFClientOpen ("r", "rm", "w"); options may be null.
// The stream must outlive the handle; null when libtiff refuses.
// libtiff is opened here at its first use (foundation/TiffLibrary.h): null too when it is missing.
[[nodiscard]] TIFF *openTiffMemoryStream(TiffMemoryStream &stream, const char *name, const char *mode,
                                         TIFFOpenOptions *options);

} // namespace velloran
