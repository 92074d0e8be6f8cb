// One page of the details drawer: a widget that the drawer's page stack (detailsTabView) shows
// under the page's identifier ("Rect", "Group", "None", ...), filled from the focus graphic each
// time the drawer resynchronises. Pages are built in code and handed to the drawer once, when it
// is made (CLVGDetailsDrawer::addPage); the drawer owns them.
//
// Implemented by the pages in the rooms of src/ui/details/ (shapes/, paths/, groups/, text/,
// images/, walls/, display/), most through DetailsFormPage; the folder's README lists them.
#pragma once

#include <QColor>
#include <QString>

#include <memory>
#include <vector>

class QWidget;

namespace velloran {

class CLVDocument;
class CLVGDetailsDrawer;
class CLVGraphic;

// What a page is filled from.
struct DetailsPageLoad {
    CLVGDetailsDrawer &drawer;
    CLVDocument &document;
    // The focus graphic; none on the page of an empty selection.
    CLVGraphic *graphic = nullptr;
    // The canvas's ordered selection (two or more: the page shows the selection as a whole).
    const std::vector<std::shared_ptr<CLVGraphic>> &selection;
    // The colour of the position and size fields: the focus graphic's move lock and whether the
    // window is the main window choose it.
    QColor lockTextColor;
    // Whether the drawer's window is the main window (the warning colours depend on it).
    bool windowIsMain = true;
};

class DetailsDrawerPage {
public:
    virtual ~DetailsDrawerPage() = default;
    [[nodiscard]] virtual QString pageIdentifier() const = 0;
    // The page's widget; the drawer puts it in its page stack and owns it from then on.
    [[nodiscard]] virtual QWidget *pageWidget() = 0;
    // Writes the present values into the page. False when the page has nothing to show for the
    // graphic: the drawer then leaves the page it showed before in place.
    virtual bool loadPage(const DetailsPageLoad &load) = 0;
};

} // namespace velloran
