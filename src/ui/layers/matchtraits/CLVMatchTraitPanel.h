// The "Match Traits" palette: the trait tree as an outline of names and switches, kept in the
// user defaults at every click and every opening or closing of a row, and the Apply button,
// which selects in the inspected drawing every graphic that matches the lead graphic of the
// selection in the switched-on traits.
//
// The palette is registered as "CLVMatchTraitPanel" (layout name "MatchTrait"); its window is a
// tool window whose frame is kept under "CLVMatchTrait". The canvas command "matchMenuAction:"
// (Edit > Match Traits…) shows and hides it.
#pragma once

#include "ui/panels/CLVGraphicPanel.h"

#include <QModelIndex>
#include <QPointer>
#include <QWindow>

#include <cstdint>

class QPushButton;

namespace velloran {

class CLVMatchTraitOutlineView;
class CLVMatchTraitsDataSource;

inline constexpr char kMatchTraitPanelClassName[] = "CLVMatchTraitPanel";
inline constexpr char kMatchTraitPanelLayoutName[] = "MatchTrait";
inline constexpr char kMatchTraitWindowName[] = "CLVMatchTrait";
// The indentation of each level of the outline.
inline constexpr double kMatchTraitIndent = 20;
inline constexpr int kMatchTraitIncludeColumnWidth = 75;

class CLVMatchTraitPanel final : public CLVGraphicPanel {
    Q_OBJECT

public:
    explicit CLVMatchTraitPanel(CLVPanelServices services = {});
    ~CLVMatchTraitPanel() override;

    [[nodiscard]] static CLVMatchTraitPanel &sharedPanelController();

    [[nodiscard]] const PanelIdentity &identity() const override;
    [[nodiscard]] QString panelNameForMenu() const override;
    [[nodiscard]] bool participatesInDefaults() const override { return false; }
    [[nodiscard]] QString paletteLayoutName() const override { return QString::fromLatin1(kMatchTraitPanelLayoutName); }

    // Apply is enabled only while the palette inspects a drawing that has a lead graphic.
    void syncPanel() override;
    // Toggles the switch of the node of the flag word (and shows its ancestors switched on when
    // it came on), then stores the tree.
    void clickCell(std::uint64_t flags);
    // An opened or closed row (outside the restoring of the stored state): its node's expanded
    // bit takes the row's state and the tree is stored.
    void matchTraitExpand(const QModelIndex &index, bool expand);
    // Opens the rows the tree has expanded, without writing anything back.
    void restoreExpands();
    // Apply: selects the lead graphic and the graphics that match it; nothing when the palette
    // inspects no drawing, the drawing has no lead graphic or nothing matches.
    void doMatchTraits();

    // The window's width, which the palette states keep ("matchTraitPanelWidth"); a width given
    // before the window is made is taken when it is, never below the window's minimum.
    [[nodiscard]] double panelWidth() const;
    void setPanelWidth(double width);

    // --- the window's parts, for tests ---
    [[nodiscard]] CLVMatchTraitsDataSource *dataSource() const { return matchTraitsDataSource_; }
    [[nodiscard]] CLVMatchTraitOutlineView *outlineView() const { return matchTraitsOutlineView_; }
    [[nodiscard]] QPushButton *applyButton() const { return applyMatchTraitsButton_; }

protected:
    QWidget *makeWindow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void windowDidLoad() override;

private:
    // Bit 0: the stored expansions are being restored, so opening rows is not a user's change.
    std::uint32_t matchPanelFlags_ = 0;
    CLVMatchTraitsDataSource *matchTraitsDataSource_ = nullptr;
    CLVMatchTraitOutlineView *matchTraitsOutlineView_ = nullptr;
    double panelWidth_ = 0;
    QPushButton *applyMatchTraitsButton_ = nullptr;
    // The window's native handle, watched for exposure.
    QPointer<QWindow> exposeWatched_;
};

} // namespace velloran
