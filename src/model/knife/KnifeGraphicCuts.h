// The knife's cuts of a path graphic: new graphics of the classes asked for, each taking the
// receiver's attributes, a fresh tag in its document and its piece of the outline. The receiver
// is left as it was; the caller puts the answers in its place.
#pragma once

#include "model/graphic/CLVGraphic.h"
#include "model/knife/KnifeCuts.h"

namespace velloran {

class CLVBezier;
struct CLVGraphicClass;

// The vertex removal when the cut snapped to a vertex, else the slice.
[[nodiscard]] CLVGraphic::GraphicList knifeCutToHeadClass(const CLVBezier &receiver, const CLVGraphicClass &headClass,
                                                          const CLVGraphicClass &tailClass, const KnifeCut &cut);
// An open outline gives head and tail; a closed one a single graphic of the tail class.
[[nodiscard]] CLVGraphic::GraphicList knifeSliceToHeadClass(const CLVBezier &receiver, const CLVGraphicClass &headClass,
                                                            const CLVGraphicClass &tailClass, const KnifeCut &cut);
[[nodiscard]] CLVGraphic::GraphicList knifeDropVertexToClass(const CLVBezier &receiver, const CLVGraphicClass &headClass,
                                                             const KnifeCut &cut);
// One graphic of the class with a vertex inserted at the cut.
[[nodiscard]] CLVGraphic::GraphicList knifeAddVertex(const CLVBezier &receiver, const CLVGraphicClass &graphicClass,
                                                     const KnifeCut &cut);
// [first, second] becomes one graphic of the second's class: its path followed by the first's.
void weldCLVBeziersInArray(CLVGraphic::GraphicList &graphics);

} // namespace velloran
