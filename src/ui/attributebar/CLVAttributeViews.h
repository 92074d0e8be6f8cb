// The nine attribute views of the bar, one for each kind of selection, each its own class in its
// own files.
#pragma once

#include "ui/attributebar/CLVAlignAttributeView.h"
#include "ui/attributebar/CLVAttributeView.h"
#include "ui/attributebar/CLVBezierAttributeView.h"
#include "ui/attributebar/CLVDimAttributeView.h"
#include "ui/attributebar/CLVDrawingAttributeView.h"
#include "ui/attributebar/CLVImageAttributeView.h"
#include "ui/attributebar/CLVLineAttributeView.h"
#include "ui/attributebar/CLVRectAttributeView.h"
#include "ui/attributebar/CLVRectShapeAttributeView.h"
#include "ui/attributebar/CLVTextAttributeView.h"
