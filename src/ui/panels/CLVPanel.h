// The base of every attribute palette: the object the palette shows (its panel target, the
// inspected drawing's value or the default for new items without one), the palette's fine scale
// with its formatters and unit conversions, the hold-off of its own resynchronisation, and the
// defaults flow of the two option buttons (make the current values the default, bring back the
// stored or factory default), which works on the stored property-list form of the target.
//
// Each concrete palette has one shared instance, made on first use with the program's palette
// services (sharedPanel<T>()). Each
// palette's identity (name, menu tag, roll-up heights, help page) is data (PanelIdentity).
//
// A palette tells the program of its changes by notification (the palette states changed, the
// user handled a palette, a form came into use), for the window program to record them, end a
// pending window shade or open that form next time.
// The fine-scale view, which the palette framework does not have yet, is redrawn through
// FineScaleViewRole; the beep and the questions are the palette's services (CLVPanelServices).
#pragma once

#include "foundation/PanelSync.h"
#include "model/document/CLVFineScale.h"
#include "platform/PropertyList.h"
#include "ui/panels/CLVOptionButton.h"
#include "ui/panels/CLVWindowController.h"
#include "ui/panels/layout/PaletteRegistry.h"

#include <QByteArray>
#include <QImage>
#include <QPointer>
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace velloran {

class CLVOptionButton;
class CLVPropertyDragView;
class CLVRollupView;
class UndoManager;

// Modifier bit of a click that makes a default permanent.
inline constexpr std::uint64_t kPanelCommandKeyMask = 0x100000;
// Whether a button's last click held Command; no click (a menu or a script) holds none.
[[nodiscard]] inline bool panelCommandKeyHeld(std::optional<std::uint64_t> modifiers)
{
    return modifiers && (*modifiers & kPanelCommandKeyMask) != 0;
}
// The scope bit with which the settings window stores a group of defaults.
inline constexpr std::uint32_t kPanelDefaultsStoredScope = 2;
// A palette's two forms: the full one and the compact one, each its own class.
inline constexpr std::int32_t kPanelFormNormal = 9798;
inline constexpr std::int32_t kPanelFormMini = 9799;

class CLVPanel;

// Posted on the default centre, with no sender, when a palette's lasting state changed: its fine
// scale, its form, its place or its height. The window program records the palette states then
// (0.3 s later, once); with no program listening the change lasts until quit only.
inline constexpr char kPaletteStatesChangedNotification[] = "CLVPaletteStatesChangedNotification";
// Posted, with no sender, when the user showed or rolled a palette by hand: the window program's
// pending window-shade command ends without restoring the palettes it shaded.
inline constexpr char kPaletteHandledByUserNotification[] = "CLVPaletteHandledByUserNotification";
// Posted by a palette of two forms as it comes into use in one of them: the user info holds its
// entry in the palette states (kPaletteFormLayoutNameKey, "ColorAndStyle") and the form
// (kPaletteFormKey, 9798 or 9799). The window program opens that form next time.
inline constexpr char kPaletteFormChangedNotification[] = "CLVPaletteFormChangedNotification";
inline constexpr char kPaletteFormLayoutNameKey[] = "LayoutName";
inline constexpr char kPaletteFormKey[] = "Form";

// A window that takes a palette and shows it in front of itself for a while (the settings window
// does so for the palette of the defaults it edits). Implemented by the settings window; tests
// use doubles.
class CLVHijacker {
public:
    virtual ~CLVHijacker() = default;
    // The window the palette is held over.
    [[nodiscard]] virtual QWidget *hijackerWindow() = 0;
    // The palette's window is closing: the hijacker lets go of it.
    virtual void hijackedPanelDetaching() = 0;
};

// The stored names of the parameter palettes, in the order they are always walked: the page,
// scale and ruler palettes, the grids, the graphic inspector, the tablet and the arrange palette,
// colour and style, gradient fill, patterns, brushes, hatch, blends, annotation, dimension and
// connectors, then shadow, tabs, paragraph, dashes, cross-overs, arrows, walls, free transform,
// align to grid and transfer.
inline constexpr const char *kParameterPanelNames[] = {
    "Page Layout", "Page Setup", "Scale",  "Fine Scale", "Ruler Style", "Grids",     "Groups",  "Tablet",
    "Arrange",     "Color & Style", "Gradient Fill", "Patterns", "Brushes", "Hatch", "Blends", "Annotation",
    "Dimension",   "Connectors", "Shadow", "Tab", "Paragraph", "Dashes", "CrossOver", "Arrows",
    "Walls",       "Free Transform", "Align to Grid", "Transfer"};
// The same names as the palettes answer them.
[[nodiscard]] const std::vector<QString> &parameterPanelNames();

struct PanelIdentity {
    QString name;             // unlocalised; the menu shows its translation
    std::int64_t menuTag = 0; // the Window menu item, in the submenu of tag 500000
    // Roll-up heights above the title bar; nothing for the base's own.
    std::optional<double> rollupMinHeight;
    std::optional<double> rollupMidHeight;
    std::optional<double> rollupMaxHeight;
    QString helpPage;
};

// The palette's fine-scale image, redrawn when the fine scale may have changed.
class FineScaleViewRole {
public:
    virtual ~FineScaleViewRole() = default;
    virtual void invalidate() = 0;
};

class CLVPanel : public CLVWindowController, public SyncTarget {
public:
    static constexpr PaletteControllerKind kPaletteKind = PaletteControllerKind::AttributePalette;
    [[nodiscard]] CLVWindowController *controllerAs(PaletteControllerKind kind) override
    {
        return kind == kPaletteKind ? this : CLVWindowController::controllerAs(kind);
    }

    explicit CLVPanel(CLVPanelServices services = {});
    ~CLVPanel() override;

    // --- identity -------------------------------------------------------------------------------
    [[nodiscard]] virtual const PanelIdentity &identity() const;
    [[nodiscard]] QString panelName() const override { return identity().name; }
    [[nodiscard]] QString panelNameForMenu() const override;
    // Whether the palette's window exists and is shown.
    [[nodiscard]] bool isPanelVisible() const;
    [[nodiscard]] double titleBarHeight() const;

    // The parameter palettes made so far, in their fixed order (kParameterPanelNames): the order
    // every walk over them keeps (the fine scales at launch, the palettes the preferences take
    // down, the fine scale palette's targets). A palette of two forms counts once, by the form
    // made last (the one switched to); palettes outside the list (Morph, Match, Typography, ...)
    // are not in it.
    [[nodiscard]] static std::vector<CLVPanel *> allParameterPanels();

    // --- inspected drawing -----------------------------------------------------------------------
    // The drawing shown in the main window (nullptr for none): the palette inspects it and syncs.
    void setMainWindowDocument(const std::shared_ptr<CLVDocument> &document);
    // The drawing of the main drawing window (CLVPanelServices::mainWindows), none without one.
    // While its window shows, a palette inspects that drawing and follows each change of main
    // window.
    [[nodiscard]] std::shared_ptr<CLVDocument> mainWindowDocument() const
    {
        return mainWindowDocumentOf(panelServices().mainWindows);
    }
    // The drawing of the windows' main window; none without windows, without a main window or
    // while its drawing shuts down.
    [[nodiscard]] static std::shared_ptr<CLVDocument> mainWindowDocumentOf(const MainWindows *windows);
    // Whether the palette inspects the main window's drawing; a palette that picks its own target
    // (the transfer palette follows the active window) answers false, and follows the main
    // window only while a hijacker holds it.
    [[nodiscard]] virtual bool followsMainWindow() const { return true; }
    // Opening links the palette to the main drawing (observers, sync, menu preparation); closing
    // lets go of it. The palette's window calls it as it shows and hides.
    void setShowPanelForWindowOpen(bool open);
    // Shows the window: a palette shown by the user (byUser) that is fully rolled up opens
    // unfurled; one shown by the program is placed first. Then the window shows and the
    // palette states are recorded.
    void showWindow(bool byUser);
    // The inspected drawing's undo manager; none without one.
    [[nodiscard]] virtual UndoManager *undoManager();

    // --- hold-off ----------------------------------------------------------------------------------
    [[nodiscard]] bool holdoffSync() const { return holdoffSync_; }
    // Marks the palette as synchronising and tells the inspected canvas, whose colour sync then
    // waits (so a colour the palette sets is not sent back to it).
    void setHoldoffSync(bool holdoff);
    // A deferred syncPanel of this palette.
    void requestSync();

    // --- fine scale -----------------------------------------------------------------------------
    [[nodiscard]] CLVFineScale &fineScale() { return fineScale_; }
    [[nodiscard]] const CLVFineScale &fineScale() const { return fineScale_; }
    void setFineScale(const CLVFineScale &fineScale) { fineScale_ = fineScale; }
    [[nodiscard]] FineScaleViewRole *fineScaleView() const { return fineScaleView_; }
    void setFineScaleView(FineScaleViewRole *view) { fineScaleView_ = view; }
    // Puts the fine-scale icon in the window's top-right corner, left of the window-shade icon;
    // palettes that show no fine scale do not call it.
    void installFineScaleView(QWidget *window);
    // The frames of the fine-scale and drag icons of the given picture size in a window of the
    // given width (y down): at its top, left of the window-shade icon by default.
    [[nodiscard]] virtual QRect fineScaleViewFrameWithImage(QSize image, int windowWidth) const;
    [[nodiscard]] virtual QRect propertyDragViewFrameWithImage(QSize image, int windowWidth) const;
    // Redraws the fine-scale view when there is one; always resyncs the formatters.
    void invalidateFineScaleView();
    [[nodiscard]] const NumberFormatter &panelTargetFormatter() const { return fineScale_.precisionFormatter(); }
    [[nodiscard]] const NumberFormatter &panelTargetPercentFormatter() const { return fineScale_.percentFormatter(); }
    [[nodiscard]] const NumberFormatter &panelTargetAngleFormatter() const { return fineScale_.angleFormatter(); }
    // Points to the fine scale's units and back.
    [[nodiscard]] double scaleToTargetUnits(double points) const;
    [[nodiscard]] double scaleFromTargetUnits(double value) const;

    // --- defaults for new items ---------------------------------------------------------------------
    [[nodiscard]] virtual bool participatesInDefaults() const { return true; }
    // The user-defaults key; empty for none.
    [[nodiscard]] virtual QString userDefaultKey() const { return {}; }
    // The factory default's stored form; none when the palette has no default.
    [[nodiscard]] virtual std::optional<PlistDictionary> defaultDefault() const { return std::nullopt; }
    // The default target's stored form, and loading one into it.
    [[nodiscard]] virtual std::optional<PlistDictionary> defaultPanelTarget() const { return std::nullopt; }
    virtual void loadDefaultPanelTarget(const PlistDictionary &dictionary) { (void)dictionary; }
    // Whether the default target equals the one a stored form makes, and whether it is the
    // factory default itself: the settings window marks the palettes whose default differs. The
    // base compares stored forms; a palette that cannot tell answers that it matches.
    [[nodiscard]] virtual bool defaultTargetMatches(const PlistDictionary &stored) const;
    [[nodiscard]] virtual bool defaultTargetIsFactory() const;
    // Makes current (the default target's form when none) the default for new items; writes it
    // to the user defaults only without a button or with Command held.
    void useCurrent(const std::optional<PlistDictionary> &current, std::optional<std::uint64_t> buttonModifiers);
    // The stored default back into the default target; the factory one with Command held or
    // when nothing is stored.
    virtual void useDefaultForNewItemsButtonAction(std::optional<std::uint64_t> buttonModifiers);
    virtual void restoreFactoryDefaults();
    // The settings window's named group of defaults; stored only with scope bit 2.
    virtual void useDefaults(const std::optional<PlistDictionary> &dictionary, std::uint32_t scope);

    // The option buttons' actions: the current values become the default for new items (empty
    // in the base), and the stored or factory default comes back.
    virtual void useCurrentForNewItemsButtonAction(std::optional<std::uint64_t> buttonModifiers) { (void)buttonModifiers; }
    // A row with the palette's two option buttons, "Default" and "Current"; a click passes its
    // modifier flags to the actions above.
    [[nodiscard]] QWidget *makeOptionButtons(QWidget *parent);
    [[nodiscard]] CLVOptionButton *setDefaultForNewItemsButton() const { return defaultButton_.data(); }
    [[nodiscard]] CLVOptionButton *setCurrentForNewItemsButton() const { return currentButton_.data(); }

    // --- forms ------------------------------------------------------------------------------------------
    [[nodiscard]] virtual std::int32_t panelForm() const { return kPanelFormNormal; }
    // "Normal" and "Mini"; empty for any other code.
    [[nodiscard]] static QString nameWithPanelForm(std::int32_t form);
    // The Mini form for "Mini", the Normal form for any other name.
    [[nodiscard]] static std::int32_t panelFormWithName(const QString &name);
    // The palette's entry in the palette states; empty for a palette with one form.
    [[nodiscard]] virtual QString paletteLayoutName() const { return {}; }
    // The shared palette of the other form; the palette itself when it has one form.
    [[nodiscard]] virtual CLVPanel &otherController() { return *this; }
    [[nodiscard]] bool hasMultipleForms() { return &otherController() != this; }
    // Tells the application which form of the palette is in use: posts
    // kPaletteFormChangedNotification for a palette with a layout name.
    void registerForm();
    // Closes this form and opens the other at the same top-left corner, rolled to its current
    // divider slot when it has one.
    void changeForm();

    // --- hijack -----------------------------------------------------------------------------------------
    [[nodiscard]] CLVHijacker *hijacker() const { return hijacker_; }
    [[nodiscard]] bool hijacked() const { return hijacker_ != nullptr; }
    [[nodiscard]] Rect restoreFrame() const { return restoreFrame_; }
    void setRestoreFrame(Rect frame) { restoreFrame_ = frame; }
    [[nodiscard]] bool visibleWhenHijacked() const { return visibleWhenHijacked_; }
    void setVisibleWhenHijacked(bool flag) { visibleWhenHijacked_ = flag; }
    // Taken by the hijacker: unrolled, its frame remembered, shown over the hijacker's window.
    void attachToHijacker(CLVHijacker &hijacker);
    // Centred across the hijacker's window, its top 128 below the hijacker's top; only while held.
    void positionAtAttachPoint();
    // Given back: the frame it had; it stays open only when it showed before or the user moved it.
    void detachFrom(CLVHijacker &hijacker);

    // --- roll-up ----------------------------------------------------------------------------------------
    // Like a window shade, a palette can show only the upper part of its controls: the window keeps
    // its top edge and width, and its height takes one of four levels (furl, roll up, shorten,
    // unfurl). The controls live on a content widget of their full size inside the window, so a
    // shorter window simply cuts them off at the bottom. Heights here are frame heights (title bar
    // included), as the palettes' level values are given.
    //
    // The content widget for the palette's controls, made as the window's child.
    [[nodiscard]] QWidget *makeRollupContent(QWidget *window);
    [[nodiscard]] QWidget *rollupContent() const { return rollupContent_.data(); }
    // Records the full size from the content's preferred size, sizes the window to it and puts
    // the window-shade icon in the top-right corner; called once the controls are laid out.
    void installRollup(QWidget *window);
    // Whether installRollup puts the window-shade icon in the corner; a palette without it still
    // rolls up by the window-shade commands.
    [[nodiscard]] virtual bool installsRollupIcon() const { return true; }
    [[nodiscard]] bool rollupInstalled() const { return rollupInstalled_; }
    [[nodiscard]] CLVRollupView *rollupView() const;
    // The content's full height plus the title bar.
    [[nodiscard]] double fullPanelHeight() const;
    // The levels without divider slots: the palette's own values (above the title bar) when it
    // has them, else the title bar and the icon's part above its furl zone, half the full height,
    // and the full height less 35.
    [[nodiscard]] virtual double rollupMinHeight() const;
    [[nodiscard]] virtual double rollupMidHeight() const;
    [[nodiscard]] virtual double rollupMaxHeight() const;
    // The four levels: from the divider slots when the furl slot is set and the palette has
    // control sets, else from the three values above and the full height.
    [[nodiscard]] double furlHeight() const;
    [[nodiscard]] double rollupHeight() const;
    [[nodiscard]] double shortenHeight() const;
    [[nodiscard]] double unfurlHeight() const;
    // The height that shows the rows above the slot (the first `slot` rows in slot order, the
    // excluded ones taking no room), never less than rollupMinHeight; every row, and the rest of
    // the palette, for a slot past the last row.
    [[nodiscard]] double heightWithDividerSlot(std::int64_t slot) const;
    // The window's frame height.
    [[nodiscard]] double panelHeight() const;
    [[nodiscard]] bool isFurled() const { return panelHeight() <= furlHeight(); }
    [[nodiscard]] bool rolledUp() const { return furlHeight() <= panelHeight() && panelHeight() <= rollupHeight(); }
    [[nodiscard]] bool shortened() const { return rollupHeight() <= panelHeight() && panelHeight() <= shortenHeight(); }
    [[nodiscard]] bool partiallyRolledup() const { return panelHeight() <= shortenHeight(); }
    [[nodiscard]] bool isRolledUp() const { return !isFurled() && rolledUp(); }
    [[nodiscard]] bool isShortened() const { return !isFurled() && !rolledUp() && shortened(); }
    [[nodiscard]] bool isUnfurled() const { return panelHeight() >= unfurlHeight(); }
    // The height the palette states keep: the window's while it is below its full height, else 0.
    [[nodiscard]] double grabPanelHeight() const;
    // Moves straight to a height (top edge kept) and records the palette states.
    void setToHeight(double height);
    // A restored height: 0 (full height) and heights at or above the full height change nothing.
    void setPanelHeight(double height);
    void unfurl();
    // Opens fully when below the unfurl height, else moves to the height.
    void rollupToggleWithHeight(double height);
    void rollupToMinHeight() { rollupToggleWithHeight(furlHeight()); }
    void rollupToMidHeight() { rollupToggleWithHeight(rollupHeight()); }
    void rollupToMaxHeight() { rollupToggleWithHeight(shortenHeight()); }
    void setToMinHeight() { setToHeight(furlHeight()); }
    void setToMidHeight() { setToHeight(rollupHeight()); }
    void setToMaxHeight() { setToHeight(shortenHeight()); }
    void setToFullHeight() { setToHeight(unfurlHeight()); }
    // Rolls away everything below a point of the window (y from the window's top).
    void rollupWithHitPoint(double windowY);

    // --- property drag --------------------------------------------------------------------------------
    // The drag type of the attributes the palette edits; empty for a palette with no library drag.
    [[nodiscard]] virtual QString propertyDragType() const { return {}; }
    // The attributes dragged to a library, as stored data; empty when there is nothing to drag.
    [[nodiscard]] virtual QByteArray propertyDragData() const { return {}; }
    // The picture dragged; a null image drags the drag icon's own picture.
    [[nodiscard]] virtual QImage propertyDraggingImage() const { return {}; }
    // Whether the palette's settings also drop onto a graphic of a drawing (the canvas takes
    // their drag type), so that the icon drags them with no library open. None by default.
    [[nodiscard]] virtual bool propertyDragReachesGraphics() const { return false; }
    // Puts the library drag icon in the window's top-right corner, when the palette has a drag type.
    void installPropertyDragView(QWidget *window);
    [[nodiscard]] CLVPropertyDragView *propertyDragView() const;
    // Whether an open library window takes dragged settings, by the palette's services
    // (CLVPanelServices::libraryAcceptsPropertyDrag). Without one nothing takes a drag.
    [[nodiscard]] bool libraryAcceptsPropertyDrag() const;

    // --- graphics dragged off the canvas -----------------------------------------------------------
    // Whether the palette takes graphics dragged off a drawing, and the part of its window that
    // takes them (none until the window is made).
    [[nodiscard]] virtual bool acceptsCanvasGraphicDrags() const { return false; }
    [[nodiscard]] virtual QWidget *dragTargetView() const { return nullptr; }
    // The palettes made so far that take them, in the order they were made; those of them whose
    // window is made and shown; and whether a screen point lies over one's window and drop area.
    [[nodiscard]] static std::vector<CLVPanel *> allPanelsWithDragTarget();
    [[nodiscard]] static std::vector<CLVPanel *> onScreenPanelsWithDragTarget();
    [[nodiscard]] static bool screenPointOverDragTarget(QPoint globalPosition);

    // --- news for the program ---------------------------------------------------------------------------
    // Posts kPaletteStatesChangedNotification.
    static void recordPanelStates();
    // A palette shown or rolled by the user's hand ends a pending window-shade command without
    // restoring it: posts kPaletteHandledByUserNotification.
    static void clearPendingWindowShade();

protected:
    // The window of a palette: a tool window, hidden rather than destroyed when closed.
    static void preparePanelWindow(QWidget *window, const QString &autosaveName);
    // Watches the window's showing and hiding to link the palette to the main drawing.
    void windowWasMade(QWidget *window) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void mainWindowChanged(const std::shared_ptr<CLVDocument> &document);

    QPointer<CLVOptionButton> defaultButton_;
    QPointer<CLVOptionButton> currentButton_;
    CLVHijacker *hijacker_ = nullptr;
    Rect restoreFrame_;
    bool visibleWhenHijacked_ = false;
    bool openForWindow_ = false;
    int mainWindowListener_ = 0;
    CLVFineScale fineScale_;
    FineScaleViewRole *fineScaleView_ = nullptr;
    QPointer<CLVPropertyDragView> propertyDragView_;
    QPointer<QWidget> rollupContent_;
    QPointer<CLVRollupView> rollupView_;
    int fullContentHeight_ = 0;
    bool rollupInstalled_ = false;
    bool holdoffSync_ = false;

protected:
    // --- a palette's whole window ---
    // The prepared tool window titled with the menu name: build lays the controls out on its
    // roll-up content, then the roll-up, the library drag icon and the fine-scale icon go in.
    [[nodiscard]] QWidget *makeRollupPanelWindow(const QString &autosaveName,
                                                 const std::function<void(QWidget *content)> &build);
    // Lengths in millimetres where the locale measures in metric, else in points, at the given
    // precisions; percentages whole, angles used or not.
    void useLocaleLengthUnits(int metricPrecision, int pointsPrecision, bool anglesUsed);
};

// The one instance of a palette class, made on first use with the services the palette list was
// registered with, and kept for the process.
template <typename Panel>
Panel &sharedPanel()
{
    static Panel *panel = new Panel(sharedPaletteServices());
    return *panel;
}

} // namespace velloran
