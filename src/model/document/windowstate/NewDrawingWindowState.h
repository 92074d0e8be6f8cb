// Window states for drawings that have none: new drawings, drawings made from foreign files,
// and the screens a preference places them on. Frames are in the stored form (y upwards from
// the bottom of the main screen).
#pragma once

#include "model/document/windowstate/DocumentWindowState.h"

#include <cstdint>

namespace velloran {

class CLVDocument;
struct DocumentServices;
class WindowPlacementHost;

// A drawer flag of 2 opens its drawer. The cursor mode is "Nothing"; the layer selection
// "Active Only"; the centre (300, 300).
[[nodiscard]] DocumentWindowState defaultWindowState(std::int32_t gDetailsFlag, std::int32_t layersFlag,
                                                     std::int32_t graphicSpecifier, double zoomPercent,
                                                     const Rect &frame);
// The same state with the cursor mode of these services' application.
[[nodiscard]] DocumentWindowState docWideWindowConfigDict(const DocumentServices &services, const Rect &frame,
                                                          std::int32_t gDetailsState, std::int32_t layerState,
                                                          double zoomPercent, std::int32_t graphicSpecifier);

// The preferences for new drawings, stored by these names or as their numbers.
enum class NewDrawingsMode : std::int32_t {
    Default = 0,
    Wide = 1,
    FullScreen = 2,
    SecondScreen = 3,
    ThirdScreen = 4,
    Current = 5,
    FromPanelStates = 6,
};
// The mode of a stored name ("Default" to "Current") or number; none for other text.
[[nodiscard]] std::optional<std::int32_t> newDrawingsFromStoredText(const QString &text);

// By the host's preference; the cascaded state for a mode that gives nothing.
[[nodiscard]] PlistDictionary newDrawingWindowState(const CLVDocument *document, const WindowPlacementHost &host);
// Filling screen s's visible frame inset by 4, or, without that screen, the main screen's
// inset by 10 and 5 (less 40 and 10); zoom 175 below 900 wide, 350 above 1200, else 250.
[[nodiscard]] DocumentWindowState screenWindowState(std::int64_t screenIndex, const WindowPlacementHost &host);
// Below and to the right of the front drawing's window, 435 x 550 at zoom 100.
[[nodiscard]] DocumentWindowState cascadedWindowState(const CLVDocument *document, const WindowPlacementHost &host);

// With two layers or more: "Show Others", the layers drawer open, one scale, "Fixed" groups.
void setMultiLayerWindowState(PlistDictionary &windowState, std::int64_t layerCount);

[[nodiscard]] PlistValue windowStateLocation(const PlistDictionary &windowState);
[[nodiscard]] bool windowStateLayerOpen(const PlistDictionary &windowState);
[[nodiscard]] bool windowStateGraphicDetailsOpen(const PlistDictionary &windowState);

// The entries of the document dictionary that the readers and the converter fill.
void setDocumentWindowState(PlistDictionary &documentDictionary, const PlistDictionary &windowState);
void setDocumentLayersList(PlistDictionary &documentDictionary, const PlistArray &layers);
void setDocumentPagesSpec(PlistDictionary &documentDictionary, const PlistValue &pagesSpec);
void setDocumentPrintInfo(PlistDictionary &documentDictionary, const PlistValue &printInfo);
[[nodiscard]] PlistArray documentLayersList(const PlistDictionary &documentDictionary);
[[nodiscard]] PlistArray documentSkeletonLayersList(const PlistDictionary &documentDictionary);

} // namespace velloran
