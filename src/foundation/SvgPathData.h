// SVG path data: the text of an SVG "d" attribute, which is how every Bezier path stored in a
// property list is written and what the SVG reader meets in foreign files. The grammar is SVG
// 1.1's, with unit suffixes on numbers. Quadratic curves and elliptical arcs become cubic curves
// on the way in.
//
// The parser keeps no state between calls (its arc scratch belongs to the call), so the threads
// that load layers may run it at once.
#pragma once

#include "platform/BezierPath.h"
#include "platform/Geometry.h"

#include <QByteArray>
#include <QStringView>

#include <cstdint>
#include <vector>

namespace velloran {

class CLVError;

// Bits of the flags word. Each command letter met adds its code (the low bit marks the relative
// form); appended elements add their own bits.
inline constexpr std::uint64_t kSvgPathMoveCode = 2;
inline constexpr std::uint64_t kSvgPathLineCode = 4;
inline constexpr std::uint64_t kSvgPathHorizontalCode = 0x300;
inline constexpr std::uint64_t kSvgPathVerticalCode = 0x500;
inline constexpr std::uint64_t kSvgPathCubicCode = 8;
inline constexpr std::uint64_t kSvgPathSmoothCubicCode = 0x1008;
inline constexpr std::uint64_t kSvgPathQuadraticCode = 0x2008;
inline constexpr std::uint64_t kSvgPathSmoothQuadraticCode = 0x2108;
inline constexpr std::uint64_t kSvgPathArcCode = 0x18;
inline constexpr std::uint64_t kSvgPathRelativeBit = 1;
inline constexpr std::uint64_t kSvgPathCloseCode = 128;
inline constexpr std::uint64_t kSvgPathAppendedLine = 4;
inline constexpr std::uint64_t kSvgPathAppendedCurve = 8;
inline constexpr std::uint64_t kSvgPathAppendedArc = 16;
inline constexpr std::uint64_t kSvgPathFirstClose = 128;
inline constexpr std::uint64_t kSvgPathLaterClose = 0x1000000;

// Appends the elements of the path data to path (moves, lines, cubic curves and closes) and adds
// to flags which commands and elements occurred (bits are only ever added). Coordinates without
// a unit, and those in px, are multiplied by scale (1.0 for stored paths; the SVG reader passes
// its pixel scale). The text is converted to UTF-8 in scratch, which grows as needed and is
// reused across calls; when parsing ends the bytes this call wrote or added are zeroed, so a
// buffer used only here stays clear without clearing all of it for each short path.
//
// Answers true when the whole text was parsed. Malformed text stops the parse at the first fault
// and answers false with an SVG error of the catalogue in *error (when it holds none yet); the
// elements appended before it stay. Text that ends while a command still lacks numbers drops
// them and answers true; text that cannot be converted to UTF-8 appends nothing and answers true.
//
// With arcs given, each arc drawn as more than one curve adds the range of its elements: the
// path's vertices are where its commands end, not where an arc's curves meet.
struct SvgArcElements {
    Index first = 0;
    Index count = 0;
};
bool parseSVGPathData(QStringView text, BezierPath &path, QByteArray &scratch, std::uint64_t &flags, CLVError *error,
                      double scale, std::vector<SvgArcElements> *arcs = nullptr);

// Appends one SVG elliptical arc from currentPoint to endPoint as cubic curves: the endpoint
// to centre conversion of SVG 1.1, radii grown when they cannot reach, a straight line when a
// radius is (nearly) zero, nothing when the two points (nearly) coincide. A flag counts as set
// when it exceeds 0.001. The path must already stand at currentPoint.
void appendSVGArc(BezierPath &path, Point currentPoint, Point endPoint, Size radii, double rotationDegrees,
                  double largeArcFlag, double sweepFlag);

} // namespace velloran
