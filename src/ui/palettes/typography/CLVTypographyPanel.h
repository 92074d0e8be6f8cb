// The "Typography" palette, beside the font panel: it chooses the font scope of the drawing in the
// main window (App, Drawing, Layer), shows and sets the text colour and background of the text a
// command would change (the text being edited, else the selected text, else the style for new
// text), lists the installed families with the favourites first so that one can be given to the
// selection, and makes the current font and colours the default text style of the chosen scope.
//
// Without text to take them, the colour wells and the background box change the application's
// style for new text for this run only; the defaults buttons with Ctrl, and "Set as Default" at
// scope App, record it for the next launch too.
//
// The palette follows the selected text through the text palettes' host (TextPalettes.h).
#pragma once

#include "model/document/textstyle/CLVTextStyle.h"
#include "ui/panels/CLVGraphicPanel.h"
#include "ui/panels/TextPalettes.h"

#include <QFont>
#include <QFontDialog>
#include <QPointer>
#include <QStringList>

#include <optional>
#include <span>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace velloran {

class CLVColorWell;
class CanvasContext;
class CLVEditTextView;

inline constexpr char kTypographyPanelClassName[] = "CLVTypographyPanelController";
inline constexpr char kTypographyPanelLayoutName[] = "Typography";
inline constexpr char kTypographyPanelHelpPage[] = "typographyPanel.htm";
// At most this many graphics of the selection give their families.
inline constexpr int kTypographyExaminedGraphics = 32;

class CLVTypographyPanel final : public CLVGraphicPanel, public TextPaletteRole {
public:
    explicit CLVTypographyPanel(CLVPanelServices services = {});
    ~CLVTypographyPanel() override;

    [[nodiscard]] static CLVTypographyPanel &sharedPanelController();
    // Whether the shared palette's window is made and shown (without making it).
    [[nodiscard]] static bool sharedPanelVisible();

    // --- the palette framework ---
    [[nodiscard]] const PanelIdentity &identity() const override;
    [[nodiscard]] bool panelAccepts(const CLVGraphic &graphic) const override;
    [[nodiscard]] bool participatesInDefaults() const override { return false; }
    void syncPanel() override;
    // The scope shown, enabled; the marks of the scopes with a style of their own only while the
    // font panel shows.
    void drawingWindowSyncFontScope(std::int32_t scope, bool drawingHasStyle, bool layerHasStyle);

    // --- following the selection (TextPaletteRole) ---
    [[nodiscard]] bool textPaletteVisible() const override { return isPanelVisible(); }
    void updateWithSelectedGraphics(std::span<const std::shared_ptr<CLVGraphic>> graphics) override;
    void selectionChangedTextView(CLVEditTextView &view) override;
    // The recent-fonts list refilled for the font, its family selected (the application style's
    // without a font).
    void buildRecentFontPopupWithFont(const std::optional<QFont> &font);
    // The list selects the first of the families.
    void updateWithSelectedFontFamilies(const QStringList &families);

    // --- the controls' actions ---
    void fontScopeDefaultAction();
    void fontTextColorAction();
    void fontTextBackgroundColorAction();
    void fontTextBackgroundAction();
    void recentFontButtonAction();
    void useCurrentForNewItemsButtonAction(std::optional<std::uint64_t> buttonModifiers) override;
    void useDefaultForNewItemsButtonAction(std::optional<std::uint64_t> buttonModifiers) override;
    void setCurrentAsDefaultAction();

    [[nodiscard]] CLVColorWell *returnFontTextColorWell() const { return textColorWell_; }
    // The active well while the window shows; none otherwise.
    [[nodiscard]] CLVColorWell *activeColorWell() const;
    void deactivateAllColorWells();

    // --- the controls, for the tests that drive them ---
    [[nodiscard]] QComboBox *fontScopePopup() const { return scopePopup_; }
    [[nodiscard]] CLVColorWell *fontTextBackgroundColorWell() const { return backgroundColorWell_; }
    [[nodiscard]] QCheckBox *fontTextBackgroundButton() const { return backgroundButton_; }
    [[nodiscard]] QComboBox *recentFontsPopup() const { return recentFontsPopup_; }
    [[nodiscard]] QPushButton *setCurrentAsDefaultButton() const { return setCurrentAsDefaultButton_; }

protected:
    QWidget *makeWindow() override;
    void windowDidLoad() override;

private:
    // The inspected drawing's canvas; none without a drawing window.
    [[nodiscard]] CanvasContext *drawingCanvas();
    // The field editor of the text being edited on that canvas; none while no text is edited.
    [[nodiscard]] CLVEditTextView *editingTextView();
    // Whether a selected graphic has text to take a command.
    [[nodiscard]] bool selectionHoldsTextTarget();
    // The font panel's font when the panel is made; none otherwise.
    [[nodiscard]] static std::optional<QFont> fontPanelFont();
    // Connects to the font panel once it is made.
    void followFontPanel();
    // The application style of the palette's services (the factory style without one), and the
    // changes to it, which go nowhere without one.
    [[nodiscard]] CLVTextStylePtr applicationStyle() const;
    void recordApplicationStyle(const CLVTextStylePtr &style);
    void replaceApplicationStyleForRun(const CLVTextStylePtr &style);
    // The application style with a change made to a working copy.
    template <typename Change>
    CLVTextStylePtr applicationStyleWith(Change change) const;

    QComboBox *scopePopup_ = nullptr;
    CLVColorWell *textColorWell_ = nullptr;
    CLVColorWell *backgroundColorWell_ = nullptr;
    QCheckBox *backgroundButton_ = nullptr;
    QComboBox *recentFontsPopup_ = nullptr;
    QPushButton *setCurrentAsDefaultButton_ = nullptr;
    QPointer<QFontDialog> followedFontPanel_;
    bool syncingControls_ = false;
};

} // namespace velloran
