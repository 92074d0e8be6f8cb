// What the details drawer's display settings page needs of the drawer it stands in: the drawing
// it shows and changes, its canvas, and the drawer's own operations that a change calls for. The
// drawer's "None" page fills it when it is first loaded for the drawer's drawing
// (DisplayDetailsDrawerPages.cpp); the tests fill their own.
#pragma once

#include "platform/PropertyList.h"

#include <QString>

#include <functional>

namespace velloran {

class CLVDocument;
class CanvasContext;

struct DetailsPagesContext {
    CLVDocument *document = nullptr;
    // The canvas that shows the drawing; none in a window-less test.
    CanvasContext *canvas = nullptr;
    // The object of "DisplayDetailsChange": the drawer.
    const void *drawer = nullptr;
    // Refills the drawer's page for the focus graphic (loadTabView).
    std::function<void()> loadTabView;
    // Records a value in the application state under the key.
    std::function<void(const QString &key, const PlistValue &value)> recordAppState;
    // The drawer's own cursor mode action, given the chosen title; without it the page sets the
    // mode itself and records it through recordAppState.
    std::function<void(const QString &title)> cursorModeAction;
};

} // namespace velloran
