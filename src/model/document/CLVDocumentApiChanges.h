// The changes the automation interface makes to a drawing's layer display and page set-up. Each
// registers itself, with what it replaces, as its own undo, so undo and redo go back and forth
// through the same operation. Main thread.
#pragma once

#include "model/page/CLVPagesSpec.h"
#include "model/page/CLVPrintInfo.h"

#include <optional>

namespace velloran {

class CLVDocument;

// Posted with the document when its page tiling or paper changed; the window lays out anew.
inline constexpr char kApiPagesSpecDidChangeNotification[] = "PagesSpecDidChange";

// Redraws the whole canvas and brings the layers drawer up to date; nothing without a window.
void clvAPIRefreshLayerVisibility(CLVDocument &document);
// Makes the given print settings (their paper size loaded) and page tiling the document's; a
// missing one is left as it is. One undoable change.
void clvAPIApplyPrintInfo(CLVDocument &document, const std::optional<CLVPrintInfo> &printInfo,
                          const std::optional<CLVPagesSpec> &pagesSpec);

} // namespace velloran
