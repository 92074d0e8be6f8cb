// The arrows palette's set-up, window, defaults and drag.
#include "ui/palettes/arrows/CLVArrowPanel.h"

#include "attributes/CLVGraphicStyle.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/WordCodes.h"
#include "model/line/CLVLine.h"
#include "model/path/CLVBezier.h"
#include "model/roles/PathRole.h"
#include "ui/palettes/PaletteDragSample.h"
#include "ui/palettes/arrows/ArrowMenuButton.h"
#include "ui/palettes/arrows/ArrowShapePages.h"
#include "ui/palettes/arrows/NamedArrowMenus.h"
#include "ui/panels/CLVColorWell.h"
#include "ui/panels/CLVDoubleSlider.h"
#include "ui/panels/LineEditEntry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>

namespace velloran {

namespace {

// Gives null both for a graphic that has no path role and for a path that has no arrow.
// kArrowDefaults takes this function as its way to read the arrow of a graphic.
std::shared_ptr<const CLVArrow> arrowOfPath(const CLVGraphic &graphic)
{
    const PathRole *path = graphic.role<PathRole>();
    return path ? path->arrow() : nullptr;
}

// The default lives for the run; only a Command click of use-current stores it. Use-default and
// the factory reset resync, so that with nothing selected the palette shows the arrow new paths
// now get.
const AttributeDefaultsSlot<CLVArrow> kArrowDefaults{
    kArrowDefaultsKey, userDefaultArrow, setUserDefault<CLVArrow>, arrowOfPath,
    DefaultsFollowUp::Nothing, DefaultsFollowUp::Sync, DefaultsFollowUp::Sync, DefaultsStoring::CommandClickOnly};

// The drag sample's length per point of arrow size, and its rise per length.
constexpr double kArrowDragLengthPerSize = 3.5;
constexpr double kArrowDragRisePerLength = -0.4;
constexpr double kArrowDragMinimumSide = 2;

QString arrowWord(const char *word)
{
    return clvLocalizedString(QString::fromLatin1(word));
}

} // namespace

// The compact form derives from this class and runs this constructor too. No control exists yet at
// this point; makeWindow makes them, so methods that can be called earlier must expect null
// pointers.
CLVArrowPanel::CLVArrowPanel(CLVPanelServices services) : AttributeDefaultsPanel<CLVArrow>(kArrowDefaults, std::move(services))
{
    useLocaleLengthUnits(2, 2, true);
}

// Defined here, where ArrowShapePages is a complete type, as destroying the owned shape pages
// requires.
CLVArrowPanel::~CLVArrowPanel() = default;

// Gives the full form even when the caller is a method running for the compact form, which has a
// function of the same name for its own shared panel.
CLVArrowPanel &CLVArrowPanel::sharedPanelController()
{
    return sharedPanel<CLVArrowPanel>();
}

bool CLVArrowPanel::sharedPanelVisible()
{
    return sharedPanelController().isPanelVisible();
}

const PanelIdentity &CLVArrowPanel::identity() const
{
    // Static because a reference to it is returned; it is built on the first call. The compact
    // form does not override identity(), so both forms answer with the same values.
    static const PanelIdentity panel{QStringLiteral("Arrows"), 9605000, std::nullopt, std::nullopt, std::nullopt,
                                     QString::fromLatin1(kArrowPanelHelpPage)};
    return panel;
}

std::shared_ptr<const CLVArrow> CLVArrowPanel::panelTarget() const
{
    // Read from the selection itself, so that an action right after a selection change (before
    // the deferred sync) edits what is selected.
    const std::shared_ptr<CLVGraphic> lead = const_cast<CLVArrowPanel *>(this)->leadGraphic();
    // No selection, a lead graphic without the path role and a path without an arrow all end at
    // the default arrow below.
    const PathRole *path = lead ? lead->role<PathRole>() : nullptr;
    if (path && path->arrow())
        return path->arrow();
    // The drag methods use the result without a null test, so this last choice has to yield an
    // arrow.
    return userDefaultArrow();
}

// --- drag -------------------------------------------------------------------------------------------------

QByteArray CLVArrowPanel::propertyDragData() const
{
    const std::shared_ptr<const CLVArrow> target = panelTarget();
    // An arrow that is switched off gives empty data instead of an archived attribute.
    if (!target->arrowIsOn())
        return {};
    return CLVGraphic::dataFromPesistentAttribute(*target);
}

QImage CLVArrowPanel::propertyDraggingImage() const
{
    const std::shared_ptr<const CLVArrow> target = panelTarget();
    // An arrow size of 10 gives a length of 3.5 * 10 = 35 and a rise of -0.4 * 35 = -14, so the
    // sample keeps its slope and grows with the head.
    const double length = kArrowDragLengthPerSize * target->arrowSize();
    const std::shared_ptr<CLVLine> sample =
        CLVLine::propertyHolderLineWithSize({length, kArrowDragRisePerLength * length});
    // The line is made only for the picture, so no selected graphic is changed by drawing it.
    sample->setArrow(target);
    return paletteDragGraphicImage(*sample, kArrowDragMinimumSide);
}

QWidget *CLVArrowPanel::dragTargetView() const
{
    // Only the custom tab offers a target, the shape page selected in it. Both pointers are null
    // until the window is made, and shapePages_ stays null in the compact form, whose
    // layOutControls makes no shape pages.
    if (!shapePages_ || !panelTabView_ || panelTabView_->currentIndex() != kArrowPanelShapeTab)
        return nullptr;
    return shapePages_->page(shapePages_->selectedPage());
}

// --- window -----------------------------------------------------------------------------------------------

QWidget *CLVArrowPanel::makeWindow()
{
    // The order matters. Controls must exist before they are laid out, and the shape pages come
    // into being only during the layout. Connecting last also protects tabIndex_: adding the first
    // tab makes a QTabWidget emit currentChanged with 0, which would overwrite a tab chosen before
    // the window existed. The compact form replaces only the layout step and shares the other two.
    return makeRollupPanelWindow(frameAutosaveName(), [this](QWidget *content) {
        makeControls(content);
        layOutControls(content);
        connectControls();
    });
}

void CLVArrowPanel::makeControls(QWidget *content)
{
    // Every control is made for both forms, whether or not the form shows it, so connectControls
    // and windowDidLoad can use them without null tests. They start as children of the content,
    // which is where the compact form looks for the ones to hide; in the full form, the layouts
    // move them to their pages.
    panelTabView_ = new QTabWidget(content);
    appearanceStyleTabview_ = new QTabWidget(content);
    arrowFormPopUp_ = new ArrowMenuButton(content);
    // The forms' previews at the size they are drawn, so that heads can be told apart.
    arrowFormPopUp_->setItemIconSize(QSize(kArrowPreviewWidth, kArrowPreviewHeight));
    arrowCustomShapeNamePopUp_ = new ArrowMenuButton(content);
    referenceArrowPopUp_ = new QComboBox(content);
    arrowAtStartCheckbox_ = new QCheckBox(arrowWord("Start"), content);
    arrowAtEndCheckbox_ = new QCheckBox(arrowWord("End"), content);
    arrowForEachSegmentCheckbox_ = new QCheckBox(arrowWord("Each Segment"), content);
    arrowSizeSlider_ = new CLVDoubleSlider(content);
    arrowSizeTextField_ = new QLineEdit(content);
    arrowAngleSlider_ = new CLVDoubleSlider(content);
    arrowAngleTextField_ = new QLineEdit(content);
    arrowOffsetSlider_ = new CLVDoubleSlider(content);
    arrowOffsetTextField_ = new QLineEdit(content);
    arrowStyleFromCurveCheckbox_ = new QCheckBox(arrowWord("Use Curve Colors"), content);
    arrowStrokeWidthSlider_ = new CLVDoubleSlider(content);
    arrowStrokeWidthTextField_ = new QLineEdit(content);
    labelArrowStrokeWidth_ = new QLabel(content);
    arrowFillCheckbox_ = new QCheckBox(arrowWord("Fill"), content);
    arrowOutlineCheckbox_ = new QCheckBox(arrowWord("Outline"), content);
    arrowFillColorWell_ = new CLVColorWell(content);
    arrowOutlineColorWell_ = new CLVColorWell(content);
    for (CLVColorWell *well : {arrowFillColorWell_, arrowOutlineColorWell_})
        well->setFixedSize(36, 22);
    arrowJoinPopUp_ = new QComboBox(content);
    miterLimitSlider_ = new CLVDoubleSlider(content);
    miterLimitTextField_ = new QLineEdit(content);
    alongSpecMethodPopUp_ = new QComboBox(content);
    alongReferenceMethodPopUp_ = new QComboBox(content);
}

void CLVArrowPanel::layOutControls(QWidget *content)
{
    // These labels start on the content and pass to the arrow page when its grid takes them.
    const auto label = [content](const char *text) { return new QLabel(arrowWord(text), content); };
    auto *arrowPage = new QWidget(panelTabView_);
    auto *grid = new QGridLayout(arrowPage);
    // The last widget of each row advances the counter, so an added row needs exactly one
    // increment. After the last row it names the first empty one, which takes the stretch.
    int row = 0;
    grid->addWidget(label("Arrow"), row, 0);
    grid->addWidget(arrowFormPopUp_, row++, 1, 1, 2);
    grid->addWidget(label("Reference"), row, 0);
    grid->addWidget(referenceArrowPopUp_, row++, 1, 1, 2);
    grid->addWidget(arrowAtStartCheckbox_, row, 0);
    grid->addWidget(arrowAtEndCheckbox_, row, 1);
    grid->addWidget(arrowForEachSegmentCheckbox_, row++, 2);
    grid->addWidget(label("Size"), row, 0);
    grid->addWidget(arrowSizeSlider_, row, 1);
    grid->addWidget(arrowSizeTextField_, row++, 2);
    grid->addWidget(label("Angle"), row, 0);
    grid->addWidget(arrowAngleSlider_, row, 1);
    grid->addWidget(arrowAngleTextField_, row++, 2);
    grid->addWidget(label("Offset"), row, 0);
    grid->addWidget(arrowOffsetSlider_, row, 1);
    grid->addWidget(arrowOffsetTextField_, row++, 2);
    // The rows stay at the top of a page that the shape pages' editors make taller.
    grid->setRowStretch(row, 1);

    auto *colorsPage = new QWidget(appearanceStyleTabview_);
    auto *colors = new QGridLayout(colorsPage);
    colors->addWidget(arrowStyleFromCurveCheckbox_, 0, 0, 1, 3);
    colors->addWidget(labelArrowStrokeWidth_, 1, 0);
    colors->addWidget(arrowStrokeWidthSlider_, 1, 1);
    colors->addWidget(arrowStrokeWidthTextField_, 1, 2);
    colors->addWidget(arrowFillCheckbox_, 2, 0);
    colors->addWidget(arrowFillColorWell_, 2, 1);
    colors->addWidget(arrowOutlineCheckbox_, 3, 0);
    colors->addWidget(arrowOutlineColorWell_, 3, 1);
    auto *joinPage = new QWidget(appearanceStyleTabview_);
    auto *join = new QGridLayout(joinPage);
    join->addWidget(new QLabel(arrowWord("Join"), joinPage), 0, 0);
    join->addWidget(arrowJoinPopUp_, 0, 1, 1, 2);
    join->addWidget(new QLabel(arrowWord("Miter Limit"), joinPage), 1, 0);
    join->addWidget(miterLimitSlider_, 1, 1);
    join->addWidget(miterLimitTextField_, 1, 2);
    appearanceStyleTabview_->addTab(colorsPage, arrowWord("Colors"));
    appearanceStyleTabview_->addTab(joinPage, arrowWord("Join"));

    auto *stylePage = new QWidget(panelTabView_);
    auto *styleColumn = new QVBoxLayout(stylePage);
    styleColumn->addWidget(appearanceStyleTabview_);
    styleColumn->addWidget(makeHelpButton(stylePage, &CLVArrowPanel::styleArrowCallHelpAction), 0, Qt::AlignRight);
    // The name pop-up sits over the four shape pages and serves whichever is selected.
    auto *customPage = new QWidget(panelTabView_);
    auto *customColumn = new QVBoxLayout(customPage);
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(arrowWord("Name"), customPage));
    // The row has no parent widget until it joins the column, so the pop-up is moved from the
    // content to this page explicitly.
    arrowCustomShapeNamePopUp_->setParent(customPage);
    nameRow->addWidget(arrowCustomShapeNamePopUp_, 1);
    customColumn->addLayout(nameRow);
    auto *shapesPage = new QTabWidget(customPage);
    customColumn->addWidget(shapesPage, 1);
    // The pages object has to exist before its editors are installed, and the editors need this
    // palette, which is why the two calls are separate.
    shapePages_ = std::make_unique<ArrowShapePages>(*shapesPage);
    shapePages_->installEditorViews(*this);
    // Rows 0 and 1 of this grid already hold the custom box and the repeat slider with its field,
    // so the two pop-ups continue at rows 2 and 3.
    QGridLayout *along = shapePages_->controls(kArrowShapePageAlong);
    along->addWidget(new QLabel(arrowWord("Repeat"), shapePages_->page(kArrowShapePageAlong)), 2, 0);
    along->addWidget(alongSpecMethodPopUp_, 2, 1, 1, 2);
    along->addWidget(new QLabel(arrowWord("From"), shapePages_->page(kArrowShapePageAlong)), 3, 0);
    along->addWidget(alongReferenceMethodPopUp_, 3, 1, 1, 2);
    // The order of these calls fixes the tab indexes 0, 1 and 2. dragTargetView and
    // setPanelTabSelection count on the custom tab being at kArrowPanelShapeTab, as the last one.
    panelTabView_->addTab(arrowPage, arrowWord("Arrow"));
    panelTabView_->addTab(stylePage, arrowWord("Style"));
    panelTabView_->addTab(customPage, arrowWord("Custom"));

    // The tab view fills the column and the option and help buttons sit below it, so they stay in
    // view whichever tab is selected.
    auto *column = new QVBoxLayout(content);
    column->addWidget(panelTabView_);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(makeOptionButtons(content), 1);
    bottom->addWidget(makeHelpButton(content, &CLVArrowPanel::arrowCallHelpAction));
    column->addLayout(bottom);
}

void CLVArrowPanel::connectControls()
{
    // QComboBox::activated and QCheckBox::clicked come from the user's own choice, not from
    // setCurrentIndex or setChecked. Code that sets these controls to show another arrow therefore
    // does not run the edit actions. With currentIndexChanged or toggled it would.
    connect(referenceArrowPopUp_, &QComboBox::activated, this,
            [this](int item) { referenceArrowPopupAction(referenceArrowPopUp_->itemText(item)); });
    connect(arrowJoinPopUp_, &QComboBox::activated, this,
            [this](int item) { arrowJoinPopupAction(arrowJoinPopUp_->itemText(item)); });
    connect(alongSpecMethodPopUp_, &QComboBox::activated, this,
            [this](int item) { alongSpecMethodAction(alongSpecMethodPopUp_->itemText(item)); });
    connect(alongReferenceMethodPopUp_, &QComboBox::activated, this,
            [this](int item) { alongReferenceMethodAction(alongReferenceMethodPopUp_->itemText(item)); });
    connect(arrowAtStartCheckbox_, &QCheckBox::clicked, this, [this](bool on) { arrowAtStartCheckboxAction(on); });
    connect(arrowAtEndCheckbox_, &QCheckBox::clicked, this, [this](bool on) { arrowAtEndCheckboxAction(on); });
    connect(arrowForEachSegmentCheckbox_, &QCheckBox::clicked, this,
            [this](bool on) { arrowForEachSegmentCheckboxAction(on); });
    connect(arrowStyleFromCurveCheckbox_, &QCheckBox::clicked, this,
            [this](bool on) { arrowUseCurveColorsCheckBoxAction(on); });
    connect(arrowFillCheckbox_, &QCheckBox::clicked, this, [this](bool on) { arrowFillCheckboxAction(on); });
    connect(arrowOutlineCheckbox_, &QCheckBox::clicked, this, [this](bool on) { arrowOutlineCheckboxAction(on); });
    // The slider and the field of one quantity share its action.
    const auto pair = [this](CLVDoubleSlider *slider, QLineEdit *field, void (CLVArrowPanel::*action)(double)) {
        // The member function pointer lets one helper wire five pairs. The slider passes its value
        // straight on while it is moved; the field goes through the test below first.
        slider->setMoveHandler([this, action](double value) { (this->*action)(value); });
        // editingFinished can also come when a field merely loses the focus, so takeLineEditEdit
        // decides whether there is an entry to act on. Without it, tabbing through the fields
        // could edit the arrow.
        connect(field, &QLineEdit::editingFinished, this, [this, field, action] {
            if (takeLineEditEdit(field))
                (this->*action)(doubleValueOfLineEdit(field));
        });
    };
    pair(arrowSizeSlider_, arrowSizeTextField_, &CLVArrowPanel::arrowSizeTextFieldAction);
    pair(arrowAngleSlider_, arrowAngleTextField_, &CLVArrowPanel::arrowAngleTextFieldAction);
    pair(arrowOffsetSlider_, arrowOffsetTextField_, &CLVArrowPanel::arrowOffsetAction);
    pair(arrowStrokeWidthSlider_, arrowStrokeWidthTextField_, &CLVArrowPanel::arrowStrokeWidthTextFieldAction);
    pair(miterLimitSlider_, miterLimitTextField_, &CLVArrowPanel::miterLimitTextFieldAction);
    arrowFillColorWell_->setPickHandler([this](const Color &) { arrowFillColorWellAction(); });
    arrowOutlineColorWell_->setPickHandler([this](const Color &) { arrowOutlineColorWellAction(); });
    // Records the new tab whether the user clicked it or setPanelTabSelection chose it, then asks
    // for a sync, as a different set of controls is now in front.
    connect(panelTabView_, &QTabWidget::currentChanged, this, [this](int index) {
        tabIndex_ = index;
        requestSync();
    });
    makeNamedArrowMenus();
    connectShapePageControls();
}

void CLVArrowPanel::windowDidLoad()
{
    // Runs for the compact form as well. The tab views have no tabs there, so setting their
    // current index changes nothing, while the pop-ups still need their items.
    appearanceStyleTabview_->setCurrentIndex(0);
    // The connections hand an item's text to its action, so the strings filled in here are exactly
    // what the pop-up actions receive.
    alongSpecMethodPopUp_->addItems(intervalCountStrings());
    alongReferenceMethodPopUp_->addItems(startCenterEndStrings());
    arrowJoinPopUp_->addItems(CLVGraphicStyle::lineJoinNameStrings());
    referenceArrowPopUp_->addItems({CLVArrow::referenceArrowName(kReferenceArrowOffset, true),
                                    CLVArrow::referenceArrowName(kReferenceArrowRelief, true)});
    setupSlidersAndText();
    // Applies a tab chosen through setPanelTabSelection before the window existed. If that is not
    // the tab already in front, the currentChanged handler runs, stores the same index again and
    // requests a sync.
    panelTabView_->setCurrentIndex(tabIndex_);
    installTransformSheetButton();
}

// --- tabs and colour wells ----------------------------------------------------------------------------

void CLVArrowPanel::setPanelTabSelection(int index)
{
    if (index < 0 || index > kArrowPanelShapeTab) {
        tabIndex_ = 0;
        return;
    }
    // Stored before the view is touched, so the choice holds even when there is no window yet;
    // windowDidLoad picks it up from here.
    tabIndex_ = index;
    if (panelTabView_)
        panelTabView_->setCurrentIndex(index);
}

int CLVArrowPanel::panelTabSelection() const
{
    // Once the tab view exists it is the one asked; until then the remembered index stands in for
    // it.
    return panelTabView_ ? panelTabView_->currentIndex() : tabIndex_;
}

void CLVArrowPanel::deactivateAllColorWells()
{
    // This can be called before the window is made, when both wells are still null, hence the test
    // inside the loop.
    for (CLVColorWell *well : {arrowFillColorWell_, arrowOutlineColorWell_}) {
        if (well)
            well->deactivate();
    }
}

CLVColorWell *CLVArrowPanel::activeColorWell() const
{
    // A loaded window means that makeControls has run, so the loop below needs no null test. A
    // hidden palette reports no active well, even if one of its wells is still active.
    if (!windowHasLoaded() || !isPanelVisible())
        return nullptr;
    // The fill well is asked first, so it is the answer should both wells be active.
    for (CLVColorWell *well : {arrowFillColorWell_, arrowOutlineColorWell_}) {
        if (well->isActive())
            return well;
    }
    return nullptr;
}

} // namespace velloran
