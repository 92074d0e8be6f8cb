/*
 * Writes a colour record as a little-endian typedstream: a fixed prologue, the space byte, the
 * count, the type text, the tagged floats and an end byte. A record with an unsuitable layout is
 * refused before any byte is built.
 */
#include "foundation/NSRColorArchive.h"

#include "foundation/NSRColor.h"

#include <QtEndian>

#include <array>
#include <bit>
#include <cstdint>

namespace velloran {

namespace {

// The header, little-endian, and the root prologue of one object of class NSColor (superclass
// NSObject) with the four bytes that stand before its record.
constexpr char kColorArchivePrologue[] = "\x04\x0B"
                                         "streamtyped"
                                         "\x81\xE8\x03"
                                         "\x84\x01\x40\x84\x84\x84"
                                         "\x07NSColor\x00"
                                         "\x84\x84"
                                         "\x08NSObject\x00"
                                         "\x85\x84\x01\x63";
constexpr char kColorArchiveFloat = char(0x83);
constexpr char kColorArchiveEnd = char(0x86);

// The pairs match those the unarchiver accepts, so the two must change together.
bool colorArchiveLayoutFits(std::uint8_t space, Index count)
{
    return (space == std::uint8_t(NSRColorSpace::RGB) && count == 4)
        || (space == std::uint8_t(NSRColorSpace::Gray) && count == 2)
        || (space == std::uint8_t(NSRColorSpace::CMYK) && count == 5);
}

} // namespace

std::optional<QByteArray> standaloneArchiveOfColor(const NSRColor &color)
{
    const Index count = color.nComponents();
    if (!colorArchiveLayoutFits(color.colorSpaceByte(), count))
        return std::nullopt;
    std::array<double, NSRColor::kMaxComponents> components{};
    color.loadColorComponents(components);
    // The prologue contains zero bytes, so its length comes from sizeof, less the terminating
    // null.
    QByteArray bytes(kColorArchivePrologue, qsizetype(sizeof(kColorArchivePrologue) - 1));
    bytes.append(char(color.colorSpaceByte()));
    bytes.append(char(count));
    // One type letter per component: an RGB record gets "ffff".
    bytes.append(QByteArray(qsizetype(count), 'f'));
    for (Index i = 0; i < count; ++i) {
        // Narrowed to single precision, then put in the byte order the header announces: 1.0
        // becomes 00 00 80 3F on any host.
        const std::uint32_t bits = qToLittleEndian(std::bit_cast<std::uint32_t>(float(components[std::size_t(i)])));
        bytes.append(kColorArchiveFloat);
        bytes.append(reinterpret_cast<const char *>(&bits), sizeof(bits));
    }
    bytes.append(kColorArchiveEnd);
    return bytes;
}

} // namespace velloran
