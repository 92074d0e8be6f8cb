// The pattern pick of the drawing window's toolbar: an item whose view shows the current pattern
// (CLVPatternPickToolbarView) and whose menu form, for a toolbar showing text only, offers the
// replacements of the pattern's black and white ("Black Color", "White Color": the pick colour
// list in groups of 16), the patterns in groups of 8 and "None". CLVTexturePickToolbarMenuItem
// is the texture pick: its menu form is the list of textures.
//
// The item applies a pattern by sending its action to its target (the canvas) with itself as the
// sender; the target reads selectedPatternObject(), the specifier of the pick.
//
// Entries that stand for a key carry the key as their data and a tag: a pattern its index, a
// colour its index plus 4000 (black) or 5000 (white), read back modulo 1000. Choosing acts on the
// key, so that lists of more than 1000 keys work.
#pragma once

#include "foundation/LiveObjects.h"
#include "ui/panels/toolbar/CLVToolbarItem.h"
#include "ui/toolbar/ToolbarChoiceHost.h"

#include <QImage>
#include <QPointer>
#include <QStringList>

#include <memory>

class QMenu;

namespace velloran {

class CLVPatternPickToolbarView;

inline constexpr int kPatternBlackColorTagMarker = 4000;
inline constexpr int kPatternWhiteColorTagMarker = 5000;

class CLVPatternPickToolbarMenuItem : public CLVToolbarItem {
public:
    // The item with the choice remembered for its identifier when that verifies, else the
    // default pattern.
    static std::unique_ptr<CLVPatternPickToolbarMenuItem> make(const QString &identifier, const QString &label, const QString &paletteLabel,
                                                               const QString &toolTip, ToolbarChoiceHost *host);
    ~CLVPatternPickToolbarMenuItem() override;

    [[nodiscard]] CLVPatternPickToolbarView *patternPickToolbarView() const { return view_; }
    // The host the item was made for, whose window's colour list setting it reads; none once the
    // window is gone.
    [[nodiscard]] ToolbarChoiceHost *choiceHost() const { return host_.get(); }
    // Sends the action with the specifier.
    virtual void patternPickViewSelectedPattern(const QStringList &specifier);
    // What the last action carried; the target reads it.
    [[nodiscard]] const QStringList &selectedPatternObject() const { return selectedObject_; }

    [[nodiscard]] QStringList clvSelectedItemTags() const override;
    [[nodiscard]] bool allowsDuplicatesInToolbar() const override { return true; }

    // The menu form, built the first time it opens, and brought up to date each time.
    [[nodiscard]] QMenu *menuFormMenu() const;
    virtual void buildMenuFormMenu();
    virtual void updateMenuformPatternImage();
    [[nodiscard]] QAction *blackColorMenuEntry() const { return blackEntry_; }
    [[nodiscard]] QAction *whiteColorMenuEntry() const { return whiteEntry_; }
    [[nodiscard]] QAction *noneMenuEntry() const { return noneEntry_; }
    // Menu actions: a colour entry replaces the black (marker 4000) or the white (5000); "None"
    // turns no pattern on or off.
    void trapPatternColorAction(const QAction &entry);
    void trapNothingPatternAction();

    // An image of 64 × 24 filled with the tile of the list's key.
    [[nodiscard]] static QImage menuPatternImage(const QImage &tile);

protected:
    CLVPatternPickToolbarMenuItem(const QString &identifier, ToolbarChoiceHost *host);
    // Label, tool tip, tag and view; the menu form seeded with its placeholder.
    void setUpItem(CLVPatternPickToolbarView *view, const QString &label, const QString &paletteLabel, const QString &toolTip);

    CLVPatternPickToolbarView *view_ = nullptr;
    bool menuFormBuilt_ = false;

private:
    [[nodiscard]] QAction *patternColorsMenuItem(const QString &title, int tagMarker, QMenu &menu);

    GuardedChoiceHost host_;
    QStringList selectedObject_;
    QPointer<QAction> blackEntry_;
    QPointer<QAction> whiteEntry_;
    QPointer<QAction> noneEntry_;
    LiveObjects<CLVPatternPickToolbarMenuItem>::Entry live_{this};
};

} // namespace velloran
