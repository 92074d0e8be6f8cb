// The details drawer's text page ("Text"): a text area or speech bubble. Above its inner tabs,
// the bubble parameter (a pop-up choosing Bend, Across, Down, Base, Tip, Angle or Corner and a
// field editing it) while the text is a speech bubble; then the inner tabs in textFontTabView, a
// QTabWidget whose pages carry their identifiers as object names: the size tab ("sizeTextTab":
// centre, width, height, rotation and the two stretches) and the character inspector
// ("charTextTab"), with the text attribute tabs between them. The tab the user last chose is
// remembered for the next launch (DocumentApplicationHost::setTextInitialGDetailsTab).
//
// A load fills the bubble parameter, then the size tab when it is shown; it stops there while
// the text's inspected range is current (rangeInspected), else clears the inspecting highlight
// and fills the tab shown.
#pragma once

#include "ui/details/DetailsDrawerPage.h"

#include <memory>

class QTabWidget;

namespace velloran {

class DetailsTextPageTab;

inline constexpr char kSizeTextTabIdentifier[] = "sizeTextTab";

class TextDetailsPage : public DetailsDrawerPage {
public:
    explicit TextDetailsPage(CLVGDetailsDrawer &drawer);
    ~TextDetailsPage() override;
    [[nodiscard]] QString pageIdentifier() const override;
    [[nodiscard]] QWidget *pageWidget() override;
    bool loadPage(const DetailsPageLoad &load) override;

    [[nodiscard]] QTabWidget *textFontTabView() const;
    // Another inner tab at the index (1 and 2 for the font and style tabs); the page owns it.
    void insertTextPageTab(int index, std::unique_ptr<DetailsTextPageTab> tab);

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

} // namespace velloran
