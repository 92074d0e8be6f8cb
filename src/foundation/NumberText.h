// Number text: how every stored real is written (property lists, SVG, the matrix form of
// transforms) and the small readers of numbers in plain byte text. Stored text never depends on
// the user's locale: it always uses the point and is written and read with <charconv>.
//
// The formatters write fixed-point text whose decimals adapt to the magnitude (digits less the
// count of integer digits above 10), then cut trailing zeros and a bare point. They format on the
// stack; only the resulting string is allocated. They keep no shared state, so loading threads
// may call them; every writer is handed the digits it writes with.
#pragma once

#include "platform/AffineTransform.h"
#include "platform/Geometry.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <span>
#include <string_view>

namespace velloran {

// The longest text of one number, and the room writeCompactNumber needs at its destination
// (that text and a terminating zero byte).
inline constexpr int kCompactNumberMaxLength = 254;
inline constexpr int kCompactNumberBufferSize = kCompactNumberMaxLength + 1;

// Digits of the archive precision at start, after launching and for every library file.
inline constexpr int kDefaultArchivePrecision = 12;

// What whoever starts a property-list write hands every writer below it: the digits its numbers
// are written with. A layer hands its drawing scale's precision to its graphics (CLVScale::
// archiveWriting); what is written without a layer (a copy, a library, an automation reply, a
// conversion) is written at the default. It is a value, so a writer on another thread holds its
// own and never reads a window's or another writer's state.
struct ArchiveWriting {
    int digits = kDefaultArchivePrecision;
};

// The digits of the numbers the exports write as SVG and DXF text: the default precision,
// whatever a layer's scale says.
inline constexpr int kExportNumberDigits = kDefaultArchivePrecision;

// The value with `digits` decimals up to 10 in magnitude, fewer above (12 when that count falls
// below 0 or above 11), trailing zeros cut: 0.1, 10.5, 123.456, -0. Not-a-number and infinite
// values are written as nan and inf. A value whose fixed-point text would exceed
// kCompactNumberMaxLength (beyond about 1e240) is written in the shortest exponent form that
// reads back to the same double.
[[nodiscard]] QString compactNumberString(int digits, double value);
// The text of compactNumberString into a buffer of kCompactNumberBufferSize bytes, for writers
// that put numbers straight into their output; answers its length (a zero byte follows).
int writeCompactNumberText(char *destination, int digits, double value);
// As compactNumberString, but values above 10 in magnitude get at least 2 decimals before
// cutting where compactNumberString would use 0, 1, 2 or (for a count below 0) 12: at 4 digits
// 123.456 writes 123.46, not 123.5. Writes at most kCompactNumberMaxLength characters and a
// terminating zero; answers the length without the zero.
int writeCompactNumber(char *destination, int digits, double value);
// "{x, y}" and "{{x, y}, {w, h}}", each number by writeCompactNumber: the forms that
// pointFromString and rectFromString read back.
[[nodiscard]] QString compactPointString(int digits, Point point);
[[nodiscard]] QString compactRectString(int digits, const Rect &rect);

// Reads numbers separated by commas, spaces, tabs, carriage returns and line feeds into values,
// in one pass. A number is a run of + - . 0-9 E e read for its leading decimal number (a run
// that starts with no number reads 0, 1.2.3 reads 1.2; a number beyond a double's range reads 0).
// The scan ends at the end of the text or a zero byte. Answers false on any other character or
// as soon as values is full; slots not reached keep their contents. Callers therefore pass one
// slot more than the numbers they expect.
bool parseNumberList(std::string_view text, std::span<double> values);

// "matrix m11 m12 m21 m22 tX tY" as written by matrixStringFromTransform. Anything else (another
// prefix, seven or more numbers, a foreign character) reads as the identity; coefficients
// missing at the end keep their identity values. The caller's scratch buffer holds the text's
// bytes and is reused across calls, so reading a document does not allocate per transform.
[[nodiscard]] AffineTransform transformFromMatrixString(QStringView text, QByteArray &scratch);
// At the digits given, numbers by writeCompactNumber: "matrix 1 0 0 1 0 0".
[[nodiscard]] QString matrixStringFromTransform(const AffineTransform &transform, int digits);

// Hexadecimal text after any leading U, u, X, x and 0 characters; 0 when any other character
// follows (the value's higher bits fall off beyond 16 digits).
[[nodiscard]] std::uint64_t integerFromHexString(QStringView text);
// Upper-case digits without leading zeros; "0" for 0.
[[nodiscard]] QString hexStringFromInteger(std::uint64_t value);

// The double value of a stored number text: leading white space skipped, then the leading
// decimal number, read as parseNumberList reads one; 0 when the text starts with no number.
[[nodiscard]] double doubleValueOfText(QStringView text);

// The integer value of a stored number text: leading white space skipped, an optional sign, then
// the digits up to the first other character, held at the 64-bit limits; 0 when the text starts
// with no digits. Callers narrowing it clamp it to their own range.
[[nodiscard]] std::int64_t integerValueOfText(QStringView text);

} // namespace velloran
