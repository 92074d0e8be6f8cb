#include "AppResponders.h"

#include "DrawingWindowTitle.h"

#include "canvas/CLVDocumentController.h"
#include "formats/export/CLVExportController.h"
#include "formats/export/ExportRun.h"
#include "foundation/CLVError.h"
#include "foundation/LocalizedStrings.h"
#include "model/document/CLVDocument.h"
#include "model/hosts/DocumentServices.h"
#include "model/document/ExportActions.h"
#include "model/archive/FileTypes.h"
#include "ui/details/CLVGDetailsDrawer.h"
#include "ui/context/MenuItemFields.h"
#include "ui/responder/ResponderChain.h"
#include "ui/window/CanvasCommands.h"
#include "ui/window/CLVDocumentWindow.h"
#include "ui/window/DrawingSaveForms.h"
#include "ui/window/DrawingWindowFactory.h"
#include "ui/window/WindowExportMember.h"

#include <QApplication>
#include <QFileInfo>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <array>

namespace velloran {

namespace {

// The find and spelling commands that the window relays to its sheets, and its document
// settings sheets (properties, numbering, time format).
constexpr std::array<const char *, 20> kDrawingWindowSheetActions = {
    "findSheet:", "findNext:", "findPrevious:", "findClearHighlights:", "replace:", "replaceAndNext:",
    "replaceAndPrevious:", "replaceAll:", "ignoreSpelling:", "changeSpelling:", "checkSpelling:", "showGuessPanel:",
    "spellingSelectionAction:", "spellingDocumentAction:", "checkSpellingDocumentAction:", "spellClearHighlights:",
    "showIgnoredSpellings:", "showPropertiesAction:", "numerateAction:", "timeFormatAction:"};
constexpr std::array<const char *, 3> kDrawingWindowFrameActions = {"performClose:", "performMiniaturize:",
                                                                     "performZoom:"};
constexpr std::array<const char *, 6> kDrawingDocumentActions = {"undo:", "redo:", "saveDocument:",
                                                                  "saveDocumentAs:", "printDocument:",
                                                                  "revertDocumentToSaved:"};

template <std::size_t N>
bool drawingActionIsOneOf(const QString &action, const std::array<const char *, N> &actions)
{
    return std::any_of(actions.begin(), actions.end(), [&action](const char *name) { return action == QLatin1String(name); });
}

// Whether a file of that name holds a drawing in one of its own forms.
bool isDrawingFileName(const QString &path)
{
    const FileTypeCode code = fileTypeForFileName(path);
    return code == FileTypeCode::NativeJSON || code == FileTypeCode::NativeXML || code == FileTypeCode::NativeBinary;
}

// Edit > Undo and Redo name the step they act on ("Undo Nudge"), as the undo manager knows it;
// a step without a name, or none, leaves the plain word.
void titleUndoMenuItem(QAction *item, const QString &word, const QString &stepName)
{
    const QString plain = clvLocalizedString(word);
    setMenuItemTitleIfDifferent(item, stepName.isEmpty() ? plain
                                                         : clvLocalizedString(word + QStringLiteral(" %1")).arg(stepName));
}

QString chooseDrawingSavePath(QWidget *window, const QString &suggested)
{
    return runDrawingSaveDialog(window, suggested, fileTypeForFileName(suggested));
}

// What went wrong and why, as the system said it (a full disk, a read-only file system).
QString saveFailureText(const CLVError &error, const QString &path)
{
    const QString what = error.description().isEmpty() ? path : error.description();
    return error.failureReason().isEmpty() ? what : what + QStringLiteral("\n\n") + error.failureReason();
}

void presentDrawingSaveError(QWidget *window, const QString &message)
{
    QMessageBox::warning(window, clvLocalizedString(QStringLiteral("File Save Error")), message);
}

bool confirmDrawingRevert(QWidget *window, const QString &name)
{
    QMessageBox question(QMessageBox::Warning,
                         clvLocalizedString(QStringLiteral("Revert to Saved")),
                         clvLocalizedString(QStringLiteral("Do you want to revert \"%1\" to its saved version?")).arg(name),
                         QMessageBox::NoButton, window);
    question.setInformativeText(clvLocalizedString(QStringLiteral("Your current changes will be lost.")));
    QPushButton *revert = question.addButton(clvLocalizedString(QStringLiteral("Revert")), QMessageBox::DestructiveRole);
    question.addButton(QMessageBox::Cancel);
    question.setDefaultButton(QMessageBox::Cancel);
    question.exec();
    return question.clickedButton() == revert;
}

// The type of the window's last export, which the export sheet opens on; the user picks another
// there. PDF when the window has none yet.
FileTypeCode lastExportFileType(const CLVDocument &document)
{
    // The window's export member's writer, while the drawing exports through it.
    CLVDocumentWindow *window = documentWindowOf(document.graphicController());
    auto *member = window ? triadMemberAs<WindowExportMember>(window->triadMember(TriadRole::Export)) : nullptr;
    CLVExportController *writer = member ? &member->exportController() : nullptr;
    if (writer && document.documentExportWriter() != writer)
        writer = nullptr;
    const FileTypeCode type = writer ? FileTypeCode(writer->clvExport().exportFileType()) : FileTypeCode::PDF;
    if (type == FileTypeCode::CompressedSVG)
        return FileTypeCode::SVG;
    return isExportSheetFileType(type) ? type : FileTypeCode::PDF;
}

} // namespace

// --- a window of no drawing ---------------------------------------------------------------------

bool ActiveWindowResponder::respondsToAction(const QString &action) const
{
    return window_ && (action == QLatin1String("performClose:") || action == QLatin1String("performMiniaturize:"));
}

void ActiveWindowResponder::performAction(const QString &action, QObject *)
{
    if (!window_)
        return;
    if (action == QLatin1String("performClose:"))
        window_->close();
    else if (action == QLatin1String("performMiniaturize:"))
        window_->showMinimized();
}

bool ActiveWindowResponder::validateMenuItem(QAction *item)
{
    return window_ && respondsToAction(menuItemAction(item));
}

// --- the window controller ----------------------------------------------------------------------

bool DrawingWindowResponder::respondsToAction(const QString &action) const
{
    return controller_ && controller_->window()
        && (drawingActionIsOneOf(action, kDrawingWindowFrameActions)
            || (documentWindowOf(*controller_) && drawingActionIsOneOf(action, kDrawingWindowSheetActions)));
}

void DrawingWindowResponder::performAction(const QString &action, QObject *)
{
    QMainWindow *window = controller_ ? controller_->window() : nullptr;
    if (!window)
        return;
    if (action == QLatin1String("performClose:")) {
        window->close();
    } else if (action == QLatin1String("performMiniaturize:")) {
        window->showMinimized();
    } else if (action == QLatin1String("performZoom:")) {
        if (window->isMaximized())
            window->showNormal();
        else
            window->showMaximized();
    } else if (CLVDocumentWindow *parts = documentWindowOf(*controller_)) {
        parts->performWindowAction(action);
    }
}

bool DrawingWindowResponder::validateMenuItem(QAction *item)
{
    const QString action = menuItemAction(item);
    if (!controller_ || drawingActionIsOneOf(action, kDrawingWindowFrameActions))
        return controller_ != nullptr;
    const CLVDocumentWindow *parts = documentWindowOf(*controller_);
    return parts && parts->validateMenuAction(action);
}

// --- the document -------------------------------------------------------------------------------

DrawingDocumentResponder::DrawingDocumentResponder(ErrorPresenter presentError)
    : chooseSavePath_(chooseDrawingSavePath),
      presentError_(presentError ? std::move(presentError) : ErrorPresenter(presentDrawingSaveError)),
      confirmRevert_(confirmDrawingRevert)
{
}

bool DrawingDocumentResponder::respondsToAction(const QString &action) const
{
    return document_
        && (drawingActionIsOneOf(action, kDrawingDocumentActions) || action == QLatin1String("exportDocument:")
            || exportFileTypeForAction(action));
}

void DrawingDocumentResponder::performAction(const QString &action, QObject *sender)
{
    if (!document_)
        return;
    if (action == QLatin1String("undo:") || action == QLatin1String("redo:")) {
        // A step of many graphics fills the details drawer once, when it is undone.
        const DetailsSyncCoalescing coalescing;
        if (action == QLatin1String("undo:"))
            document_->undoManager().undo();
        else
            document_->undoManager().redo();
    } else if (action == QLatin1String("saveDocument:"))
        saveDocument();
    else if (action == QLatin1String("saveDocumentAs:"))
        saveDocumentAs();
    else if (action == QLatin1String("printDocument:"))
        document_->printDocument(sender);
    else if (action == QLatin1String("revertDocumentToSaved:"))
        revertDocumentToSaved();
    else if (action == QLatin1String("exportDocument:"))
        document_->checkSpellingAndExportWithFileType(lastExportFileType(*document_));
    else
        document_->performExportAction(action);
}

bool DrawingDocumentResponder::validateMenuItem(QAction *item)
{
    if (!document_)
        return false;
    const QString action = menuItemAction(item);
    const UndoManager &undo = document_->undoManager();
    if (action == QLatin1String("undo:")) {
        titleUndoMenuItem(item, QStringLiteral("Undo"), undo.canUndo() ? undo.undoActionName() : QString());
        return undo.canUndo();
    }
    if (action == QLatin1String("redo:")) {
        titleUndoMenuItem(item, QStringLiteral("Redo"), undo.canRedo() ? undo.redoActionName() : QString());
        return undo.canRedo();
    }
    if (action == QLatin1String("revertDocumentToSaved:"))
        return isDrawingFileName(document_->fileURL()) && document_->isDocumentEdited();
    return true;
}

bool DrawingDocumentResponder::revertDocumentToSaved()
{
    if (!document_ || !isDrawingFileName(document_->fileURL()))
        return false;
    const QString path = document_->fileURL();
    if (confirmRevert_ && !confirmRevert_(window_, QFileInfo(path).fileName()))
        return false;
    CLVError error;
    // A file that cannot be read leaves the drawing on screen as it was, with its changes.
    const DocumentServices &services = document_->services();
    const auto reader = [&services](const QString &readPath, const QString &readType) {
        return CLVDocument::readLayersWithServices(services, readPath, readType);
    };
    if (!document_->revertToContentsOfURL(path, document_->fileType(), reader, &error)) {
        if (presentError_)
            presentError_(window_, error.description().isEmpty() ? path : error.description());
        return false;
    }
    return true;
}

bool DrawingDocumentResponder::saveDocument()
{
    return document_ && saveDocument(*document_, window_);
}

bool DrawingDocumentResponder::saveDocumentAs()
{
    return document_ && saveDocumentAs(*document_, window_);
}

bool DrawingDocumentResponder::saveDocument(CLVDocument &document, QWidget *window)
{
    // A drawing read from another kind of file (an import) is saved as a drawing, under a new name.
    if (!isDrawingFileName(document.fileURL()))
        return saveDocumentAs(document, window);
    return writeDocumentTo(document, window, document.fileURL());
}

bool DrawingDocumentResponder::saveDocumentAs(CLVDocument &document, QWidget *window)
{
    const QString suggested = document.fileURL().isEmpty() ? document.displayName() : document.fileURL();
    QString path = chooseSavePath_ ? chooseSavePath_(window, suggested) : QString();
    if (path.isEmpty())
        return false;
    // Only the drawing forms keep everything; any other name is given the drawing extension.
    if (!isDrawingFileName(path))
        path += u'.' + extensionForFileType(FileTypeCode::NativeJSON);
    return writeDocumentTo(document, window, path);
}

bool DrawingDocumentResponder::writeDocumentTo(CLVDocument &document, QWidget *window, const QString &path)
{
    const QString typeName = typeNameForFileType(fileTypeForFileName(path));
    CLVError error;
    if (!document.writeSafelyToURL(path, typeName, &error)) {
        // The drawing keeps its changes: it is still what the file is not.
        if (presentError_)
            presentError_(window, saveFailureText(error, path));
        return false;
    }
    document.setFileType(typeName);
    document.setFileURL(path);
    document.markDocumentSaved();
    if (window)
        window->setWindowTitle(drawingWindowTitle(QFileInfo(path).fileName()));
    if (saved_)
        saved_(path);
    return true;
}

// --- the chain ----------------------------------------------------------------------------------

AppResponderChain::AppResponderChain(FrontDrawing frontDrawing, ActionResponder &application,
                                     DrawingDocumentResponder::ErrorPresenter presentSaveError)
    : frontDrawing_(std::move(frontDrawing)), application_(application), document_(std::move(presentSaveError))
{
}

std::vector<ActionResponder *> AppResponderChain::responders()
{
    CLVDocumentController *front = frontDrawing_ ? frontDrawing_() : nullptr;
    CLVDocument *document = front ? front->document() : nullptr;
    window_.setController(front);
    document_.setDocument(document, front ? front->window() : nullptr);
    std::vector<ActionResponder *> chain;
    if (library_ && libraryActive_ && libraryActive_())
        chain.push_back(library_);
    // A window of its own in front (the help viewer) takes the window commands before the
    // drawing behind it; palettes and dialogs are no such windows.
    QWidget *active = QApplication::activeWindow();
    const bool ownWindow = active && active->windowType() == Qt::Window && !qobject_cast<QMainWindow *>(active)
        && !(front && active == front->window());
    activeWindow_.setWindow(ownWindow ? active : nullptr);
    // Such a window that answers commands of its own (the user tools editor's Undo and Redo of
    // its edits) is asked before anything else, so they never reach the drawing behind it.
    if (auto *own = ownWindow ? dynamic_cast<ActionResponder *>(active) : nullptr)
        chain.push_back(own);
    if (ownWindow)
        chain.push_back(&activeWindow_);
    CLVDocumentWindow *parts = front ? documentWindowOf(*front) : nullptr;
    // The layers table, while it has the focus, answers the edit commands for the layers.
    if (ActionResponder *table = parts ? parts->focusedLayersTableResponder() : nullptr)
        chain.push_back(table);
    // The canvas first: its own commands (the bucket fill, closing paths, text in shapes).
    if (parts && parts->canvasCommands())
        chain.push_back(parts->canvasCommands());
    if (front)
        chain.push_back(&window_);
    if (document)
        chain.push_back(&document_);
    chain.push_back(&application_);
    return chain;
}

void AppResponderChain::install(ResponderChain &chain)
{
    chain.setProvider([this] { return responders(); });
    installedIn_ = &chain;
}

AppResponderChain::~AppResponderChain()
{
    if (installedIn_)
        installedIn_->setProvider({});
}

} // namespace velloran
