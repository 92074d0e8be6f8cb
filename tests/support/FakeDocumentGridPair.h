// A document's grid pair whose switches the test sets: the guides layer and whether a grid snaps.
#pragma once

#include "model/hosts/DocumentGridPair.h"

namespace velloran::test {

class FakeDocumentGridPair : public DocumentGridPair {
public:
    [[nodiscard]] bool snappingGuidesLayer() const override { return guidesLayerSetting && !gridSnaps; }
    [[nodiscard]] bool guidesLayer() const override { return guidesLayerSetting; }
    void setGuidesLayer(bool flag) override { guidesLayerSetting = flag; }
    void setSnapGuidelines(bool flag) override { snapGuidelines = flag; }

    bool guidesLayerSetting = false;
    bool gridSnaps = false;
    bool snapGuidelines = false;
};

} // namespace velloran::test
