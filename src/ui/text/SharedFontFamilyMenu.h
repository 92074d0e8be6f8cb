// The one font-family menu that every family pop-up shows: an item per installed family, in the
// font database's order, titled with the family's name. It is made on first use. When the
// system's fonts change it is let go, and the application makes it again once the fonts have
// settled (20 seconds after the last change, AppLifecycle::fontSetChanged); a menu that a pop-up
// shows meanwhile stays whole until it closes, and the new one is made after that.
//
// Main thread only.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <QMenu>

class QToolButton;

namespace velloran {

class SharedFontFamilyMenu final : public QObject {
public:
    [[nodiscard]] static SharedFontFamilyMenu &shared();

    // The menu, made when there is none (or the one there is has been let go).
    [[nodiscard]] QMenu *menu();
    // The menu as it stands; none when none is made.
    [[nodiscard]] QMenu *existingMenu() const { return menu_.data(); }
    // Makes the menu afresh from the installed families; the old one goes once nothing shows it.
    void buildFontFamilyMenu();
    // Lets the menu go (deleted now, or once it closes when it shows).
    void releaseFontFamilyMenu();

    // The fonts changed: the menu is let go.
    void fontSetChanged();
    // The fonts have settled: the menu is made again, after the let-go one closes when it still
    // shows.
    void fontsSettled();

    // Gives the pop-up the menu: its selected title is kept and reselected, or, with none, the
    // family of the application's base font is selected.
    void setFontFamilyMenuOfPopUp(QToolButton &popUp);

private:
    SharedFontFamilyMenu();
    void letGo(QMenu *menu);

    QPointer<QMenu> menu_;
    // A menu let go while it showed, until it is deleted.
    QPointer<QMenu> closing_;
    bool rebuildWhenClosed_ = false;
};

// The title a family pop-up shows as its selection.
[[nodiscard]] QString fontFamilyPopUpTitle(const QToolButton &popUp);

} // namespace velloran
