// The text page (DetailsTextDetails.h) and the pages of the label text and architectural kinds:
// their rows select their page, whose fields come with those kinds' details.
#include "ui/details/DetailsDrawerPages.h"

#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVGraphicClass.h"
#include "ui/details/CLVGDetailsDrawer.h"
#include "ui/details/DetailsFormPage.h"
#include "ui/details/DetailsPageChoice.h"
#include "ui/details/DetailsTextAttributeTabs.h"
#include "ui/details/DetailsTextDetails.h"

#include <QFormLayout>
#include <QLabel>

namespace velloran {

namespace {

// A page that names the kind of the focus graphic.
class KindNamePage : public DetailsFormPage {
public:
    using DetailsFormPage::DetailsFormPage;
    bool loadPage(const DetailsPageLoad &load) override
    {
        setStringValueFittingField(*title(), load.graphic ? load.graphic->graphicClass().typeNameForMenu() : QString());
        return true;
    }
};

} // namespace

void addTextDetailsPages(CLVGDetailsDrawer &drawer, std::vector<std::unique_ptr<DetailsDrawerPage>> &pages)
{
    auto text = std::make_unique<TextDetailsPage>(drawer);
    addTextAttributeTabs(drawer.textAttributeTabs(), *text);
    pages.push_back(std::move(text));
    for (const char *identifier : {DetailsPageId::kLabelText, DetailsPageId::kWall, DetailsPageId::kWindow,
                                   DetailsPageId::kBayWindow, DetailsPageId::kDoor})
        pages.push_back(std::make_unique<KindNamePage>(drawer, QString::fromLatin1(identifier)));
}

} // namespace velloran
