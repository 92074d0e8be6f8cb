// A hash of a short run of bytes, for the readers' tables of recently seen keys and values.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace velloran {

// Hashes the length bytes at first from a few word loads: the first and last eight bytes (or all
// of them) and the length. Texts that differ only further inside share a slot, which costs the
// caller a copy and no more; a byte loop would cost more than the lookup saves. textEnd is where
// the readable bytes end: when at least eight bytes stand from first, a shorter text is loaded
// as one word and the bytes past it masked off, since a copy of a variable length would stall
// the load that follows it.
[[nodiscard]] inline std::uint32_t shortTextHash(const char *first, std::size_t length, const char *textEnd) noexcept
{
    std::uint64_t head = 0;
    std::uint64_t tail = 0;
    if (length >= 8) {
        std::memcpy(&head, first, 8);
        std::memcpy(&tail, first + length - 8, 8);
    } else if (textEnd - first >= 8 && std::endian::native == std::endian::little) {
        std::memcpy(&head, first, 8);
        head &= (std::uint64_t(1) << (8 * length)) - 1;
    } else if (length > 0) {
        std::memcpy(&head, first, length);
    }
    std::uint64_t mixed = (head * 0x9E3779B97F4A7C15ull) ^ (tail * 0xC2B2AE3D27D4EB4Full) ^ std::uint64_t(length);
    mixed ^= mixed >> 29;
    return std::uint32_t(mixed * 0xBF58476D1CE4E5B9ull >> 32);
}

} // namespace velloran
