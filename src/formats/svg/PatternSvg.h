// How a pattern is written to SVG: a "pattern" definition holding one "image" of its tile as PNG,
// embedded as a data URI when the export embeds its images, else linked to a PNG file beside the
// SVG file, named after the export file and the first graphic's tag. Graphics whose tiles have
// the same PNG bytes and the same lattice share one definition (and one file). The lattice is where
// the tiles start: the drawn bounds' top left less the pattern's phase, as the drawing places them.
#pragma once

#include "foundation/CLVXMLElement.h"
#include "platform/Geometry.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace velloran {

class CLVPattern;

// The id of the pattern definition for the graphic's tag ("ptrn_" + tag, or the id of an earlier
// definition with the same tile and lattice), added to the definitions; none without a tile, or
// when linked: without a file being written (an empty destination path) or when the tile file
// beside it cannot be written. The lattice origin is written as the pattern's x and y when it is
// not (0, 0).
std::optional<QString> svgPatternStyleLoadDefs(const CLVPattern &pattern, CLVXMLElement &defs, const QString &tag,
                                               bool embedImages, const QString &destinationPath, Point latticeOrigin = {});
// Where the pattern's tiles start when it fills a path of these control-point bounds.
[[nodiscard]] Point svgPatternLatticeOrigin(const CLVPattern &pattern, const Rect &drawnBounds);
// The id of a "pattern" child of the definitions at this lattice whose linked image file in the
// folder holds exactly these bytes; none when no child does. Only children named "pattern" are
// examined.
[[nodiscard]] std::optional<QString> svgPatternCheckDefs(const CLVXMLElement &defs, const QByteArray &png,
                                                         const QString &folder, Point latticeOrigin = {});
// The tag as it may stand in a file name: anything but letters, digits, "-" and "_" becomes "_".
[[nodiscard]] QString svgPatternFileSafeTag(const QString &tag);

} // namespace velloran
