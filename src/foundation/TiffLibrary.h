// libtiff, opened at the first TIFF picture read or written (platform/SharedLibrary.h), never
// linked: it pulls in the WebP, LERC, JBIG and deflate codecs, and most runs touch no TIFF. The
// table holds every libtiff function the program calls; TIFFGetR and the other macros need none.
// Without the library the picture is refused as one libtiff cannot read, saying why.
#pragma once

#include "platform/SharedLibrary.h"

#include <QString>

#include <tiffio.h>

#define VELLORAN_TIFF_FUNCTIONS(F)                                                                                   \
    F(TIFFOpenOptionsAlloc)                                                                                        \
    F(TIFFOpenOptionsFree)                                                                                         \
    F(TIFFOpenOptionsSetErrorHandlerExtR)                                                                          \
    F(TIFFOpenOptionsSetWarningHandlerExtR)                                                                        \
    F(TIFFOpenOptionsSetMaxSingleMemAlloc)                                                                         \
    F(TIFFClientOpenExt)                                                                                           \
    F(TIFFClose)                                                                                                   \
    F(TIFFGetField)                                                                                                \
    F(TIFFGetFieldDefaulted)                                                                                       \
    F(TIFFSetField)                                                                                                \
    F(TIFFReadRGBAImageOriented)                                                                                   \
    F(TIFFIsTiled)                                                                                                 \
    F(TIFFTileSize)                                                                                                \
    F(TIFFStripSize)                                                                                               \
    F(TIFFComputeTile)                                                                                             \
    F(TIFFComputeStrip)                                                                                            \
    F(TIFFReadEncodedTile)                                                                                         \
    F(TIFFReadEncodedStrip)                                                                                        \
    F(TIFFDefaultStripSize)                                                                                        \
    F(TIFFWriteScanline)                                                                                           \
    F(TIFFWriteDirectory)

namespace velloran {

VELLORAN_LIBRARY_FUNCTIONS(TiffFunctions, VELLORAN_TIFF_FUNCTIONS);

// libtiff's functions, or null (with why, when asked, saying what is missing). Any thread.
[[nodiscard]] const TiffFunctions *tiffFunctions(QString *why = nullptr);

// The text a TIFF reader or writer gives when libtiff cannot be opened.
[[nodiscard]] QString tiffLibraryMissingText(const QString &why);

} // namespace velloran
