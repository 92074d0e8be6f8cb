// Text of a platform string-encoding number, as scripts, settings and foreign files name their
// encodings: 1 ASCII, 2 NEXTSTEP, 3 EUC-JP, 4 UTF-8, 5 ISO Latin 1, 6 Symbol, 7 non-lossy ASCII,
// 8 Shift JIS, 9 ISO Latin 2, 10 UTF-16, 11 to 15 Windows 1251, 1252, 1253, 1254 and 1250,
// 21 ISO-2022-JP, 30 Mac OS Roman, and the UTF-16 and UTF-32 byte-order forms. The converter's
// arguments, DXF text and PDF strings are decoded here. Stateless: any thread may call it.
#pragma once

#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <optional>

namespace velloran {

inline constexpr std::uint32_t kStringEncodingASCII = 1;
inline constexpr std::uint32_t kStringEncodingUTF8 = 4;
inline constexpr std::uint32_t kStringEncodingShiftJIS = 8;
inline constexpr std::uint32_t kStringEncodingWindows1252 = 12;
inline constexpr std::uint32_t kStringEncodingWindows1250 = 15;
inline constexpr std::uint32_t kStringEncodingMacRoman = 30;
inline constexpr std::uint32_t kStringEncodingUTF32 = 0x8C000100;
inline constexpr std::uint32_t kStringEncodingUTF16BigEndian = 0x90000100;
inline constexpr std::uint32_t kStringEncodingUTF16LittleEndian = 0x94000100;
inline constexpr std::uint32_t kStringEncodingUTF32BigEndian = 0x98000100;
inline constexpr std::uint32_t kStringEncodingUTF32LittleEndian = 0x9C000100;

// The name by which Qt or iconv knows an encoding number; none for NEXTSTEP and non-lossy ASCII,
// which are decoded here, and for numbers of no encoding.
[[nodiscard]] const char *stringEncodingName(std::uint32_t encoding);

// The bytes' text in the encoding; none when they are not valid there (or the encoding cannot be
// decoded on this system: Qt first, then iconv).
[[nodiscard]] std::optional<QString> decodeWithStringEncoding(QByteArrayView bytes, std::uint32_t encoding);

} // namespace velloran
