// What callers that hold only the document (the automation interface applying a library
// element's properties-only transfer) ask of the drawing's canvas: the target graphic selected
// alone, the source's attributes in scope applied by the palettes exactly as a transfer dropped
// on the canvas applies them (each kind its palette's undoable edit, the step named "Transfer,
// <kinds>"), then the earlier selection back. CanvasGraphicTransfer
// (canvas/clipboard/TransferApplication.h) implements it and WindowProgram in
// src/app/ProgramServices.cpp installs it; without it (no window, no palettes) callers apply the
// attributes themselves.
#pragma once

#include <memory>

namespace velloran {

class CLVGraphic;
class GraphicViewHost;

class GraphicTransferHost {
public:
    virtual ~GraphicTransferHost() = default;
    // False, with nothing changed and the selection untouched, when the view is no canvas or no
    // palettes take the attributes.
    virtual bool applyTransferToGraphic(GraphicViewHost &view, const CLVGraphic &source, const std::shared_ptr<CLVGraphic> &target) = 0;
};

// Kept in the header so that the model library needs no source file for it. Not owned.
inline GraphicTransferHost *&installedGraphicTransferHost()
{
    static GraphicTransferHost *host = nullptr;
    return host;
}

inline void setGraphicTransferHost(GraphicTransferHost *host)
{
    installedGraphicTransferHost() = host;
}

[[nodiscard]] inline GraphicTransferHost *graphicTransferHost()
{
    return installedGraphicTransferHost();
}

} // namespace velloran
