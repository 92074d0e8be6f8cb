// The one pass over a DXF file's bytes that cuts them into pairs: lines ended by LF, CR or CR LF,
// code lines and value lines in turn, each value decoded in the first encoding that takes it.
//
// The text encoding starts as the reader is told. While the header is read, 9 "$DWGCODEPAGE"
// and 3 "ANSI_1252" or "ANSI_932" switch it to Windows Latin 1 or Shift JIS; a file of AC1021 or
// later is UTF-8 by its format, whatever its code page says. A value that the current encoding
// refuses is tried in Windows Latin 1, Shift JIS, Windows Latin 2 and ASCII, in that order.
#pragma once

#include "formats/dxf/DXFLinePair.h"
#include "foundation/CLVError.h"

#include <QByteArrayView>

#include <cstdint>

namespace velloran {

class DXFPairArena;
struct DXFReadOptions;

enum class DXFTextReadResult : std::uint8_t {
    EndOfFile,   // an "EOF" pair ended the reading (it is the last pair read)
    EndOfData,   // the bytes ended first
    Failed,      // the error is set
};

// Reads the pairs of the data into the arena and the list.
[[nodiscard]] DXFTextReadResult readDXFPairs(QByteArrayView data, const DXFReadOptions &options, DXFPairArena &arena,
                                             DXFPairList *pairs, CLVError *error);

// The same from a binary DXF file (it starts with kDXFBinarySentinelBytes): group codes of one
// byte (255 before a code of two) or, from release 13, of two, little-endian, each followed by
// its value as its code's type holds it (texts ended by a zero byte, reals of 8 bytes, integers
// of 2, 4 or 8, flags of 1, data as a length byte and its bytes). Each pair is made as the text
// form of the same value reads, so both forms build the same records. A file cut short inside
// a value, a text without its end or a code of no known type fails naming the byte offset.
[[nodiscard]] DXFTextReadResult readDXFBinaryPairs(QByteArrayView data, const DXFReadOptions &options, DXFPairArena &arena,
                                                   DXFPairList *pairs, CLVError *error);

// The encoding a platform string-encoding number names for DXF text; ASCII for numbers of no
// DXF text encoding.
[[nodiscard]] DXFTextEncoding dxfTextEncodingForNumber(std::uint32_t encoding);

} // namespace velloran
