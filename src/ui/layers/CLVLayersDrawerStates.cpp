// The layers drawer's state pop-up and the colour modification of the selected layers: each
// change applies to every selected layer and is one undoable step, whose undo re-applies the
// layer-state record of the whole drawing taken before it (restoreValuesForLayersWithNewRecordArray).
#include "ui/layers/CLVLayersDrawer.h"

#include "attributes/ColorText.h"
#include "canvas/context/CanvasContext.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/NumericEntry.h"
#include "model/graphic/CLVColorModification.h"
#include "model/layer/CLVLayer.h"
#include "platform/UndoManager.h"
#include "ui/layers/LayersDrawerLayout.h"
#include "ui/panels/CLVColorWell.h"
#include "ui/panels/CLVDoubleSlider.h"
#include "ui/panels/LineEditEntry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>

#include <algorithm>

namespace velloran {

namespace {

// Rows are placed at fixed positions inside controls_. From kColorModOnRowY down they are 28 apart
// (216, 244, 272, 300) and 24 high, which leaves a gap of 4, so a taller row means moving every
// row below it.
constexpr int kStateRowY = 184;
constexpr int kColorModOnRowY = 216;
constexpr int kOpacityRowY = 244;
constexpr int kTintFractionRowY = 272;
constexpr int kTintColorRowY = 300;
constexpr int kStateMargin = 12;
constexpr int kStateRowHeight = 24;
constexpr int kStateLabelWidth = 64;
constexpr int kStateFieldWidth = 44;
constexpr int kStateSliderWidth = 84;

// QComboBox has no call to disable one item, so this reaches the item through the
// QStandardItemModel a combo box uses by default. A title that isn't in the list gives row -1 and
// so no item, and the call does nothing.
void enableStateItem(QComboBox &popup, const QString &title, bool enabled)
{
    auto *model = qobject_cast<QStandardItemModel *>(popup.model());
    QStandardItem *item = model ? model->item(popup.findText(title)) : nullptr;
    if (item)
        item->setEnabled(enabled);
}

// asprintf writes a point whatever the user's locale is, hence the separate step for the decimal
// sign. 0.456 becomes 0.46 before that step.
QString twoDecimals(double value)
{
    return localizeDecimalPoint(QString::asprintf("%.2f", value));
}

// The title is also the key for the localized string. The parent owns the label, so callers may
// drop the returned pointer.
QLabel *stateLabel(QWidget *parent, const char *title, int y)
{
    auto *label = new QLabel(clvLocalizedString(QString::fromLatin1(title)), parent);
    label->setGeometry(kStateMargin, y, kStateLabelWidth, kStateRowHeight);
    return label;
}

} // namespace

// Runs before any of the sync methods, which use these controls without a null check.
// hideDimensionsCheckBox_ is only connected here and must already exist. The combo box and the
// check boxes are connected through activated and clicked, which Qt emits for the user's actions
// and not for setCurrentIndex or setChecked, so a sync doesn't come back as a change.
void CLVLayersDrawer::buildStateControls()
{
    stateLabel(controls_, "State:", kStateRowY);
    layerStatePopup_ = new QComboBox(controls_);
    layerStatePopup_->setGeometry(kStateMargin + kStateLabelWidth, kStateRowY, 110, kStateRowHeight);
    QObject::connect(layerStatePopup_, &QComboBox::activated, layerStatePopup_, [this](int item) {
        if (!fillingControls_)
            layerStatePopupButtonAction(layerStatePopup_->itemText(item));
    });
    QObject::connect(hideDimensionsCheckBox_, &QCheckBox::clicked, hideDimensionsCheckBox_,
                     [this] { layerHideDimensionsAction(); });
    colorModOnCheckBox_ = new QCheckBox(clvLocalizedString(QStringLiteral("Color Modification")), controls_);
    colorModOnCheckBox_->setGeometry(kStateMargin, kColorModOnRowY, 200, kStateRowHeight);
    QObject::connect(colorModOnCheckBox_, &QCheckBox::clicked, colorModOnCheckBox_, [this] { layerColorModOnAction(); });

    // One row is a text field and a slider for the same value from 0 to 1, both ending in the same
    // action. The field and slider arguments are references to the drawer's own pointers, which
    // are filled here.
    const auto makeValueRow = [this](const char *title, int y, QPointer<QLineEdit> &field, QPointer<CLVDoubleSlider> &slider,
                                     void (CLVLayersDrawer::*action)(double)) {
        stateLabel(controls_, title, y);
        field = new QLineEdit(controls_);
        field->setGeometry(kStateMargin + kStateLabelWidth, y, kStateFieldWidth, kStateRowHeight);
        slider = new CLVDoubleSlider(controls_);
        slider->setOrientation(Qt::Horizontal);
        slider->setDoubleRange(0, 1);
        slider->setGeometry(kStateMargin + kStateLabelWidth + kStateFieldWidth + 6, y, kStateSliderWidth, kStateRowHeight);
        QLineEdit *edit = field;
        // editingFinished also arrives when the field merely loses the focus. takeLineEditEdit
        // tells whether there is an edit to apply; without that test, tabbing through the field
        // would register an undo step.
        QObject::connect(field, &QLineEdit::editingFinished, field, [this, edit, action] {
            if (takeLineEditEdit(edit))
                (this->*action)(doubleValueOfLineEdit(edit));
        });
        // Each value the slider reports takes the same path as a typed one, with its own before
        // and after records.
        slider->setMoveHandler([this, action](double value) { (this->*action)(value); });
    };
    makeValueRow("Opacity:", kOpacityRowY, opacityTextField_, opacitySlider_, &CLVLayersDrawer::layerOpacityAction);
    makeValueRow("Tint:", kTintFractionRowY, tintFractionTextField_, tintFractionSlider_,
                 &CLVLayersDrawer::layerTintFractionAction);
    stateLabel(controls_, "Tint Color:", kTintColorRowY);
    tintColorWell_ = new CLVColorWell(controls_);
    tintColorWell_->setGeometry(kStateMargin + kStateLabelWidth, kTintColorRowY, 44, kStateRowHeight);
    tintColorWell_->setPickHandler([this](const Color &color) { layerTintColorWellAction(color); });
    setupLayerStatePopup();
}

// The title is both shown for mixed states and compared in layerStatePopupButtonAction, so both
// sides have to get it from here.
QString CLVLayersDrawer::multipleSelectionLayersPopupStateName()
{
    return clvLocalizedString(QStringLiteral("Multiple"));
}

// --- the state pop-up -----------------------------------------------------------------------------

void CLVLayersDrawer::setupLayerStatePopup()
{
    // Refilling from scratch also drops a "Multiple" item added by an earlier sync and any
    // disabled items. The flag is false again on return, so a caller that goes on changing the
    // pop-up has to raise it after this call, as syncLayerStatePopupForSelectedLayers does.
    fillingControls_ = true;
    layerStatePopup_->clear();
    layerStatePopup_->addItems(layerStateNameStrings());
    fillingControls_ = false;
}

// A null list only refills the pop-up, while an empty one shows Off and disables it. One layer
// shows its own state; several show their common state, or "Multiple" when they differ. With three
// layers of which two are selected, one on and one off, Active is disabled, Off stays available
// and "Multiple" is the current title.
void CLVLayersDrawer::syncLayerStatePopupForSelectedLayers(const LayerList *selected)
{
    setupLayerStatePopup();
    if (!selected)
        return;
    const QString active = layerStateName(LayerState::Active, true);
    const QString off = layerStateName(LayerState::Off, true);
    enableStateItem(*layerStatePopup_, active, true);
    enableStateItem(*layerStatePopup_, off, true);
    layerStatePopup_->setEnabled(true);
    fillingControls_ = true;
    if (selected->empty()) {
        layerStatePopup_->setCurrentIndex(layerStatePopup_->findText(off));
        layerStatePopup_->setEnabled(false);
        fillingControls_ = false;
        return;
    }
    const CLVDocument *document = graphicDocument();
    const std::size_t layerCount = document ? document->layers().size() : 0;
    QString title = selected->front()->layerStateNameLocalize(true);
    if (selected->size() == 1) {
        // The active layer gives up its place only to another layer, so a drawing with a single
        // layer has no other state to offer.
        if (layerCount == 1)
            layerStatePopup_->setEnabled(false);
    } else {
        // With every layer selected Off isn't offered, since one layer has to remain active.
        // Active is disabled for any multiple selection because a single layer can hold it.
        if (selected->size() == layerCount)
            enableStateItem(*layerStatePopup_, off, false);
        enableStateItem(*layerStatePopup_, active, false);
        const LayerState first = selected->front()->layerState();
        // This branch has at least two layers, so starting at the second one is valid.
        if (std::any_of(selected->begin() + 1, selected->end(), [first](const auto &layer) { return layer->layerState() != first; })) {
            layerStatePopup_->addItem(multipleSelectionLayersPopupStateName());
            title = multipleSelectionLayersPopupStateName();
        }
    }
    layerStatePopup_->setCurrentIndex(layerStatePopup_->findText(title));
    fillingControls_ = false;
}

// The choice arrives as the item's displayed title and is matched against the same functions that
// filled the pop-up, so titles and comparisons must use the same form of the name.
void CLVLayersDrawer::layerStatePopupButtonAction(const QString &title)
{
    CLVDocument *document = graphicDocument();
    if (!document)
        return;
    const LayerList selected = selectedLayers();
    // Taken before anything changes and for all layers, since giving way can also change a layer
    // that isn't selected.
    const PlistArray before = CLVDocument::recordLayerStates(document->layers());
    // Used only to compare pointers at the end, which decides the name of the undo step.
    const CLVLayer *activeBefore = document->activeLayer();
    if (title == multipleSelectionLayersPopupStateName()) {
        // Nothing changes; the step is still named.
    } else if (title == layerStateName(LayerState::Active, true)) {
        if (!selected.empty())
            document->setActiveLayer(selected.front().get());
    } else {
        for (const std::shared_ptr<CLVLayer> &layer : selected) {
            // The active layer is asked for again on each pass because the loop can change it.
            // With layers A, B and C, B active and A and B selected, Off goes to A first; then B
            // is reached, A is made active in its place and B takes Off.
            if (layer.get() != document->activeLayer()) {
                layer->setLayerStateByName(title, true);
                continue;
            }
            // The active layer gives way to the first layer, then takes the state; the first
            // layer itself stays active.
            CLVLayer *first = document->layers().empty() ? nullptr : document->layers().front().get();
            if (first && first != layer.get()) {
                document->setActiveLayer(first);
                layer->setLayerStateByName(title, true);
            }
        }
    }
    registerLayerRecordUndo(before, document->activeLayer() == activeBefore ? "Change Layer State" : "Change Active Layer");
    requestLayersDrawerSync();
    syncManagerFlush();
}

// --- the colour modification ----------------------------------------------------------------------

void CLVLayersDrawer::syncLayerColorModForSelectedLayers(const LayerList *selected)
{
    // With a selection the first layer's modification stands for all of them. An empty selection
    // shows the values of a newly made CLVColorModification, and a null list leaves shown empty,
    // which gives zeros and an unchecked box. The controls are enabled in the first case only.
    std::shared_ptr<CLVColorModification> shown;
    const bool enabled = selected && !selected->empty();
    if (enabled)
        shown = selected->front()->layerColorMod();
    else if (selected)
        shown = std::make_shared<CLVColorModification>();
    for (QWidget *control : std::initializer_list<QWidget *>{colorModOnCheckBox_, opacityTextField_, opacitySlider_,
                                                            tintFractionTextField_, tintFractionSlider_, tintColorWell_})
        control->setEnabled(enabled);
    const double opacity = shown ? shown->opacityColorMod() : 0;
    const double tint = shown ? shown->tintFractionColorMod() : 0;
    colorModOnCheckBox_->setChecked(shown && shown->onColorMod());
    opacityTextField_->setText(twoDecimals(opacity));
    opacitySlider_->setDoubleValue(opacity);
    tintFractionTextField_->setText(twoDecimals(tint));
    tintFractionSlider_->setDoubleValue(tint);
    // Setting the texts is no edit of the user's.
    (void)takeLineEditEdit(opacityTextField_);
    (void)takeLineEditEdit(tintFractionTextField_);
    const std::optional<Color> tintColor = shown ? shown->tintColorColorMod() : std::nullopt;
    if (!tintColor) {
        tintColorWell_->setColor(Color::gray(1));
        return;
    }
    tintColorWell_->setColor(tintColor);
    const QString description = colorDescription(tintColor);
    // The two-argument form of arg fills both places in one pass, so a percent sign in the
    // colour's description isn't taken for a place marker.
    tintColorWell_->setToolTip(tintColor->isPattern() ? QStringLiteral("%1\n%2").arg(
                                                            description, clvLocalizedString(QStringLiteral("Pattern Color - Ignored")))
                                                      : description);
}

// The common path of the check box, slider, field and colour well actions. The record has to be
// taken before the loop and the undo registered after it, because registerLayerRecordUndo reads
// the new state itself. The change runs during this call and isn't kept, so callers may capture by
// reference.
void CLVLayersDrawer::changeSelectedLayers(const char *actionName, const std::function<void(CLVLayer &)> &change)
{
    CLVDocument *document = graphicDocument();
    if (!document)
        return;
    const PlistArray before = CLVDocument::recordLayerStates(document->layers());
    for (const std::shared_ptr<CLVLayer> &layer : selectedLayers())
        change(*layer);
    registerLayerRecordUndo(before, actionName);
    applyColorMod();
}

void CLVLayersDrawer::layerHideDimensionsAction()
{
    // clicked is emitted after the box has toggled, so this is already the new value, and it goes
    // to every selected layer whatever each one had before.
    const bool hide = hideDimensionsCheckBox_->isChecked();
    changeSelectedLayers("Change Layer Hide Dimensions", [hide](CLVLayer &layer) { layer.setHideDimensions(hide); });
}

void CLVLayersDrawer::layerColorModOnAction()
{
    const bool on = colorModOnCheckBox_->isChecked();
    changeSelectedLayers("Change Layer Color Modification",
                         [on](CLVLayer &layer) { layer.layerColorMod()->setOnColorMod(on); });
}

void CLVLayersDrawer::layerOpacityAction(double value)
{
    // The slider stays within 0 to 1, but the field takes any number: 1.5 becomes 1 and -0.2
    // becomes 0.
    const double opacity = std::clamp(value, 0.0, 1.0);
    changeSelectedLayers("Change Layer Opacity", [opacity](CLVLayer &layer) { layer.layerColorMod()->setOpacityColorMod(opacity); });
}

void CLVLayersDrawer::layerTintFractionAction(double value)
{
    const double fraction = std::clamp(value, 0.0, 1.0);
    changeSelectedLayers("Change Layer Tint Amount",
                         [fraction](CLVLayer &layer) { layer.layerColorMod()->setTintFractionColorMod(fraction); });
}

void CLVLayersDrawer::layerTintColorWellAction(const Color &color)
{
    changeSelectedLayers("Change Layer Tint Color", [&color](CLVLayer &layer) { layer.layerColorMod()->setTintColorColorMod(color); });
}

// Also the last step of a change to the hidden dimensions, through changeSelectedLayers. Without a
// canvas the redraw is skipped, but the drawer still syncs.
void CLVLayersDrawer::applyColorMod()
{
    if (CanvasContext *context = canvas())
        context->setNeedsDisplay();
    requestLayersDrawerSync();
    syncManagerFlush();
}

// --- the undo of every change ---------------------------------------------------------------------

void CLVLayersDrawer::registerLayerRecordUndo(const PlistArray &before, const char *actionName)
{
    CLVDocument *document = graphicDocument();
    if (!document)
        return;
    // This must run after the change, as it records the state the redo returns to. Both records
    // are copied into the closure, so later edits to the layers don't touch them.
    const PlistArray after = CLVDocument::recordLayerStates(document->layers());
    document->undoManager().registerUndo(this, [this, before, after] { restoreValuesForLayersWithNewRecordArray(before, after); });
    document->undoManager().setActionName(clvLocalizedString(QString::fromLatin1(actionName)));
}

void CLVLayersDrawer::restoreValuesForLayersWithNewRecordArray(const PlistArray &record, const PlistArray &replaced)
{
    CLVDocument *document = graphicDocument();
    if (!document)
        return;
    // Registers itself with the two records swapped, which lets undo and redo alternate for as
    // long as needed. After opacity goes from 1 to 0.5, undo applies the record with 1 and
    // registers the one with 0.5 for redo.
    document->undoManager().registerUndo(this, [this, record, replaced] { restoreValuesForLayersWithNewRecordArray(replaced, record); });
    const CLVDocument::LayerRecordApplied applied = document->applyLayerStateRecord(record);
    std::vector<CLVLayer *> visible;
    document->loadVisibleLayers(&visible);
    bool redisplay = false;
    // A change of hidden dimensions matters to the canvas only on a layer that is visible once the
    // record is applied. Named layers in the record ask for a redraw on their own.
    for (CLVLayer *layer : applied.hideDimensionsChanged)
        redisplay = redisplay || std::find(visible.begin(), visible.end(), layer) != visible.end();
    // The full refresh is kept for an open drawer whose hidden dimensions changed; the sync
    // request below is made in either case.
    const bool refresh = !applied.hideDimensionsChanged.empty() && clvDrawerState() == DrawerState::Open;
    if (CanvasContext *context = canvas(); context && (redisplay || applied.layersNamed > 0))
        context->setNeedsDisplay();
    if (refresh)
        refreshLayersDrawer();
    requestLayersDrawerSync();
    syncManagerFlush();
}

} // namespace velloran
