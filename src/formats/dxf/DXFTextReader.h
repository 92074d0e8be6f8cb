// The one pass over a DXF file's bytes that cuts them into pairs: lines ended by LF, CR or CR LF,
// code lines and value lines in turn, each value decoded in the first encoding that takes it.
//
// The text encoding starts as the reader is told. While the first header section is read (and
// only then: pairs outside every section are never written back), 9 "$DWGCODEPAGE"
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

// Where the readers hand each pair as they cut it out: a list of every pair in one arena, or a
// read that builds its records as their pairs come (DXFReadStream.h) and holds a record's pairs
// no longer than it needs them.
class DXFPairSink {
public:
    virtual ~DXFPairSink() = default;
    // The arena the next pair's text is made in.
    [[nodiscard]] virtual DXFPairArena &textArena() = 0;
    // Takes the pair (its text made in textArena()) and answers where it now stands, valid at
    // least until the next pair is taken.
    virtual const DXFLinePair *take(DXFLinePair pair) = 0;
};

// The sink of every pair in one arena and one list, in file order.
class DXFPairListSink final : public DXFPairSink {
public:
    DXFPairListSink(DXFPairArena &arena, DXFPairList *pairs) : arena_(arena), pairs_(pairs) {}
    [[nodiscard]] DXFPairArena &textArena() override { return arena_; }
    const DXFLinePair *take(DXFLinePair pair) override;

private:
    DXFPairArena &arena_;
    DXFPairList *pairs_;
};

// Reads the pairs of the data into the sink.
[[nodiscard]] DXFTextReadResult readDXFPairs(QByteArrayView data, const DXFReadOptions &options, DXFPairSink &sink,
                                             CLVError *error);
// The same into the arena and the list.
[[nodiscard]] DXFTextReadResult readDXFPairs(QByteArrayView data, const DXFReadOptions &options, DXFPairArena &arena,
                                             DXFPairList *pairs, CLVError *error);

// The same from a binary DXF file (it starts with kDXFBinarySentinelBytes): group codes of one
// byte (255 before a code of two) or, from release 13, of two, little-endian, each followed by
// its value as its code's type holds it (texts ended by a zero byte, reals of 8 bytes, integers
// of 2, 4 or 8, flags of 1, data as a length byte and its bytes). Each pair is made as the text
// form of the same value reads, so both forms build the same records. A file cut short inside
// a value, a text without its end or a code of no known type fails naming the byte offset.
[[nodiscard]] DXFTextReadResult readDXFBinaryPairs(QByteArrayView data, const DXFReadOptions &options, DXFPairSink &sink,
                                                   CLVError *error);

// The encoding a platform string-encoding number names for DXF text; ASCII for numbers of no
// DXF text encoding.
[[nodiscard]] DXFTextEncoding dxfTextEncodingForNumber(std::uint32_t encoding);

} // namespace velloran
