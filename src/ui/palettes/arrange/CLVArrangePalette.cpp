/*
 * Builds a tabbed palette of buttons that align, distribute, flip and reorder the selected
 * graphics. Integer tags tie it together: a page's first tag plus the column gives a button's tag,
 * which then selects its action, icon, tool tip, drag data and enabled state. A click goes to the
 * canvas of the main drawing, while the enabled states and the painting order shown come from the
 * inspected one. The remembered tab number is valid before the window exists; once the window is
 * made, the tab widget and that number are kept in step. The button matrices exist only after
 * makeWindow, so work on them waits for the loaded window.
 */
#include "ui/palettes/arrange/CLVArrangePalette.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/clipboard/PasteboardTypes.h"
#include "canvas/context/CanvasContext.h"
#include "foundation/LocalizedStrings.h"
#include "model/hosts/GraphicInsertionHost.h"
#include "platform/NotificationCenter.h"
#include "ui/palettes/ArrangeToolActions.h"
#include "ui/palettes/ArrangeToolMenuNames.h"
#include "ui/panels/tools/CLVToolButton.h"
#include "ui/panels/tools/ToolData.h"
#include "ui/panels/tools/ToolIconImages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QTabWidget>
#include <QVBoxLayout>

namespace velloran {

namespace {

// One tab of the palette. Its buttons have consecutive tags, starting with firstTag at the left.
struct ArrangePage {
    const char *title;
    int firstTag;
    int count;
    int columns;
};

// The tag ranges join without gaps: 1000 to 1005, 1006 to 1011, 1012 to 1017 and 1018 to 1021. A
// tag must stay one that arrangeToolWithTag knows, or its button has no icon and cannot be
// dragged.
constexpr std::array<ArrangePage, kArrangePaletteTabCount> kArrangePages{{
    {"Align", 1000, 6, 3},
    {"Distribute", 1006, 6, 3},
    {"Flip", 1012, 6, 3},
    {"Order", 1018, 4, 4},
}};
// This is the index of the "Order" row above and must follow it if the pages are rearranged.
constexpr int kPaintingOrderTab = 3;

// Not an owner: it lets sharedPanelVisible ask about the palette without bringing one into being.
CLVArrangePalette *madeArrangePalette = nullptr;

} // namespace

CLVArrangeToolMatrix::CLVArrangeToolMatrix(CLVArrangePalette &host, int firstTag, int columns, QWidget *parent,
                                           ToolDragExecutor *drags)
    : CLVToolMatrix(1, columns, parent, drags), host_(host), firstTag_(firstTag)
{
    setDragMimeData([this](int row, int column) { return dragDataForCell(row, column); });
}

int CLVArrangeToolMatrix::tagAtRow(int row, int column) const
{
    // In the matrix that starts at 1006, row 0 and column 2 give 1008. A place without a cell
    // gives -1.
    return cellAtRow(row, column) ? firstTag_ + row * columns() + column : -1;
}

// The dragged button is offered in two forms, as arrange tool data and as general tool data, so
// that a receiver can take the one it knows. A null answer means there is nothing to drag.
QMimeData *CLVArrangeToolMatrix::dragDataForCell(int row, int column) const
{
    const int tag = tagAtRow(row, column);
    const CLVToolButton *cell = cellAtRow(row, column);
    if (!cell || !arrangeToolWithTag(tag))
        return nullptr;
    const QImage icon = cell->image().copy();
    const std::optional<QByteArray> arrange = toolDataWithButtonTag(tag, icon);
    // Without a main menu, or without a name in it, the tool is still offered, under an empty
    // name.
    const std::optional<QByteArray> tool = toolDataWithIdentifier(CLVArrangePalette::identifierActionToolWithButtonTag(tag),
                                                                  icon, host_.arrangeToolNameWithTag(tag).value_or(QString()));
    if (!arrange && !tool)
        return nullptr;
    // Created only once there is something to put in, so the early returns leak nothing; the
    // object passes to the caller.
    auto *mime = new QMimeData;
    if (arrange)
        mime->setData(mimeTypeForPasteboardType(QString::fromLatin1(kArrangeToolPasteboardType)), *arrange);
    if (tool)
        mime->setData(QString::fromLatin1(kToolDataPasteboardType), *tool);
    return mime;
}

CLVArrangePalette::CLVArrangePalette(CLVPanelServices services) : CLVGraphicPanel(std::move(services))
{
    madeArrangePalette = this;
    // Bring To Front and its kin keep the selection as it was: the order field and the send
    // buttons learn of the move from the drawing itself. The base's removal takes this one too.
    NotificationCenter::defaultCenter().addObserver([this](const Notification &note) { graphicChanged(note.object); },
                                                    QString::fromLatin1(kGraphicPaintingOrderDidChangeNotification),
                                                    nullptr, this);
}

CLVArrangePalette::~CLVArrangePalette()
{
    // The pointer is cleared only if it still refers to this palette, as a later one may have
    // replaced it.
    if (madeArrangePalette == this)
        madeArrangePalette = nullptr;
}

CLVArrangePalette &CLVArrangePalette::sharedPanelController()
{
    return sharedPanel<CLVArrangePalette>();
}

bool CLVArrangePalette::sharedPanelVisible()
{
    // The order matters: visibility is asked only of a palette that exists and whose window has
    // loaded.
    return madeArrangePalette && madeArrangePalette->windowHasLoaded() && madeArrangePalette->isPanelVisible();
}

const PanelIdentity &CLVArrangePalette::identity() const
{
    static const PanelIdentity panel{QStringLiteral("Arrange"), 9506022, std::nullopt, std::nullopt, std::nullopt,
                                     QString::fromLatin1(kArrangePaletteHelpPage)};
    return panel;
}

QString CLVArrangePalette::identifierActionToolWithButtonTag(int tag)
{
    const ArrangeTool *tool = arrangeToolWithTag(tag);
    return tool ? QString::fromLatin1(tool->identifier) : QString();
}

// Names come from the application's main menu, so tool tips and dragged tools use the wording of
// the menu commands. There is none while there is no menu.
std::optional<QString> CLVArrangePalette::arrangeToolNameWithTag(int tag) const
{
    const MainMenuItems *menu = mainMenu();
    return menu ? arrangeToolNameInMenu(*menu, tag) : std::nullopt;
}

QWidget *CLVArrangePalette::makeWindow()
{
    auto *window = new QWidget;
    preparePanelWindow(window, QStringLiteral("CLVArrangePalette"));
    window->setWindowTitle(panelNameForMenu());
    auto *layout = new QVBoxLayout(window);
    tabs_ = new QTabWidget(window);
    for (std::size_t page = 0; page < kArrangePages.size(); ++page) {
        const ArrangePage &shown = kArrangePages[page];
        auto *content = new QWidget(tabs_);
        auto *pageLayout = new QVBoxLayout(content);
        auto *matrix = new CLVArrangeToolMatrix(*this, shown.firstTag, shown.count, content, drags_);
        matrix->setObjectName(QStringLiteral("arrangeTools%1").arg(page));
        for (int column = 0; column < shown.count; ++column) {
            // The tag is captured by value, so each button keeps its own: the third one on the
            // Distribute page sends 1006 + 2 = 1008.
            const int tag = shown.firstTag + column;
            matrix->setCellAction(0, column, [this, tag] { arrangeToolMatrixAction(tag); });
            // A click on a tool leaves the keyboard focus where it was.
            matrix->cellAtRow(0, column)->setFocusPolicy(Qt::NoFocus);
        }
        pageLayout->addWidget(matrix, 0, Qt::AlignHCenter);
        if (int(page) == kPaintingOrderTab) {
            auto *row = new QHBoxLayout;
            paintingOrderLabel_ = new QLabel(clvLocalizedString(QStringLiteral("Painting Order")), content);
            paintingOrder_ = new QLabel(QStringLiteral("---"), content);
            paintingOrder_->setObjectName(QStringLiteral("paintingOrder"));
            row->addWidget(paintingOrderLabel_);
            row->addWidget(paintingOrder_);
            row->addStretch();
            pageLayout->addLayout(row);
        }
        pageLayout->addStretch();
        matrices_[page] = matrix;
        tabs_->addTab(content, clvLocalizedString(QString::fromLatin1(shown.title)));
    }
    layout->addWidget(tabs_);
    // Connected after the pages are in: a QTabWidget reports a change when its first tab is added,
    // which would overwrite a tab number set before the window was made.
    QObject::connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        // Qt reports -1 when no tab is current, and that must not be turned into an unsigned
        // number.
        if (index >= 0)
            tab_ = std::uint64_t(index);
        requestSync();
    });
    return window;
}

void CLVArrangePalette::windowDidLoad()
{
    CLVGraphicPanel::windowDidLoad();
    {
        // Signals are blocked because restoring the remembered tab is not a choice by the user and
        // should not request a synchronisation during loading.
        const QSignalBlocker quiet(tabs_);
        tabs_->setCurrentIndex(int(tab_));
    }
    for (CLVArrangeToolMatrix *matrix : matrices_) {
        for (int column = 0; column < matrix->columns(); ++column) {
            if (const std::optional<QString> name = arrangeToolNameWithTag(matrix->tagAtRow(0, column)); name && !name->isEmpty())
                matrix->setToolTipForCell(0, column, *name);
        }
    }
    // The window counts as loaded only once this returns.
    loadCellImages();
}

void CLVArrangePalette::loadToolImages()
{
    // Before loading there are no matrices to fill; windowDidLoad calls loadCellImages itself, so
    // nothing is lost by returning here.
    if (windowHasLoaded())
        loadCellImages();
}

void CLVArrangePalette::loadCellImages()
{
    // The palette's own theme, in the plain state whatever the cell's, as the buttons are never
    // left on; each picture keeps the name of its icon.
    for (CLVArrangeToolMatrix *matrix : matrices_) {
        for (int column = 0; column < matrix->columns(); ++column) {
            const ArrangeTool *tool = arrangeToolWithTag(matrix->tagAtRow(0, column));
            const QString name = tool ? QString::fromLatin1(tool->imageName) : QString();
            const QImage icon = themeToolIcon(panelServices().theme, name, 0, 1);
            // If the theme has no picture for the name, the button keeps the one it has.
            if (!icon.isNull())
                matrix->cellAtRow(0, column)->setImage(icon, name);
        }
    }
}

std::uint64_t CLVArrangePalette::panelTabSelection() const
{
    // The tab widget decides once it exists and has a current tab; until then the remembered
    // number answers.
    return tabs_ && tabs_->currentIndex() >= 0 ? std::uint64_t(tabs_->currentIndex()) : tab_;
}

void CLVArrangePalette::setPanelTabSelection(std::uint64_t tab)
{
    // A number past the last tab, perhaps from stored settings, is remembered as the first tab, so
    // that tab_ stays a usable index.
    if (tab >= kArrangePaletteTabCount) {
        tab_ = 0;
        return;
    }
    tab_ = tab;
    // If this changes the current tab, the handler connected in makeWindow stores the number again
    // and requests the synchronisation.
    if (tabs_)
        tabs_->setCurrentIndex(int(tab));
}

CanvasContext *CLVArrangePalette::inspectedCanvas()
{
    const CLVDocumentController *controller = CLVDocumentController::of(inspectedController());
    return controller ? controller->canvasContext() : nullptr;
}

// The canvas that the buttons act on, taken from the main drawing; inspectedCanvas, which may
// differ, serves only for what the palette displays.
CanvasContext *CLVArrangePalette::targetDocumentView() const
{
    const CLVDocumentController *main = mainDrawingController();
    return main ? main->canvasContext() : nullptr;
}

void CLVArrangePalette::arrangeToolMatrixAction(int tag)
{
    if (CanvasContext *canvas = targetDocumentView())
        arrangeToolActionWithTag(tag, *canvas);
    // The buttons act at once and do not stay pressed, so the selection is cleared on every page,
    // even when no drawing was there to act on. The null test covers a call before the window is
    // made.
    for (CLVArrangeToolMatrix *matrix : matrices_) {
        if (matrix)
            matrix->deselectAllCells();
    }
}

CLVArrangeToolMatrix *CLVArrangePalette::matrixOfTab(int tab) const
{
    return tab >= 0 && tab < kArrangePaletteTabCount ? matrices_[std::size_t(tab)] : nullptr;
}

void CLVArrangePalette::syncPanel()
{
    if (!windowHasLoaded() || !isPanelVisible())
        return;
    CanvasContext *canvas = inspectedCanvas();
    // Clamped, so the array access below stays in range whatever tab_ holds.
    const std::size_t tab = std::min<std::size_t>(tab_, kArrangePaletteTabCount - 1);
    CLVArrangeToolMatrix *matrix = matrices_[tab];
    matrix->deselectAllCells();
    for (int column = 0; column < matrix->columns(); ++column) {
        const int tag = matrix->tagAtRow(0, column);
        // Without a canvas every button of the page is disabled. Only the current tab is
        // refreshed, which is why a change of tab requests a synchronisation.
        matrix->cellAtRow(0, column)->setEnabled(canvas && arrangeToolEnabledForSelection(tag, *canvas));
    }
    if (int(tab) == kPaintingOrderTab) {
        // With several graphics selected, the number shown is the layer index of the first one
        // alone; an empty selection or no canvas shows "---".
        const std::span<const std::shared_ptr<CLVGraphic>> selection =
            canvas ? canvas->selectedGraphics() : std::span<const std::shared_ptr<CLVGraphic>>();
        paintingOrder_->setText(selection.empty() || !selection.front()
                                    ? QStringLiteral("---")
                                    : QString::number(selection.front()->graphicLayerIndex()));
    }
}

} // namespace velloran
