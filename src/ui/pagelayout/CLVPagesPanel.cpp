// The Page Layout palette's window, defaults, sync and diagram.
#include "ui/pagelayout/CLVPagesPanel.h"

#include "foundation/FormattedNumber.h"
#include "foundation/LocalizedStrings.h"
#include "model/document/DrawingViewSettings.h"
#include "model/hosts/GroupDrawingHosts.h"
#include "model/hosts/LayerDocumentContext.h"
#include "model/page/CLVPrintInfo.h"
#include "model/page/PaperCatalogue.h"
#include "platform/GraphicsContextColor.h"
#include "ui/pagelayout/PagesDiagram.h"
#include "ui/panels/CLVColorWell.h"
#include "ui/panels/LineEditEntry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>
#include <QSlider>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cmath>

namespace velloran {

namespace {

const QString kPagesPanelName = QStringLiteral("Page Layout");
const QString kPagesPanelAutosaveName = QStringLiteral("CLVPages");
constexpr int kPagesPanelMenuTag = 9213000;
constexpr double kPagesPanelMinHeight = 182;
constexpr double kPagesPanelMidHeight = 275;
constexpr double kPagesPanelMaxHeight = 345;
// The checker slider's range in points, and its steps per unit of the palette.
constexpr double kPagesCheckerMinimum = 4;
constexpr double kPagesCheckerMaximum = 100;
// A QSlider holds whole numbers, so sizes are multiplied by this going in and divided by it coming
// out: 1.39 palette units is step 139.
constexpr double kPagesCheckerSliderSteps = 100;
// Canvas wells are offered only for a margin wider than this, in points.
constexpr double kPagesCanvasWellMargin = 0.1;
constexpr int kPagesDiagramInset = 2;

// Looks the colour up by name each time it is called and uses the fallback when there is no colour
// of that name.
QColor pagesNamedColor(const char *name, QColor fallback)
{
    const std::optional<GraphicsColor> color = appNamedColor(QString::fromLatin1(name));
    return color ? toQColor(*color) : fallback;
}

} // namespace

// --- diagram -----------------------------------------------------------------------------------------

CLVPagesView::CLVPagesView(QWidget *parent) : QWidget(parent)
{
    // Qt then leaves out its own erase before painting, so the first fill in paintEvent has to
    // cover the whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(160, 110);
}

void CLVPagesView::paintEvent(QPaintEvent *)
{
    // The controller is set in windowDidLoad; until then there is no tiling to ask for.
    if (!panel_)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.fillRect(rect().adjusted(kPagesDiagramInset, kPagesDiagramInset, -kPagesDiagramInset, -kPagesDiagramInset),
                     pagesNamedColor("CLV_PageLayout_PagesView_Background", QColor(230, 230, 230)));
    const CLVPagesSpec pagesSpec = panel_->targetPagesSpec();
    // A count below 1 gives no grid to draw, so only the background is left showing.
    if (pagesSpec.pagesAcross() < 1 || pagesSpec.pagesDown() < 1)
        return;
    painter.setPen(QPen(pagesNamedColor("CLV_PageLayout_PagesView_Border", Qt::darkGray), 1));
    // A one pixel pen is centred on its path, so the half pixel puts the line on whole pixels just
    // inside the filled area. In a widget 160 wide it runs from 2.5 to 157.5, on the outermost
    // pixels of a fill that spans 2 to 158.
    painter.drawRect(QRectF(rect()).adjusted(2.5, 2.5, -2.5, -2.5));
    const Size paper = panel_->targetPageSize();
    const QColor fill = pagesNamedColor("CLV_PageLayout_Single_Page_Fill", Qt::white);
    const QColor outline = pagesNamedColor("CLV_PageLayout_Single_Page_Outline", Qt::black);
    painter.setPen(QPen(outline, 1));
    // The rectangles are worked out afresh from the widget's size, the paper's ratio and the two
    // counts. Nothing is kept between paints, so a new size, paper or tiling needs only a repaint.
    for (const QRectF &page : pagesDiagramPageRects(QSizeF(size()), pagesDiagramRatio(QSizeF(paper.width, paper.height)),
                                                    pagesSpec.pagesAcross(), pagesSpec.pagesDown())) {
        painter.fillRect(page, fill);
        painter.drawRect(page.adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

// --- palette -----------------------------------------------------------------------------------------

CLVPagesPanel::CLVPagesPanel(CLVPanelServices services)
    : CLVPanel(std::move(services))
{
    // This is a copy, so the changes take effect only when setFineScale stores it. The formatters
    // are synced after that so that they follow the new units.
    CLVFineScale scale = fineScale();
    const bool metric = usesMetricSystem();
    scale.setUnitsFineScale(metric ? CLVUnits::mm() : CLVUnits::inches());
    scale.setPrecisionFineScale(metric ? 0 : 1);
    scale.setPrecisionUsed(true);
    scale.setPercentUsed(false);
    scale.setAngleUsed(false);
    setFineScale(scale);
    fineScale().syncFormatters();
}

CLVPagesPanel::~CLVPagesPanel()
{
    // The sync manager is told to forget the palette before the object goes, so that it is not
    // left with a pointer to it.
    syncManager().forget(this);
}

const PanelIdentity &CLVPagesPanel::identity() const
{
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid.
    static const PanelIdentity identity{kPagesPanelName, kPagesPanelMenuTag, kPagesPanelMinHeight,
                                        kPagesPanelMidHeight, kPagesPanelMaxHeight,
                                        QStringLiteral("pageLayoutWindow.htm")};
    return identity;
}

std::optional<PlistDictionary> CLVPagesPanel::defaultDefault() const
{
    // These are the built-in values. defaultPanelTarget below gives the user's stored ones
    // instead.
    return CLVPagesSpec::makeDefaultDefault().propertyListRepresentation();
}

std::optional<PlistDictionary> CLVPagesPanel::defaultPanelTarget() const
{
    return CLVPagesSpec::userDefaultPagesSpec().propertyListRepresentation();
}

void CLVPagesPanel::loadDefaultPanelTarget(const PlistDictionary &dictionary)
{
    // Loading starts from the built-in tiling and not from the stored one, so nothing of the
    // former user default is carried over. applyPagesSpec comes here too when no drawing is
    // inspected.
    CLVPagesSpec loaded = CLVPagesSpec::makeDefaultDefault();
    loaded.loadPropertyListRepresentation(dictionary);
    setUserDefault<CLVPagesSpec>(loaded);
}

void CLVPagesPanel::useDefaults(const std::optional<PlistDictionary> &dictionary, std::uint32_t scope)
{
    CLVPanel::useDefaults(dictionary, scope);
    // Without a dictionary the built-in tiling itself becomes the user default. The sync
    // afterwards matters when no drawing is inspected, because the palette is then showing this
    // very default.
    CLVPagesSpec fresh = CLVPagesSpec::makeDefaultDefault();
    if (dictionary)
        fresh.loadPropertyListRepresentation(*dictionary);
    setUserDefault<CLVPagesSpec>(fresh);
    requestSync();
}

void CLVPagesPanel::useCurrentForNewItemsButtonAction(std::optional<std::uint64_t> buttonModifiers)
{
    // The tiling handed over is the one on show: the inspected drawing's, or the stored default
    // when there is none.
    useCurrent(targetPagesSpec().propertyListRepresentation(), buttonModifiers);
}

CLVPagesSpec CLVPagesPanel::targetPagesSpec()
{
    // The shared pointer keeps the drawing alive while its tiling is read. The result is a copy,
    // so a caller's changes reach the drawing only through applyPagesSpec.
    const std::shared_ptr<CLVDocument> document = inspectingDocument();
    return document ? layerDocumentContextOf(document.get())->pagesSpec() : CLVPagesSpec::userDefaultPagesSpec();
}

Size CLVPagesPanel::targetPageSize()
{
    // Follows the same choice as targetPagesSpec, so the tiling and the paper come from the same
    // drawing or both from the user defaults.
    const std::shared_ptr<CLVDocument> document = inspectingDocument();
    return document ? viewSettingsOf(document.get())->pageSize() : CLVPrintInfo::userDefaultPrintInfo().pageSize();
}

QWidget *CLVPagesPanel::makeWindow()
{
    // Makes the controls, lays them out and connects them, but fills in no values. The menu's
    // items and the diagram's controller come in windowDidLoad, and the values come from
    // syncPanel.
    auto *panel = new QWidget;
    preparePanelWindow(panel, kPagesPanelAutosaveName);
    panel->setWindowTitle(clvLocalizedString(kPagesPanelName));
    const auto field = [panel] {
        auto *edit = new QLineEdit(panel);
        edit->setMaximumWidth(90);
        return edit;
    };
    pagesAcross_ = field();
    pagesDown_ = field();
    pageWidth_ = field();
    pageHeight_ = field();
    totalWidth_ = field();
    totalHeight_ = field();
    // These four are results and not input: syncCanvasAndCounts works them out from the paper size
    // and the page counts.
    for (QLineEdit *shown : {pageWidth_, pageHeight_, totalWidth_, totalHeight_})
        shown->setReadOnly(true);
    canvasMargin_ = field();
    numberAcrossFirst_ = new QCheckBox(clvLocalizedString(QStringLiteral("Number Across First")), panel);
    showBreaks_ = new QCheckBox(clvLocalizedString(QStringLiteral("Show Page Breaks")), panel);
    displayRulers_ = new QCheckBox(clvLocalizedString(QStringLiteral("Rulers")), panel);
    displayAttributesBar_ = new QCheckBox(clvLocalizedString(QStringLiteral("Attributes Bar")), panel);
    backgroundPopup_ = new QComboBox(panel);
    canvasWell_ = new CLVColorWell(panel);
    canvasBorderWell_ = new CLVColorWell(panel);
    pagesView_ = new CLVPagesView(panel);

    backgroundHost_ = new QStackedWidget(panel);
    solidView_ = new QWidget;
    backgroundWell_ = new CLVColorWell(solidView_);
    printBackground_ = new QCheckBox(clvLocalizedString(QStringLiteral("Print Background")), solidView_);
    auto *solid = new QHBoxLayout(solidView_);
    solid->setContentsMargins(0, 0, 0, 0);
    solid->addWidget(backgroundWell_);
    solid->addWidget(printBackground_);
    solid->addStretch();
    checkerView_ = new QWidget;
    aCheckerWell_ = new CLVColorWell(checkerView_);
    bCheckerWell_ = new CLVColorWell(checkerView_);
    sizeCheckerSlider_ = new QSlider(Qt::Horizontal, checkerView_);
    sizeCheckerField_ = new QLineEdit(checkerView_);
    sizeCheckerField_->setMaximumWidth(60);
    auto *checker = new QHBoxLayout(checkerView_);
    checker->setContentsMargins(0, 0, 0, 0);
    checker->addWidget(aCheckerWell_);
    checker->addWidget(bCheckerWell_);
    checker->addWidget(sizeCheckerSlider_);
    checker->addWidget(sizeCheckerField_);
    // The stack takes ownership of both views, which were made without a parent. The first one
    // added is the one it shows, so the solid view is up until a sync chooses the checkerboard.
    backgroundHost_->addWidget(solidView_);
    backgroundHost_->addWidget(checkerView_);

    auto *counts = new QGridLayout;
    counts->addWidget(new QLabel(clvLocalizedString(QStringLiteral("Pages Across")), panel), 0, 0);
    counts->addWidget(pagesAcross_, 0, 1);
    counts->addWidget(pageWidth_, 0, 2);
    counts->addWidget(totalWidth_, 0, 3);
    counts->addWidget(new QLabel(clvLocalizedString(QStringLiteral("Pages Down")), panel), 1, 0);
    counts->addWidget(pagesDown_, 1, 1);
    counts->addWidget(pageHeight_, 1, 2);
    counts->addWidget(totalHeight_, 1, 3);
    auto *boxes = new QGridLayout;
    boxes->addWidget(numberAcrossFirst_, 0, 0);
    boxes->addWidget(showBreaks_, 0, 1);
    boxes->addWidget(displayRulers_, 1, 0);
    boxes->addWidget(displayAttributesBar_, 1, 1);
    auto *canvas = new QHBoxLayout;
    canvas->addWidget(new QLabel(clvLocalizedString(QStringLiteral("Canvas Margin")), panel));
    canvas->addWidget(canvasMargin_);
    canvas->addWidget(canvasWell_);
    canvas->addWidget(canvasBorderWell_);
    canvas->addStretch();
    auto *layout = new QVBoxLayout(panel);
    // The stretch gives spare height to the diagram, while the rows below keep their natural
    // height.
    layout->addWidget(pagesView_, 1);
    layout->addLayout(counts);
    layout->addLayout(boxes);
    layout->addWidget(backgroundPopup_);
    layout->addWidget(backgroundHost_);
    layout->addLayout(canvas);

    // editingFinished can also come from a mere loss of focus, so the action runs only if
    // takeLineEditEdit answers true. The other editable fields follow the same pattern.
    QObject::connect(pagesAcross_, &QLineEdit::editingFinished, this, [this] {
        if (takeLineEditEdit(pagesAcross_))
            pagesCountAction(true);
    });
    QObject::connect(pagesDown_, &QLineEdit::editingFinished, this, [this] {
        if (takeLineEditEdit(pagesDown_))
            pagesCountAction(false);
    });
    QObject::connect(canvasMargin_, &QLineEdit::editingFinished, this, [this] {
        if (takeLineEditEdit(canvasMargin_))
            canvasMarginAction();
    });
    QObject::connect(sizeCheckerField_, &QLineEdit::editingFinished, this, [this] {
        if (takeLineEditEdit(sizeCheckerField_))
            sizeCheckerAction(doubleValueOfLineEdit(sizeCheckerField_));
    });
    // sliderMoved comes from dragging and not from setValue, so a sync cannot start an edit here.
    // Dividing by a double keeps the fraction: step 139 is passed on as 1.39 palette units, the
    // same units the field sends.
    QObject::connect(sizeCheckerSlider_, &QSlider::sliderMoved, this,
                     [this](int steps) { sizeCheckerAction(steps / kPagesCheckerSliderSteps); });
    // activated reports the user's own choice and not a change of index made by code. An empty
    // title means no item is current, so there is nothing to apply.
    QObject::connect(backgroundPopup_, &QComboBox::activated, this, [this] {
        const QString title = backgroundPopup_->currentText();
        if (title.isEmpty())
            return;
        editPagesSpec(true, QStringLiteral("Change Display Background"), [title](CLVPagesSpec &spec) {
            // syncBackground passes the same flag when it turns the display into a name. The two
            // must agree, or the menu could not find the item that was just chosen.
            spec.setBackgroundDisplay(CLVPagesSpec::backgroundDisplayFromString(title, true));
        });
    });
    // Connects a box to one setter of the tiling. clicked is not emitted by setChecked, so the
    // sync can set these boxes without blocking signals and the edit need not be a held one.
    const auto box = [this](QCheckBox *control, const char *undoName, void (CLVPagesSpec::*set)(bool)) {
        QObject::connect(control, &QCheckBox::clicked, this, [this, control, undoName, set] {
            const bool on = control->isChecked();
            editPagesSpec(false, QString::fromLatin1(undoName), [on, set](CLVPagesSpec &spec) { (spec.*set)(on); });
        });
    };
    box(numberAcrossFirst_, "Change Number Across First", &CLVPagesSpec::setNumberAcrossFirst);
    // The page order decides which page the Page Setup preview shows; the background, how it looks.
    for (QCheckBox *affectsPreview : {numberAcrossFirst_, printBackground_})
        QObject::connect(affectsPreview, &QCheckBox::clicked, this, [this] { checkPageSetupPalette(); });
    box(showBreaks_, "Change Show Pagebreaks", &CLVPagesSpec::setShowPageBreaks);
    box(displayRulers_, "Change Display Rulers", &CLVPagesSpec::setDisplayRulers);
    box(displayAttributesBar_, "Change Show Attributes", &CLVPagesSpec::setDisplayAttributesBar);
    box(printBackground_, "Change Print Background", &CLVPagesSpec::setPrintBackground);
    // Connects a well to one colour setter. The edits are held ones, so a pick reported while
    // syncPanel is filling the controls is dropped.
    const auto well = [this](CLVColorWell *control, const char *undoName,
                             void (CLVPagesSpec::*set)(std::optional<Color>)) {
        control->setPickHandler([this, undoName, set](const Color &color) {
            editPagesSpec(true, QString::fromLatin1(undoName), [color, set](CLVPagesSpec &spec) { (spec.*set)(color); });
        });
    };
    well(backgroundWell_, "Change Page Background Color", &CLVPagesSpec::setBackgroundColor);
    // Both checker colours and the checker size use one undo name, as they are parts of the same
    // pattern.
    well(aCheckerWell_, "Change Transparency Checkerboard", &CLVPagesSpec::setACheckerColor);
    well(bCheckerWell_, "Change Transparency Checkerboard", &CLVPagesSpec::setBCheckerColor);
    well(canvasWell_, "Change Canvas Color", &CLVPagesSpec::setCanvasColor);
    well(canvasBorderWell_, "Change Canvas Border Color", &CLVPagesSpec::setCanvasBorderColor);
    return panel;
}

void CLVPagesPanel::windowDidLoad()
{
    // The order matters: the sync looks the background's name up among these items, and the
    // diagram needs its controller before it can draw.
    backgroundPopup_->addItems(CLVPagesSpec::backgroundDisplayNameStrings());
    pagesView_->setPagesController(this);
    syncPanel();
}

// --- sync --------------------------------------------------------------------------------------------

void CLVPagesPanel::syncPanel()
{
    // The controls are null until makeWindow has run, so a sync asked for earlier does nothing.
    if (!pagesAcross_)
        return;
    fineScale().syncFormatters();
    // The earlier state is put back at the end instead of being set to false, so a sync that runs
    // inside another hold does not end that hold too soon. While it is on, editPagesSpec drops
    // held edits.
    const bool wasHoldingOff = holdoffSync();
    setHoldoffSync(true);
    // Read once and passed to both halves, so they show the same tiling.
    const CLVPagesSpec pagesSpec = targetPagesSpec();
    syncBackground(pagesSpec);
    syncCanvasAndCounts(pagesSpec, targetPageSize());
    setHoldoffSync(wasHoldingOff);
    // The diagram is given no values; it asks for the target again when it paints.
    pagesView_->update();
}

void CLVPagesPanel::syncBackground(const CLVPagesSpec &pagesSpec)
{
    {
        const QSignalBlocker blocker(backgroundPopup_);
        // findText gives -1 for a name that is not in the menu, which leaves no item current. The
        // menu's handler then sees an empty title and ignores it.
        backgroundPopup_->setCurrentIndex(backgroundPopup_->findText(
            CLVPagesSpec::backgroundDisplayName(pagesSpec.backgroundDisplay(), true)));
    }
    // Both checker wells start disabled and are enabled again only for a checkerboard, so a solid
    // background leaves them off.
    aCheckerWell_->setEnabled(false);
    bCheckerWell_->setEnabled(false);
    if (pagesSpec.backgroundDisplay() == kBackgroundDisplayCheckerboard) {
        aCheckerWell_->setEnabled(true);
        bCheckerWell_->setEnabled(true);
        aCheckerWell_->setColor(pagesSpec.aCheckerColor());
        bCheckerWell_->setColor(pagesSpec.bCheckerColor());
        // Covers setRange as well as setValue, since a new range can itself move the slider.
        const QSignalBlocker blocker(sizeCheckerSlider_);
        // The range comes before the value because a slider limits its value to the range it has.
        // Where 72 points make one palette unit, 4 to 100 points become steps 6 to 139, and step 6
        // goes back as 4.32 points.
        sizeCheckerSlider_->setRange(int(std::lround(scaleToTargetUnits(kPagesCheckerMinimum) * kPagesCheckerSliderSteps)),
                                     int(std::lround(scaleToTargetUnits(kPagesCheckerMaximum) * kPagesCheckerSliderSteps)));
        // A stored size above the maximum puts the slider at its end, while the field still shows
        // the real size. The tiling is not changed by this.
        sizeCheckerSlider_->setValue(int(std::lround(scaleToTargetUnits(pagesSpec.sizeChecker()) * kPagesCheckerSliderSteps)));
        sizeCheckerField_->setText(formattedNumberString(panelTargetFormatter(), scaleToTargetUnits(pagesSpec.sizeChecker())));
        if (backgroundHost_->currentWidget() != checkerView_)
            backgroundHost_->setCurrentWidget(checkerView_);
        // The solid view's controls are left as they were; they are filled again when a solid
        // background is synced.
        return;
    }
    backgroundWell_->setEnabled(true);
    backgroundWell_->setColor(pagesSpec.backgroundNSColor());
    printBackground_->setChecked(pagesSpec.printBackground());
    if (backgroundHost_->currentWidget() != solidView_)
        backgroundHost_->setCurrentWidget(solidView_);
}

void CLVPagesPanel::syncCanvasAndCounts(const CLVPagesSpec &pagesSpec, Size pageSize)
{
    // A tiling without a canvas colour leaves the well showing the colour it had. The border well
    // works the same way.
    if (pagesSpec.canvasColor())
        canvasWell_->setColor(pagesSpec.canvasColor());
    if (pagesSpec.canvasBorderColor())
        canvasBorderWell_->setColor(pagesSpec.canvasBorderColor());
    canvasMargin_->setText(formattedNumberString(panelTargetFormatter(), scaleToTargetUnits(pagesSpec.canvasMargin())));
    // The test is made in points, before any conversion, so it does not depend on the palette's
    // units.
    const bool canvasWells = pagesSpec.canvasMargin() > kPagesCanvasWellMargin;
    for (CLVColorWell *well : {canvasWell_, canvasBorderWell_}) {
        // Deactivated as well as disabled, because activeColorWell asks the canvas wells only
        // whether they are active and not whether they are enabled.
        if (!canvasWells)
            well->deactivate();
        well->setEnabled(canvasWells);
    }
    const NumberFormatter &formatter = panelTargetFormatter();
    pagesAcross_->setText(QString::number(pagesSpec.pagesAcross()));
    pagesDown_->setText(QString::number(pagesSpec.pagesDown()));
    pageWidth_->setText(formattedNumberString(formatter, scaleToTargetUnits(pageSize.width)));
    pageHeight_->setText(formattedNumberString(formatter, scaleToTargetUnits(pageSize.height)));
    // The total is multiplied in points and formatted afterwards, so it does not add up the
    // rounding of the page field. Three pages of 612 points across are converted as 1836 points.
    totalWidth_->setText(formattedNumberString(formatter, scaleToTargetUnits(pageSize.width * double(pagesSpec.pagesAcross()))));
    totalHeight_->setText(formattedNumberString(formatter, scaleToTargetUnits(pageSize.height * double(pagesSpec.pagesDown()))));
    // Breaks and numbering order mean nothing on a single page. A tiling of 1 by 2 enables both
    // boxes; 1 by 1 disables and unticks them, but the stored values stay and show again once
    // there are more pages.
    const bool severalPages = pagesSpec.pagesAcross() > 1 || pagesSpec.pagesDown() > 1;
    showBreaks_->setEnabled(severalPages);
    numberAcrossFirst_->setEnabled(severalPages);
    showBreaks_->setChecked(severalPages && pagesSpec.showPageBreaks());
    numberAcrossFirst_->setChecked(severalPages && pagesSpec.numberAcrossFirst());
    displayRulers_->setChecked(pagesSpec.displayRulers());
    displayAttributesBar_->setChecked(pagesSpec.displayAttributesBar());
}

} // namespace velloran
