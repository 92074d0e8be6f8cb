// The SVG form of a hatch: the same lines the canvas strokes (same anchor, families, runs and
// line ends), written as "line" elements grouped per family, each group carrying its stroke
// style, the whole clipped to the graphic's outline through a clip path in the document's
// definitions. A family with too many lines is left out; no failure label belongs here.
#pragma once

#include "model/svg/SvgElementBuilders.h"

#include <QString>

namespace velloran {

class BezierPath;
class CLVColorModification;
class CLVGraphic;
class CLVHatch;
class CLVHatchPath;
class CLVDashPattern;
class CLVXMLElement;

// Appends `count` "line" elements for the run whose j-th line passes through start + j offset
// in direction theta, with the ends the canvas strokes (extended by whole dash periods, or
// tenths of the bounds' width plus height for solid lines); numbered from 0 under the tag.
void addSVGHatchLines(XmlElementList &elements, const QString &familyTag, Index count, const CLVDashPattern *pattern,
                      Point start, double theta, Point offset, const Rect &bounds);

// Fills the element ("g" with "id" = the hatch tag and "clip-path" = "url(#<tag>_clip)") with one
// group per drawn family, then the groups of the double set (tag "<tag>_D"). The clip paths go to
// the graphic's document's definitions when it has a document, else to `definitions` when one is
// given. Nothing is written when the hatch does not walk or has no family.
void svgHatch(const CLVHatch &hatch, CLVXMLElement &element, const BezierPath &path,
              const CLVColorModification *colorModification, CLVGraphic *graphic, const QString &hatchTag,
              CLVXMLElement *definitions = nullptr);

} // namespace velloran
