#include "ui/palettes/dimension/CLVDimensionPanel.h"

#include "foundation/LocalizedStrings.h"
#include "foundation/PlatformUtilities.h"
#include "model/graphic/ContentMetrics.h"
#include "model/graphic/DimensionPrecision.h"
#include "model/graphic/MeasurementReport.h"
#include "model/hosts/GraphicRoles.h"
#include "model/layer/CLVLayer.h"
#include "model/layer/CLVScale.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"
#include "ui/palettes/PaletteLocaleUnits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QToolButton>
#include <QVBoxLayout>

namespace velloran {

namespace {

CLVDimensionAnnotation *dimensionOf(CLVGraphic &graphic)
{
    AutoDimensionRole *role = graphic.role<AutoDimensionRole>();
    return role ? role->dimension() : nullptr;
}

void enableItems(QComboBox *popup, const std::vector<DimensionPopupItem> &items)
{
    auto *model = qobject_cast<QStandardItemModel *>(popup->model());
    for (int i = 0; model && i < popup->count() && std::size_t(i) < items.size(); ++i) {
        if (QStandardItem *item = model->item(i))
            item->setEnabled(items[std::size_t(i)].enabled);
    }
}

std::vector<DimensionPopupItem> itemsOf(const QComboBox *popup)
{
    std::vector<DimensionPopupItem> items;
    for (int i = 0; i < popup->count(); ++i)
        items.push_back({popup->itemText(i), false});
    return items;
}

// A changed dimension goes back to what it was on undo, and forward again on redo.
void swapDimension(const std::shared_ptr<CLVGraphic> &graphic, const CLVDimensionAnnotation &settings)
{
    CLVDimensionAnnotation *dimension = dimensionOf(*graphic);
    if (!dimension)
        return;
    const CLVDimensionAnnotation previous(*dimension);
    if (CLVDocument *document = graphic->graphicDocument())
        document->undoManager().registerUndo(graphic.get(), [graphic, previous] { swapDimension(graphic, previous); });
    graphic->willChange();
    *dimension = settings;
    graphic->didChangeAttribute();
}

} // namespace

CLVDimensionPanel::CLVDimensionPanel(CLVPanelServices services) : CLVGraphicPanel(std::move(services))
{
    useLocaleLengthUnits(2, 1, false);
    useMeasureLengthUnits(fineScale(), 2, 1);
}

CLVDimensionPanel::~CLVDimensionPanel() { syncManager().forget(this); }

const PanelIdentity &CLVDimensionPanel::identity() const
{
    static const PanelIdentity identity{QStringLiteral("Dimension"), 9609000, std::nullopt, 103, 184,
                                        QStringLiteral("dimensionPanel.htm")};
    return identity;
}

bool CLVDimensionPanel::panelAccepts(const CLVGraphic &graphic) const
{
    const AutoDimensionRole *role = graphic.role<AutoDimensionRole>();
    return role && const_cast<AutoDimensionRole *>(role)->dimension();
}

std::optional<PlistDictionary> CLVDimensionPanel::defaultDefault() const
{
    return CLVDimensionAnnotation::makeDefaultDefault().propertyListRepresentation().toDictionary();
}

std::optional<PlistDictionary> CLVDimensionPanel::defaultPanelTarget() const
{
    CLVDimensionAnnotation copy(CLVDimensionAnnotation::userDefaultDimension());
    return copy.propertyListRepresentation().toDictionary();
}

void CLVDimensionPanel::loadDefaultPanelTarget(const PlistDictionary &dictionary)
{
    CLVDimensionAnnotation &target = CLVDimensionAnnotation::editableUserDefaultDimension();
    CLVDimensionAnnotation loaded = CLVDimensionAnnotation::makeDefaultDefault();
    (void)loaded.loadPropertyListRepresentation(PlistValue(dictionary));
    target = loaded;
}

void CLVDimensionPanel::useCurrentForNewItemsButtonAction(std::optional<std::uint64_t> buttonModifiers)
{
    CLVDimensionAnnotation current(panelTarget());
    useCurrent(current.propertyListRepresentation().toDictionary(), buttonModifiers);
}

void CLVDimensionPanel::restoreFactoryDefaults()
{
    UserDefaults::standard().removeValue(userDefaultKey());
    CLVDimensionAnnotation::editableUserDefaultDimension() = CLVDimensionAnnotation::makeDefaultDefault();
    requestSync();
}

const CLVDimensionAnnotation &CLVDimensionPanel::panelTarget()
{
    const std::shared_ptr<CLVGraphic> lead = leadGraphic();
    if (CLVDimensionAnnotation *dimension = lead ? dimensionOf(*lead) : nullptr)
        return *dimension;
    return CLVDimensionAnnotation::userDefaultDimension();
}

// --- window ------------------------------------------------------------------------------------------

QString CLVDimensionPanel::areaFormSubmenuTitle() { return clvLocalizedString(QStringLiteral("Area Form")); }

QMenu *CLVDimensionPanel::installDimensionAreaFormSubmenu(QMenu &menu, const std::function<void(const QString &)> &chosen)
{
    menu.addSeparator();
    QMenu *submenu = menu.addMenu(areaFormSubmenuTitle());
    for (const QString &title : CLVDimension::dimensionAreaFormNameStrings()) {
        QAction *item = submenu->addAction(title);
        item->setCheckable(true);
        QObject::connect(item, &QAction::triggered, submenu, [chosen, title] { chosen(title); });
    }
    return submenu;
}

QWidget *CLVDimensionPanel::makeWindow()
{
    return makeRollupPanelWindow(QStringLiteral("CLVDimension"), [this](QWidget *content) {
        reportPopup_ = new QComboBox(content);
        unitsPopup_ = new QComboBox(content);
        formPopup_ = new QComboBox(content);
        precisionPopup_ = new QComboBox(content);
        leadingZeroBox_ = new QCheckBox(clvLocalizedString(QStringLiteral("Leading Zero")), content);
        areaButton_ = new QToolButton(content);
        areaButton_->setText(areaFormSubmenuTitle());
        areaButton_->setPopupMode(QToolButton::InstantPopup);
        auto *areaHolder = new QMenu(areaButton_);
        areaMenu_ = installDimensionAreaFormSubmenu(*areaHolder, [this](const QString &title) { dimensionAreaFormAction(title); });
        areaButton_->setMenu(areaMenu_);
        auto *help = new QPushButton(QStringLiteral("?"), content);
        help->setFixedWidth(28);

        auto *form = new QFormLayout;
        form->addRow(clvLocalizedString(QStringLiteral("Report")), reportPopup_);
        form->addRow(clvLocalizedString(QStringLiteral("Units")), unitsPopup_);
        form->addRow(clvLocalizedString(QStringLiteral("Form")), formPopup_);
        form->addRow(QString(), areaButton_);
        form->addRow(clvLocalizedString(QStringLiteral("Precision")), precisionPopup_);
        form->addRow(leadingZeroBox_);
        auto *buttons = new QHBoxLayout;
        buttons->addWidget(makeOptionButtons(content));
        buttons->addStretch();
        buttons->addWidget(help);
        auto *column = new QVBoxLayout(content);
        column->addLayout(form);
        column->addLayout(buttons);

        QObject::connect(help, &QPushButton::clicked, this,
                         [this] { (void)openHelpPage(panelServices().helpPages, QStringLiteral("dimensionPanel.htm")); });
        QObject::connect(reportPopup_, &QComboBox::activated, this,
                         [this](int index) { changeDimensionReportWithString(reportPopup_->itemText(index)); });
        QObject::connect(unitsPopup_, &QComboBox::activated, this, [this](int index) { dimUnitsPopupAction(unitsPopup_->itemText(index)); });
        QObject::connect(formPopup_, &QComboBox::activated, this, [this](int index) { dimFormPopupAction(formPopup_->itemText(index)); });
        QObject::connect(precisionPopup_, &QComboBox::activated, this,
                         [this](int index) { dimPrecisionPopupAction(precisionPopup_->itemText(index)); });
        QObject::connect(leadingZeroBox_, &QCheckBox::clicked, this, [this](bool on) { dimLeadingZeroCheckboxAction(on); });
    });
}

void CLVDimensionPanel::windowDidLoad()
{
    reportPopup_->addItems(dimensionReportNameStrings());
    unitsPopup_->addItems(CLVDimension::dimensionUnitsNameStrings());
    formPopup_->addItems(CLVDimension::dimensionFormNameStrings());
    syncPanel();
}

// --- synchronising -----------------------------------------------------------------------------------

void CLVDimensionPanel::setupDimFormPopupForDimension(const CLVDimensionAnnotation &dimension)
{
    std::vector<DimensionPopupItem> forms = itemsOf(formPopup_);
    for (DimensionPopupItem &item : forms)
        item.enabled = true;
    // The forms that convert to English or metric units follow the drawing scale's unit.
    const QStringList scaleForms{CLVDimension::dimensionFormName(kDimensionFormFeetInches, true),
                                 CLVDimension::dimensionFormName(kDimensionFormFractionFeetInches, true),
                                 CLVDimension::dimensionFormName(kDimensionFormYardsFeet, true),
                                 CLVDimension::dimensionFormName(kDimensionFormInches, true),
                                 CLVDimension::dimensionFormName(kDimensionFormFractionInches, true),
                                 CLVDimension::dimensionFormName(kDimensionFormCm, true)};
    for (DimensionPopupItem &item : forms) {
        if (scaleForms.contains(item.title))
            item.enabled = false;
    }
    const std::shared_ptr<CLVGraphic> lead = leadGraphic();
    const std::shared_ptr<CLVDocument> document = inspectingDocument();
    CLVLayer *layer = lead ? lead->graphicLayer() : document ? document->activeLayer() : nullptr;
    if (layer) {
        QList<std::int32_t> enabled;
        switch (layer->clvScale().units().units()) {
        case kUnitsFeet:
            enabled = {kDimensionFormFeetInches, kDimensionFormFractionFeetInches, kDimensionFormYardsFeet,
                       kDimensionFormInches,     kDimensionFormFractionInches,     kDimensionFormCm};
            break;
        case kUnitsInches:
            enabled = {kDimensionFormFeetInches, kDimensionFormFractionFeetInches, kDimensionFormFractionInches, kDimensionFormCm};
            break;
        case kUnitsYards:
        case kUnitsMiles: enabled = {kDimensionFormYardsFeet}; break;
        case kUnitsMeters: enabled = {kDimensionFormCm}; break;
        default: break;
        }
        for (DimensionPopupItem &item : forms) {
            for (std::int32_t code : enabled) {
                if (item.title == CLVDimension::dimensionFormName(code, true))
                    item.enabled = true;
            }
        }
    }
    enableItems(formPopup_, forms);
    const QSignalBlocker blocker(precisionPopup_);
    precisionPopup_->clear();
    precisionPopup_->addItems(CLVDimension::isFractionForm(dimension.dimensionForm())
                                  ? CLVDimension::fractionDimensionPrecisionNameStrings()
                                  : CLVDimension::decimalDimensionPrecisionNameStrings());
}

void CLVDimensionPanel::syncPanel()
{
    if (!unitsPopup_)
        return;
    setHoldoffSync(true);
    const CLVDimensionAnnotation &target = panelTarget();
    const std::shared_ptr<CLVGraphic> lead = leadGraphic();
    {
        // The report kinds the lead graphic can measure; none without one.
        std::vector<DimensionPopupItem> reports = itemsOf(reportPopup_);
        for (DimensionPopupItem &item : reports)
            item.enabled = lead && graphicSupportsDimensionReport(*lead, CLVDimensionAnnotation::dimensionReportFromString(item.title, true));
        enableItems(reportPopup_, reports);
        const QSignalBlocker blocker(reportPopup_);
        reportPopup_->setCurrentIndex(reportPopup_->findText(CLVDimensionAnnotation::dimensionReportName(target.dimensionReport(), true)));
    }
    {
        const QSignalBlocker unitsBlocker(unitsPopup_);
        const QSignalBlocker formBlocker(formPopup_);
        unitsPopup_->setCurrentIndex(unitsPopup_->findText(CLVDimension::dimensionUnitsName(target.dimensionUnits(), true)));
        formPopup_->setCurrentIndex(formPopup_->findText(CLVDimension::dimensionFormName(target.dimensionForm(), true)));
    }
    setupDimFormPopupForDimension(target);
    const QString area = CLVDimension::dimensionAreaFormName(target.dimensionAreaForm(), true);
    for (QAction *item : areaMenu_->actions())
        item->setChecked(item->text() == area);
    {
        const QSignalBlocker blocker(precisionPopup_);
        precisionPopup_->setCurrentIndex(precisionPopup_->findText(CLVDimension::dimensionPrecisionName(
            CLVDimension::dimensionPrecision(target.dimensionPrecision(), target.dimensionForm()))));
        const QSignalBlocker zeroBlocker(leadingZeroBox_);
        leadingZeroBox_->setChecked(target.leadingZero());
    }
    setHoldoffSync(false);
}

// --- editing -----------------------------------------------------------------------------------------

void CLVDimensionPanel::applyDimensionChange(const std::function<void(CLVDimensionAnnotation &)> &change, const char *undoName)
{
    if (holdoffSync())
        return;
    const GraphicList graphics = graphicsForProcessing();
    if (graphics.empty()) {
        change(CLVDimensionAnnotation::editableUserDefaultDimension());
    } else {
        FullHoldOff holdOff(*this);
        for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
            CLVDimensionAnnotation *dimension = dimensionOf(*graphic);
            if (!dimension)
                continue;
            CLVDimensionAnnotation changed(*dimension);
            change(changed);
            swapDimension(graphic, changed);
        }
        if (UndoManager *undo = undoManager())
            undo->setActionName(clvLocalizedString(QString::fromLatin1(undoName)));
    }
    requestSync();
}

void CLVDimensionPanel::dimUnitsPopupAction(const QString &title)
{
    const std::int32_t units = CLVDimension::dimensionUnitsFromString(title, true);
    applyDimensionChange([units](CLVDimensionAnnotation &dimension) { dimension.setDimensionUnits(units); }, "Change Dimension Units");
}

void CLVDimensionPanel::dimFormPopupAction(const QString &title)
{
    const std::int32_t form = CLVDimension::dimensionFormFromString(title, true);
    applyDimensionChange([form](CLVDimensionAnnotation &dimension) { dimension.setDimensionForm(form); }, "Change Dimension Form");
}

void CLVDimensionPanel::dimensionAreaFormAction(const QString &title)
{
    const std::int32_t area = CLVDimension::dimensionAreaFormFromString(title, true);
    applyDimensionChange([area](CLVDimensionAnnotation &dimension) { dimension.setDimensionAreaForm(area); },
                         "Change Dimension Area Form");
}

void CLVDimensionPanel::dimPrecisionPopupAction(const QString &title)
{
    const std::int64_t code = CLVDimension::dimensionPrecisionFromString(title);
    applyDimensionChange(
        [code](CLVDimensionAnnotation &dimension) {
            const std::int64_t precision = CLVDimension::dimensionPrecisionInt(code, dimension.dimensionForm());
            dimension.setDimensionPrecision(storedDimensionPrecision(precision, kDimensionDecimalForm));
        },
        "Change Dimension Precision");
}

void CLVDimensionPanel::changeDimensionReportWithString(const QString &title)
{
    const std::int32_t report = CLVDimensionAnnotation::dimensionReportFromString(title, true);
    applyDimensionChange([report](CLVDimensionAnnotation &dimension) { dimension.setDimensionReport(report); },
                         "Change Dimension Report");
}

void CLVDimensionPanel::dimLeadingZeroCheckboxAction(bool on)
{
    applyDimensionChange([on](CLVDimensionAnnotation &dimension) { dimension.setLeadingZero(on); }, "Change Leading Zero");
}

} // namespace velloran
