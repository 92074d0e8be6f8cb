// The inspector's drawing menu: "Top Drawing" (follow the main window) or one of the open
// drawings, each by its file name, or by its full path where two share a name.
#include "ui/layers/inspector/CLVGInspectorPanel.h"

#include "canvas/CLVDocumentController.h"
#include "foundation/LocalizedStrings.h"
#include "ui/context/MainWindows.h"
#include "ui/layers/inspector/CLVDataSourceGInspector.h"
#include "ui/layers/inspector/CLVGRecord.h"
#include "ui/layers/inspector/CLVGViewGInspector.h"
#include "ui/panels/layout/PaletteOrdering.h"

#include <QComboBox>
#include <QFileInfo>
#include <QMainWindow>

#include <algorithm>

namespace velloran {

namespace {

constexpr int kDrawingMenuMinimumWidth = 65;
constexpr int kDrawingMenuNarrowWidth = 55;
// The menu is held between these widths by sizeWindowGInspectorPopup. Anything under 65 drops
// straight to 55, while 65 and above keeps its own width up to 280.
constexpr int kDrawingMenuMaximumWidth = 280;
constexpr int kDrawingMenuMargin = 20;

// The drawings of the visible drawing windows, front-most first; none without the drawing windows.
std::vector<CLVDocument *> drawingsInWindowOrder(const MainWindows *windows)
{
    std::vector<CLVDocument *> drawings;
    if (!windows)
        return drawings;
    const std::vector<CLVDocumentController *> &controllers = windows->drawingControllers();
    // The outer loop runs over the windows, so the result follows their order and not that of the
    // controllers. The inner loop stops at its first match, so a window adds at most one drawing.
    for (QWidget *window : drawingsOrderArray()) {
        for (const CLVDocumentController *controller : controllers) {
            CLVDocument *document = controller->document();
            if (controller->window() == window && document && !document->shuttingDown()) {
                drawings.push_back(document);
                break;
            }
        }
    }
    return drawings;
}

QString drawingMenuTitle(const CLVDocument &document)
{
    if (!document.fileURL().isEmpty())
        return QFileInfo(document.fileURL()).completeBaseName();
    if (!document.displayName().isEmpty())
        return document.displayName();
    return clvLocalizedString(QStringLiteral("???"));
}

} // namespace

void CLVGInspectorPanel::windowsGInspectorMenuPoppingUp()
{
    QComboBox *menu = windowGInspectorPopup();
    if (!menu)
        return;
    menu->clear();
    menu->addItem(clvLocalizedString(QStringLiteral("Top Drawing")));
    // The entries sit at fixed places: 0 is Top Drawing, 1 this separator, and the drawings start
    // at 2. The second drawing is thus at index 3, which is why 2 is added to its position when
    // the current entry is set below.
    menu->insertSeparator(1);
    const std::vector<CLVDocument *> drawings = drawingsInWindowOrder(panelServices().mainWindows);
    if (drawings.empty()) {
        menu->addItem(QStringLiteral("--"));
        menu->setCurrentIndex(0);
        return;
    }
    // All titles are gathered before the first is added, so the count below sees every drawing
    // with the same name. A drawing without a file has no path to show and keeps its plain name
    // even when it is shared.
    QStringList titles;
    for (const CLVDocument *document : drawings)
        titles << drawingMenuTitle(*document);
    for (std::size_t i = 0; i < drawings.size(); ++i) {
        QString title = titles[qsizetype(i)];
        // Drawings of one name are told apart by their paths.
        if (titles.count(title) > 1 && !drawings[i]->fileURL().isEmpty())
            title = drawings[i]->fileURL();
        menu->addItem(title);
    }
    // Without a root record this is null, which matches no entry because the list holds no null
    // drawings, and Top Drawing becomes the current entry.
    CLVDocument *inspected = rootGRecord() ? rootGRecord()->gRecordTarget().document() : nullptr;
    const auto found = std::find(drawings.begin(), drawings.end(), inspected);
    if (!alwaysTopDrawingGInspect_ && found != drawings.end())
        menu->setCurrentIndex(int(found - drawings.begin()) + 2);
    else
        menu->setCurrentIndex(0);
}

void CLVGInspectorPanel::inspectTopWindowAction()
{
    alwaysTopDrawingGInspect_ = true;
    syncGInspectorPanel();
}

// Finds the drawing again from the menu text, not from a position, since the window order may have
// changed since the menu was filled. Paths are compared first and plain names second, the two
// forms windowsGInspectorMenuPoppingUp writes.
void CLVGInspectorPanel::inspectSelectWindowAction(const QString &title)
{
    alwaysTopDrawingGInspect_ = false;
    const std::vector<CLVDocument *> drawings = drawingsInWindowOrder(panelServices().mainWindows);
    if (drawings.size() < 2)
        return;
    CLVDocument *chosen = nullptr;
    for (CLVDocument *document : drawings) {
        if (!document->fileURL().isEmpty() && document->fileURL() == title) {
            chosen = document;
            break;
        }
    }
    if (!chosen) {
        for (CLVDocument *document : drawings) {
            if (drawingMenuTitle(*document) == title) {
                chosen = document;
                break;
            }
        }
    }
    if (!chosen)
        return;
    const QString identity = chosen->getDocumentTagString();
    if (rootGRecord() && rootGRecord()->gRecordTarget().object() == chosen && rootGRecord()->identity() == identity)
        return;
    setInspectingDocument(chosen->shared_from_this());
    CLVGRecord *root = watchRecordWithIdentity(identity);
    if (!root)
        root = appendWatchRecord(std::make_unique<CLVGRecord>(CLVGPropertyTarget::drawing(*chosen)));
    // With Top Drawing mode off, syncGInspectorPanel does not choose a root, so it has to be set
    // here before the sync.
    setRootRecord(root);
    syncGInspectorPanel();
}

void CLVGInspectorPanel::sizeWindowGInspectorPopup()
{
    QComboBox *menu = windowGInspectorPopup();
    CLVGViewGInspector *preview = gViewGInspector();
    if (!menu || !preview)
        return;
    // With the menu at x 4, a preview 200 wide gives 200 - 20 - 4 = 176. One 80 wide gives 56 and
    // so 55, and one 400 wide gives 376 and so 280.
    int width = preview->width() - kDrawingMenuMargin - menu->x();
    if (width < kDrawingMenuMinimumWidth)
        width = kDrawingMenuNarrowWidth;
    else if (width > kDrawingMenuMaximumWidth)
        width = kDrawingMenuMaximumWidth;
    menu->setFixedWidth(width);
}

void CLVGInspectorPanel::gViewDidChangeBounds()
{
    // The draw-graphic property is cleared in every watched tree, not just the shown one, because
    // a watch record can become the root again without being made anew.
    sizeWindowGInspectorPopup();
    for (const std::unique_ptr<CLVGRecord> &record : watchRootRecords_)
        record->regressClearAllProperty(QString::fromLatin1(kGInspectorDrawGraphicKey));
    if (CLVGViewGInspector *preview = gViewGInspector(); preview && gearButton())
        preview->positionGearPopup(*gearButton());
}

} // namespace velloran
