// The text bubble defaults as the application keeps them: held in the delegate (its
// txtBubblesDefaultProperties) and recorded in the application state under
// "TxtBubblesDefaults.Calvorn". The held set is the stored entry on first use, else the factory
// set, held but not stored. New bubbles and the text bubble settings sheet ask through it.
#pragma once

#include "ui/preferences/TxtBubblesPrefEditor.h"

namespace velloran {

class CLVAppDelegate;

inline constexpr char kTxtBubblesDefaultsKey[] = "TxtBubblesDefaults.Calvorn";

class AppTxtBubblesDefaults final : public TxtBubblesDefaultsStore {
public:
    explicit AppTxtBubblesDefaults(CLVAppDelegate &delegate)
        : delegate_(delegate)
    {
    }

    [[nodiscard]] PlistDictionary heldTxtBubblesProperties() override;
    void holdTxtBubblesProperties(const std::optional<PlistDictionary> &stored) override;
    [[nodiscard]] std::optional<PlistDictionary> storedTxtBubblesProperties() const override;

private:
    CLVAppDelegate &delegate_;
};

} // namespace velloran
