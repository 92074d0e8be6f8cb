// The display settings page of the details drawer, driven through its pop-ups as the user drives
// them: what each sub-page shows, which items it offers for the drawing's units, and what each
// choice changes in the drawing, the application's default and the undo history.
#include "model/archive/CLVParagraph.h"
#include "model/dimensions/CLVDimension.h"
#include "model/document/CLVDocument.h"
#include "model/hosts/DocumentApplicationHost.h"
#include "model/layer/CLVLayer.h"
#include "model/properties/CLVDisplayDetails.h"
#include "model/document/DisplayDetailsUpdate.h"
#include "platform/NotificationCenter.h"
#include "support/FakeDocumentServices.h"
#include "support/FakeSettingsDefaults.h"
#include "ui/attributebar/CLVPopupButton.h"
#include "ui/details/display/DisplaySettingsPage.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QStandardItemModel>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// Drives the display settings page through its menus and pop-ups and compares what the page shows
// with what the drawing's CLVDisplayDetails store. The helpers find items by their shown titles,
// so the tests do not depend on menu positions. The fixture builds one page over a document with
// fake services. A test that changes units or stored specs directly must call syncDisplayDetails
// before relying on what the page offers, and one that adds a callback to the context builds the
// page anew afterwards.
QStringList comboTitles(const QComboBox &combo)
{
    QStringList titles;
    for (int i = 0; i < combo.count(); ++i)
        titles.append(combo.itemText(i));
    return titles;
}

// False means either that the title is missing or that its item is disabled: an unknown title
// gives index -1, and the check stops before the model is asked. The enabled state is read from
// the model because QComboBox has no call for it.
bool comboItemEnabled(const QComboBox &combo, const QString &title)
{
    const auto *model = qobject_cast<const QStandardItemModel *>(combo.model());
    const int index = combo.findText(title);
    return index >= 0 && model->item(index)->isEnabled();
}

// Looks the form up by name, because the number of a form need not be its place in the menu.
QAction *formItem(const CLVPopupButton &popup, std::int32_t form)
{
    return popup.itemAtIndex(popup.indexOfItemWithTitle(CLVDimension::dimensionFormName(form, true)));
}

// Searches the submenus with the given title and returns the first choice whose text matches
// exactly, or null when either title is not found.
QAction *submenuItem(const CLVPopupButton &popup, const QString &submenu, const QString &title)
{
    for (QAction *item : popup.popupMenu()->actions()) {
        if (item->menu() && item->text() == submenu) {
            for (QAction *choice : item->menu()->actions()) {
                if (choice->text() == title)
                    return choice;
            }
        }
    }
    return nullptr;
}

// The user picks a title in a plain pop-up.
void choose(QComboBox &combo, const QString &title)
{
    const int index = combo.findText(title);
    // A fatal assertion leaves only this function, not the test that called it, and compiles only
    // because the function returns void.
    ASSERT_GE(index, 0) << title.toStdString();
    combo.setCurrentIndex(index);
    // Changing the index from code does not emit activated, which Qt keeps for choices made by the
    // user, so the signal is sent by hand.
    Q_EMIT combo.activated(index);
}

class DisplaySettingsPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Members are constructed before SetUp runs, so the document already exists when the
        // defaults are attached to its services.
        services.settingsDefaults = &defaults;
        context.document = &document;
        context.drawer = &drawer;
        page = std::make_unique<DisplaySettingsPage>(context);
        page->syncDisplayDetails();
    }
    void TearDown() override
    {
        // The page goes first, while the document and context it was built from still exist.
        page.reset();
    }

    // Switching the tab also stores the sub-page's index in the drawing, which
    // selectInspectedSubPage reads later.
    void showSubPage(int index) { page->displaySpecTabView()->setCurrentIndex(index); }
    CLVDisplayDetails &details() { return document.displayDetails(); }

    // The order matters: the document is constructed from the services, so it comes after them,
    // and the page is last because it depends on everything above.
    test::FakeSettingsDefaults defaults;
    test::FakeDocumentServices services;
    CLVDocument document{services};
    // Only the address of this number is used. It identifies the drawer as the sender of a
    // notification.
    const int drawer = 0;
    DetailsPagesContext context;
    std::unique_ptr<DisplaySettingsPage> page;
};

TEST_F(DisplaySettingsPageTest, SubPagesShowTheirSpecAndRememberTheLastShown)
{
    EXPECT_EQ(page->displaySpecTabView()->widget(0)->objectName(), QStringLiteral("lengthsDisplayTab"));
    EXPECT_EQ(page->formPopupButton(kDisplayLengthsPage)->titleOfSelectedItem(),
              CLVDimension::dimensionFormName(kDimensionFormDecimal, true));
    EXPECT_EQ(page->precisionPopup(kDisplayLengthsPage)->currentText(), CLVDimension::dimensionPrecisionName(2));
    EXPECT_EQ(page->unitsPopup(kDisplayLengthsPage)->currentText(),
              CLVDimension::dimensionUnitsName(kDimensionUnitsNothing, true));

    showSubPage(kDisplayHelpTipsPage);
    // The tab switch alone wrote the index into the drawing; nothing was chosen on the page.
    EXPECT_EQ(details().inspectingSpecIndex(), 3);
    // Help tips have a spec of their own, with abbreviated units and precision 3, where lengths
    // show no units and precision 2.
    EXPECT_EQ(page->unitsPopup(kDisplayHelpTipsPage)->currentText(),
              CLVDimension::dimensionUnitsName(kDimensionUnitsAbbreviate, true));
    EXPECT_EQ(page->precisionPopup(kDisplayHelpTipsPage)->currentText(), CLVDimension::dimensionPrecisionName(3));

    // The next drawer set up for this drawing opens the help tips.
    DisplaySettingsPage next(context);
    next.selectInspectedSubPage();
    EXPECT_EQ(next.displaySpecTabView()->currentIndex(), kDisplayHelpTipsPage);

    showSubPage(kDisplayPercentsPage);
    EXPECT_EQ(page->percentBasisPopUpButton()->currentText(),
              CLVPercentFormat::nameWithPercentForm(details().percentFormat().percentForm(), true).value());
}

TEST_F(DisplaySettingsPageTest, PrecisionListFollowsTheForm)
{
    QComboBox &precision = *page->precisionPopup(kDisplayLengthsPage);
    EXPECT_EQ(comboTitles(precision), CLVDimension::decimalDimensionPrecisionNameStrings());

    CLVPopupButton &form = *page->formPopupButton(kDisplayLengthsPage);
    formItem(form, kDimensionFormFractions)->trigger();
    EXPECT_EQ(details().lengthsDisplaySpec().formDisplaySpec(), kDimensionFormFractions);
    EXPECT_EQ(comboTitles(precision), CLVDimension::fractionDimensionPrecisionNameStrings());
    // The stored precision 2 is a position within the form's own list. dimensionPrecision turns it
    // into an index into the names of all forms, so the same stored number reads differently as a
    // decimal and as a fraction.
    EXPECT_EQ(precision.currentText(), CLVDimension::dimensionPrecisionName(CLVDimension::dimensionPrecision(2, kDimensionFormFractions)));

    formItem(form, kDimensionFormDecimal)->trigger();
    EXPECT_EQ(comboTitles(precision), CLVDimension::decimalDimensionPrecisionNameStrings());
}

TEST_F(DisplaySettingsPageTest, PrecisionChoicesBeyondTheSubPagesBoundAreIgnored)
{
    // 20 and 6 are indexes into the common list of names. Under the fractions form the name at 20
    // is stored as 6, as the first row below expects.
    const QString sixtyFourths = CLVDimension::dimensionPrecisionName(20);
    const QString sixDecimals = CLVDimension::dimensionPrecisionName(6);
    struct Case {
        const char *name;
        int page;
        std::int32_t form;
        QString choice;
        std::int64_t stored;
    };
    // A stored value of -1 marks a choice that must be ignored. Lengths and help tips accept
    // precision 6, while percents and angles refuse it in the forms tried here.
    const Case cases[] = {
        {"lengths 1/64", kDisplayLengthsPage, kDimensionFormFractions, sixtyFourths, 6},
        {"percents 1/64", kDisplayPercentsPage, kDimensionFormFractions, sixtyFourths, -1},
        {"percents six decimals", kDisplayPercentsPage, kDimensionFormDecimal, sixDecimals, -1},
        {"angles six decimals", kDisplayAnglesPage, kDimensionFormDecimal, sixDecimals, -1},
        {"help tips six decimals", kDisplayHelpTipsPage, kDimensionFormDecimal, sixDecimals, 6},
    };
    // The array is indexed by the sub-page constants, so its order must be lengths, percents,
    // angles, help tips.
    CLVDisplaySpec *specs[] = {&details().lengthsDisplaySpec(), &details().percentDisplaySpec(),
                               &details().anglesDisplaySpec(), &details().helpTipDisplaySpec()};
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        CLVDisplaySpec &spec = *specs[row.page];
        spec.setFormDisplaySpec(row.form);
        // The start value 1 differs from each choice made below, so an ignored choice can be told
        // from a stored one.
        spec.setPrecisionDisplaySpec(1);
        showSubPage(row.page);
        // The form was set behind the page's back. Without this call the pop-up could still list
        // the precisions of the previous form, and the title would not be found.
        page->syncDisplayDetails();
        choose(*page->precisionPopup(row.page), row.choice);
        const std::int64_t expected = row.stored < 0 ? 1 : row.stored;
        EXPECT_EQ(spec.precisionDisplaySpec(), expected);
        // The pop-up shows what is stored.
        EXPECT_EQ(page->precisionPopup(row.page)->currentText(),
                  CLVDimension::dimensionPrecisionName(CLVDimension::dimensionPrecision(expected, row.form)));
    }
}

TEST_F(DisplaySettingsPageTest, FormsOnOfferFollowTheDrawingUnits)
{
    document.activeLayer()->clvScale().setUnits(CLVUnits::meters());
    page->syncDisplayDetails();
    // Both lists start with every form enabled, and each is then filtered by the model's rule for
    // its system of units. The page has to match these flags rather than a list written out here.
    std::vector<DimensionPopupItem> metric;
    for (const QString &name : CLVDimension::dimensionFormNameStrings())
        metric.push_back({name, true});
    std::vector<DimensionPopupItem> english = metric;
    CLVDimension::enableMetricDimensionFormPopup(metric);
    CLVDimension::enableEnglishDimensionFormPopup(english);
    // The metric list only supplies the titles here; the flags come from the page's own menu. Both
    // lists hold the same titles in the same order, so the results can be compared with either.
    const auto shown = [&] {
        std::vector<bool> enabled;
        const CLVPopupButton &form = *page->formPopupButton(kDisplayLengthsPage);
        for (const DimensionPopupItem &item : metric)
            enabled.push_back(form.itemAtIndex(form.indexOfItemWithTitle(item.title))->isEnabled());
        return enabled;
    };
    const auto flags = [](const std::vector<DimensionPopupItem> &items) {
        std::vector<bool> enabled;
        for (const DimensionPopupItem &item : items)
            enabled.push_back(item.enabled);
        return enabled;
    };
    // If the two rules enabled the same forms, the comparisons below could not show that the page
    // follows the units.
    ASSERT_NE(flags(metric), flags(english));
    EXPECT_EQ(shown(), flags(metric));
    EXPECT_FALSE(formItem(*page->formPopupButton(kDisplayLengthsPage), kDimensionFormFeetInches)->isEnabled());

    document.activeLayer()->clvScale().setUnits(CLVUnits::feet());
    // Changing the layer's units does not go through the page, so it is told to read them again.
    page->syncDisplayDetails();
    EXPECT_EQ(shown(), flags(english));
    // The angles page offers the angle forms whatever the units.
    EXPECT_FALSE(formItem(*page->formPopupButton(kDisplayAnglesPage), kDimensionFormFeetInches)->isEnabled());
    EXPECT_TRUE(formItem(*page->formPopupButton(kDisplayAnglesPage), kDimensionFormDegMinSec)->isEnabled());
    EXPECT_TRUE(comboItemEnabled(*page->unitsPopup(kDisplayPercentsPage),
                                 CLVDimension::dimensionUnitsName(kDimensionUnitsFullUnits, true)));
}

TEST_F(DisplaySettingsPageTest, AlignSubmenuChangesOnlyTheShownSpec)
{
    showSubPage(kDisplayPercentsPage);
    const CLVPopupButton &form = *page->formPopupButton(kDisplayPercentsPage);
    const QString align = CLVParagraph::textAlignSubmenuTitle();
    const QString center = CLVParagraph::textAlignmentName(2, true);
    QAction *centerItem = submenuItem(form, align, center);
    ASSERT_NE(centerItem, nullptr);
    // Left, Right, Center, in that order.
    EXPECT_EQ(centerItem->parentWidget()->actions().size(), 3);

    centerItem->trigger();
    EXPECT_EQ(details().percentDisplaySpec().textAlignDisplaySpec(), 2);
    // The three specs start out alike, so a choice written to the wrong one, or to all of them,
    // would show here.
    EXPECT_EQ(details().lengthsDisplaySpec().textAlignDisplaySpec(), 0);
    EXPECT_EQ(details().anglesDisplaySpec().textAlignDisplaySpec(), 0);
    // The check mark moves with the choice: Center gains it and alignment 0 loses it.
    EXPECT_TRUE(centerItem->isChecked());
    EXPECT_FALSE(submenuItem(form, align, CLVParagraph::textAlignmentName(0, true))->isChecked());
    EXPECT_TRUE(document.isDocumentEdited());

    // The alignment already set changes nothing.
    document.markDocumentSaved();
    centerItem->trigger();
    EXPECT_FALSE(document.isDocumentEdited());
}

TEST_F(DisplaySettingsPageTest, AreaFormSubmenuStoresAndChecksTheForm)
{
    const CLVPopupButton &form = *page->formPopupButton(kDisplayLengthsPage);
    QAction *acres = submenuItem(form, areaFormSubmenuTitle(), CLVDimension::dimensionAreaFormName(10, true));
    ASSERT_NE(acres, nullptr);
    acres->trigger();
    EXPECT_EQ(details().dimensionAreaFormDisplayDetails(), 10);
    // The area form has a check mark apart from that of the length form, although both are chosen
    // from the same pop-up.
    EXPECT_TRUE(acres->isChecked());
    EXPECT_FALSE(submenuItem(form, areaFormSubmenuTitle(), CLVDimension::dimensionAreaFormName(0, true))->isChecked());
    // The form itself stays.
    EXPECT_EQ(details().lengthsDisplaySpec().formDisplaySpec(), kDimensionFormDecimal);
}

TEST_F(DisplaySettingsPageTest, AChoiceBecomesTheDefaultOfNewDrawingsAsACopy)
{
    // The host hands the stored defaults to new drawings. The page writes to the same defaults
    // object, which links the choice made here to the drawing created at the end.
    test::DefaultDisplayDetailsHost host(defaults);
    // The services of the drawings the application makes next.
    test::FakeDocumentServices services;
    services.application = &host;
    int posted = 0;
    const ObserverToken token = NotificationCenter::defaultCenter().addObserver(
        [&](const Notification &notification) { posted += notification.object == &drawer; },
        QString::fromLatin1(kDisplayDetailsChangeNotification));
    int reloads = 0;
    // Takes the drawer's part: when the page asks for a reload, it is counted and the page is
    // filled again from the drawing.
    context.loadTabView = [&] {
        ++reloads;
        page->syncDisplayDetails();
    };
    document.activeLayer()->clvScale().setUnits(CLVUnits::feet());
    // The page from SetUp was built before the callback was added, so a new one is made from the
    // completed context.
    page = std::make_unique<DisplaySettingsPage>(context);
    page->syncDisplayDetails();

    formItem(*page->formPopupButton(kDisplayLengthsPage), kDimensionFormFeetInches)->trigger();
    // The observer refers to a local counter, so it is removed before that counter goes out of
    // scope.
    NotificationCenter::defaultCenter().removeObserver(token);
    // One choice must give exactly one notification and one reload; a second would mean that
    // filling the page again counts as a choice.
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(reloads, 1);
    EXPECT_TRUE(details().hasDisplayDimensions());
    EXPECT_TRUE(document.isDocumentEdited());
    EXPECT_EQ(defaults.displayDetails.lengthsDisplaySpec().formDisplaySpec(), kDimensionFormFeetInches);
    // A copy: the drawing's later edits are its own, and a new drawing starts from the default.
    details().lengthsDisplaySpec().setFormDisplaySpec(kDimensionFormCm);
    EXPECT_EQ(defaults.displayDetails.lengthsDisplaySpec().formDisplaySpec(), kDimensionFormFeetInches);
    // Built with the local services, whose host supplies the default, and not with those of the
    // fixture.
    CLVDocument next(services);
    EXPECT_EQ(next.displayDetails().lengthsDisplaySpec().formDisplaySpec(), kDimensionFormFeetInches);
}

TEST_F(DisplaySettingsPageTest, BasisChoicesAreUndoneByReinvocation)
{
    // No event loop runs between the steps, so automatic grouping is turned off and each choice is
    // wrapped in a group of its own. One undo then takes back exactly one choice.
    document.undoManager().setGroupsByEvent(false);
    details().percentFormat().setPercentForm(kPercentFormRatio);
    // An odd start value makes the path visible. Going from ratio to percent raises the precision
    // from 5 to 6.
    details().percentFormat().setPrecisionPercent(5);
    showSubPage(kDisplayPercentsPage);

    document.undoManager().beginUndoGrouping();
    choose(*page->percentBasisPopUpButton(), CLVPercentFormat::nameWithPercentForm(kPercentFormPercent, true).value());
    document.undoManager().endUndoGrouping();
    EXPECT_EQ(details().percentFormat().percentForm(), kPercentFormPercent);
    EXPECT_EQ(details().percentFormat().precisionPercent(), 6);
    EXPECT_EQ(document.undoManager().undoActionName(), QStringLiteral("Change Percent Form"));
    document.undoManager().undo();
    EXPECT_EQ(details().percentFormat().percentForm(), kPercentFormRatio);
    // Undo makes the change again with the old form instead of restoring a saved state. Going back
    // to ratio lowers the precision by two, from 6 to 4, so it does not return to the 5 it started
    // from.
    EXPECT_EQ(details().percentFormat().precisionPercent(), 4);
    document.undoManager().redo();
    EXPECT_EQ(details().percentFormat().percentForm(), kPercentFormPercent);
    EXPECT_EQ(page->percentBasisPopUpButton()->currentText(),
              CLVPercentFormat::nameWithPercentForm(kPercentFormPercent, true).value());

    // The angle basis: radians through the "Form" submenu, then undone.
    showSubPage(kDisplayAnglesPage);
    const QString radians = CLVAngleFormat::nameWithAngleForm(667, true).value();
    QAction *radiansItem = submenuItem(*page->angleBasisPopUpButton(), CLVAngleFormat::angleFormName(), radians);
    ASSERT_NE(radiansItem, nullptr);
    document.undoManager().beginUndoGrouping();
    radiansItem->trigger();
    document.undoManager().endUndoGrouping();
    EXPECT_EQ(details().angleFormat().angleForm(), 667);
    EXPECT_EQ(document.undoManager().undoActionName(), QStringLiteral("Change Angle Form"));
    // The pop-up's title is a summary of the whole angle format, not the title of the item picked,
    // so the pick itself is checked through its check mark.
    EXPECT_EQ(page->angleBasisPopUpButton()->titleOfSelectedItem(), details().angleFormat().angleFormSummary());
    EXPECT_TRUE(submenuItem(*page->angleBasisPopUpButton(), CLVAngleFormat::angleFormName(), radians)->isChecked());
    document.undoManager().undo();
    // 666 is the form the drawing had before radians was chosen.
    EXPECT_EQ(details().angleFormat().angleForm(), 666);
}

TEST_F(DisplaySettingsPageTest, DamagedStoredFormatsShowAndSwitchWithinBounds)
{
    PlistDictionary percent;
    percent.insert(QStringLiteral("PercentForm"), PlistValue::string(QStringLiteral("Ratio")));
    // This is the largest signed 64-bit value. Raising the precision for the change from ratio to
    // percent would overflow if it were not bounded first.
    percent.insert(QStringLiteral("PrecisionPercents"), PlistValue::string(QStringLiteral("9223372036854775807")));
    PlistDictionary stored;
    stored.insert(QString::fromLatin1(kPercentFormatDisplayDetailsKey), PlistValue(percent));
    // 7 lies beyond the sub-pages, so opening the remembered one falls back to lengths.
    stored.insert(QString::fromLatin1(kInspectingSpecIndexKey), PlistValue::string(QStringLiteral("7")));
    details().loadPropertyListRepresentation(stored);
    page->selectInspectedSubPage();
    EXPECT_EQ(page->displaySpecTabView()->currentIndex(), kDisplayLengthsPage);

    showSubPage(kDisplayPercentsPage);
    choose(*page->percentBasisPopUpButton(), CLVPercentFormat::nameWithPercentForm(kPercentFormPercent, true).value());
    EXPECT_EQ(details().percentFormat().percentForm(), kPercentFormPercent);
    // The precision ends at the format's maximum, whatever the stored text asked for.
    EXPECT_EQ(details().percentFormat().precisionPercent(), CLVPercentFormat::kMaximumPercentPrecision);
}

TEST_F(DisplaySettingsPageTest, CursorModeChoiceIsTheDrawingsAndRecorded)
{
    QString recordedKey;
    PlistValue recorded;
    // The page reports the choice through this callback, which keeps the last key and value for
    // the checks below.
    context.recordAppState = [&](const QString &key, const PlistValue &value) {
        recordedKey = key;
        recorded = value;
    };
    // Built again because the callback was added to the context after SetUp had made the first
    // page.
    page = std::make_unique<DisplaySettingsPage>(context);
    page->syncDisplayDetails();
    QComboBox &mode = *page->cursorModePopup();
    ASSERT_EQ(mode.count(), 4);
    choose(mode, mode.itemText(2));
    // The drawing keeps the mode as its index, while the recorded application state holds its name
    // as text.
    EXPECT_EQ(document.cursorMode(), 2);
    EXPECT_EQ(recordedKey, QStringLiteral("CursorMode"));
    EXPECT_EQ(recorded.toString(), QStringLiteral("Ruler Edge"));
}

} // namespace
} // namespace velloran
