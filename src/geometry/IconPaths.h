// The outlines of the few built-in interface icons, stored as path text in the bundle resource
// "CLVIconPaths.plist": a dictionary keyed by icon name whose entries hold either SVG path data
// under "d" or an SVG points list under "points".
#pragma once

#include "platform/BezierPath.h"

#include <QString>

namespace velloran {

class CLVError;
class PlistDictionary;

inline constexpr char kIconPathsResourceName[] = "CLVIconPaths";
inline constexpr char kIconPathsResourceType[] = "plist";
inline constexpr char kIconPathDataKey[] = "d";
inline constexpr char kIconPathPointsKey[] = "points";
// The icons the attribute bar draws its stepper from.
inline constexpr char kIconStepperTop[] = "StepperTop";
inline constexpr char kIconStepperBottom[] = "StepperBottom";
inline constexpr char kIconChevronUp[] = "ChevronUp";
inline constexpr char kIconChevronDown[] = "ChevronDown";
// Entry texts this short or shorter hold no outline.
inline constexpr int kIconPathMinTextLength = 4;

// Appends the named icon's outline to the path. The table is read from the bundle on first use
// and kept; when it cannot be read the next call tries again. False when the table, the entry
// or an outline text is missing, or when the text does not parse (with the reader's error in
// *error; elements read before the fault stay in the path).
bool loadIconPath(const QString &iconName, BezierPath &path, CLVError *error);
// The same lookup in a given table. A "points" entry gives a closed polygon; otherwise a "d"
// entry is read as path data.
bool loadIconPath(const PlistDictionary &table, const QString &iconName, BezierPath &path, CLVError *error);

} // namespace velloran
