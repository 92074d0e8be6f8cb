// A path's text annotation on a Keynote slide: a "textbox" placed over the annotation's box
// (turned with it when it turns more than a degree) when Keynote can show it (a shown, plain box
// or along-the-path text without a shadow), else a picture of the text as the canvas draws it.
#pragma once

#include "foundation/CLVXMLElement.h"
#include "platform/Geometry.h"

#include <memory>

namespace velloran {

class CLVGraphic;
class KeynoteImageCollection;
class SvgAnnotationRole;

// Shown in full (not its shadow only), laid out as a box or along the path, without a shadow.
[[nodiscard]] bool keynoteAnnotationSupported(const SvgAnnotationRole &annotation);
// "annotation_" + the host's tag; the annotation's default attributes describe an empty text.
[[nodiscard]] std::shared_ptr<CLVXMLElement> keynoteAnnotationTextBox(SvgAnnotationRole &annotation, CLVGraphic &host,
                                                                      const Rect &slide);
// The picture "Velloran_Annotation" + the host's tag + ".png", over the text's enclosing rectangle.
[[nodiscard]] std::shared_ptr<CLVXMLElement> keynoteAnnotationImage(SvgAnnotationRole &annotation, CLVGraphic &host,
                                                                    const Rect &slide, KeynoteImageCollection &images);

} // namespace velloran
