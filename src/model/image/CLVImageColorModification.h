// The colour modification of pictures as the model asks for it: the draw-time modification of a
// layer or pass (model/graphic/CLVColorModification.h) applied to a picture, through the bitmap
// arithmetic of attributes/images/ImageColorModification.h. Image graphics draw their pictures
// through it under a layer that modifies colours; themes tint icons through it.
#pragma once

#include "attributes/images/ImageColorModification.h"

#include <QImage>

namespace velloran {

class CLVColorModification;

// The four values the picture's modification reads: on, tint fraction, tint colour, opacity.
[[nodiscard]] ImageColorModificationValues imageColorModificationValues(const CLVColorModification &colorModification);
// A recoloured copy of the picture, or the picture itself when the modification changes nothing.
[[nodiscard]] QImage applyColorModification(const QImage &image, const CLVColorModification &colorModification);

} // namespace velloran
