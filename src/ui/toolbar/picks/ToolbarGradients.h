// The gradients that the toolbar's gradient pick offers, read from the drawing that ships as the
// resource "ToolbarGradients" (the native binary form): the gradient fills of the graphics of its
// first layer, in their order. Each graphic keeps its gradient under "GradinetFill" (the stored
// key's spelling): an index into the drawing's archive store, or a dictionary that carries such an
// index under "GradientStoreIndex" (with its "Class" for drawings of the fifth format version). A
// graphic whose gradient is not found adds nothing.
//
// The list is read once per run; a missing or unreadable resource, or a first layer without
// graphics, answers an empty list and is read again at the next request. A window's services may
// hand its items another list (WindowServices::toolbarGradients), as tests do.
#pragma once

#include "platform/PropertyList.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace velloran {

class ToolbarChoiceHost;

inline constexpr char kToolbarGradientsResourceName[] = "ToolbarGradients";
inline constexpr char kToolbarGradientsResourceType[] = "vlodata";

// The gradient dictionaries (each gradient's immutable property list) of a drawing's bytes; an
// empty list for bytes that are no drawing or hold no gradients. The bool tells whether the first
// layer had graphics at all (the list is then final even when empty).
struct ToolbarGradientsRead {
    std::vector<PlistDictionary> gradients;
    bool graphicsFound = false;
};
[[nodiscard]] ToolbarGradientsRead toolbarGradientsFromDrawing(const QByteArray &drawing);

// The list of the resource, read as above.
[[nodiscard]] const std::vector<PlistDictionary> &shippedToolbarGradients();
// The list the items of the host's window offer: the window services' list, else (no host, or
// services without one) the resource's.
[[nodiscard]] const std::vector<PlistDictionary> &gradientsForGradientPick(const ToolbarChoiceHost *host);

} // namespace velloran
