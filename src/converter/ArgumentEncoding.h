// The text encoding of the command line's arguments (-E), by the string-encoding numbers that
// scripts written for the converter pass: 1 ASCII, 2 NEXTSTEP, 3 EUC-JP, 4 UTF-8 (the default),
// 5 ISO Latin 1, 6 Symbol, 7 non-lossy ASCII, 8 Shift JIS, 9 ISO Latin 2, 10 UTF-16,
// 11 to 15 Windows 1251, 1252, 1253, 1254 and 1250, 21 ISO-2022-JP, 30 Mac OS Roman, and the
// UTF-16 and UTF-32 byte-order forms.
//
// Arguments are decoded for the option words and the messages only; a path is opened by the
// argument's own bytes, so that it still opens when the encoding named is not the file system's.
#pragma once

#include "foundation/StringEncodings.h"

#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <optional>

namespace velloran {

inline constexpr std::uint32_t kArgumentEncodingUTF8 = kStringEncodingUTF8;
inline constexpr std::uint32_t kArgumentEncodingUTF32 = kStringEncodingUTF32;
inline constexpr std::uint32_t kArgumentEncodingUTF16BigEndian = kStringEncodingUTF16BigEndian;
inline constexpr std::uint32_t kArgumentEncodingUTF16LittleEndian = kStringEncodingUTF16LittleEndian;
inline constexpr std::uint32_t kArgumentEncodingUTF32BigEndian = kStringEncodingUTF32BigEndian;
inline constexpr std::uint32_t kArgumentEncodingUTF32LittleEndian = kStringEncodingUTF32LittleEndian;

// The encoding an -E value names: "1" to "9" but "6"; "10" to "15", "21" and "30"; "0x" and
// hexadecimal digits naming one of the UTF-16 and UTF-32 byte-order forms. None for anything
// else, which leaves the encoding as it was.
[[nodiscard]] std::optional<std::uint32_t> argumentEncodingFromText(QByteArrayView text);

// The argument's text in the encoding (decodeWithStringEncoding); none when its bytes are not
// valid there.
[[nodiscard]] std::optional<QString> decodeArgument(QByteArrayView bytes, std::uint32_t encoding);

} // namespace velloran
