// The gradient pick of the drawing window's toolbar: an item whose view shows a swatch of the
// current gradient, and whose menu form (for a toolbar showing text only) is a menu of start
// colours (tag marker 6000), end colours (7000), the toolbar gradients and "None".
//
// The item applies a gradient by sending its action ("gradientPickAction:") to its target (the
// canvas) with itself as the sender; the target reads selectedGradientSpecifier().
#pragma once

#include "foundation/LiveObjects.h"
#include "ui/panels/toolbar/CLVToolbarItem.h"
#include "ui/toolbar/ToolbarChoiceHost.h"
#include "ui/toolbar/picks/CLVGradientPickToolbarView.h"

#include <QPointer>

#include <memory>
#include <vector>

class QMenu;

namespace velloran {

inline constexpr int kGradientStartColorTagMarker = 6000;
inline constexpr int kGradientEndColorTagMarker = 7000;

class CLVGradientPickToolbarMenuItem : public CLVToolbarItem {
public:
    // The item with its remembered choice (verified), else the default specifier; the view is
    // sized like the image ("CLVGradientYesButton" in the toolbar).
    static std::unique_ptr<CLVGradientPickToolbarMenuItem> make(const QString &identifier, QSize imageSize, const QString &label,
                                                                const QString &paletteLabel, const QString &toolTip,
                                                                ToolbarChoiceHost *host);
    ~CLVGradientPickToolbarMenuItem() override;

    [[nodiscard]] CLVGradientPickToolbarView *gradientPickToolbarView() const { return view_; }
    // The host the item was made for, whose window's colour list setting it reads; none once the
    // window is gone.
    [[nodiscard]] ToolbarChoiceHost *choiceHost() const { return host_.get(); }
    // Sends the action with the specifier.
    void gradientPickViewSelectedGradient(const GradientSpecifier &specifier);
    void trapGradientPickViewSelectedGradient();
    // What the last action carried; the target reads it.
    [[nodiscard]] const GradientSpecifier &selectedGradientSpecifier() const { return selectedSpecifier_; }

    [[nodiscard]] static QString gradientStartColorTitle();
    [[nodiscard]] static QString gradientEndColorTitle();

    // The menu form, built the first time it opens.
    [[nodiscard]] QMenu *menuFormMenu() const;
    void buildMenuFormMenu();
    void updateMenuformGradientImage();
    // Menu actions: a colour entry (its key, else its tag modulo 1000) becomes the start key
    // (marker 6000) or the end key (any other marker); "None" switches the nothing marker.
    void trapGradientColorAction(const QAction &entry);
    void trapNothingGradientAction();
    [[nodiscard]] QAction *startColorMenuEntry() const { return startEntry_; }
    [[nodiscard]] QAction *endColorMenuEntry() const { return endEntry_; }
    [[nodiscard]] const std::vector<QPointer<QAction>> &gradientMenuEntries() const { return gradientEntries_; }
    [[nodiscard]] QAction *noneMenuEntry() const { return noneEntry_; }

    [[nodiscard]] QStringList clvSelectedItemTags() const override;
    [[nodiscard]] bool allowsDuplicatesInToolbar() const override { return true; }

private:
    CLVGradientPickToolbarMenuItem(const QString &identifier, ToolbarChoiceHost *host);
    [[nodiscard]] QAction *gradientColorsMenuItemWithTagMarker(int tagMarker, QMenu *menu);

    CLVGradientPickToolbarView *view_ = nullptr;
    GuardedChoiceHost host_;
    GradientSpecifier selectedSpecifier_;
    QPointer<QAction> startEntry_;
    QPointer<QAction> endEntry_;
    std::vector<QPointer<QAction>> gradientEntries_;
    QPointer<QAction> noneEntry_;
    LiveObjects<CLVGradientPickToolbarMenuItem>::Entry live_{this};
};

} // namespace velloran
