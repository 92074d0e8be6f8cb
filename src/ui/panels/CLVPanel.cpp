/*
 * Holds what palettes have in common: the registry of living palettes, the inspected drawing, sync
 * requests, unit conversion, defaults for new items and the building of palette windows.
 * Constructor and destructor keep the registry current, and the searches for parameter palettes
 * and drag targets walk it in creation order. Defaults move between the palette's live default
 * target and UserDefaults under the palette's key, and an empty key means that nothing is stored.
 * Changes to the target or the units end in a sync request, which brings the controls up to date.
 */
#include "ui/panels/CLVPanel.h"

#include "model/hosts/GraphicDocumentContext.h"
#include "ui/panels/CLVFineScaleView.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/context/CanvasContext.h"
#include "foundation/LocalizedStrings.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "ui/context/MainWindows.h"
#include "ui/panels/CLVPropertyDragView.h"
#include "ui/panels/CLVRollupView.h"

#include <QApplication>
#include <QLocale>
#include <QWidget>

#include <algorithm>

namespace velloran {

namespace {


std::vector<CLVPanel *> &panelRegistry()
{
    // A local static is built on first use, so the registry exists however early the first palette
    // is made.
    static std::vector<CLVPanel *> panels;
    return panels;
}

const PanelIdentity &basePanelIdentity()
{
    static const PanelIdentity identity{QStringLiteral("Panel"), 0, std::nullopt, std::nullopt, std::nullopt, QString()};
    return identity;
}

} // namespace

CLVPanel::CLVPanel(CLVPanelServices services)
    : CLVWindowController(std::move(services))
{
    panelRegistry().push_back(this);
}

CLVPanel::~CLVPanel()
{
    // The icons ask the palette about itself as its window closes, which happens after this
    // palette is gone: they go first.
    delete propertyDragView_.data();
    delete rollupView_.data();
    delete fineScaleView_;
    if (MainWindows *windows = panelServices().mainWindows; windows && mainWindowListener_)
        windows->removeListener(mainWindowListener_);
    auto &panels = panelRegistry();
    panels.erase(std::remove(panels.begin(), panels.end(), this), panels.end());
}

const PanelIdentity &CLVPanel::identity() const
{
    return basePanelIdentity();
}

QString CLVPanel::panelNameForMenu() const
{
    return clvLocalizedString(identity().name);
}

bool CLVPanel::isPanelVisible() const
{
    auto *self = const_cast<CLVPanel *>(this);
    // The loaded test comes first, so window() is called only on a palette whose window has
    // loaded.
    return windowHasLoaded() && self->window() && self->window()->isVisible();
}

double CLVPanel::titleBarHeight() const
{
    auto *self = const_cast<CLVPanel *>(this);
    const QWidget *panel = windowHasLoaded() ? self->window() : nullptr;
    // A frame 330 high around content 300 high gives 30; a palette without a loaded window gives
    // 0.
    return panel ? double(panel->frameGeometry().height() - panel->height()) : 0;
}

const std::vector<QString> &parameterPanelNames()
{
    static const std::vector<QString> names = [] {
        std::vector<QString> list;
        for (const char *name : kParameterPanelNames)
            list.push_back(QString::fromUtf8(name));
        return list;
    }();
    return names;
}

// Each listed name has one slot, so the result follows the order of the names, not of creation.
// With names A, B, C and palettes made in the order C1, A1, C2, the slots hold A1, nothing, C2 and
// the result is A1, C2. Palettes whose name is not listed are left out.
std::vector<CLVPanel *> CLVPanel::allParameterPanels()
{
    const std::vector<QString> &names = parameterPanelNames();
    std::vector<CLVPanel *> byName(names.size(), nullptr);
    // The registry holds the palettes in the order they were made: of two forms of one palette
    // the later, the form switched to last, stands for it.
    for (CLVPanel *panel : panelRegistry()) {
        const auto at = std::find(names.begin(), names.end(), panel->panelName());
        if (at != names.end())
            byName[std::size_t(at - names.begin())] = panel;
    }
    std::vector<CLVPanel *> panels;
    panels.reserve(names.size());
    for (CLVPanel *panel : byName) {
        if (panel)
            panels.push_back(panel);
    }
    return panels;
}

void CLVPanel::setMainWindowDocument(const std::shared_ptr<CLVDocument> &document)
{
    // A hidden palette takes the new document too, but no sync is requested for it here.
    setInspectingDocument(document);
    if (isPanelVisible())
        requestSync();
}

UndoManager *CLVPanel::undoManager()
{
    const std::shared_ptr<CLVDocument> document = inspectingDocument();
    // The local hold on the document ends on return, so a caller that keeps the pointer must hold
    // the document itself.
    return document ? &documentContextOf(document.get())->undoManager() : nullptr;
}

void CLVPanel::setHoldoffSync(bool holdoff)
{
    // The flag is a plain bool, not a count: one call with false ends any number of calls with
    // true. The canvas is looked up anew on each call, so both calls of a pair belong to the same
    // inspected drawing. Without a drawing, controller or canvas only the palette's own flag
    // changes.
    holdoffSync_ = holdoff;
    const std::shared_ptr<CLVDocument> document = inspectingDocument();
    CLVDocumentController *controller = document ? CLVDocumentController::of(documentContextOf(document.get())->graphicController()) : nullptr;
    if (CanvasContext *canvas = controller ? controller->canvasContext() : nullptr)
        canvas->setDocViewFlag(kHoldOffColorSyncBit, holdoff);
}

void CLVPanel::requestSync()
{
    // The sync manager receives syncPanel instead of it being called here, so a caller must not
    // count on the controls being current on return.
    syncManager().request(this, &SyncTarget::syncPanel);
}

void CLVPanel::invalidateFineScaleView()
{
    // The formatters go first, so that the redraw and the sync show numbers in the new units.
    fineScale_.syncFormatters();
    if (fineScaleView_)
        fineScaleView_->invalidate();
    requestSync();
}

// Native units go in and the palette's chosen units come out; scaleFromTargetUnits is the inverse,
// apart from rounding. With millimetres chosen and a native unit of 1/72 inch, 72 becomes 25.4.
double CLVPanel::scaleToTargetUnits(double points) const
{
    return fineScale_.unitsFineScale().convertDoubleFromUnits(points, CLVUnits::nativeUnits());
}

double CLVPanel::scaleFromTargetUnits(double value) const
{
    return fineScale_.unitsFineScale().convertDoubleToUnits(value, CLVUnits::nativeUnits());
}

// --- defaults ---------------------------------------------------------------------------------------

void CLVPanel::useCurrent(const std::optional<PlistDictionary> &current, std::optional<std::uint64_t> buttonModifiers)
{
    // Without a dictionary from the caller, the palette's present default target is the source;
    // with neither, nothing is stored or loaded.
    const std::optional<PlistDictionary> source = current ? current : defaultPanelTarget();
    if (!source)
        return;
    const QString key = userDefaultKey();
    // No flags at all means the call did not come from a click, and that stores. Flags of 0, as a
    // keyboard press of CLVOptionButton leaves them, are a plain press and change only the live
    // target.
    if ((!buttonModifiers || panelCommandKeyHeld(buttonModifiers)) && !key.isEmpty())
        UserDefaults::standard().setValue(key, PlistValue(*source));
    loadDefaultPanelTarget(*source);
    requestSync();
}

void CLVPanel::useDefaultForNewItemsButtonAction(std::optional<std::uint64_t> buttonModifiers)
{
    const QString key = userDefaultKey();
    // Only a plain click on a palette with a key looks for a stored default. Command, absent
    // flags, an empty key or a stored value that is not a dictionary lead to the factory default,
    // which also removes what is stored.
    if (buttonModifiers && !panelCommandKeyHeld(buttonModifiers) && !key.isEmpty()) {
        const PlistValue &stored = UserDefaults::standard().value(key);
        if (stored.isDictionary()) {
            loadDefaultPanelTarget(stored.toDictionary());
            requestSync();
            return;
        }
    }
    restoreFactoryDefaults();
}

void CLVPanel::restoreFactoryDefaults()
{
    // A palette without a factory default returns before the removal, so its stored value
    // survives.
    const std::optional<PlistDictionary> factory = defaultDefault();
    if (!factory)
        return;
    const QString key = userDefaultKey();
    if (!key.isEmpty() && !UserDefaults::standard().value(key).isNone())
        UserDefaults::standard().removeValue(key);
    loadDefaultPanelTarget(*factory);
    requestSync();
}

bool CLVPanel::defaultTargetMatches(const PlistDictionary &stored) const
{
    const std::optional<PlistDictionary> target = defaultPanelTarget();
    // A palette without a default target has nothing that could differ, so it counts as matching.
    return !target || *target == stored;
}

bool CLVPanel::defaultTargetIsFactory() const
{
    const std::optional<PlistDictionary> target = defaultPanelTarget();
    // When a target exists but there is no factory default, the optionals differ and the answer is
    // false.
    return !target || target == defaultDefault();
}

void CLVPanel::useDefaults(const std::optional<PlistDictionary> &dictionary, std::uint32_t scope)
{
    const QString key = userDefaultKey();
    // Other scope bits are ignored. Only the stored copy changes here; the live default target
    // stays as it is, and no dictionary means removal.
    if ((scope & kPanelDefaultsStoredScope) == 0 || key.isEmpty())
        return;
    if (dictionary)
        UserDefaults::standard().setValue(key, PlistValue(*dictionary));
    else
        UserDefaults::standard().removeValue(key);
}

// --- hooks -------------------------------------------------------------------------------------------

void CLVPanel::clearPendingWindowShade()
{
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kPaletteHandledByUserNotification));
}

void CLVPanel::recordPanelStates()
{
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kPaletteStatesChangedNotification));
}

// Unlike allParameterPanels, this keeps creation order and can return two forms of one palette.
std::vector<CLVPanel *> CLVPanel::allPanelsWithDragTarget()
{
    std::vector<CLVPanel *> palettes;
    for (CLVPanel *panel : panelRegistry()) {
        if (panel->acceptsCanvasGraphicDrags())
            palettes.push_back(panel);
    }
    return palettes;
}

std::vector<CLVPanel *> CLVPanel::onScreenPanelsWithDragTarget()
{
    std::vector<CLVPanel *> palettes;
    for (CLVPanel *panel : panelRegistry()) {
        // Visibility implies a loaded window, which screenPointOverDragTarget relies on when it
        // calls window() without a check.
        if (panel->acceptsCanvasGraphicDrags() && panel->isPanelVisible())
            palettes.push_back(panel);
    }
    return palettes;
}

bool CLVPanel::screenPointOverDragTarget(QPoint globalPosition)
{
    for (CLVPanel *panel : onScreenPanelsWithDragTarget()) {
        const QWidget *target = panel->dragTargetView();
        // The target's own rectangle is mapped to screen coordinates: 40 by 20 at (300, 200)
        // covers x 300 to 339 and y 200 to 219. The frame is tested as well because a child widget
        // can reach beyond its window.
        if (target && target->isVisible() && panel->window()->frameGeometry().contains(globalPosition)
            && QRect(target->mapToGlobal(QPoint(0, 0)), target->size()).contains(globalPosition))
            return true;
    }
    return false;
}

void CLVPanel::installFineScaleView(QWidget *window)
{
    if (fineScaleView_ || !window)
        return;
    new CLVFineScaleView(*this, window);
}

// The image sits in the top row, measured from the right edge: in a window 240 wide, an image 16
// wide starts at 224 less the inset. The frame must be computed again when the width changes.
QRect CLVPanel::fineScaleViewFrameWithImage(QSize image, int windowWidth) const
{
    return QRect(QPoint(windowWidth - image.width() - CLVFineScaleView::kRightInset, 0), image);
}

QRect CLVPanel::propertyDragViewFrameWithImage(QSize image, int windowWidth) const
{
    return QRect(QPoint(windowWidth - image.width() - kPropertyDragViewRightInset, 0), image);
}

void CLVPanel::installPropertyDragView(QWidget *window)
{
    // A palette with an empty drag type has nothing to drag and gets no icon; an existing icon is
    // kept.
    if (propertyDragView_ || !window || propertyDragType().isEmpty())
        return;
    propertyDragView_ = new CLVPropertyDragView(*this, window);
}

CLVPropertyDragView *CLVPanel::propertyDragView() const
{
    return propertyDragView_.data();
}

bool CLVPanel::libraryAcceptsPropertyDrag() const
{
    const std::function<bool()> &accepts = panelServices().libraryAcceptsPropertyDrag;
    // The service is optional, and calling an empty std::function would throw, so it is tested
    // first.
    return accepts && accepts();
}

void CLVPanel::preparePanelWindow(QWidget *window, const QString &autosaveName)
{
    // Changing window flags hides a window that is showing, so this belongs before the first show.
    window->setWindowFlag(Qt::Tool);
    window->setObjectName(autosaveName);
    // Closing a palette hides it; the shared instance keeps its window.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
}

QWidget *CLVPanel::makeRollupPanelWindow(const QString &autosaveName, const std::function<void(QWidget *content)> &build)
{
    // The window has no parent, so whoever receives the pointer becomes responsible for it.
    auto *window = new QWidget;
    preparePanelWindow(window, autosaveName);
    window->setWindowTitle(panelNameForMenu());
    build(makeRollupContent(window));
    installRollup(window);
    installPropertyDragView(window);
    installFineScaleView(window);
    return window;
}

void CLVPanel::useLocaleLengthUnits(int metricPrecision, int pointsPrecision, bool anglesUsed)
{
    // Anything but the metric system, the UK's imperial setting included, gets points. With
    // precisions 1 and 0, a metric system shows millimetres with precision 1 and others show
    // points with precision 0.
    const bool metric = QLocale::system().measurementSystem() == QLocale::MetricSystem;
    fineScale_.setUnitsFineScale(metric ? CLVUnits::mm() : CLVUnits::points());
    fineScale_.setPrecisionFineScale(metric ? metricPrecision : pointsPrecision);
    fineScale_.setPrecisionUsed(true);
    fineScale_.setPercentUsed(true);
    fineScale_.setPrecisionPercent(0);
    fineScale_.setAngleUsed(anglesUsed);
    // Comes last, so that the formatters take up all the settings made above.
    fineScale_.syncFormatters();
}

} // namespace velloran
