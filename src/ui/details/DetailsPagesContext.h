// What the details drawer's display settings, content metric and image pages need of the drawer
// they stand in: the drawing they show and change, its canvas, and the drawer's own operations
// that a change of theirs calls for. The drawer fills it when it is bound to its window
// (CLVGDetailsDrawer) and keeps it as long as its pages; the tests fill their own.
#pragma once

#include "platform/PropertyList.h"

#include <QString>

#include <functional>

namespace velloran {

class CLVDocument;
class CLVDocumentView;

struct DetailsPagesContext {
    CLVDocument *document = nullptr;
    // The canvas that shows the drawing; none in a window-less test.
    CLVDocumentView *view = nullptr;
    // The object of "DisplayDetailsChange": the drawer.
    const void *drawer = nullptr;
    // Refills the drawer's page for the focus graphic (loadTabView).
    std::function<void()> loadTabView;
    // Brings the whole open drawer up to date (syncGDetailsDrawer).
    std::function<void()> syncGDetailsDrawer;
    // Records a value in the application state under the key.
    std::function<void(const QString &key, const PlistValue &value)> recordAppState;
};

} // namespace velloran
