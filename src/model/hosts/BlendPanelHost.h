// What a blend asks of the blends palette while it draws: whether the palette shows, so that the
// current member's points are marked, and, after a pair's steps were counted anew, a re-sync of
// the palette when it shows that pair with another count. Implemented by the blends palette
// (ui/palettes/blend/); a blend reaches it through its drawing's services
// (DocumentServices::blendPalette), which the window program fills. Headless programs leave it
// null, and blends then mark nothing and ask nothing. Main thread only.
#pragma once

namespace velloran {

class CLVBlend;
class CLVBlendSpecRec;

class BlendPanelHost {
public:
    virtual ~BlendPanelHost() = default;
    [[nodiscard]] virtual bool blendPanelVisible() const = 0;
    virtual void syncIfNecessaryFromBlend(CLVBlend &blend, const CLVBlendSpecRec &record) = 0;
};

} // namespace velloran
