// The keys of a path graphic's dictionary. The path keys are the stored form of every path-like
// graphic of a document.
#pragma once

#include "platform/Types.h"

namespace velloran {

inline constexpr char kReversedPathKey[] = "ReversedPath";
inline constexpr char kPathArchiveKey[] = "PathArchive";
inline constexpr char kSVGPathKey[] = "SVGPath";
inline constexpr char kClBezPathKey[] = "ClBezPath";
inline constexpr char kClBezierPathKey[] = "ClBezierPath";
inline constexpr char kClBezArrowKey[] = "ClBezArrow";
inline constexpr char kClBezBrushKey[] = "ClBezBrush";
inline constexpr char kClBezAnnotateKey[] = "ClBezAnnotate";
inline constexpr char kClBezDashPatternKey[] = "ClBezDashPattern";
inline constexpr char kClBezCrossOverKey[] = "ClBezCrossOver";
inline constexpr char kRecordedMouseTrailKey[] = "RecordedMouseTrail";

// A path of this many elements or more is written through the archive store when there is one.
inline constexpr Index kPathArchiveMinimumElements = 10;

} // namespace velloran
