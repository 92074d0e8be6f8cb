/*
 * Shows which graphic of the drawing the drawer is about and lets the user pick another by
 * stepping, by typing an index, name or UUID, or by changing the layer. The load methods read the
 * document and the focus graphic and write the controls; the action methods go the other way and
 * mostly end in selectOnly, which replaces the selection and syncs the drawer. The document holds
 * the specifier that says what the combo box text means. The layer pop-up's current item is state
 * too: an index, typed or stepped to, counts in that layer.
 */
#include "ui/details/DetailsGraphicSelector.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/context/CanvasCommandServices.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/onscreen/CanvasOnScreenLists.h"
#include "canvas/selection/CanvasSelection.h"
#include "foundation/LocalizedStrings.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/graphic/GraphicUUID.h"
#include "model/hosts/GraphicRoles.h"
#include "model/layer/CLVLayer.h"
#include "text/area/CLVTextArea.h"
#include "ui/details/CLVGDetailsDrawer.h"
#include "ui/details/DetailsLayerPopUp.h"
#include "ui/layers/CLVLayersDrawer.h"
#include "ui/layers/inspector/CLVGPropertyTarget.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QSpinBox>

namespace velloran {

namespace {

// Item positions in the combo box double as specifier codes, so this count bounds both.
constexpr int kSpecifierCount = 3;

int specifierItem(std::int32_t specifier)
{
    // A stored specifier outside the three items falls back to the index, so the combo box has
    // something valid to show.
    return specifier >= 0 && specifier < kSpecifierCount ? int(specifier) : kSpecifierIndex;
}

Index graphicCount(const CLVLayer *layer)
{
    return layer ? Index(layer->graphics().size()) : 0;
}

// Whether a graphic of the drawing other than the focus graphic, a group's member included, is
// named so.
bool nameInUseByAnother(const CLVDocument &document, const QString &name, const CLVGraphic *focus)
{
    for (const std::shared_ptr<CLVLayer> &layer : document.layers())
        for (const std::shared_ptr<CLVGraphic> &graphic : layer->graphics()) {
            // The search goes into groups, so the result may be a member and not the graphic
            // asked. Finding the focus graphic itself does not count as a clash.
            CLVGraphic *found = graphic ? graphic->graphicWithName(name) : nullptr;
            if (found && found != focus)
                return true;
        }
    return false;
}

} // namespace

QString clvNoValuePlaceholderForSpecifier(int specifier)
{
    // Any specifier other than name or UUID gets the graphic wording. Unlocalised, the name's
    // placeholder reads --No Name--; other methods compare against this exact text to tell a
    // placeholder from an entry.
    const char *word = specifier == kSpecifierName ? "No Name" : specifier == kSpecifierUUID ? "No UUID" : "No Graphic";
    return QStringLiteral("--%1--").arg(clvLocalizedString(QString::fromLatin1(word)));
}

Index clvSelectionIndexFromText(const QString &text, Index maxIndex, bool *found)
{
    *found = false;
    // Empty text and text without digits both return 0 with found false, so the caller must look
    // at found to tell them from a typed 0.
    if (text.isEmpty())
        return 0;
    // Takes the first run of digits wherever it stands, so the shown text "Index: 7" gives 7 when
    // Return is pressed on it. A minus sign is not part of the run: "-5" gives 5.
    static const QRegularExpression digits(QStringLiteral("[0-9]+"));
    const QRegularExpressionMatch match = digits.match(text);
    if (!match.hasMatch())
        return 0;
    *found = true;
    // A run too long for an integer is past any last graphic.
    bool fits = false;
    const qlonglong value = match.captured().toLongLong(&fits);
    if (fits && value < 1)
        return 0;
    // With a last index of 4, "12" gives 4, and so does a run too long for the integer. A negative
    // maxIndex turns the clamp off.
    if (maxIndex >= 0 && (!fits || value > maxIndex))
        return maxIndex;
    return fits ? Index(value) : 0;
}

// --- the combo box ------------------------------------------------------------------------------

DetailsNameUUIDComboBox::DetailsNameUUIDComboBox(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(true);
    // Typed text must not become a fourth item, since item positions are specifier codes.
    setInsertPolicy(QComboBox::NoInsert);
    // With duplicates allowed, Return never looks for an item of the typed text: the typed text
    // is the user's entry, not a choice of specifier.
    setDuplicatesEnabled(true);
    // An editable combo box completes from its items by default, which here would offer
    // placeholders and the current values as the user types.
    lineEdit()->setCompleter(nullptr);
}

void DetailsNameUUIDComboBox::showPopup()
{
    // The base class sets the list's current row as it opens, so the matched row is set afterwards
    // or it would be overwritten. Without a matcher, or with no match, the base class's choice
    // stays.
    QComboBox::showPopup();
    const int named = matcher_ ? matcher_(lineEdit()->text()) : -1;
    if (named >= 0 && named < count())
        view()->setCurrentIndex(model()->index(named, modelColumn(), rootModelIndex()));
}

// --- the selector -------------------------------------------------------------------------------

DetailsGraphicSelector::DetailsGraphicSelector(CLVGDetailsDrawer &drawer, QWidget *parent)
    : QWidget(parent)
    , drawer_(drawer)
{
    setObjectName(QStringLiteral("detailsGraphicSelector"));
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    total_ = new QLabel(this);
    total_->setObjectName(QStringLiteral("totalNumberOfGraphics"));
    stepper_ = new QSpinBox(this);
    stepper_->setObjectName(QStringLiteral("currentGraphicStepper"));
    // With tracking off, typing 12 reports 12 once the edit ends, not 1 and then 12, which would
    // select a graphic on the way.
    stepper_->setKeyboardTracking(false);
    combo_ = new DetailsNameUUIDComboBox(this);
    combo_->setObjectName(QStringLiteral("nameUUIDComboBox"));
    // Placeholders create the three items; syncGraphicSpecifier later rewrites their texts in
    // place and never adds or removes one.
    for (int item = 0; item < kSpecifierCount; ++item)
        combo_->addItem(clvNoValuePlaceholderForSpecifier(item));
    combo_->setItemMatcher([this](const QString &text) { return indexOfItemWithStringValue(text); });
    activeOnly_ = new QCheckBox(clvLocalizedString(QStringLiteral("Active Layer Only")), this);
    activeOnly_->setObjectName(QStringLiteral("activeLayerOnlyCheckBox"));
    layerPopup_ = new QComboBox(this);
    layerPopup_->setObjectName(QStringLiteral("layerGraphicPopup"));

    layout->addWidget(total_, 0, 0);
    layout->addWidget(stepper_, 0, 1);
    layout->addWidget(combo_, 0, 2);
    layout->setColumnStretch(2, 1);
    layout->addWidget(activeOnly_, 1, 0, 1, 3);
    layout->addWidget(layerPopup_, 2, 0, 1, 3);

    // Only the user's own changes act: the loads set every control with its signals blocked.
    connect(stepper_, &QSpinBox::valueChanged, this, [this](int value) { currentGraphicStepperAction(value); });
    connect(combo_, &QComboBox::activated, this, [this](int item) { nameUUIDAction(item); });
    // This fires on Return and again when the field loses focus, so the handler has to cope with a
    // second end of the same edit.
    connect(combo_->lineEdit(), &QLineEdit::editingFinished, this, [this] { controlTextDidEndEditing(); });
    connect(activeOnly_, &QCheckBox::clicked, this, [this] { activeLayerOnlyCheckboxAction(); });
    connect(layerPopup_, &QComboBox::activated, this, [this](int item) { layerGraphicPopupAction(item); });
}

// --- loads ----------------------------------------------------------------------------------------

Index DetailsGraphicSelector::returnNumberGraphics() const
{
    CLVDocument *document = drawer_.document();
    if (!document)
        return 0;
    Index count = activeOnly_->isChecked() ? Index(document->graphicsForActiveLayer().size())
                                           : Index(document->graphicsForVisibleLayersIncludeGuides(false).size());
    // A graphic still being created adds one to the count, whichever way the layers are counted.
    if (CanvasContext *canvas = drawer_.canvas(); canvas && canvas->commandServices().creatingGraphic())
        ++count;
    return count;
}

void DetailsGraphicSelector::loadTotalNumberOfGraphics()
{
    total_->setText(QString::number(returnNumberGraphics()));
}

void DetailsGraphicSelector::loadCurrentSelectionIndex_UUID_name()
{
    combo_->setEnabled(true);
    const Index count = returnNumberGraphics();
    {
        const QSignalBlocker quiet(stepper_);
        if (count <= 0) {
            stepper_->setEnabled(false);
            combo_->setEnabled(false);
        } else {
            stepper_->setEnabled(true);
            stepper_->setWrapping(false);
            // One below the first graphic, so that stepping down from it reaches the previous
            // layer (or the last graphic of the active layer).
            const std::shared_ptr<CLVGraphic> focus = drawer_.focusGraphic();
            // The top is the count itself, one past the last index of a single layer, so stepping
            // up from the last graphic still reports a change. Three graphics in one layer give -1
            // to 3: stepping up from 2 reports 3, which wraps. Without a focus graphic the range
            // is -1 to 0 and the value -1, so one step up asks for the first graphic. The range
            // goes first because setValue clamps to it.
            stepper_->setRange(-1, focus ? int(std::min<Index>(count, INT_MAX)) : 0);
            stepper_->setValue(focus ? int(focus->graphicLayerIndex()) : -1);
        }
    }
    syncGraphicSpecifier();
}

void DetailsGraphicSelector::syncGraphicSpecifier()
{
    CLVDocument *document = drawer_.document();
    if (!document)
        return;
    const int chosen = specifierItem(document->graphicSpecifier());
    // The range counted once for the three items: it walks every visible layer.
    const std::shared_ptr<CLVGraphic> focus = drawer_.focusGraphic();
    // A focus graphic with a count of zero is treated as none, so the items show placeholders.
    const CLVGraphic *named = focus && returnNumberGraphics() > 0 ? focus.get() : nullptr;
    const QSignalBlocker quiet(combo_);
    for (int item = 0; item < kSpecifierCount; ++item)
        combo_->setItemText(item, itemText(item, named));
    combo_->setCurrentIndex(chosen);
    // Setting the text also clears the line edit's modified flag, which controlTextDidEndEditing
    // reads to tell a typed edit from text written here.
    combo_->lineEdit()->setText(combo_->itemText(chosen));
}

void DetailsGraphicSelector::syncActiveOnlyCheckBox()
{
    CLVDocument *document = drawer_.document();
    if (!document)
        return;
    std::vector<CLVLayer *> visible;
    document->loadVisibleLayers(&visible);
    // Disabled unless there is a real choice. With several visible layers the mode decides whether
    // it can be clicked and its check mark is kept; with one or none it is checked and stays
    // disabled.
    activeOnly_->setEnabled(false);
    if (visible.size() > 1) {
        const LayerSelectMode mode = document->layerSelect();
        activeOnly_->setEnabled(mode == LayerSelectMode::SelectOthers || mode == LayerSelectMode::SelectAll);
        return;
    }
    const QSignalBlocker quiet(activeOnly_);
    activeOnly_->setChecked(true);
}

void DetailsGraphicSelector::syncLayerGraphicPopup()
{
    // The namespace is spelled out because the member of the same name hides the free function.
    if (CLVDocument *document = drawer_.document())
        velloran::syncLayerGraphicPopup(*layerPopup_, *document, drawer_.focusGraphic().get());
}

// --- the combo box's items ----------------------------------------------------------------------

QString DetailsGraphicSelector::comboItemText(int item) const
{
    const std::shared_ptr<CLVGraphic> focus = drawer_.focusGraphic();
    return itemText(item, focus && returnNumberGraphics() > 0 ? focus.get() : nullptr);
}

QString DetailsGraphicSelector::itemText(int item, const CLVGraphic *focus)
{
    // An out-of-range item is treated as the index item, in the placeholder as well as in the real
    // text.
    item = specifierItem(item);
    if (!focus)
        return clvNoValuePlaceholderForSpecifier(item);
    switch (item) {
    case kSpecifierName:
        return focus->nameGraphic() ? *focus->nameGraphic() : clvNoValuePlaceholderForSpecifier(item);
    case kSpecifierUUID:
        return focus->graphicUUID() ? *focus->graphicUUID() : clvNoValuePlaceholderForSpecifier(item);
    default:
        break;
    }
    return QStringLiteral("%1: %2").arg(clvLocalizedString(QStringLiteral("Index"))).arg(focus->graphicLayerIndex());
}

int DetailsGraphicSelector::indexOfItemWithStringValue(const QString &text) const
{
    CLVDocument *document = drawer_.document();
    // A null string matches nothing, while an empty one goes on to be compared.
    if (text.isNull() || !document)
        return -1;
    const std::shared_ptr<CLVGraphic> focus = drawer_.focusGraphic();
    if (focus && returnNumberGraphics() > 0) {
        const std::int32_t specifier = document->graphicSpecifier();
        // Compares with the one value the document's specifier selects, not with all three: while
        // names are shown, text equal to the graphic's UUID is no match. For the index, held is
        // null and the whole shown text must agree.
        const std::optional<QString> *held = specifier == kSpecifierUUID   ? &focus->graphicUUID()
                                             : specifier == kSpecifierName ? &focus->nameGraphic()
                                                                           : nullptr;
        if (held ? (*held && **held == text) : (specifier == kSpecifierIndex && text == comboItemText(kSpecifierIndex)))
            return int(specifier);
    }
    // Placeholders are tried for every item, whatever the current specifier is.
    for (int item = 0; item < kSpecifierCount; ++item)
        if (text == clvNoValuePlaceholderForSpecifier(item))
            return item;
    return -1;
}

// --- the user's actions -----------------------------------------------------------------------------

void DetailsGraphicSelector::nameUUIDAction(int item)
{
    CLVDocument *document = drawer_.document();
    if (!document || item < 0 || item >= kSpecifierCount)
        return;
    // Choosing an item changes what the box displays and how typing is read; the selection stays
    // as it is.
    document->setGraphicSpecifier(item);
    syncGraphicSpecifier();
}

void DetailsGraphicSelector::controlTextDidEndEditing()
{
    CLVDocument *document = drawer_.document();
    if (!document)
        return;
    combo_->setEnabled(true);
    // Leaving the field also ends an edit: with nothing typed it picks nothing, or a click
    // elsewhere would cut a selection of several down to its first graphic.
    if (returnNumberGraphics() == 0 || !combo_->lineEdit()->isModified())
        return;
    const QString text = combo_->lineEdit()->text();
    const std::int32_t specifier = document->graphicSpecifier();
    if (specifier == kSpecifierIndex) {
        // Clamped to the layer the index counts in, so that a number past its end picks its last
        // graphic rather than nothing.
        bool found = false;
        // In a layer of five graphics, typing 12 picks index 4. An empty layer passes -1, which
        // leaves the number unclamped, and switchSelectedGraphic then refuses it.
        const Index index = clvSelectionIndexFromText(text, graphicCount(currentLayerForGDetails()) - 1, &found);
        if (found)
            switchSelectedGraphic(index);
        // The text shown again when nothing (or nothing new) was picked.
        loadCurrentSelectionIndex_UUID_name();
        return;
    }
    if (!drawer_.focusGraphic() || (specifier != kSpecifierName && specifier != kSpecifierUUID))
        return;
    // The placeholder shown for a graphic without a name or UUID ends an edit as well (a click
    // elsewhere ends it): it is no entry, and would otherwise become the graphic's name.
    if (text != clvNoValuePlaceholderForSpecifier(specifier))
        endNameOrUUIDEditing(specifier, text.trimmed());
    // Brings back the real name or UUID when the entry was refused or was just the placeholder.
    loadCurrentSelectionIndex_UUID_name();
}

void DetailsGraphicSelector::endNameOrUUIDEditing(int specifier, const QString &text)
{
    // The caller has checked that there is a document and a focus graphic; neither is tested again
    // here.
    CLVDocument *document = drawer_.document();
    const std::shared_ptr<CLVGraphic> focus = drawer_.focusGraphic();
    const bool uuid = specifier == kSpecifierUUID;
    const std::optional<QString> &current = uuid ? focus->graphicUUID() : focus->nameGraphic();
    const CLVGPropertyTarget target = CLVGPropertyTarget::graphic(focus);
    QString error;
    if (!text.isEmpty()) {
        // Ending an edit without a change (a second end as the field loses focus) is no step.
        if (current == text)
            return;
        // Every graphic counts, group members too: a lookup by name or UUID takes the first
        // holder, so a second one would make the selector and the automation find the wrong one.
        const bool used = uuid ? document->uuidInUse(text, focus.get())
                               : nameInUseByAnother(*document, text, focus.get());
        if (!used) {
            if (uuid)
                target.changeUUID(text, &error);
            else
                target.changeName(text, &error);
            return;
        }
        // A name or UUID already taken is read as a request to go to its holder, and the focus
        // graphic keeps its own. If no selectable graphic holds it, the null result makes the
        // switch do nothing.
        switchSelectedGraphicObject(selectableHolderOf(text, specifier));
        return;
    }
    // An emptied entry removes the name or UUID when the drawing has no UUID of its own; otherwise
    // the graphic gets a new one in its place.
    if (!document->documentUUID()) {
        if (current)
            uuid ? target.changeUUID(std::nullopt, &error) : target.changeName(std::nullopt, &error);
        return;
    }
    // A fresh identity: a new UUID, or the graphic's kind name made unique in the drawing.
    if (uuid)
        target.changeUUID(newGraphicUUIDString(), &error);
    else
        target.changeName(focus->graphicClass().typeNameForMenu(), &error);
}

std::shared_ptr<CLVGraphic> DetailsGraphicSelector::selectableHolderOf(const QString &text, int specifier) const
{
    CanvasContext *canvas = drawer_.canvas();
    if (!canvas)
        return nullptr;
    for (const std::shared_ptr<CLVGraphic> &graphic : canvas->onScreen().selectableGraphics()) {
        CLVGraphic *found = specifier == kSpecifierUUID ? graphic->graphicWithUUID(text) : graphic->graphicWithName(text);
        // Returns the selectable graphic that was searched, not the member found inside it, so a
        // match within a group selects the group.
        if (found)
            return graphic;
    }
    return nullptr;
}

void DetailsGraphicSelector::currentGraphicStepperAction(int value)
{
    CLVDocument *document = drawer_.document();
    if (!document || !drawer_.canvas())
        return;
    const std::shared_ptr<CLVGraphic> focus = drawer_.focusGraphic();
    CLVLayer *focusLayer = focus && focus->graphicLayer() ? focus->graphicLayer() : document->activeLayer();
    Index target = value;
    if (activeOnly_->isChecked()) {
        const Index count = Index(document->graphicsForActiveLayer().size());
        // Wraps inside the active layer: with five graphics, -1 gives 4 and 5 gives 0.
        target = value < 0 ? (count < 2 ? 0 : count - 1) : (value >= count ? 0 : value);
    } else {
        std::vector<CLVLayer *> visible;
        document->loadVisibleLayers(&visible);
        const Index layers = Index(visible.size());
        const auto at = std::find(visible.begin(), visible.end(), focusLayer);
        // A focus layer that is not visible starts the search from the first visible one.
        const Index from = at == visible.end() ? 0 : Index(at - visible.begin());
        Index landed = from;
        const bool below = value < 0;
        // The stepper's range may span several layers, so the end of the current layer is tested
        // here and not left to the stepper's maximum.
        const bool past = !below && value >= graphicCount(currentLayerForGDetails());
        if (layers >= 1 && (below || past)) {
            // The next visible layer with graphics that way, wrapping; the same layer again when
            // no other has any.
            for (Index step = 1; step < layers; ++step) {
                // The remainder of a negative number is negative in C++, hence the added layer
                // count: stepping below from 0 with three layers gives -1, then 2, the last layer.
                const Index candidate = ((below ? from - step : from + step) % layers + layers) % layers;
                if (graphicCount(visible[std::size_t(candidate)]) > 0) {
                    landed = candidate;
                    break;
                }
            }
            // Going down lands on the last graphic of the layer reached, going up on its first. If
            // landed never moved, this wraps within the same layer.
            target = below ? graphicCount(visible[std::size_t(landed)]) - 1 : 0;
        }
        if (landed != from) {
            CLVLayer *layer = visible[std::size_t(landed)];
            if (CLVLayersDrawer *layersDrawer = drawer_.layersDrawer();
                layersDrawer && layersDrawer->clvDrawerState() == DrawerState::Open)
                layersDrawer->selectLayer(layer);
            // The pop-up has to move before switchSelectedGraphic runs, because that method finds
            // its layer through the pop-up's current item. Otherwise the new index would be
            // applied to the layer just left.
            const Index item = document->indexForLayer(layer);
            if (item != kNotFound) {
                const QSignalBlocker quiet(layerPopup_);
                layerPopup_->setCurrentIndex(int(item));
            }
        }
    }
    switchSelectedGraphic(target);
    // Puts the stepper back on the focus graphic's index, also when the pick was refused and the
    // stepper stands at a value such as -1.
    loadCurrentSelectionIndex_UUID_name();
}

void DetailsGraphicSelector::activeLayerOnlyCheckboxAction()
{
    drawer_.syncGDetailsDrawer();
}

void DetailsGraphicSelector::layerGraphicPopupAction(int item)
{
    CLVDocument *document = drawer_.document();
    CanvasContext *canvas = drawer_.canvas();
    if (!document || !canvas)
        return;
    velloran::layerGraphicPopupAction(*document, *canvas, item);
    drawer_.syncGDetailsDrawer();
}

// --- selecting ----------------------------------------------------------------------------------------

CLVLayer *DetailsGraphicSelector::currentLayerForGDetails() const
{
    CLVDocument *document = drawer_.document();
    if (!document)
        return nullptr;
    // When the pop-up's item gives no layer, the active layer stands in.
    CLVLayer *chosen = detailsLayerAtItem(*document, layerPopup_->currentIndex());
    return chosen ? chosen : document->activeLayer();
}

Index DetailsGraphicSelector::switchSelectedGraphic(Index index)
{
    CLVLayer *layer = currentLayerForGDetails();
    const std::shared_ptr<CLVGraphic> focus = drawer_.focusGraphic();
    // Returned when nothing is picked, so the result is the index in force after the call, or -1
    // without a focus graphic.
    const Index unchanged = focus ? focus->graphicLayerIndex() : -1;
    if (!layer || !drawer_.canvas())
        return unchanged;
    // Runs before the selection changes, while the old graphics can still be listed and their
    // areas marked for redrawing.
    redisplaySelection();
    // A layer stepped into that has no graphics asks for index -1: nothing to pick there.
    if (index < 0 || index >= graphicCount(layer))
        return unchanged;
    selectOnly(layer->graphics()[std::size_t(index)]);
    return index;
}

void DetailsGraphicSelector::switchSelectedGraphicObject(const std::shared_ptr<CLVGraphic> &graphic)
{
    if (!graphic || !drawer_.canvas())
        return;
    redisplaySelection();
    selectOnly(graphic);
}

void DetailsGraphicSelector::redisplaySelection()
{
    // Callers check that there is a canvas before coming here.
    CanvasContext *canvas = drawer_.canvas();
    for (const std::shared_ptr<CLVGraphic> &graphic : canvas->selection().orderedSelectedGraphics()) {
        canvas->setNeedsDisplayInRect(graphic->selectedBounds());
        // For a text area held in another graphic, the container's area is redrawn as well.
        if (const auto *text = textAreaGraphicOf(graphic.get()))
            if (const std::shared_ptr<CLVGraphic> container = text->containingGraphicO())
                canvas->setNeedsDisplayInRect(container->selectedBounds());
    }
}

void DetailsGraphicSelector::selectOnly(const std::shared_ptr<CLVGraphic> &graphic)
{
    CanvasContext *canvas = drawer_.canvas();
    CLVDocumentController *controller = drawer_.controller();
    // One change of selection: the empty one between would bring up the drawing's page first.
    if (controller)
        controller->pushHoldOffSync(HoldOffLevel::Size);
    canvas->selection().clearSelection();
    canvas->selection().selectGraphicAction(graphic);
    if (controller)
        controller->popHoldOffSync();
    canvas->setNeedsDisplayInRect(graphic->selectedBounds());
    drawer_.syncGDetailsDrawer();
}

} // namespace velloran
