// The font, style and shadow tabs of a text page of the details drawer, and the expansion and
// obliqueness controls: the character attributes of the focus text area (family, size and kerning
// of the inspected run, expansion, obliqueness, body style and stroke width, the body, border,
// underline, strike and shadow colours, underline and strike styles, the text shadow). The text
// page and the label text page each own one set (DetailsTextPageKind); the sets do not know the
// page that holds them: a page adds the tabs to its inner tab widget (makePageTabs), places the
// expansion and obliqueness box where it belongs (the text page on its size tab; the label text
// page gets it on the font tab), and calls the loaders at each resynchronisation.
//
// Every control sends its action to the drawer's focus graphic through the free functions of
// DetailsTextAttributeActions.h, naming this set as the page that sent it. The changes are the
// text area's own undoable attribute commands; the drawer names the steps the text area leaves
// unnamed.
//
// The colour wells: deactivateColorWells releases the shared colour panel; once the style tab is
// loaded the wells follow the drawing window's key state (QWindow::activeChanged) until the
// drawer stops them (the focus graphic is no longer of the page's kind).
//
// Main thread only.
#pragma once

#include "platform/Types.h"
#include "model/archive/CLVRange.h"

#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <memory>
#include <vector>

class QCheckBox;
class QDial;
class QLineEdit;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QWindow;

namespace velloran {

class CLVColorWell;
class CLVDoubleSlider;
class CLVGDetailsDrawer;
class CLVShadow;
class CLVTextArea;
class DetailsTextPageTab;
class TextDetailsPage;
struct TextRunAttributes;

enum class DetailsTextPageKind { Text, LabelText };

// The identifiers (object names) of the tabs a set adds.
inline constexpr char kFontTextTabId[] = "fontTextTab";
inline constexpr char kStyleTextTabId[] = "styleTextTab";
inline constexpr char kShadowTextTabId[] = "shadowTextTab";
inline constexpr char kFontLabelTextTabId[] = "fontLabelTextTab";
inline constexpr char kStyleLabelTextTabId[] = "styleLabelTextTab";
inline constexpr char kShadowLabelTextTabId[] = "shadowLabelTextTab";

// Slider ranges.
inline constexpr double kTextKernMinimum = -1;
inline constexpr double kTextKernMaximum = 4;
inline constexpr double kTextExpandMinimum = -0.8;
inline constexpr double kTextExpandMaximum = 0.5;
inline constexpr double kTextObliqueLimit = 1.1;
inline constexpr double kTextStrokeWidthMinimum = 0.1;
inline constexpr double kTextStrokeWidthMaximum = 8;
inline constexpr double kTextShadowOffsetMaximum = 25;
inline constexpr double kTextShadowBlurMaximum = 20;

// The shadow a text without one shows (greyed) and takes when its box is checked: sRGB 0.2 grey
// at alpha 0.4, offset 4 at 315 degrees, blur 2.41.
[[nodiscard]] std::shared_ptr<const CLVShadow> defaultTextShadow();

class DetailsTextAttributeTabs;

// The text page's set: its font, style and shadow tabs after the size tab, the expansion and
// obliqueness at the end of the size tab.
void addTextAttributeTabs(DetailsTextAttributeTabs &tabs, TextDetailsPage &page);

class DetailsTextAttributeTabs {
public:
    DetailsTextAttributeTabs(CLVGDetailsDrawer &drawer, DetailsTextPageKind kind);
    ~DetailsTextAttributeTabs();
    DetailsTextAttributeTabs(const DetailsTextAttributeTabs &) = delete;
    DetailsTextAttributeTabs &operator=(const DetailsTextAttributeTabs &) = delete;

    [[nodiscard]] DetailsTextPageKind kind() const { return kind_; }
    [[nodiscard]] CLVGDetailsDrawer &drawer() const { return drawer_; }

    // --- placing ---------------------------------------------------------------------------------
    // The font, style and shadow tabs (object names as above) as inner tabs of a text page, which
    // loads each through loadTab when it is shown; made once (none the second time).
    [[nodiscard]] std::vector<std::unique_ptr<DetailsTextPageTab>> makePageTabs();
    // The expansion and obliqueness box; the label text set has already put it on its font tab.
    [[nodiscard]] QWidget *expandObliqueBox() const { return expandOblique_; }
    // Whether the identifier names one of this set's tabs.
    [[nodiscard]] bool ownsTab(const QString &identifier) const;

    // --- loading -----------------------------------------------------------------------------------
    // Loads the tab with the identifier from the text (false for a tab not of this set); the font
    // and shadow tabs then deactivate the wells, the style tab leaves them as they are.
    bool loadTab(const QString &identifier, CLVTextArea &text);
    // The inspected run's family, size, kerning (and, on the text page, the range and padding
    // fields); without attributes the controls are disabled.
    void loadFontDetails(CLVTextArea &text, const std::shared_ptr<const TextRunAttributes> &attributes, CLVRange range);
    void loadExpandOblique(CLVTextArea &text);
    void loadStyleDetails(CLVTextArea &text);
    void loadShadow(CLVTextArea &text);

    // --- the shadow shown --------------------------------------------------------------------------
    // A shadow made of the shadow controls: the well's colour, the offset field's length at the
    // angle field's degrees, the blur field's radius.
    [[nodiscard]] std::shared_ptr<const CLVShadow> shadowState() const;
    // What the angle, offset and blur fields and the dial show (the shadow actions write both
    // pages' fields).
    void showShadowAngle(double degrees);
    void showShadowOffset(double offset);
    void showShadowBlur(double blur);

    // --- the colour wells ---------------------------------------------------------------------------
    // Body, border, underline, strike, shadow.
    [[nodiscard]] std::array<CLVColorWell *, 5> colorWells() const;
    [[nodiscard]] CLVColorWell *activeColorWell() const;
    void deactivateColorWells();
    // The wells redraw in the window's key or non-key look as it becomes or stops being active.
    void observeWindowKeyState(QWindow *window);
    void stopObservingWindowKeyState();
    [[nodiscard]] bool observesWindowKeyState() const { return bool(keyStateConnection_); }

    // --- what the shared actions read -----------------------------------------------------------------
    // The style pop-up's selected title.
    [[nodiscard]] QString bodyBorderStyleTitle() const;
    [[nodiscard]] QWidget *fontTab() const { return fontTab_; }
    [[nodiscard]] QWidget *styleTab() const { return styleTab_; }
    [[nodiscard]] QWidget *shadowTab() const { return shadowTab_; }

private:
    [[nodiscard]] QString name(const char *suffix) const;
    void buildFontTab();
    void buildExpandOblique();
    void buildStyleTab();
    void buildShadowTab();
    void fontActionChosen(const QString &action, int tag);
    void lineStyleChosen(int tag);
    void buildLinePopUps();

    CLVGDetailsDrawer &drawer_;
    const DetailsTextPageKind kind_;
    // Set while a loader writes the controls, so that their change signals act on nothing.
    bool loading_ = false;
    bool tabsAdded_ = false;
    bool linePopUpsBuilt_ = false;
    QMetaObject::Connection keyStateConnection_;

    // The tab pages, owned by their tab widget once added (else deleted with the set).
    QPointer<QWidget> fontTab_, styleTab_, shadowTab_, expandOblique_;

    QToolButton *familyPopUp_ = nullptr;
    QToolButton *sizePopUp_ = nullptr;
    QToolButton *actionPopUp_ = nullptr;
    QSpinBox *sizeStepper_ = nullptr;
    CLVDoubleSlider *kernSlider_ = nullptr;
    QLineEdit *kernField_ = nullptr;
    // The text page's range controls (none on the label text page).
    QLineEdit *numberCharacters_ = nullptr;
    QLineEdit *totalRanges_ = nullptr;
    QLineEdit *rangeStart_ = nullptr;
    QLineEdit *rangeEnd_ = nullptr;
    QSpinBox *rangeStepper_ = nullptr;
    QLineEdit *padding_ = nullptr;

    QLineEdit *expandField_ = nullptr;
    CLVDoubleSlider *expandSlider_ = nullptr;
    QLineEdit *obliqueField_ = nullptr;
    CLVDoubleSlider *obliqueSlider_ = nullptr;

    QToolButton *bodyBorderStyle_ = nullptr;
    QLineEdit *strokeWidthField_ = nullptr;
    CLVDoubleSlider *strokeWidthSlider_ = nullptr;
    CLVColorWell *bodyWell_ = nullptr;
    CLVColorWell *borderWell_ = nullptr;
    CLVColorWell *underlineWell_ = nullptr;
    CLVColorWell *strikeWell_ = nullptr;
    QToolButton *underlinePopUp_ = nullptr;
    QToolButton *strikePopUp_ = nullptr;

    QCheckBox *shadowCheckBox_ = nullptr;
    QLineEdit *shadowAngleField_ = nullptr;
    QDial *shadowAngleDial_ = nullptr;
    CLVColorWell *shadowWell_ = nullptr;
    QLineEdit *shadowOffsetField_ = nullptr;
    CLVDoubleSlider *shadowOffsetSlider_ = nullptr;
    QLineEdit *shadowBlurField_ = nullptr;
    CLVDoubleSlider *shadowBlurSlider_ = nullptr;
};

} // namespace velloran
