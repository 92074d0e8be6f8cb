// What a path's colour-space conversion asks of its decorations beyond what they answer as
// attributes. The brush answers BrushColorRole (attributes/BrushColorRole.h, implemented by
// CLVBrush); the path finds it with dynamic_cast, and a brush without it draws with the path's
// own colours. (The morph options answer arrows and annotations through MorphMethodScaling; the
// arrow answers its own style and scaling.)
#pragma once

#include "attributes/BrushColorRole.h"
