/*
 * Shows two rows, one for Undo and one for Redo, built from the state of the current undo manager.
 * Showing the panel, a timer and the main-window listener all lead to refreshUndoList, which looks
 * the manager up anew and keeps no pointer to it between calls.
 */
#include "ui/about/CLVUndoPanel.h"

#include "canvas/CLVDocumentController.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "platform/Bundle.h"
#include "platform/UndoManager.h"
#include "ui/context/MainWindows.h"

#include <QListWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace velloran {

namespace {

constexpr int kUndoPanelRefreshMilliseconds = 500;

// With the verb "Undo", the name "Move" gives "Undo Move", an empty name gives "Undo", and nothing
// to act on gives the localized "Nothing to Undo".
QString undoPanelRow(const QString &verb, const QString &name, bool can)
{
    if (!can)
        return Bundle::main().localizedString(QStringLiteral("Nothing to %1").arg(verb));
    return name.isEmpty() ? verb : verb + u' ' + name;
}

} // namespace

CLVUndoPanel::CLVUndoPanel(MainWindows &windows, QWidget *parent, UndoManagerSource source)
    : QWidget(parent, Qt::Tool), windows_(windows), source_(std::move(source))
{
    setObjectName(QLatin1String(kUndoPanelWindowName));
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(Bundle::main().localizedString(QStringLiteral("Undo")));
    auto *layout = new QVBoxLayout(this);
    list_ = new QListWidget(this);
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    layout->addWidget(list_);
    refreshTimer_ = new QTimer(this);
    refreshTimer_->setInterval(kUndoPanelRefreshMilliseconds);
    connect(refreshTimer_, &QTimer::timeout, this, &CLVUndoPanel::refreshUndoList);
    // The callback captures this panel, so the number answered here is kept for the destructor to
    // remove it.
    mainWindowListener_ = windows_.addListener([this](CLVDocumentController *) { refreshUndoList(); });
    resize(240, 140);
    refreshUndoList();
}

CLVUndoPanel::~CLVUndoPanel()
{
    // Without this, a later change of the main window would call into a destroyed panel.
    windows_.removeListener(mainWindowListener_);
}

UndoManager *CLVUndoPanel::mainUndoManager() const
{
    // A given source has the last word: when it answers null, the main window is not asked
    // instead.
    if (source_)
        return source_();
    CLVDocumentController *controller = windows_.mainController();
    CLVDocument *document = controller ? controller->document() : nullptr;
    return document ? &documentContextOf(document)->undoManager() : nullptr;
}

void CLVUndoPanel::refreshUndoList()
{
    const UndoManager *manager = mainUndoManager();
    // A null manager counts as unable to do either, so both rows read as nothing to do.
    const QStringList rows = {
        undoPanelRow(QStringLiteral("Undo"), manager ? manager->undoActionName() : QString(), manager && manager->canUndo()),
        undoPanelRow(QStringLiteral("Redo"), manager ? manager->redoActionName() : QString(), manager && manager->canRedo()),
    };
    // The first call adds both rows; later ones rewrite a row just when its text differs, which
    // spares needless repaints on the timer.
    for (int i = 0; i < rows.size(); ++i) {
        if (i < list_->count()) {
            if (list_->item(i)->text() != rows[i])
                list_->item(i)->setText(rows[i]);
        } else {
            list_->addItem(rows[i]);
        }
    }
}

void CLVUndoPanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    refreshUndoList();
    refreshTimer_->start();
}

void CLVUndoPanel::hideEvent(QHideEvent *event)
{
    // Stopped so that a hidden panel does no polling; showEvent refreshes at once before starting
    // it again.
    refreshTimer_->stop();
    QWidget::hideEvent(event);
}

} // namespace velloran
