// The text page, which shows the text bubble value field.
#include "ui/details/DetailsDrawerPages.h"

#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVGraphicClass.h"
#include "ui/details/CLVGDetailsDrawer.h"
#include "ui/details/DetailsFormPage.h"
#include "ui/details/DetailsPageChoice.h"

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

class TextPage final : public KindNamePage {
public:
    explicit TextPage(CLVGDetailsDrawer &drawer)
        : KindNamePage(drawer, QString::fromLatin1(DetailsPageId::kText))
    {
        if (TxtBubbleDetailsField *field = drawer.txtBubbleField())
            form()->addRow(field);
    }
};

} // namespace

void addTextDetailsPages(CLVGDetailsDrawer &drawer, std::vector<std::unique_ptr<DetailsDrawerPage>> &pages)
{
    pages.push_back(std::make_unique<TextPage>(drawer));
}

} // namespace velloran
