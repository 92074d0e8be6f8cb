// A drawing window's layers table, as what lies outside the layers drawer pastes layers into it
// (the graphic inspector, when layers are dropped on its top level): the drawing window implements
// it over its layers drawer (ui/window/CLVDocumentWindow.h). Main thread only.
#pragma once

#include "platform/Types.h"

class QMimeData;

namespace velloran {

class WindowLayersTable {
public:
    virtual ~WindowLayersTable() = default;

    // Pastes the layers the data carries into the window's drawing before the layer at the index
    // (the count of layers: after the last), as a paste into the table does; false when the data
    // carries none.
    virtual bool pasteLayersIntoTable(const QMimeData &data, Index index) = 0;
};

} // namespace velloran
