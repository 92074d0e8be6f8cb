// One inner tab of the details drawer's text page (DetailsTextDetails.cpp): a widget in the
// page's textFontTabView whose object name is the tab's identifier ("sizeTextTab", ...), filled
// from the focus text area when the page loads with the tab selected.
//
// Implemented by the size tab (DetailsTextDetails.cpp) and the character inspector
// (DetailsCharacterInspector.cpp); the text attribute tabs add theirs through
// TextDetailsPage::insertTextPageTab.
#pragma once

#include <QString>

class QWidget;

namespace velloran {

class CLVTextArea;
struct DetailsPageLoad;

class DetailsTextPageTab {
public:
    virtual ~DetailsTextPageTab() = default;
    // The identifier, which is also the widget's object name.
    [[nodiscard]] virtual QString tabIdentifier() const = 0;
    [[nodiscard]] virtual QString tabTitle() const = 0;
    // Owned by the page's tab view once added.
    [[nodiscard]] virtual QWidget *tabWidget() = 0;
    // Fills the tab's range details (the page has cleared the text's inspecting highlight
    // first); a tab may highlight the range it inspects.
    virtual void loadTextTab(CLVTextArea &text, const DetailsPageLoad &load) = 0;
};

} // namespace velloran
