// The text page, which shows the text bubble value field, and the pages of the text-like and
// architectural kinds: their rows select their page, whose fields come with those kinds' details.
#include "ui/details/DetailsDrawerPages.h"

#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVGraphicClass.h"
#include "ui/details/CLVGDetailsDrawer.h"
#include "ui/details/DetailsFormPage.h"
#include "ui/details/DetailsPageChoice.h"

#include "foundation/LocalizedStrings.h"
#include "text/area/CLVTextArea.h"
#include "ui/details/DetailsTextAttributeTabs.h"

#include <QFormLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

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
        , drawer_(drawer)
    {
        if (TxtBubbleDetailsField *field = drawer.txtBubbleField())
            form()->addRow(field);
        // The size tab holds the expansion and obliqueness; the attribute tabs follow it.
        tabs_ = new QTabWidget;
        tabs_->setObjectName(QStringLiteral("textFontTabView"));
        auto *size = new QWidget;
        size->setObjectName(QStringLiteral("sizeTextTab"));
        auto *sizeLayout = new QVBoxLayout(size);
        sizeLayout->addWidget(drawer.textAttributeTabs().expandObliqueBox());
        sizeLayout->addStretch();
        tabs_->addTab(size, clvLocalizedString(QStringLiteral("Size")));
        drawer.textAttributeTabs().addTabs(*tabs_);
        form()->addRow(tabs_);
        QObject::connect(tabs_, &QTabWidget::currentChanged, tabs_, [this] {
            if (auto *text = dynamic_cast<CLVTextArea *>(drawer_.focusGraphicWithClass("CLVTextArea")))
                text->setRangeInspected(false);
            drawer_.syncGDetailsDrawer();
        });
    }
    bool loadPage(const DetailsPageLoad &load) override
    {
        KindNamePage::loadPage(load);
        auto *text = dynamic_cast<CLVTextArea *>(load.graphic);
        if (!text)
            return true;
        DetailsTextAttributeTabs &attributes = drawer_.textAttributeTabs();
        QWidget *shown = tabs_->currentWidget();
        const QString identifier = shown ? shown->objectName() : QString();
        if (identifier == QLatin1String("sizeTextTab")) {
            attributes.loadExpandOblique(*text);
            attributes.deactivateColorWells();
        } else if (!text->rangeInspected() || identifier == QLatin1String(kShadowTextTabId)) {
            attributes.loadTab(identifier, *text);
        }
        return true;
    }

private:
    CLVGDetailsDrawer &drawer_;
    QTabWidget *tabs_ = nullptr;
};

} // namespace

void addTextDetailsPages(CLVGDetailsDrawer &drawer, std::vector<std::unique_ptr<DetailsDrawerPage>> &pages)
{
    pages.push_back(std::make_unique<TextPage>(drawer));
    for (const char *identifier : {DetailsPageId::kLabelText, DetailsPageId::kWall, DetailsPageId::kWindow,
                                   DetailsPageId::kBayWindow, DetailsPageId::kDoor})
        pages.push_back(std::make_unique<KindNamePage>(drawer, QString::fromLatin1(identifier)));
}

} // namespace velloran
