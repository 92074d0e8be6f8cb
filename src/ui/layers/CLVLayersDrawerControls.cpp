// The layers drawer's controls below the table: the add, delete and flatten buttons, the
// layer-select mode, the active-above switch, the hide-dimensions box and the colour space of the
// selected layers. None of the mode, switch and colour-space changes registers an undo step of
// the drawer's own; the colour-space mapping is the layer's own undoable step.
#include "ui/layers/CLVLayersDrawer.h"

#include "attributes/SupportedColorSpaceNames.h"
#include "canvas/CLVDocumentController.h"
#include "canvas/context/CanvasCommandServices.h"
#include "canvas/context/CanvasContext.h"
#include "foundation/LocalizedStrings.h"
#include "model/layer/CLVLayer.h"
#include "model/layer/LayerSelectModeNames.h"
#include "model/document/LayerInspectorRecord.h"
#include "ui/layers/CLVLayersDataSource.h"
#include "ui/layers/LayersDrawerLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QStandardItemModel>

namespace velloran {

namespace {

// setupLayerSelectPopup casts the numbers 1 to 13 to LayerSelectMode, so this total has to follow
// the enumeration's values.
constexpr int kLayerSelectModeTotal = 13;
constexpr int kLayersControlsMargin = 12;
constexpr int kLayersControlRowHeight = 24;

// The rows of the controls block, from its top.
constexpr int kButtonsRowY = 6;
// With rows 24 high, the select pop-up ends at 94, the active-above box runs from 98 to 122, the
// hide-dimensions box follows directly and ends at 146, and the colour space starts at 150. Moving
// one row means checking its neighbours.
constexpr int kLayerSelectRowY = 70;
constexpr int kActiveAboveRowY = 98;
constexpr int kHideDimensionsRowY = 122;
constexpr int kColorSpaceRowY = 150;

// Gives "--NA--" where "NA" is not translated. The text is also the key by which the item is found
// and recognised, so the set-up, the sync and the action must all take it from here.
QString notApplicableTitle()
{
    return QStringLiteral("--%1--").arg(clvLocalizedString(QStringLiteral("NA")));
}

// Relies on the QStandardItemModel that a QComboBox has by default. With another model, or a row
// that does not exist, nothing happens.
void setPopupItemEnabled(QComboBox &popup, int item, bool enabled)
{
    auto *model = qobject_cast<QStandardItemModel *>(popup.model());
    if (QStandardItem *entry = model ? model->item(item) : nullptr)
        entry->setEnabled(enabled);
}

// The title is the untranslated key. Buttons are 64 wide and the callers place them 68 apart,
// which leaves gaps of 4.
QPushButton *makeDrawerButton(QWidget *parent, const char *title, int x)
{
    auto *button = new QPushButton(clvLocalizedString(QString::fromLatin1(title)), parent);
    button->setGeometry(x, kButtonsRowY, 64, kLayersControlRowHeight);
    return button;
}

} // namespace

// The order matters: controls_ must exist before its children, and the pop-ups must exist before
// the set-up calls at the end fill them.
void CLVLayersDrawer::buildControls()
{
    controls_ = new QWidget(container_);
    addButton_ = makeDrawerButton(controls_, "Add", kLayersTableX);
    deleteButton_ = makeDrawerButton(controls_, "Delete", kLayersTableX + 68);
    flattenButton_ = makeDrawerButton(controls_, "Flatten", kLayersTableX + 136);
    QObject::connect(addButton_, &QPushButton::clicked, addButton_, [this] { layerAddButton(); });
    QObject::connect(deleteButton_, &QPushButton::clicked, deleteButton_, [this] { layerDeleteButton(); });
    QObject::connect(flattenButton_, &QPushButton::clicked, flattenButton_, [this] { layerFlattenButton(); });

    layerSelectPopup_ = new QComboBox(controls_);
    layerSelectPopup_->setGeometry(kLayersControlsMargin, kLayerSelectRowY, 180, kLayersControlRowHeight);
    // activated comes from a choice by the user and not from setCurrentIndex; the flag keeps the
    // action quiet during a refill in any case.
    QObject::connect(layerSelectPopup_, &QComboBox::activated, layerSelectPopup_, [this](int item) {
        if (!fillingControls_)
            layerSelectPopupButtonAction(layerSelectPopup_->itemText(item));
    });
    activeAboveCheckBox_ = new QCheckBox(clvLocalizedString(QStringLiteral("Active Layer Above")), controls_);
    activeAboveCheckBox_->setGeometry(kLayersControlsMargin, kActiveAboveRowY, 200, kLayersControlRowHeight);
    // Connected to clicked and not to toggled: syncLayerSelectPopup calls setChecked, which with
    // toggled would run the action and flip the document's flag.
    QObject::connect(activeAboveCheckBox_, &QCheckBox::clicked, activeAboveCheckBox_, [this] { layerActiveAboveAction(); });
    hideDimensionsCheckBox_ = new QCheckBox(clvLocalizedString(QStringLiteral("Hide Dimensions")), controls_);
    hideDimensionsCheckBox_->setGeometry(kLayersControlsMargin, kHideDimensionsRowY, 200, kLayersControlRowHeight);
    colorSpacePopup_ = new QComboBox(controls_);
    colorSpacePopup_->setGeometry(kLayersControlsMargin, kColorSpaceRowY, 180, kLayersControlRowHeight);
    QObject::connect(colorSpacePopup_, &QComboBox::activated, colorSpacePopup_, [this](int item) {
        if (!fillingControls_)
            layerColorSpaceAction(colorSpacePopup_->itemText(item));
    });
    setupLayerSelectPopup();
    setupLayerColorSpacePopup();
    buildStateControls();
    buildConfigControls();
}

// --- delete button --------------------------------------------------------------------------------

void CLVLayersDrawer::syncLayerDeleteButton()
{
    CLVDocument *document = graphicDocument();
    const LayerList selected = selectedLayers();
    bool enabled = document && document->layers().size() > 1 && !selected.empty();
    // The paper layer alone cannot go; among others it is passed over.
    if (enabled && selected.size() == 1 && selected.front()->layerName() == QLatin1String(kPaperLayerName))
        enabled = false;
    deleteButton_->setEnabled(enabled);
}

// --- layer-select mode ----------------------------------------------------------------------------

void CLVLayersDrawer::setupLayerSelectPopup()
{
    fillingControls_ = true;
    layerSelectPopup_->clear();
    for (int mode = 1; mode <= kLayerSelectModeTotal; ++mode)
        layerSelectPopup_->addItem(layerSelectModeName(LayerSelectMode(mode), true));
    fillingControls_ = false;
}

// Shows the document's mode and visibility in the pop-up and the active-above box without changing
// the document.
void CLVLayersDrawer::syncLayerSelectPopup()
{
    const int showOthers = layerSelectPopup_->findText(layerSelectModeName(LayerSelectMode::ShowOthers, true));
    const int selectOthers = layerSelectPopup_->findText(layerSelectModeName(LayerSelectMode::SelectOthers, true));
    // Leaves before fillingControls_ is set, so this early return cannot leave the flag on and the
    // pop-ups dead.
    if (showOthers < 0 || selectOthers < 0)
        return;
    fillingControls_ = true;
    // Both items are enabled first, since an earlier sync with a single layer may have left them
    // disabled.
    setPopupItemEnabled(*layerSelectPopup_, showOthers, true);
    setPopupItemEnabled(*layerSelectPopup_, selectOthers, true);
    CLVDocument *document = graphicDocument();
    // With one layer there are no others to show or select. The pop-up then displays the
    // active-only mode whatever mode the document holds, and that stored mode is left as it is.
    if (!document || document->layers().size() == 1) {
        setPopupItemEnabled(*layerSelectPopup_, showOthers, false);
        setPopupItemEnabled(*layerSelectPopup_, selectOthers, false);
        layerSelectPopup_->setCurrentIndex(
            layerSelectPopup_->findText(layerSelectModeName(LayerSelectMode::ActiveOnly, true)));
        activeAboveCheckBox_->setEnabled(false);
        activeAboveCheckBox_->setChecked(false);
        fillingControls_ = false;
        return;
    }
    layerSelectPopup_->setCurrentIndex(layerSelectPopup_->findText(layerSelectModeName(document->layerSelect(), true)));
    std::vector<CLVLayer *> visible;
    document->loadVisibleLayers(&visible);
    // Drawing the active layer above others needs two visible layers. If the document's flag is on
    // but only one of three layers is visible, the box is disabled and unchecked; the flag stays,
    // so the box is checked again at the first sync after a second layer is shown.
    const bool several = visible.size() >= 2;
    activeAboveCheckBox_->setEnabled(several);
    activeAboveCheckBox_->setChecked(several && document->layerShowActiveAbove());
    fillingControls_ = false;
}

void CLVLayersDrawer::layerSelectPopupButtonAction(const QString &title)
{
    CLVDocument *document = graphicDocument();
    // The title is the localised item text, turned back into a mode. Modes count from 1, so a
    // lower value is no mode and changes nothing.
    const LayerSelectMode mode = layerSelectModeFromName(title, true);
    if (!document || int(mode) < 1)
        return;
    document->setLayerSelect(mode);
    if (CanvasContext *context = canvas()) {
        context->commandServices().queueUpdateOnScreenGraphics();
        context->setNeedsDisplay();
        context->commandServices().prepareMenus();
    }
    // The request only marks the work for later; the flush runs it now, so the panel already shows
    // the new mode when the action returns.
    requestLayersDrawerSync();
    syncManagerFlush();
}

void CLVLayersDrawer::layerActiveAboveAction()
{
    CLVDocument *document = graphicDocument();
    if (!document)
        return;
    // Flips the document's flag and does not read the box. The two agree because
    // syncLayerSelectPopup sets the box from this flag whenever it is enabled.
    document->setLayerShowActiveAbove(!document->layerShowActiveAbove());
    if (CanvasContext *context = canvas())
        context->setNeedsDisplay();
}

// --- colour space ---------------------------------------------------------------------------------

void CLVLayersDrawer::setupLayerColorSpacePopup()
{
    fillingControls_ = true;
    colorSpacePopup_->clear();
    colorSpacePopup_->addItems(allSupportedColorSpaceDisplayNames());
    colorSpacePopup_->insertSeparator(colorSpacePopup_->count());
    colorSpacePopup_->addItem(clvLocalizedString(QStringLiteral("Check")));
    colorSpacePopup_->addItem(notApplicableTitle());
    fillingControls_ = false;
}

// Gathers the colour space of each target in the selected layers' graphics and reduces them to one
// common code. Nothing is touched while the controller holds attribute syncs off.
void CLVLayersDrawer::syncLayerColorSpacePopup()
{
    CLVDocumentController *controller = graphicController();
    if (!controller || controller->attributesHoldOffSync())
        return;
    std::vector<CLVSupportedColorSpace> codes;
    std::vector<std::shared_ptr<CLVGraphic>> targets;
    for (const std::shared_ptr<CLVLayer> &layer : selectedLayers()) {
        for (const std::shared_ptr<CLVGraphic> &graphic : layer->graphics())
            graphic->loadActiveColorSpaceTargets(targets);
    }
    codes.reserve(targets.size());
    for (const std::shared_ptr<CLVGraphic> &target : targets)
        codes.push_back(target->clvSupportedColorSpace());
    // No selection, or layers without any targets, leaves codes empty; that case is answered here
    // with None and not passed to the reduction.
    const CLVSupportedColorSpace common = codes.empty() ? CLVSupportedColorSpace::None : supportedColorSpaceOfCodes(codes);
    const QString name = supportedColorSpaceDisplayName(common);
    fillingControls_ = true;
    // An empty name is not looked up. It ends, like a name the pop-up does not list, at the
    // not-applicable item, so the pop-up is never left without a current item.
    const int item = name.isEmpty() ? -1 : colorSpacePopup_->findText(name);
    colorSpacePopup_->setCurrentIndex(item >= 0 ? item : colorSpacePopup_->findText(notApplicableTitle()));
    fillingControls_ = false;
}

void CLVLayersDrawer::layerColorSpaceAction(const QString &title)
{
    // "Check" and the not-applicable item only show the selected layers' common space again.
    if (title == clvLocalizedString(QStringLiteral("Check")) || title == notApplicableTitle()) {
        syncLayerColorSpacePopup();
        return;
    }
    const CLVSupportedColorSpace space = supportedColorSpaceForDisplayName(title);
    // Gray is the lowest code accepted as a target; a title that gives a lower one leaves the
    // layers unchanged.
    if (int(space) < int(CLVSupportedColorSpace::Gray))
        return;
    // Each selected layer is mapped separately, and the drawing is refreshed once after the last.
    for (const std::shared_ptr<CLVLayer> &layer : selectedLayers())
        mapLayerToColorSpace(*layer, space);
    if (CanvasContext *context = canvas())
        context->commandServices().refreshDrawing();
}

// --- add and delete -------------------------------------------------------------------------------

void CLVLayersDrawer::layerAddButton()
{
    if (const std::shared_ptr<CLVLayer> layer = dataSource_->addLayerAction()) {
        // New drawings show only the active layer, which with one layer is the whole drawing:
        // the new, empty layer must not hide what the user saw, so the others stay in view.
        CLVDocument *document = graphicDocument();
        // Only the active-only mode is replaced; any other mode stays as the user set it. A
        // drawing with one layer in that mode ends with two layers in ShowOthers.
        if (document && document->layerSelect() == LayerSelectMode::ActiveOnly) {
            document->setLayerSelect(LayerSelectMode::ShowOthers);
            if (CanvasContext *context = canvas()) {
                context->commandServices().queueUpdateOnScreenGraphics();
                context->setNeedsDisplay();
                context->commandServices().prepareMenus();
            }
        }
        // The table must read the layers again before the selection, so that the new layer has a
        // row to select.
        dataSource_->reloadData();
        table_->selectLayer(layer.get());
    }
    // Runs even when no layer was made, so the controls agree with the document either way.
    requestLayersDrawerSync();
    syncManagerFlush();
}

// The table does the deleting. The sync follows whatever it did, and brings the delete button and
// the pop-ups in line with the layers that remain.
void CLVLayersDrawer::layerDeleteButton()
{
    table_->deleteSelectedLayers();
    requestLayersDrawerSync();
    syncManagerFlush();
}

} // namespace velloran
