// Trait tags the tests name: root × 65536 + group × 256 + item.
#pragma once

#include <cstdint>

namespace velloran::matchtraittest {

// Gives names to the trait tags the tests use most; a zero byte stands for the level above, so
// 0x010200 is the Outline group itself and 0x010202 its second item.
inline constexpr std::uint32_t kStyleRoot = 0x010000;
inline constexpr std::uint32_t kStyleFill = 0x010100;
inline constexpr std::uint32_t kStyleFillColor = 0x010101;
inline constexpr std::uint32_t kStyleOutline = 0x010200;
inline constexpr std::uint32_t kStyleLineWidth = 0x010202;
inline constexpr std::uint32_t kGradientRoot = 0x020000;
inline constexpr std::uint32_t kGradientGeometry = 0x020300;
inline constexpr std::uint32_t kTextRoot = 0x080000;
inline constexpr std::uint32_t kTextParagraph = 0x080400;

} // namespace velloran::matchtraittest
