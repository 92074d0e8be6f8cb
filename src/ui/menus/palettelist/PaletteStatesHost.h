// The palettes' side of the palette states the application delegate records and restores:
// capture from the live palettes in their front-to-back order, and the launch restore with the
// palettes stacked as recorded. The program's composition root installs one on the delegate.
//
// Main thread only.
#pragma once

#include "application/AppDelegateHosts.h"

namespace velloran {

struct AppDelegateFields;

class PaletteStatesHost final : public AppPaletteStatesHost {
public:
    explicit PaletteStatesHost(AppDelegateFields &fields) : fields_(fields) {}

    void grabPanelStates(CLVPanelStates &states) override;
    void setPanelStates(const CLVPanelStates &states) override;
    void detachPanelsFromDocument(const CLVDocument *document) override;

private:
    AppDelegateFields &fields_;
};

} // namespace velloran
