// The program's responder chain: an active library palette's document first, then a window of
// the program's own in front that answers commands itself (the user tools editor), then for the
// drawing window in front (palettes included: their
// commands go to the front drawing), its canvas's own commands, its window controller, then its
// document, then the application responder, which is last.
//
// The window controller answers the window commands (close, minimise, zoom) and relays the find
// and spelling commands to the window's sheets; the document answers undo, redo, saving and
// reverting to the saved file.
#pragma once

// Before the action table's map of QString keys: Qt 6.4's <QString> does not declare their hash.
#include <QHash>

#include "ui/context/ActionResponder.h"

#include <QString>

#include <functional>
#include <vector>

class QWidget;

namespace velloran {

class CLVDocument;
class CLVDocumentController;
class ResponderChain;

// A window of the program's own that belongs to no drawing (the help viewer) while it is the
// active window: Close and Minimize act on it, not on the drawing behind it.
class ActiveWindowResponder final : public ActionResponder {
public:
    void setWindow(QWidget *window) { window_ = window; }
    [[nodiscard]] QWidget *window() const { return window_; }

    [[nodiscard]] bool respondsToAction(const QString &action) const override;
    void performAction(const QString &action, QObject *sender) override;
    [[nodiscard]] bool validateMenuItem(QAction *item) override;

private:
    QWidget *window_ = nullptr;
};

// The front drawing window's controller as a responder.
class DrawingWindowResponder final : public ActionResponder {
public:
    void setController(CLVDocumentController *controller) { controller_ = controller; }

    [[nodiscard]] bool respondsToAction(const QString &action) const override;
    void performAction(const QString &action, QObject *sender) override;
    [[nodiscard]] bool validateMenuItem(QAction *item) override;

private:
    CLVDocumentController *controller_ = nullptr;
};

// The front drawing's document as a responder.
class DrawingDocumentResponder final : public ActionResponder {
public:
    // The path the user chose to save under, empty when cancelled; the window is the dialog's parent.
    using SavePathChooser = std::function<QString(QWidget *window, const QString &suggested)>;
    // Shows why a save failed.
    using ErrorPresenter = std::function<void(QWidget *window, const QString &message)>;

    // Empty: a message box on the drawing's window.
    explicit DrawingDocumentResponder(ErrorPresenter presentError = {});

    void setDocument(CLVDocument *document, QWidget *window)
    {
        document_ = document;
        window_ = window;
    }
    void setSavePathChooser(SavePathChooser chooser) { chooseSavePath_ = std::move(chooser); }
    // Whether the user wants the drawing of that file name read again, its changes dropped.
    using RevertConfirmer = std::function<bool(QWidget *window, const QString &fileName)>;
    void setRevertConfirmer(RevertConfirmer confirmer) { confirmRevert_ = std::move(confirmer); }
    // Told the path of every drawing written (File > Open Recent lists it).
    using SavedHandler = std::function<void(const QString &path)>;
    void setSavedHandler(SavedHandler handler) { saved_ = std::move(handler); }

    [[nodiscard]] bool respondsToAction(const QString &action) const override;
    void performAction(const QString &action, QObject *sender) override;
    [[nodiscard]] bool validateMenuItem(QAction *item) override;

    // Writes the drawing to its file, or asks for one first; false when cancelled or failed (the
    // failure shown). A saved drawing is unchanged from then on; a failed one keeps its changes.
    bool saveDocument();
    bool saveDocumentAs();
    // The same for any drawing and its window, as closing and quitting save them.
    bool saveDocument(CLVDocument &document, QWidget *window);
    bool saveDocumentAs(CLVDocument &document, QWidget *window);
    // Reads the drawing's file again once the user confirms; false when cancelled or when the
    // file cannot be read (the failure shown, the drawing kept as it was).
    bool revertDocumentToSaved();

private:
    bool writeDocumentTo(CLVDocument &document, QWidget *window, const QString &path);

    CLVDocument *document_ = nullptr;
    QWidget *window_ = nullptr;
    SavePathChooser chooseSavePath_;
    ErrorPresenter presentError_;
    RevertConfirmer confirmRevert_;
    SavedHandler saved_;
};

class AppResponderChain {
public:
    using FrontDrawing = std::function<CLVDocumentController *()>;

    // The presenter of failed saves goes to the drawing's responder (empty: a message box).
    AppResponderChain(FrontDrawing frontDrawing, ActionResponder &application,
                      DrawingDocumentResponder::ErrorPresenter presentSaveError = {});

    // The responders for the drawing in front now, first first.
    [[nodiscard]] std::vector<ActionResponder *> responders();
    // Makes this the chain's provider until this object goes, which leaves the chain with none.
    void install(ResponderChain &chain);
    ~AppResponderChain();
    AppResponderChain(const AppResponderChain &) = delete;
    AppResponderChain &operator=(const AppResponderChain &) = delete;

    [[nodiscard]] DrawingDocumentResponder &documentResponder() { return document_; }
    // While active() holds (a library palette is the active window), the responder goes first:
    // File > Save and its neighbours act on that library, not on the drawing behind it.
    void setLibraryResponder(ActionResponder *responder, std::function<bool()> active)
    {
        library_ = responder;
        libraryActive_ = std::move(active);
    }

private:
    FrontDrawing frontDrawing_;
    ActionResponder &application_;
    ResponderChain *installedIn_ = nullptr;
    ActiveWindowResponder activeWindow_;
    DrawingWindowResponder window_;
    DrawingDocumentResponder document_;
    ActionResponder *library_ = nullptr;
    std::function<bool()> libraryActive_;
};

} // namespace velloran
