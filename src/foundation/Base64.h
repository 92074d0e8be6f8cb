// Base64 in two alphabets: the standard one ("+", "/") of data URIs in SVG, and the URL-safe one
// ("-", "_") that the JSON forms write for data values, one JSON string per line (and read in
// either alphabet). All work is done
// into caller-provided buffers; nothing is allocated.
#pragma once

#include "platform/Types.h"

#include <QByteArrayView>

#include <cstdint>
#include <span>

namespace velloran {

// Length of the text the encoders write for byteCount bytes, with a break of breakLength bytes
// after every complete line of lineLength characters (lineLength <= 0: one line, no breaks).
[[nodiscard]] Index clvBase64EncodedLength(Index byteCount, Index lineLength, Index breakLength = 1);
// Room the decoders need for a text of textLength characters.
[[nodiscard]] Index clvBase64DecodedCapacity(Index textLength);

// Standard alphabet with padding; a line feed after every complete line of lineLength
// characters, also after the last one when it is complete. Answers the characters written;
// writing stops before out would overflow.
Index clvBase64Encode(QByteArrayView bytes, std::span<char> out, Index lineLength);

// The separator the JSON encoder writes between lines: the closing quote, a comma, a line feed and
// the next opening quote.
inline constexpr char kBase64JSONLineBreak[] = "\",\n\"";

// URL-safe alphabet with padding; kBase64JSONLineBreak after every complete line, so the text is a
// run of JSON strings whose first opening and last closing quotes the caller writes. Adds the
// number of bytes written to count.
void clvBase64EncodeJSON(QByteArrayView bytes, std::span<char> out, Index lineLength, Index &count);

// Standard alphabet; spaces, carriage returns and line feeds are skipped anywhere. Answers false
// for any other character outside the alphabet and "=", for a misplaced "=", for a lone trailing
// character, and when out is too small for the whole result. count receives the bytes written.
// A final group without padding decodes as if padded.
bool clvBase64Decode(QByteArrayView text, std::span<std::uint8_t> out, Index &count);

// URL-safe alphabet, and the standard one's "+" and "/" as well (other writers use it); also
// skips double quotes and commas, so a whole JSON line array from its
// first quote to its closing bracket can be given. Otherwise as clvBase64Decode.
bool clvBase64DecodeJSON(QByteArrayView text, std::span<std::uint8_t> out, Index &count);

} // namespace velloran
