// The "Transfer" palette: shows and edits the transfer rules (model/graphic/CLVTransfer.h) of one
// target: the selected elements of a library palette, the selected graphics of a drawing, or,
// with nothing to edit, the current default transfer that new rules start from.
//
// Unlike the other palettes, which follow the main drawing window, it follows whichever drawing
// window or library palette becomes the active window, as its inspection mode allows (Automatic:
// both; Libraries; Drawings), and resyncs when a library view's selection changes. A drawing
// target is the inspected document of the panel framework; a library target is one of the open
// library palettes (TransferLibraryTargets.h). The two exclude each other.
//
// Every edit copies the shown transfer, changes one field and sets a copy of it on every graphic
// being processed, with undo on each graphic's own drawing (library graphics have none: the
// library is marked changed instead), or, with nothing to process, makes it the current default.
//
// Two forms share this state: the full palette here, with the options on an instructions tab
// that is switched off while the graphic scope is off, and the compact CLVTransferMini.
#pragma once

#include "model/graphic/CLVTransfer.h"
#include "ui/panels/CLVGraphicPanel.h"

#include <QPointer>
#include <QStringList>

#include <array>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QToolButton;
class QWindow;

namespace velloran {

class CLVTransferTabView;
class TransferLibraryTarget;
class TransferLibraryTargets;

inline constexpr char kTransferPanelHelpPage[] = "transferPanel.htm";
inline constexpr std::int64_t kTransferPanelPaletteTag = 1100000;

// What the palette follows.
enum class TransferInspecting : std::int32_t { Libraries = 2346, Drawings = 2347, Automatic = 2348 };

// An open drawing window as the palette lists it.
struct TransferDrawingWindow {
    QWidget *window = nullptr;
    std::weak_ptr<CLVDocument> document;
};

class CLVTransferPalette : public CLVGraphicPanel {
    Q_OBJECT

public:
    explicit CLVTransferPalette(CLVPanelServices services = {});
    ~CLVTransferPalette() override;

    [[nodiscard]] static CLVTransferPalette &sharedPanelController();
    [[nodiscard]] static bool sharedPanelVisible();
    // The open library palettes the palettes of both forms see; the window program installs its
    // own (none: no library is known). Not owned.
    static void setTransferLibraryTargets(TransferLibraryTargets *targets);
    [[nodiscard]] static TransferLibraryTargets *libraryTargets();

    // --- inspection modes ---
    [[nodiscard]] static std::optional<QString> nameFromInspectingTransfer(TransferInspecting code, bool localize);
    // Libraries, then Drawings; Automatic for any other text.
    [[nodiscard]] static TransferInspecting inspectingTransferFromName(const QString &name, bool localize);
    // Automatic, Libraries, Drawings, localised.
    [[nodiscard]] static const QStringList &inspectingTransfers();
    [[nodiscard]] TransferInspecting inspectingTransfer() const { return inspecting_; }
    void setInspectingTransfer(TransferInspecting mode) { inspecting_ = mode; }

    // --- the palette framework ---
    [[nodiscard]] const PanelIdentity &identity() const override;
    [[nodiscard]] QString paletteLayoutName() const override { return QStringLiteral("Transfer"); }
    [[nodiscard]] CLVPanel &otherController() override;
    [[nodiscard]] QString userDefaultKey() const override { return QString::fromLatin1(kTransferDefaultsKey); }
    [[nodiscard]] std::optional<PlistDictionary> defaultDefault() const override;
    [[nodiscard]] std::optional<PlistDictionary> defaultPanelTarget() const override;
    void loadDefaultPanelTarget(const PlistDictionary &dictionary) override;
    void useCurrentForNewItemsButtonAction(std::optional<std::uint64_t> buttonModifiers) override;
    // Follows the active window instead, unless a hijacker holds it.
    [[nodiscard]] bool followsMainWindow() const override { return false; }
    void syncPanel() override;
    // The transfer shown, which the actions edit.
    [[nodiscard]] const CLVTransfer &panelTarget() const { return panelTarget_; }

    // --- targets ---
    // A library palette becomes the target (none: no library is); the drawing stops being it.
    void setInspectingPalette(TransferLibraryTarget *palette);
    // Forgets the palette when it is the one inspected.
    void clearInspectingPalette(TransferLibraryTarget *palette);
    [[nodiscard]] TransferLibraryTarget *inspectingPalette() const;
    // A drawing becomes the target; the library palette stops being it.
    void setInspectingDrawing(const std::shared_ptr<CLVDocument> &document);
    // The main drawing window's drawing, else the first open drawing.
    void pickAndSetInspectingDrawing();
    // The window became the active one: its drawing or library palette becomes the target as
    // the mode allows; one of the palette's own windows only resyncs it.
    void pickAndSetKeyWindow(QWidget *window);
    // The open drawing windows: the main one first, then the others in the order they opened
    // (the main windows of the services unless a source was given).
    [[nodiscard]] std::vector<TransferDrawingWindow> openDrawings() const;
    void setOpenDrawingsSource(std::function<std::vector<TransferDrawingWindow>()> source)
    {
        openDrawingsSource_ = std::move(source);
    }
    [[nodiscard]] std::vector<TransferLibraryTarget *> openLibraryPalettes() const;

    // --- target pop-up ---
    void buildContainerTargetPopup();
    void libraryTargetPopupAction(const QString &title);
    void inspectionSelectionPopupAction(const QString &title);
    [[nodiscard]] static QString noneItemForTransferMenu();

    // --- editing ---
    // The graphics the edits go to: the selected graphic elements' graphics of a library target,
    // else the inspected drawing's selection.
    [[nodiscard]] GraphicList transferGraphicsForProcessing();
    // A copy set on every graphic processed (with undo on its drawing), else the current default.
    void applyTransfer(const CLVTransfer &transfer);

    void referenceTransferAction(const QString &title);
    void positionTransferAction(const QString &title);
    void sizeTransferAction(const QString &title);
    void formatTransferAction(const QString &title);
    void interactionTransferAction(const QString &title);
    void useInstructionsTransferAction(bool on);
    void graphicScopeTransferAction(bool on);
    void colorAndStyleScopeTransferAction(bool on);
    void fillColorScopeTransferAction(bool on);
    void lineStyleScopeTransferAction(bool on);
    // The other boxes set their one scope.
    void scopeTransferAction(TransferScope scope, bool on);
    void callHelpButtonAction();

    // --- tabs ---
    // 0 for any index of 2 or more; selected in the tab view once it exists.
    void setPanelTabSelection(std::uint64_t index);
    [[nodiscard]] std::uint64_t panelTabSelection() const;

    // --- the controls, for the forms and the tests ---
    [[nodiscard]] QComboBox *referencePopup() const { return referencePopup_; }
    [[nodiscard]] QComboBox *positionPopup() const { return positionPopup_; }
    [[nodiscard]] QComboBox *sizePopup() const { return sizePopup_; }
    [[nodiscard]] QComboBox *formatPopup() const { return formatPopup_; }
    [[nodiscard]] QComboBox *interactionPopup() const { return interactionPopup_; }
    [[nodiscard]] QToolButton *targetPopup() const { return targetPopup_; }
    [[nodiscard]] QMenu *targetMenu() const { return targetMenu_; }
    [[nodiscard]] QLabel *targetNameField() const { return targetNameField_; }
    [[nodiscard]] CLVTransferTabView *tabView() const { return tabView_; }
    [[nodiscard]] QCheckBox *useInstructionsBox() const { return useInstructionsBox_; }
    // The fourteen scope boxes by scope.
    [[nodiscard]] QCheckBox *scopeBox(TransferScope scope) const { return scopeBoxes_[std::size_t(scope)]; }
    // The instructions tab's index in the tab view.
    static constexpr int kInstructionsTab = 1;

protected:
    QWidget *makeWindow() override;
    void windowDidLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Places the made controls: the full form's tabs here.
    virtual void layOutControls(QWidget *content);
    [[nodiscard]] virtual QString frameAutosaveName() const { return QStringLiteral("CLVTransfer"); }

private:
    void makeControls(QWidget *content);
    void connectControls();
    void focusWindowChanged(QWindow *window);
    // A library palette opened since the last look becomes the target.
    void noticeNewLibraryPalettes();
    [[nodiscard]] std::shared_ptr<CLVGraphic> syncTargetNameAndGraphic();
    [[nodiscard]] std::shared_ptr<CLVGraphic> syncLibraryInspectingTransfer();
    [[nodiscard]] std::shared_ptr<CLVGraphic> syncDrawingInspectingTransfer();
    [[nodiscard]] std::shared_ptr<CLVGraphic> syncAutomaticInspectingTransfer();
    void showTargetName(const QString &name);
    void selectTargetTitle(const QString &title);
    // The first open drawing whose window is not the closing one becomes the target; the closing
    // window is forgotten.
    void pickDrawingPastClosingWindow();
    void watchDrawingWindow(QWidget *window);
    void syncPopup(QComboBox *popup, const QString &title, bool enabled);
    void setInstructionsTabEnabled(bool enabled);
    // The shown transfer with one change, applied and named.
    void applyEdited(const std::function<void(CLVTransfer &)> &change, const char *undoName);

    TransferInspecting inspecting_ = TransferInspecting::Automatic;
    std::optional<std::uint64_t> tabIndex_;
    TransferLibraryTarget *inspectedPalette_ = nullptr;
    std::vector<TransferLibraryTarget *> knownLibraries_;
    QPointer<QWidget> lastKeyWindow_;
    QPointer<QWidget> closingWindow_;
    QPointer<QWidget> watchedDrawingWindow_;
    CLVTransfer panelTarget_;
    std::function<std::vector<TransferDrawingWindow>()> openDrawingsSource_;

    QComboBox *referencePopup_ = nullptr;
    QComboBox *positionPopup_ = nullptr;
    QComboBox *sizePopup_ = nullptr;
    QComboBox *formatPopup_ = nullptr;
    QComboBox *interactionPopup_ = nullptr;
    QToolButton *targetPopup_ = nullptr;
    QMenu *targetMenu_ = nullptr;
    QLabel *targetNameField_ = nullptr;
    CLVTransferTabView *tabView_ = nullptr;
    QCheckBox *useInstructionsBox_ = nullptr;
    std::array<QCheckBox *, kTransferScopeCount> scopeBoxes_{};
};

} // namespace velloran
