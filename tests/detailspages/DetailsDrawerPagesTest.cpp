// The display settings, content metric and image pages in a real drawing window's details
// drawer: which page the selection brings up, what a display setting changes, and when the
// content metric is left alone.
#include "ui/DocumentWindowFixture.h"

#include "model/dimensions/CLVDimension.h"
#include "model/image/CLVImage.h"
#include "model/properties/CLVDisplayDetails.h"
#include "platform/BitmapImageRep.h"
#include "ui/attributebar/CLVPopupButton.h"
#include "ui/details/CLVGDetailsDrawer.h"
#include "ui/details/CLVMetricButtonText.h"
#include "ui/details/ContentMetricView.h"
#include "ui/details/DetailsDrawerPage.h"
#include "ui/details/display/DisplaySettingsPage.h"
#include "ui/window/CLVDocumentWindow.h"

#include <QLineEdit>
#include <QStackedWidget>

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::DocumentWindowFixture;

// Runs the details drawer in a real drawing window and checks how it follows the selection and the
// drawing's settings. Building an OpenDrawer opens the drawer; select then replaces the selection
// and synchronises the drawer at once, so a test can read the page directly afterwards. A change
// made to the document behind the drawer's back needs a synchronisation of its own.
struct OpenDrawer {
    OpenDrawer() : drawer(fixture.window->graphicDetailsDrawer())
    {
        fixture.window->openGDetailsDrawer();
    }
    void select(const CLVGraphic::GraphicList &graphics)
    {
        // The old selection is cleared first so that only the given graphics count; an empty list
        // therefore means nothing is selected.
        fixture.view->selection().clearSelection();
        fixture.view->selection().selectGraphics(graphics);
        drawer.syncGDetailsDrawer();
    }
    // Gives null when the page in front is of another type, so callers assert the result before
    // using it.
    template <class Widget>
    Widget *shownPage()
    {
        return dynamic_cast<Widget *>(drawer.detailsTabView()->currentWidget());
    }

    // The fixture must stay declared before the reference: members are initialised in this order,
    // and the constructor takes the drawer from the fixture's window.
    DocumentWindowFixture fixture;
    CLVGDetailsDrawer &drawer;
};

TEST(DetailsDrawerPages, NothingSelectedShowsTheDisplaySettingsWhichChangeTheDrawing)
{
    OpenDrawer open;
    open.select({});
    EXPECT_EQ(open.drawer.selectedTabViewItemIdentifier(), QStringLiteral("None"));
    auto *settings = open.shownPage<DisplaySettingsPage>();
    ASSERT_NE(settings, nullptr);

    open.fixture.document->activeLayer()->clvScale().setUnits(CLVUnits::feet());
    // The forms on offer depend on the layer's units, so the page has to see feet before the feet
    // and inches form is picked.
    open.drawer.syncGDetailsDrawer();
    CLVPopupButton &form = *settings->formPopupButton(kDisplayLengthsPage);
    form.itemAtIndex(form.indexOfItemWithTitle(CLVDimension::dimensionFormName(kDimensionFormFeetInches, true)))->trigger();
    EXPECT_EQ(open.fixture.document->displayDetails().lengthsDisplaySpec().formDisplaySpec(), kDimensionFormFeetInches);
    // The drawer reloaded its page from the drawing: the pop-up shows the stored form.
    EXPECT_EQ(form.titleOfSelectedItem(), CLVDimension::dimensionFormName(kDimensionFormFeetInches, true));
    EXPECT_EQ(open.drawer.selectedTabViewItemIdentifier(), QStringLiteral("None"));
    EXPECT_TRUE(open.fixture.document->isDocumentEdited());
}

TEST(DetailsDrawerPages, AnImageShowsItsDetails)
{
    OpenDrawer open;
    std::optional<BitmapImageRep> bitmap =
        BitmapImageRep::make(300, 300, BitmapLayout::RGB24, 8, 0, QByteArray(300 * 300 * 3, '\x20'));
    auto image = std::make_shared<CLVImage>();
    image->setImageValue(ImageValue::withBitmap(*bitmap));
    // 300 pixels scaled by 0.24 cover 72 points, which is one inch, hence the 300.0 dots per inch
    // expected below.
    image->scaleImage(AffineTransform::scaling(0.24, 0.24), {0, 0});
    open.fixture.document->addGraphic(image);
    open.select({image});
    EXPECT_EQ(open.drawer.selectedTabViewItemIdentifier(), QStringLiteral("Image"));
    // The search starts at the page in front, so the field is found only if the image page really
    // holds it.
    const auto *dpi = open.drawer.detailsTabView()->currentWidget()->findChild<QLineEdit *>(
        QStringLiteral("imageDotsPerInchXTextField"));
    ASSERT_NE(dpi, nullptr);
    EXPECT_EQ(dpi->text(), QStringLiteral("300.0"));
}

TEST(DetailsDrawerPages, ContentMetricIsSkippedAbove31Graphics)
{
    OpenDrawer open;
    CLVGraphic::GraphicList graphics;
    // 32 graphics are one more than the largest selection that is still measured. Each gets its
    // own tag, so the remembered key shows how many were taken in.
    for (int i = 0; i < 32; ++i) {
        auto rect = std::make_shared<test::WindowTestRect>();
        rect->setHiddenBounds({{10.0 * i, 10}, {5, 5}});
        rect->setGraphicTagString(QStringLiteral("T%1").arg(i));
        open.fixture.document->addGraphic(rect);
        graphics.push_back(rect);
    }
    // The label's history serves as the witness: asking for a measure of a new selection adds an
    // entry, so an unchanged size shows that the measure was skipped.
    const CLVMetricButtonText &label = *open.drawer.contentMetricView()->areaLengthLabelField();
    open.select({graphics.begin(), graphics.begin() + 31});
    ASSERT_EQ(label.tagsHistory().size(), 1u);
    EXPECT_EQ(label.tagsHistory().back().size(), 31u);
    open.select(graphics);
    // The full selection has a key of its own and would have made a second entry had it been
    // measured.
    EXPECT_EQ(label.tagsHistory().size(), 1u);
    open.select({});
    // Only the leading dashes are compared, which is enough to tell the not-available text from a
    // number.
    EXPECT_EQ(open.drawer.contentMetricView()->areaReportTextField()->text().left(2), QStringLiteral("--"));
}

} // namespace
} // namespace velloran
