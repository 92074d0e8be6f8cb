/*
 * Builds the palette's window around a tree view and its data source, and turns what happens in
 * the view into changes of the trait tree. Switch clicks and rows opened or closed by the user
 * change the tree the data source holds, which is then stored. The window's parts are null until
 * makeWindow has run, so the methods that may be called earlier test for them first. Once the
 * window has loaded, the stored expansions are opened and the state of the Apply button is set.
 * Applying reads the tree and the lead graphic and hands the matches to the canvas selection.
 */
#include "ui/layers/matchtraits/CLVMatchTraitPanel.h"

#include "application/matchtraits/CLVMatchTrait.h"
#include "canvas/CLVDocumentController.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "foundation/LocalizedStrings.h"
#include "ui/layers/matchtraits/CLVMatchTraitOutlineView.h"
#include "ui/layers/matchtraits/CLVMatchTraitsDataSource.h"

#include <QFontMetricsF>
#include <QHeaderView>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// Set in matchPanelFlags_ only while restoreExpands runs.
constexpr std::uint32_t kRestoringExpands = 1;
// Milliseconds after an exposure of the window before it is painted again.
constexpr int kMatchTraitExposeRepaintDelay = 150;

QString localizedText(const char *key)
{
    return clvLocalizedString(QString::fromLatin1(key));
}

} // namespace

CLVMatchTraitPanel::CLVMatchTraitPanel(CLVPanelServices services) : CLVGraphicPanel(std::move(services)) {}

CLVMatchTraitPanel::~CLVMatchTraitPanel()
{
    // The data source is a child object of the panel, while the view belongs to the window, so the
    // view lets go of the model before the panel's children are destroyed.
    if (matchTraitsOutlineView_)
        matchTraitsOutlineView_->setModel(nullptr);
}

CLVMatchTraitPanel &CLVMatchTraitPanel::sharedPanelController()
{
    return sharedPanel<CLVMatchTraitPanel>();
}

const PanelIdentity &CLVMatchTraitPanel::identity() const
{
    static const PanelIdentity panel{QStringLiteral("Match"), 0, std::nullopt, std::nullopt, std::nullopt,
                                     QStringLiteral("matchTraitsPanel.htm")};
    return panel;
}

QString CLVMatchTraitPanel::panelNameForMenu() const
{
    return localizedText("Match Traits");
}

QWidget *CLVMatchTraitPanel::makeWindow()
{
    auto *window = new QWidget;
    preparePanelWindow(window, QString::fromLatin1(kMatchTraitWindowName));
    window->setWindowTitle(localizedText("Match"));
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);

    matchTraitsDataSource_ = new CLVMatchTraitsDataSource(this);
    matchTraitsOutlineView_ = new CLVMatchTraitOutlineView(window);
    // The model has to be set before the header's sections are sized and before the selection
    // model is connected below: the sections come from the model, and setting a model gives the
    // view a new selection model.
    matchTraitsOutlineView_->setModel(matchTraitsDataSource_);
    layout->addWidget(matchTraitsOutlineView_, 1);

    applyMatchTraitsButton_ = new QPushButton(localizedText("Apply"), window);
    applyMatchTraitsButton_->setObjectName(QStringLiteral("applyMatchTraitsButton"));
    layout->addWidget(applyMatchTraitsButton_, 0, Qt::AlignRight);

    const QFontMetricsF metrics(CLVMatchTraitOutlineView::outlineFont());
    // The tree walks its own names and calls back for the size of each, so it needs no font
    // itself.
    const std::array<double, 2> names = matchTraitsDataSource_->panelTargetMatchTrait().matchTraitNameColumSizeWithAttributes(
        [&metrics](const QString &name) { return std::array<double, 2>{metrics.horizontalAdvance(name), metrics.height()}; },
        kMatchTraitIndent);
    // The root rows are indented once too, past the disclosure marks.
    const int nameWidth = int(std::floor(names[0] + kMatchTraitIndent)) + 5;
    QHeaderView *header = matchTraitsOutlineView_->header();
    header->setStretchLastSection(false);
    header->resizeSection(kMatchTraitNameColumn, nameWidth);
    header->resizeSection(kMatchTraitIncludeColumn, kMatchTraitIncludeColumnWidth);
    // With a widest name of 150.6 the name column is floor(170.6) + 5 = 175 wide, and the window
    // at least 175 + 75 + 50 = 300.
    window->setMinimumSize(nameWidth + kMatchTraitIncludeColumnWidth + 50, 200);
    // Takes up a width given to setPanelWidth before the window existed; the initial 0 never
    // passes this test.
    if (panelWidth_ > window->minimumWidth())
        window->resize(int(panelWidth_), window->height());

    matchTraitsOutlineView_->setSwitchClickHandler([this](std::uint64_t flags) { clickCell(flags); });
    // These signals also come when the program opens rows, which is why restoreExpands raises a
    // flag that matchTraitExpand tests.
    QObject::connect(matchTraitsOutlineView_, &QTreeView::expanded, this,
                     [this](const QModelIndex &index) { matchTraitExpand(index, true); });
    QObject::connect(matchTraitsOutlineView_, &QTreeView::collapsed, this,
                     [this](const QModelIndex &index) { matchTraitExpand(index, false); });
    QObject::connect(matchTraitsOutlineView_->selectionModel(), &QItemSelectionModel::currentChanged, this,
                     [this] { syncPanel(); });
    QObject::connect(applyMatchTraitsButton_, &QPushButton::clicked, this, [this] { doMatchTraits(); });
    return window;
}

// Works in two stages: the window's Show event gives access to its native handle, which then gets
// this same filter, and the handle's Expose events start the delayed repaint. A handle already
// watched is not given the filter again, while a new one replaces it. The window is the timer's
// context object, so a window destroyed during the delay takes the pending repaint with it. The
// event still goes on to the base class in each case.
bool CLVMatchTraitPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (windowHasLoaded()) {
        QWidget *shown = window();
        if (event->type() == QEvent::Show && watched == shown) {
            if (QWindow *handle = shown->windowHandle(); handle && handle != exposeWatched_) {
                handle->installEventFilter(this);
                exposeWatched_ = handle;
            }
        } else if (event->type() == QEvent::Expose && watched == exposeWatched_) {
            // A tool window that the window manager frames after its first paint was flushed (on
            // X11) can show nothing until something repaints it: repaint it once it is framed.
            QTimer::singleShot(kMatchTraitExposeRepaintDelay, shown, [shown] { shown->repaint(); });
        }
    }
    return CLVGraphicPanel::eventFilter(watched, event);
}

double CLVMatchTraitPanel::panelWidth() const
{
    const QWidget *shown = windowHasLoaded() ? const_cast<CLVMatchTraitPanel *>(this)->window() : nullptr;
    return shown ? shown->width() : panelWidth_;
}

void CLVMatchTraitPanel::setPanelWidth(double width)
{
    // Written as a negation so that NaN is turned away along with zero and negative widths.
    if (!(width > 0))
        return;
    // The width is kept as given, and only the window is held to its minimum: 100 with a minimum
    // of 300 keeps 100 here, but panelWidth then reports the window's 300.
    panelWidth_ = width;
    if (!windowHasLoaded())
        return;
    QWidget *shown = window();
    shown->resize(std::max(int(width), shown->minimumWidth()), shown->height());
}

void CLVMatchTraitPanel::windowDidLoad()
{
    CLVGraphicPanel::windowDidLoad();
    restoreExpands();
    syncPanel();
}

void CLVMatchTraitPanel::restoreExpands()
{
    if (!matchTraitsDataSource_)
        return;
    // Opening a row emits expanded during the call, so without the flag each restored row would
    // come back through matchTraitExpand and be stored again.
    matchPanelFlags_ |= kRestoringExpands;
    for (const std::uint32_t tag : matchTraitsDataSource_->panelTargetMatchTrait().restoreExpands())
        matchTraitsOutlineView_->expand(matchTraitsDataSource_->indexForTag(tag));
    matchPanelFlags_ &= ~kRestoringExpands;
}

void CLVMatchTraitPanel::matchTraitExpand(const QModelIndex &index, bool expand)
{
    if ((matchPanelFlags_ & kRestoringExpands) || !matchTraitsDataSource_ || !index.isValid())
        return;
    const QVariant flags = index.data(kMatchTraitFlagsRole);
    if (!flags.isValid())
        return;
    // The bit follows the row rather than flipping: a group stored open under a closed family is
    // not reopened with it, and opening it by hand must not store it closed.
    if (((flags.toULongLong() & kMatchTraitExpandedBit) != 0) != expand)
        matchTraitsDataSource_->panelTargetMatchTrait().expandMatchTrait(flags.toULongLong());
    // Reached also when the bit already agreed with the row, so the tree is then stored unchanged.
    matchTraitsDataSource_->storeSettings();
}

void CLVMatchTraitPanel::clickCell(std::uint64_t flags)
{
    if (!matchTraitsDataSource_)
        return;
    matchTraitsDataSource_->panelTargetMatchTrait().clickMatchTrait(flags);
    // The tree must have changed already, since the view reads the new states back from it. The
    // tag names the node and stays the same when its switch flips, so the flag word from before
    // the click still serves.
    matchTraitsDataSource_->switchesChanged(matchTraitTag(flags));
    matchTraitsDataSource_->storeSettings();
}

void CLVMatchTraitPanel::syncPanel()
{
    if (!applyMatchTraitsButton_)
        return;
    applyMatchTraitsButton_->setEnabled(inspectingDocument() && leadGraphic());
}

void CLVMatchTraitPanel::doMatchTraits()
{
    // The shared pointers keep the drawing and its lead graphic alive until the selection is made.
    const std::shared_ptr<CLVDocument> document = inspectingDocument();
    const std::shared_ptr<CLVGraphic> lead = leadGraphic();
    if (!matchTraitsDataSource_ || !document || !lead)
        return;
    DocumentControllerHost *host = inspectedController();
    CLVDocumentController *controller = host ? CLVDocumentController::of(host) : nullptr;
    CanvasContext *canvas = controller ? controller->canvasContext() : nullptr;
    if (!canvas)
        return;
    const auto matching = matchingGraphicsOfDocument(matchTraitsDataSource_->panelTargetMatchTrait(), *document, lead);
    // An empty result leaves the present selection as it is instead of clearing it.
    if (!matching.empty())
        canvas->selection().selectMatchGraphics(matching);
}

} // namespace velloran
