// The drawer's side of the text attribute tabs: the two sets it keeps, the colour well the shared
// colour panel edits, and the wells' release at each resynchronisation.
#include "ui/details/CLVGDetailsDrawer.h"

#include "model/graphic/CLVGraphic.h"
#include "model/hosts/GraphicRoles.h"
#include "ui/details/DetailsPageRoles.h"
#include "ui/details/text/DetailsTextAttributeTabs.h"
#include "ui/panels/CLVColorWell.h"

namespace velloran {

// Builds the set on first use. The other functions here test the stored pointer instead of calling
// this, so releasing or querying wells never creates a set.
DetailsTextAttributeTabs &CLVGDetailsDrawer::textAttributeTabs()
{
    if (!textAttributeTabs_)
        textAttributeTabs_ = std::make_unique<DetailsTextAttributeTabs>(*this, DetailsTextPageKind::Text);
    return *textAttributeTabs_;
}

DetailsTextAttributeTabs &CLVGDetailsDrawer::labelTextAttributeTabs()
{
    if (!labelTextAttributeTabs_)
        labelTextAttributeTabs_ = std::make_unique<DetailsTextAttributeTabs>(*this, DetailsTextPageKind::LabelText);
    return *labelTextAttributeTabs_;
}

// A closed drawer reports no active well, even if a set still has one. When open, the text set is
// asked before the label text set, and a set not yet built is passed over.
CLVColorWell *CLVGDetailsDrawer::activeColorWell() const
{
    if (clvDrawerState() != DrawerState::Open)
        return nullptr;
    for (const auto *tabs : {textAttributeTabs_.get(), labelTextAttributeTabs_.get()}) {
        if (CLVColorWell *well = tabs ? tabs->activeColorWell() : nullptr)
            return well;
    }
    return nullptr;
}

void CLVGDetailsDrawer::deactivateTextColorWells()
{
    if (textAttributeTabs_)
        textAttributeTabs_->deactivateColorWells();
}

void CLVGDetailsDrawer::deactivateLabelTextColorWells()
{
    if (labelTextAttributeTabs_)
        labelTextAttributeTabs_->deactivateColorWells();
}

void CLVGDetailsDrawer::syncTextColorWells(const CLVGraphic *focus, bool drawerOpen)
{
    if (!drawerOpen) {
        deactivateTextColorWells();
        deactivateLabelTextColorWells();
        return;
    }
    // Anything but label text, including no focus at all, releases the label text wells and leaves
    // the text page's own wells alone; loadPage releases those according to the tab shown.
    const bool labelText = focus && focus->role<LabelTextDetailsRole>();
    labelText ? deactivateTextColorWells() : deactivateLabelTextColorWells();
    // With no selection or several graphics selected, the key-state observation and its flags stay
    // as they are.
    if (orderedSelectedGraphics().size() != 1)
        return;
    const struct {
        DetailsTextAttributeTabs *tabs;
        std::uint32_t flag;
        bool inFocus;
    } pages[] = {
        {textAttributeTabs_.get(), kDetailsTextWellsObserveKey, focus && focus->role<TextAreaRole>()},
        {labelTextAttributeTabs_.get(), kDetailsLabelTextWellsObserveKey, labelText},
    };
    for (const auto &page : pages) {
        // The flag is cleared along with the observation, so later calls skip this page until the
        // flag is set again.
        if ((gDetailsOptions_ & page.flag) && !page.inFocus) {
            if (page.tabs)
                page.tabs->stopObservingWindowKeyState();
            gDetailsOptions_ &= ~page.flag;
        }
    }
}

} // namespace velloran
