// The arrow heads of a dimension style, made from the names of its arrow blocks ("_ArchTick",
// "_Closed", "_Open30", ...): one name for both ends or one per end, the first for the front end
// and the start shape, the second for the back end and the end shape. A name is looked up first
// among the user's named arrow shapes, so that a user can supply a shape for any block name, then
// in the table of the standard block names (without regard to case). Two different heads are
// blended into one arrow whose back end takes the second head's look.
#pragma once

#include "attributes/CLVMutableArrow.h"

#include <QString>

#include <memory>
#include <optional>

namespace velloran {

class ArrowDecorations;

class DXFArrow {
public:
    // Starts from the arrow for new items with both ends on and no head at each segment; a size
    // above 0.1 (in magnitude) replaces its size. The heads give a second head its outline.
    DXFArrow(const std::optional<QString> &firstName, const std::optional<QString> &secondName, double arrowSize,
             ArrowDecorations &heads);

    [[nodiscard]] const std::shared_ptr<const CLVArrow> &clvArrow() const { return arrow_; }
    [[nodiscard]] bool firstArrowLoaded() const { return firstLoaded_; }
    [[nodiscard]] bool secondArrowLoaded() const { return secondLoaded_; }

    // The named shape of the name (exact), put on as both shapes with the front end on.
    static bool loadCustomCLVArrow(CLVMutableArrow &arrow, const QString &name);
    // The standard block name's settings; "_None" switches every head off.
    static bool loadStandardCLVArrow(CLVMutableArrow &arrow, const QString &name);
    // The look of the second arrow's end put into the first arrow's back end.
    static void blendArrows(CLVMutableArrow &first, const CLVMutableArrow &second, ArrowDecorations &heads);

private:
    std::shared_ptr<const CLVArrow> arrow_;
    bool firstLoaded_ = false;
    bool secondLoaded_ = false;
};

} // namespace velloran
