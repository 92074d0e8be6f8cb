// The "Tab" palette: the tab stops of the text under the insertion point of the lead selected
// text graphic (or, with none selected, the default tab set new text takes) in a table of
// positions and widths, edited in place; stops are added and removed, and the selected stops get
// an alignment and a leader (none, solid, dots or a named dash pattern) with its arrow heads,
// shift, weight and colours. The default tab length and the text areas' on-canvas tab markers
// are set here too.
//
// Every edit is made on a copy of the shown tab set and handed whole to each selected text area,
// whose tab setter records the change for undo; the palette only names the step. Edits with no
// text selected change the default for this run only (the use-current button stores it).
#pragma once

#include "text/tabs/CLVTabs.h"
#include "ui/palettes/paragraph/TextFormPanel.h"
#include "ui/palettes/tabs/CLVTabsTableDataSource.h"

#include <QPointer>
#include <QStringList>
#include <QTableView>

#include <cstdint>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace velloran {

class CLVColorWell;
class CLVDoubleSlider;
class CLVTextArea;

inline constexpr char kTabPanelHelpPage[] = "tabs.htm";

// The tags of the arrow pop-up's end items and the leader pop-up's items.
enum TabArrowTag : std::int32_t { kTabArrowNoneTag = 897, kTabArrowEndTag = 898, kTabArrowStartTag = 899, kTabArrowBothTag = 900 };
inline constexpr std::int32_t kTabLeaderNamedDashTag = 0;

class CLVTabPanel : public TextFormPanel {
public:
    // What an arrow pop-up item does.
    enum class ArrowItem { None, Start, End, Both, Form, Bigger, Smaller, Fatter, Thinner };

    explicit CLVTabPanel(CLVPanelServices services = {});
    ~CLVTabPanel() override;

    [[nodiscard]] static CLVTabPanel &sharedPanelController();
    [[nodiscard]] static bool sharedPanelVisible();
    // The localised names of the arrow forms the pop-up offers, in its order.
    [[nodiscard]] static const QStringList &leaderArrowNames();

    // --- following the selected text: a shown palette resyncs once the event is done ---
    void updateWithSelectedGraphics(std::span<const std::shared_ptr<CLVGraphic>> graphics) override;
    void selectionChangedTextView(CLVEditTextView &view) override;

    // --- the palette framework ---
    [[nodiscard]] const PanelIdentity &identity() const override;
    [[nodiscard]] bool panelAccepts(const CLVGraphic &graphic) const override { return graphic.acceptsParagraph(); }
    [[nodiscard]] QString paletteLayoutName() const override { return QStringLiteral("Tab"); }
    [[nodiscard]] CLVPanel &otherController() override;
    void syncPanel() override;
    [[nodiscard]] double rollupMinHeight() const override { return titleBarHeight() + 175; }
    [[nodiscard]] double rollupMidHeight() const override { return titleBarHeight() + 248; }
    [[nodiscard]] double rollupMaxHeight() const override { return titleBarHeight() + 462; }
    [[nodiscard]] const CLVTabs &panelTarget() const { return panelTarget_; }
    // The text areas that hold the tabs of the graphics being processed, in selection order.
    [[nodiscard]] std::vector<std::shared_ptr<CLVTextArea>> tabTextAreasForProcessing();

    // --- defaults for new text ---
    [[nodiscard]] QString userDefaultKey() const override { return QString::fromLatin1(kUserDefaultTabsKey); }
    [[nodiscard]] std::optional<PlistDictionary> defaultDefault() const override;
    [[nodiscard]] std::optional<PlistDictionary> defaultPanelTarget() const override;
    void loadDefaultPanelTarget(const PlistDictionary &dictionary) override;
    void useCurrentForNewItemsButtonAction(std::optional<std::uint64_t> buttonModifiers) override;
    void useDefaults(const std::optional<PlistDictionary> &dictionary, std::uint32_t scope) override;

    // The one entry for changes: a copy to every processed text area, else into the default.
    void applyTab(const CLVTabs &tabs);
    // Rounds a position (points) to the nearest step of the palette's units, halves up.
    [[nodiscard]] double snapTabPosition(double position) const;

    // --- the controls' actions ---
    void updatePosition(const QString &value, int row);
    void updateWidth(const QString &value, int row);
    void defaultLengthTabAction();
    void typeTabStopPopupAction();
    void leaderTabStopPopupAction();
    void addTab();
    void removeTab();
    void shiftLeaderTabAction(double value);
    void weightLeaderTabAction(double value);
    void colorFromTextTabAction();
    void colorLeaderTabAction();
    void useAlternateColorTabAction();
    void alternateColorTabAction();
    void arrowPopupAction(int index);
    void tabsOnScreenAction();
    void changedSelection();
    void tabsHelpAction();

    [[nodiscard]] CLVColorWell *activeColorWell() const;
    void deactivateAllColorWells();

    // --- the controls, for the compact form and the tests that drive them ---
    [[nodiscard]] QTableView *tabsTableView() const;
    [[nodiscard]] CLVTabsTableDataSource *tabsTableDataSource() const { return dataSource_; }
    [[nodiscard]] QCheckBox *tabsOnScreenCheckbox() const { return tabsOnScreen_; }
    [[nodiscard]] QCheckBox *colorFromTextCheckbox() const { return colorFromText_; }
    [[nodiscard]] QCheckBox *useAlternateColorCheckbox() const { return useAlternate_; }
    [[nodiscard]] CLVColorWell *colorLeaderColorWell() const { return leaderWell_; }
    [[nodiscard]] CLVColorWell *alternateColorColorWell() const { return alternateWell_; }
    [[nodiscard]] QLineEdit *defaultLengthTabTextField() const { return defaultLength_; }
    [[nodiscard]] CLVDoubleSlider *shiftLeaderTabSlider() const { return shiftSlider_; }
    [[nodiscard]] QLineEdit *shiftLeaderTabTextField() const { return shiftField_; }
    [[nodiscard]] CLVDoubleSlider *weightLeaderTabSlider() const { return weightSlider_; }
    [[nodiscard]] QLineEdit *weightLeaderTabTextField() const { return weightField_; }
    [[nodiscard]] QComboBox *typeTabStopPopUp() const { return typePopup_; }
    [[nodiscard]] QComboBox *leaderTabStopPopUp() const { return leaderPopup_; }
    [[nodiscard]] QComboBox *arrowTabStopPopUp() const { return arrowPopup_; }
    [[nodiscard]] QPushButton *addTabButton() const { return addButton_; }
    [[nodiscard]] QPushButton *removeTabButton() const { return removeButton_; }
    // The table with its add and remove buttons below, as one control.
    [[nodiscard]] QWidget *tabsTableBox() const { return tableBox_; }
    [[nodiscard]] int noneLeaderMenuIndex() const { return noneLeaderIndex_; }
    // The tag an item of the leader or arrow pop-up carries.
    [[nodiscard]] static int popupItemTag(const QComboBox *popup, int index);

protected:
    QWidget *makeWindow() override;
    void windowDidLoad() override;
    virtual void layOutControls(QWidget *window);
    [[nodiscard]] virtual QString frameAutosaveName() const { return QStringLiteral("CLVTabPanel"); }

private:
    void makeControls(QWidget *window);
    void connectControls();
    void constructNamedLeaderMenu();
    void constructArrowLeaderMenu();
    void clearLeaderControls();
    void syncLeaderControls(const CLVTabLeader &leader);
    void selectPopupTag(QComboBox *popup, int tag);
    // The selected rows as the table shows them.
    [[nodiscard]] std::set<Index> selectedRows() const;
    // A copy of the shown set, changed, applied and named; the leader changes only reach stops
    // that have a leader.
    void changeTabs(const char *undoName, const std::function<void(CLVTabs &)> &change);
    void changeLeaders(const char *undoName, bool postColorSpace, const std::function<void(CLVTabLeader &)> &change);
    void nameStep(const char *name);
    void postColorSpaceChange();
    // Remembers the selected stops of the set as that of the lead text area.
    void rememberSelection(const CLVTabs &tabs);
    // The lead text area's tabs, or the default set; its tabs-on-screen flag, or the application's.
    [[nodiscard]] std::shared_ptr<CLVTextArea> leadTextArea();

    CLVTabs panelTarget_;
    QPointer<CLVTabsTableDataSource> dataSource_;
    // Guarded: the window may go before the palette at the end of the run.
    QPointer<QTableView> table_;
    QWidget *tableBox_ = nullptr;
    QCheckBox *tabsOnScreen_ = nullptr;
    QCheckBox *colorFromText_ = nullptr;
    QCheckBox *useAlternate_ = nullptr;
    CLVColorWell *leaderWell_ = nullptr;
    CLVColorWell *alternateWell_ = nullptr;
    QLineEdit *defaultLength_ = nullptr;
    CLVDoubleSlider *shiftSlider_ = nullptr;
    QLineEdit *shiftField_ = nullptr;
    CLVDoubleSlider *weightSlider_ = nullptr;
    QLineEdit *weightField_ = nullptr;
    QComboBox *typePopup_ = nullptr;
    QComboBox *leaderPopup_ = nullptr;
    QComboBox *arrowPopup_ = nullptr;
    QPushButton *addButton_ = nullptr;
    QPushButton *removeButton_ = nullptr;
    int noneLeaderIndex_ = 0;
    // The rows last chosen for a text area's record, kept while that text shows as many stops.
    std::weak_ptr<CLVTextArea> selectionOwner_;
    std::optional<std::set<Index>> ownerSelection_;
    std::size_t selectionStopCount_ = 0;
};

} // namespace velloran
