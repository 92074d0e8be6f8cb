#include "platform/PdfStreamDeflate.h"

#include <zlib.h>

namespace velloran {

namespace {

thread_local int openFastDeflateScopes = 0;

} // namespace

PdfFastDeflateScope::PdfFastDeflateScope()
{
    ++openFastDeflateScopes;
}

PdfFastDeflateScope::~PdfFastDeflateScope()
{
    --openFastDeflateScopes;
}

int pdfStreamDeflateLevel(int asked)
{
    return asked == Z_DEFAULT_COMPRESSION && openFastDeflateScopes > 0 ? kPdfFastDeflateLevel : asked;
}

} // namespace velloran

// Takes the place of zlib's own deflateInit_ for the whole program (the program's definition comes
// first for every library that calls it). zlib's is exactly this call with the asked level, the
// largest window and the default memory level; only the level may differ, inside a scope.
extern "C" __attribute__((visibility("default"))) int deflateInit_(z_streamp stream, int level, const char *version,
                                                                    int streamSize)
{
    constexpr int kZlibDefaultMemoryLevel = 8;
    return deflateInit2_(stream, velloran::pdfStreamDeflateLevel(level), Z_DEFLATED, MAX_WBITS, kZlibDefaultMemoryLevel,
                         Z_DEFAULT_STRATEGY, version, streamSize);
}
