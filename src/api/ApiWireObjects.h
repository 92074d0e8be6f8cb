// The JSON objects the automation interface answers about drawings, layers and graphics: built
// from the model on the main thread, inside a handler's main-thread block. A drawing, layer or
// graphic without a UUID gets one here (stored in the model, so a client can address it after).
#pragma once

#include "platform/Geometry.h"
#include "platform/PropertyList.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <span>

namespace velloran {

class CLVDocument;
class CLVGraphic;
class CLVGraphicClass;
class CLVLayer;

// A new UUID text: upper-case hexadecimal, 8-4-4-4-12.
[[nodiscard]] QString apiNewUUIDString();

[[nodiscard]] PlistDictionary apiRectDict(const Rect &rect);
[[nodiscard]] PlistDictionary apiSizeDict(const Size &size);
// {"visibleRect" (where a window shows the drawing), "zoom"}.
[[nodiscard]] PlistDictionary apiViewportDict(const CLVDocument &document);
// The layer-selection mode as its token: "active-only", "show-others", … "other".
[[nodiscard]] QString apiLayerSelectToken(std::int32_t mode);
// "On", "Off", "Active" for 1 to 3; empty for anything else.
[[nodiscard]] QString apiLayerStateToken(std::int32_t state);
// The drawing: uuid (given when missing), DisplayName, DocumentFileName, layerSelect, pageSize,
// drawingSize.
[[nodiscard]] PlistDictionary apiDrawingDict(CLVDocument &document);
[[nodiscard]] PlistDictionary apiLayerDict(CLVLayer &layer);
[[nodiscard]] PlistArray apiLayerConfigurationsArray(const CLVDocument &document);

// The class name as a token: "CLV" dropped, each ASCII capital after the first starting a new
// hyphenated word in lower case ("CLVRadiusRectangle" → "radius-rectangle"); "graphic" for none.
[[nodiscard]] QString apiKebabTypeToken(QStringView className);
// The type token clients see: the few families by name, then the kebab token of the class.
[[nodiscard]] QString apiTypeForClass(const CLVGraphicClass *graphicClass);
[[nodiscard]] QString apiTypeForGraphic(const CLVGraphic *graphic);
// "type" and "typeName" (when the class has a display name).
void apiAddTypeKeys(const CLVGraphic &graphic, PlistDictionary &dictionary);
// index, graphicUUID (given when missing), type, typeName, nameGraphic, hiddenBounds,
// graphicsCount (groups), locks.
[[nodiscard]] PlistDictionary apiGraphicDict(CLVGraphic &graphic, std::int64_t index);
[[nodiscard]] PlistArray apiGraphicsArray(std::span<const std::shared_ptr<CLVGraphic>> graphics);
// The canvas's selection in the order it was made: {"graphics" (each with its index in its layer,
// "layerUUID" and "layerName"), "count", "requested" (left out for kNotFound)}.
[[nodiscard]] PlistDictionary apiSelectionDict(CLVDocument &document, std::int64_t requested);
// {"locks", "accepts"}.
[[nodiscard]] PlistDictionary apiLockStateDict(const CLVGraphic &graphic);
// "type", "typeName" and "hasAnnotation"; with an annotation also its "text",
// "annotationFormat" and "annotationShow" (unlocalised names, each left out for an unknown value).
[[nodiscard]] PlistDictionary apiAnnotationDict(const CLVGraphic &graphic);
// {"canUndo", "canRedo", "undoActionName", "redoActionName"}.
[[nodiscard]] PlistDictionary apiUndoStateDict(CLVDocument &document);

} // namespace velloran
