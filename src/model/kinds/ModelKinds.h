// The graphic classes that the model itself defines, put in the registry of graphic classes by
// one explicit call rather than by static initializers. A static library hands the linker only
// the object files that a program names, so a class that registered itself from its own file
// vanished from every program that read drawings without naming it (the converter, the
// thumbnailer), and its graphics read back as unknown ones. The registry takes this list when it
// is made, before its first lookup or registration, so that a later registration (a plug-in
// kind, a test kind) still replaces a model class of the same name.
#pragma once

#include <span>

namespace velloran {

struct CLVGraphicClass;

// Every class of the model that a stored drawing may name besides "CLVGraphic" ("CLVGroup",
// "CLVCrop", "CLVFrame", the interactive and placement groups, the join, weld and bind group, and
// "CLVBezier" with its quadratic and continuous kinds, and the basic shapes "CLVPath", "CLVPolygon", "CLVRectangle", "CLVDiamond" with the
// rotated rectangle and oval, the radius and rounded rectangles and the bi-octagon, the pictures
// "CLVImage" and "CLVJPGImage"), parents
// before their subclasses.
// A new model graphic class is added here.
[[nodiscard]] std::span<const CLVGraphicClass *const> modelGraphicClasses();

} // namespace velloran
