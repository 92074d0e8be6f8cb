/*
 * Builds the sub-pages for lengths, percents, angles and help tips, and keeps their pop-ups in
 * step with the drawing's display details. The constructor creates the widgets, fills the pop-ups
 * and then connects them; later syncDisplayDetails reads the spec of the tab in front and selects
 * the matching entries. Stored codes are matched to entries by title text, so names and titles
 * must come from the same lists. While the page sets its own widgets it raises syncing_, which
 * handlers test to ignore the echo. Without a document details() is null and syncing does nothing.
 */
#include "ui/details/display/DisplaySettingsPage.h"

#include "foundation/LocalizedStrings.h"
#include "model/archive/CLVParagraph.h"
#include "model/dimensions/CLVDimension.h"
#include "model/document/DrawingEditContext.h"
#include "model/document/DrawingViewSettings.h"
#include "model/document/windowstate/WindowStateNames.h"
#include "model/layer/CLVLayer.h"
#include "model/properties/CLVDisplayDetails.h"
#include "ui/attributebar/CLVPopupButton.h"
#include "ui/help/WindowHelpPages.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace velloran {
namespace {

using ItemEnabler = void (*)(std::vector<DimensionPopupItem> &);

// The pop-up's own items: a form pop-up's names come before its first separator.
QList<QAction *> formItems(const CLVPopupButton &popup)
{
    QList<QAction *> items;
    for (QAction *item : popup.popupMenu()->actions()) {
        // appendSubmenu puts a separator before each submenu, so stopping here leaves the area
        // form and alignment submenus out.
        if (item->isSeparator())
            break;
        items.append(item);
    }
    return items;
}

// Offers the combo's titles to the enabler as a list with every entry enabled, then writes the
// flags back by position. The enabler may change flags but must keep the list's length and order.
template <class Enable>
void enableComboItems(QComboBox &combo, Enable enable)
{
    std::vector<DimensionPopupItem> items;
    for (int i = 0; i < combo.count(); ++i)
        items.push_back({combo.itemText(i), true});
    enable(items);
    // Single entries are disabled through the standard item model that a QComboBox has by default.
    // With another kind of model the cast gives null and the loop does not run.
    auto *model = qobject_cast<QStandardItemModel *>(combo.model());
    for (int i = 0; model && i < combo.count(); ++i)
        model->item(i)->setEnabled(items[std::size_t(i)].enabled);
}

// The menu counterpart of enableComboItems. The action list is taken once and used for both
// reading and writing, so positions agree.
template <class Enable>
void enableFormItems(CLVPopupButton &popup, Enable enable)
{
    const QList<QAction *> actions = formItems(popup);
    std::vector<DimensionPopupItem> items;
    for (const QAction *item : actions)
        items.push_back({item->text(), true});
    enable(items);
    for (qsizetype i = 0; i < actions.size(); ++i)
        actions.at(i)->setEnabled(items[std::size_t(i)].enabled);
}

void fillCombo(QComboBox &combo, const QStringList &titles)
{
    combo.clear();
    combo.addItems(titles);
}

// A title that is not in the list gives index -1, which leaves the combo with nothing selected.
void selectComboTitle(QComboBox &combo, const QString &title)
{
    combo.setCurrentIndex(combo.findText(title, Qt::MatchExactly));
}

// Checks the items of the submenu of the menu's item of that title whose title is `on`.
void checkSubmenuTitle(QMenu &menu, const QString &submenuTitle, const QString &on)
{
    for (QAction *item : menu.actions()) {
        if (!item->menu() || item->text() != submenuTitle)
            continue;
        for (QAction *choice : item->menu()->actions()) {
            // Each choice is set on or off, so the old tick goes as the new one comes. A title
            // that no choice has leaves the whole submenu unticked.
            choice->setCheckable(true);
            choice->setChecked(choice->text() == on);
        }
        return;
    }
}

QMenu *appendSubmenu(QMenu &menu, const QString &title, const QStringList &titles)
{
    // The separator has a use beyond looks: formItems takes the first one as the end of the form
    // names. Without it the submenu's own item would be handed to the form enablers.
    menu.addSeparator();
    QMenu *submenu = menu.addMenu(title);
    for (const QString &choice : titles)
        submenu->addAction(choice)->setCheckable(true);
    return submenu;
}

// Short, so that the four fit the drawer's width side by side.
const char *const kSubPageTitles[] = {"Length", "Percent", "Angle", "Tip"};

} // namespace

QMenu *addTextAlignSubmenu(QMenu &menu)
{
    return appendSubmenu(menu, CLVParagraph::textAlignSubmenuTitle(), CLVParagraph::textAlignmentShortNameStrings());
}

// This title also serves as a key: the form pop-up's handler and syncAreaFormSubmeu find the
// submenu by comparing with it.
QString areaFormSubmenuTitle()
{
    return clvLocalizedString(QStringLiteral("Area Form"));
}

QMenu *installDimensionAreaFormSubmenu(QMenu &menu)
{
    return appendSubmenu(menu, areaFormSubmenuTitle(), CLVDimension::dimensionAreaFormNameStrings());
}

void syncAlignDisplaySpecSubmenu(QMenu &menu, std::int64_t alignment)
{
    checkSubmenuTitle(menu, CLVParagraph::textAlignSubmenuTitle(), CLVParagraph::textAlignmentName(alignment, true));
}

DisplaySettingsPage::DisplaySettingsPage(const DetailsPagesContext &context, QWidget *parent)
    : QWidget(parent), context_(context)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    tabs_ = new QTabWidget(this);
    // The drawer is narrow: all four sub-pages stay in sight, their titles shortened if need be.
    tabs_->setUsesScrollButtons(false);
    tabs_->setElideMode(Qt::ElideRight);
    QFont tabFont = tabs_->tabBar()->font();
    // One point smaller than the normal tab font, but not below 7: 9 becomes 8 and 7.5 becomes 7.
    // A font sized in pixels reports -1 and so gets 7 as well.
    tabFont.setPointSizeF(std::max(tabFont.pointSizeF() - 1, 7.0));
    tabs_->tabBar()->setFont(tabFont);
    // Tabs are added in page order, so a tab's index is also the page number used for popups_,
    // kSubPageTitles and specOfPage. A new page has to keep these in line.
    for (int page = kDisplayLengthsPage; page <= kDisplayHelpTipsPage; ++page)
        tabs_->addTab(buildSubPage(page), clvLocalizedString(QString::fromLatin1(kSubPageTitles[page])));
    tabs_->widget(kDisplayLengthsPage)->setObjectName(QString::fromLatin1(kLengthsDisplayTabIdentifier));
    layout->addWidget(tabs_);

    auto *cursorRow = new QFormLayout;
    cursorMode_ = new QComboBox(this);
    cursorMode_->setObjectName(QStringLiteral("cursorModePopup"));
    cursorRow->addRow(clvLocalizedString(QStringLiteral("Cursor")), cursorMode_);
    layout->addLayout(cursorRow);
    // The user's guide on the drawer.
    auto *help = new QPushButton(clvLocalizedString(QStringLiteral("Help")), this);
    help->setObjectName(QStringLiteral("displayDetailsCallHelpButton"));
    connect(help, &QPushButton::clicked, this, [this] { displayDetailsCallHelpAction(context_.document); });
    layout->addWidget(help, 0, Qt::AlignLeft);
    layout->addStretch(1);

    // Must follow the loop that builds the sub-pages, since it uses their pop-ups, and comes
    // before the connections so that filling does not reach the handlers.
    fillPopupsOnce();

    // Switching sub-pages shows the settings of the new one and remembers it.
    connect(tabs_, &QTabWidget::currentChanged, this, [this] {
        // selectInspectedSubPage switches tabs with syncing_ raised, and its caller syncs
        // afterwards, so that switch is passed over here.
        if (!syncing_)
            syncDisplayDetails();
    });
    for (int page = kDisplayLengthsPage; page <= kDisplayHelpTipsPage; ++page) {
        // The activated signal is sent for a user's choice and not for setCurrentIndex, so
        // selecting titles during a sync does not count as a choice.
        connect(popups_[page].units, &QComboBox::activated, this, [this, page] { unitsPopupAction(page); });
        connect(popups_[page].precision, &QComboBox::activated, this, [this, page] { precisionAction(page); });
    }
    // Stops at the angles page because the help tips page has a combo box for its form, connected
    // separately below.
    for (int page = kDisplayLengthsPage; page <= kDisplayAnglesPage; ++page) {
        popups_[page].form->setItemChosen([this, page](QAction &item) {
            // An action added through a QMenu has that menu as its parent, which tells a submenu's
            // choice from a form name in the pop-up's own menu.
            const QMenu *owner = qobject_cast<QMenu *>(item.parent());
            if (owner && owner != popups_[page].form->popupMenu()) {
                // A form pop-up has at most the area form and alignment submenus, so whatever is
                // not the area form is an alignment.
                if (owner->title() == areaFormSubmenuTitle())
                    dimensionAreaFormAction(item);
                else
                    textAlignDisplaySpecAction(item);
                return;
            }
            formPopupAction(page);
        });
    }
    connect(helpTipForm_, &QComboBox::activated, this, [this] { formPopupAction(kDisplayHelpTipsPage); });
    connect(percentBasis_, &QComboBox::activated, this, [this] { percentBasisPopupAction(); });
    connect(cursorMode_, &QComboBox::activated, this, [this] { cursorModeAction(); });
    angleBasis_->setItemChosen([this](QAction &item) {
        const QMenu *owner = qobject_cast<QMenu *>(item.parent());
        if (!owner || owner == angleBasis_->popupMenu())
            return; // the summary item does nothing
        // The submenus are told apart by title, the same titles that buildAngleBasisPopup gives
        // them.
        if (owner->title() == CLVAngleFormat::angleFormName())
            loadAngleBasisForm(item.text());
        else if (owner->title() == CLVAngleFormat::angleRotationName())
            loadAngleRotation(item.text());
        else if (owner->title() == CLVAngleFormat::angleDirectionName())
            loadAngleDirection(item.text());
    });
}

DisplaySettingsPage::~DisplaySettingsPage() = default;

// Creates the widgets of one page and stores them in its popups_ slot. The widget has no parent
// until the constructor adds it as a tab.
QWidget *DisplaySettingsPage::buildSubPage(int page)
{
    auto *subPage = new QWidget;
    auto *form = new QFormLayout(subPage);
    SpecPopups &popups = popups_[page];
    popups.units = new QComboBox(subPage);
    form->addRow(clvLocalizedString(QStringLiteral("Units")), popups.units);
    // The help tips page does not assign popups.form, so code that works on any page should go
    // through formTitle and selectFormTitle.
    if (page == kDisplayHelpTipsPage) {
        helpTipForm_ = new QComboBox(subPage);
        form->addRow(clvLocalizedString(QStringLiteral("Form")), helpTipForm_);
    } else {
        popups.form = new CLVPopupButton(subPage, false);
        popups.form->setMinimumWidth(120);
        form->addRow(clvLocalizedString(QStringLiteral("Form")), popups.form);
    }
    popups.precision = new QComboBox(subPage);
    form->addRow(clvLocalizedString(QStringLiteral("Precision")), popups.precision);
    if (page == kDisplayPercentsPage) {
        percentBasis_ = new QComboBox(subPage);
        form->addRow(clvLocalizedString(QStringLiteral("Basis")), percentBasis_);
    } else if (page == kDisplayAnglesPage) {
        angleBasis_ = new CLVPopupButton(subPage, false);
        angleBasis_->setMinimumWidth(120);
        form->addRow(clvLocalizedString(QStringLiteral("Basis")), angleBasis_);
    }
    return subPage;
}

// Fills the lists that stay the same for the life of the page. Precision titles are left out
// because they depend on the form and are refilled at each sync.
void DisplaySettingsPage::fillPopupsOnce()
{
    const QStringList &unitsNames = CLVDimension::dimensionUnitsNameStrings();
    const QStringList &formNames = CLVDimension::dimensionFormNameStrings();
    for (int page = kDisplayLengthsPage; page <= kDisplayAnglesPage; ++page) {
        fillCombo(*popups_[page].units, unitsNames);
        CLVPopupButton &form = *popups_[page].form;
        form.removeAllItems();
        for (const QString &name : formNames)
            form.addItemWithTitle(name);
        // The area form applies to lengths alone, while the alignment submenu goes on all three
        // pages of this loop.
        if (page == kDisplayLengthsPage)
            installDimensionAreaFormSubmenu(*form.popupMenu());
        addTextAlignSubmenu(*form.popupMenu());
    }
    // Which entries percents and angles allow is fixed here, after filling, since the enablers
    // work on existing entries. Lengths and help tips depend on the layer's units and are handled
    // in syncSpecPage.
    enableComboItems(*popups_[kDisplayPercentsPage].units, ItemEnabler(CLVDimension::enableEnglishDimensionUnitsPopup));
    enableFormItems(*popups_[kDisplayPercentsPage].form, ItemEnabler(CLVDimension::enableMetricDimensionFormPopup));
    fillCombo(*percentBasis_, CLVPercentFormat::percentFormNames());
    enableComboItems(*popups_[kDisplayAnglesPage].units, ItemEnabler(CLVDimension::enableAnglesDimensionUnitsPopup));
    enableFormItems(*popups_[kDisplayAnglesPage].form, ItemEnabler(CLVDimension::enableAnglesDimensionFormPopup));
    fillCombo(*cursorMode_, allCursorModeNames());
    buildAngleBasisPopup();
    fillCombo(*popups_[kDisplayHelpTipsPage].units, unitsNames);
    fillCombo(*helpTipForm_, formNames);
}

// Null without a document; the other methods rely on this as their test for whether there is
// anything to show or change.
CLVDisplayDetails *DisplaySettingsPage::details() const
{
    return context_.document ? &editContextOf(context_.document)->displayDetails() : nullptr;
}

// The pointer leads into the drawing's own display details, so a change through it changes the
// drawing. It is null without a document or for an unknown page number.
CLVDisplaySpec *DisplaySettingsPage::specOfPage(int page) const
{
    CLVDisplayDetails *shown = details();
    if (!shown)
        return nullptr;
    switch (page) {
    case kDisplayLengthsPage:
        return &shown->lengthsDisplaySpec();
    case kDisplayPercentsPage:
        return &shown->percentDisplaySpec();
    case kDisplayAnglesPage:
        return &shown->anglesDisplaySpec();
    case kDisplayHelpTipsPage:
        return &shown->helpTipDisplaySpec();
    default:
        return nullptr;
    }
}

QComboBox *DisplaySettingsPage::unitsPopup(int page) const
{
    // A page outside 0 to 3 gives null instead of reading past the array.
    return page >= 0 && page < 4 ? popups_[page].units : nullptr;
}

CLVPopupButton *DisplaySettingsPage::formPopupButton(int page) const
{
    return page >= 0 && page < 4 ? popups_[page].form : nullptr;
}

QComboBox *DisplaySettingsPage::precisionPopup(int page) const
{
    return page >= 0 && page < 4 ? popups_[page].precision : nullptr;
}

QString DisplaySettingsPage::formTitle(int page) const
{
    if (page == kDisplayHelpTipsPage)
        return helpTipForm_->currentText();
    return popups_[page].form->titleOfSelectedItem();
}

void DisplaySettingsPage::selectFormTitle(int page, const QString &title)
{
    if (page == kDisplayHelpTipsPage)
        selectComboTitle(*helpTipForm_, title);
    else
        popups_[page].form->setTitle(title);
}

// Call this before syncDisplayDetails: that method stores the tab in front as the inspected one
// and would overwrite the remembered index.
void DisplaySettingsPage::selectInspectedSubPage()
{
    const CLVDisplayDetails *shown = details();
    // An index past the last tab leaves the current tab in front.
    if (!shown || shown->inspectingSpecIndex() >= tabs_->count())
        return;
    // Setting the tab sends currentChanged, and the raised flag keeps that from starting a sync
    // halfway through.
    syncing_ = true;
    tabs_->setCurrentIndex(int(shown->inspectingSpecIndex()));
    syncing_ = false;
}

void DisplaySettingsPage::fillPrecisionPopup(QComboBox &popup, const CLVDisplaySpec &spec)
{
    // Rebuilt at each sync because a fraction form and a decimal form offer different precision
    // titles.
    popup.clear();
    const std::int32_t form = spec.formDisplaySpec();
    // A form outside this range adds no titles, so the pop-up stays empty and the selection below
    // finds nothing.
    if (form >= kDimensionFormNothing && form <= kDimensionFormCm) {
        popup.addItems(CLVDimension::isFractionForm(form) ? CLVDimension::fractionDimensionPrecisionNameStrings()
                                                          : CLVDimension::decimalDimensionPrecisionNameStrings());
    }
    // Goes the opposite way to precisionAction: the stored precision and the form give a code, and
    // the code gives the title to select.
    selectComboTitle(popup, CLVDimension::dimensionPrecisionName(
                                CLVDimension::dimensionPrecision(spec.precisionDisplaySpec(), form)));
}

// Shows one spec in the page's pop-ups. With enableForUnits the units and form entries are first
// enabled or disabled to suit the active layer's scale units; without an active layer they keep
// the state they had.
void DisplaySettingsPage::syncSpecPage(int page, const CLVDisplaySpec &spec, bool enableForUnits)
{
    SpecPopups &popups = popups_[page];
    if (enableForUnits && editContextOf(context_.document)->activeLayer()) {
        const CLVUnits &units = editContextOf(context_.document)->activeLayer()->clvScale().units();
        enableComboItems(*popups.units, [&](std::vector<DimensionPopupItem> &items) {
            CLVDimension::enableDimensionUnitsPopup(items, units);
        });
        const auto enableForms = [&](std::vector<DimensionPopupItem> &items) {
            CLVDimension::enableDimensionFormPopup(items, units);
        };
        if (page == kDisplayHelpTipsPage)
            enableComboItems(*helpTipForm_, enableForms);
        else
            enableFormItems(*popups.form, enableForms);
    }
    // The precision list is filled from the spec's form and not from the form pop-up, so it does
    // not matter that the form title is selected after it.
    fillPrecisionPopup(*popups.precision, spec);
    selectComboTitle(*popups.units, CLVDimension::dimensionUnitsName(spec.unitsDisplaySpec(), true));
    selectFormTitle(page, CLVDimension::dimensionFormName(spec.formDisplaySpec(), true));
    // The help tips page has no form pop-up button, hence no alignment submenu to tick.
    if (page != kDisplayHelpTipsPage)
        syncAlignDisplaySpecSubmenu(*popups.form->popupMenu(), spec.textAlignDisplaySpec());
}

// Brings the tab in front up to date; the others wait until they are switched to, as the tab
// change calls this method again. The cursor mode sits below the tabs and is refreshed each time.
void DisplaySettingsPage::syncDisplayDetails()
{
    CLVDisplayDetails *shown = details();
    if (!shown)
        return;
    syncing_ = true;
    const int page = tabs_->currentIndex();
    selectComboTitle(*cursorMode_, nameFromCursorMode(viewSettingsOf(context_.document)->cursorMode(), true));
    // This is how the drawing remembers its sub-page: the tab in front is written to the details
    // at each sync and read back by selectInspectedSubPage.
    shown->setInspectingSpecIndex(page);
    switch (page) {
    case kDisplayLengthsPage:
        syncSpecPage(page, shown->lengthsDisplaySpec(), true);
        syncAreaFormSubmeu();
        break;
    case kDisplayPercentsPage:
        // False here and for angles, because fillPopupsOnce has already settled which entries
        // those two pages allow.
        syncSpecPage(page, shown->percentDisplaySpec(), false);
        selectComboTitle(*percentBasis_,
                         CLVPercentFormat::nameWithPercentForm(shown->percentFormat().percentForm(), true).value_or(QString()));
        break;
    case kDisplayAnglesPage:
        syncSpecPage(page, shown->anglesDisplaySpec(), false);
        syncAngleBasisPopup();
        break;
    case kDisplayHelpTipsPage:
        syncSpecPage(page, shown->helpTipDisplaySpec(), true);
        break;
    default:
        break;
    }
    syncing_ = false;
}

void DisplaySettingsPage::syncAreaFormSubmeu()
{
    if (const CLVDisplayDetails *shown = details()) {
        checkSubmenuTitle(*popups_[kDisplayLengthsPage].form->popupMenu(), areaFormSubmenuTitle(),
                          CLVDimension::dimensionAreaFormName(shown->dimensionAreaFormDisplayDetails(), true));
    }
}

// Builds the menu anew from the current format: a summary item first, then one submenu for each
// part. The ticks are not set here but in syncAngleBasisPopup, so a rebuild needs a sync of the
// angles page after it.
void DisplaySettingsPage::buildAngleBasisPopup()
{
    angleBasis_->removeAllItems();
    const CLVDisplayDetails *shown = details();
    // A default format stands in when there is no document, which lets the constructor build the
    // menu before a drawing is bound.
    const CLVAngleFormat format = shown ? shown->angleFormat() : CLVAngleFormat();
    const QString summary = format.angleFormSummary();
    if (!summary.isEmpty())
        angleBasis_->addItemWithTitle(summary);
    const QString titles[] = {CLVAngleFormat::angleFormName(), CLVAngleFormat::angleRotationName(),
                              CLVAngleFormat::angleDirectionName()};
    // Runs parallel to the titles above: entry i here fills the submenu of title i, so both arrays
    // must keep the same order.
    const QStringList *names[] = {&CLVAngleFormat::angleFormNames(), &CLVAngleFormat::angleRotationNames(),
                                  &CLVAngleFormat::angleDirectionNames()};
    for (int i = 0; i < 3; ++i) {
        QMenu *submenu = angleBasis_->addSubmenu(titles[i]);
        for (const QString &name : *names[i])
            submenu->addAction(name)->setCheckable(true);
    }
    // With a summary present, item 0 is that summary, so the closed button shows the current
    // basis.
    angleBasis_->selectItemAtIndex(0);
}

// Ticks the current form, rotation and direction in the existing submenus. It does not touch the
// summary item, which changes only when buildAngleBasisPopup runs.
void DisplaySettingsPage::syncAngleBasisPopup()
{
    const CLVDisplayDetails *shown = details();
    if (!shown)
        return;
    const CLVAngleFormat &format = shown->angleFormat();
    QMenu &menu = *angleBasis_->popupMenu();
    checkSubmenuTitle(menu, CLVAngleFormat::angleFormName(),
                      CLVAngleFormat::nameWithAngleForm(format.angleForm(), true).value_or(QString()));
    checkSubmenuTitle(menu, CLVAngleFormat::angleRotationName(),
                      CLVAngleFormat::nameWithAngleRotation(format.angleRotation(), true).value_or(QString()));
    checkSubmenuTitle(menu, CLVAngleFormat::angleDirectionName(),
                      CLVAngleFormat::nameWithAngleDirection(format.angleDirection(), true).value_or(QString()));
}

// Opens the drawer's page of the user's guide and returns the result of that call. The Help button
// passes its context's document as it stands, which is null before a drawing is bound.
bool displayDetailsCallHelpAction(const CLVDocument *document)
{
    return openDrawingHelpPage(document, QString::fromLatin1(kGraphicDetailsHelpPage));
}

} // namespace velloran
