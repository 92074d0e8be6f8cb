// The packed settings of one command-line run, handed to every conversion routine and to the DXF
// writer: the units of DXF output, the verbose bit, the Ungroup PDF bit, the DXF origin and y-axis bits, the from-SVG
// bit and the SVG pixel size.
#pragma once

#include <cstdint>

namespace velloran {

using ConversionFlags = std::uint32_t;

// Bits 0-7: the units index of DXF output (a CLVUnits index); 16 means none.
inline constexpr ConversionFlags kConversionUnitsMask = 0xFF;
inline constexpr ConversionFlags kConversionNoUnits = 16;
// The routines log their progress.
inline constexpr ConversionFlags kConversionVerbose = 0x100;
// -G: each placed PDF page of an opened drawing is taken apart into editable graphics, as
// Format > Images > Ungroup PDF does, before the drawing is written.
inline constexpr ConversionFlags kConversionUngroupPdf = 0x200;
// The DXF origin bits of the -Z letters C, D and N.
inline constexpr ConversionFlags kConversionOriginC = 0x10000;
inline constexpr ConversionFlags kConversionOriginD = 0x20000;
inline constexpr ConversionFlags kConversionOriginN = 0x40000;
// The DXF y-axis bits of the -F letters N and Y.
inline constexpr ConversionFlags kConversionYAxisN = 0x80000;
inline constexpr ConversionFlags kConversionYAxisY = 0x100000;
// The document dictionary came from SVG; set and cleared by the file converter only.
inline constexpr ConversionFlags kConversionFromSVG = 0x200000;
// Bits 24-25: the SVG pixel size, 1 = 72, 2 = 90, 3 = 96 pixels per inch.
inline constexpr ConversionFlags kConversionPixelSizeMask = 0x3000000;
inline constexpr int kConversionPixelSizeShift = 24;

// 72 pixels per inch and no units.
inline constexpr ConversionFlags kConversionFlagsDefault = 0x1000010;

[[nodiscard]] constexpr bool isVerbose(ConversionFlags flags) { return (flags & kConversionVerbose) != 0; }

} // namespace velloran
