// Stored class names of the basic shapes, and of the classes that their conversions make but
// that other parts of the program build (lines, squares, ovals, rounded rectangles, connectors,
// rotated shapes). A conversion looks such a class up in the graphic registry by name and gives
// nothing while it is not registered.
#pragma once

namespace velloran {

inline constexpr char kCLVPathClassName[] = "CLVPath";
inline constexpr char kCLVPolygonClassName[] = "CLVPolygon";
inline constexpr char kCLVRectangleClassName[] = "CLVRectangle";
inline constexpr char kCLVDiamondClassName[] = "CLVDiamond";
inline constexpr char kCLVRotatedRectClassName[] = "CLVRotatedRect";
inline constexpr char kCLVRotatedOvalClassName[] = "CLVRotatedOval";

inline constexpr char kCLVLineClassName[] = "CLVLine";
inline constexpr char kCLVSquareClassName[] = "CLVSquare";
inline constexpr char kCLVOvalClassName[] = "CLVOval";
inline constexpr char kCLVRoundedRectangleClassName[] = "CLVRoundedRectangle";
inline constexpr char kCLVRadiusRectangleClassName[] = "CLVRadiusRectangle";
inline constexpr char kCLVBiOctagonRectClassName[] = "CLVBiOctagonRect";
inline constexpr char kCLVContinuousBezierClassName[] = "CLVContinuousBezier";
inline constexpr char kCLVQuadraticBezierClassName[] = "CLVQuadraticBezier";
inline constexpr char kCLVQuadContinuousBezierClassName[] = "CLVQuadContinuousBezier";
inline constexpr char kCLVConnectorClassName[] = "CLVConnector";
inline constexpr char kCLVOrthConnectorClassName[] = "CLVOrthConnector";
inline constexpr char kCLVOrthogonalPathClassName[] = "CLVOrthogonalPath";
inline constexpr char kCLVOrthRadiusPathClassName[] = "CLVOrthRadiusPath";

} // namespace velloran
