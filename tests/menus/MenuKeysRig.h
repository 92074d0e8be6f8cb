// The menu keys' test rig: a small main menu holding what the menu keys treat specially (the
// untitled application menu, separators, a fixed item, a skipped submenu, a nested submenu, a
// toggled title and the Window menu), with its own three key sets over the user defaults, and
// the stored user set cleared before and after.
#pragma once

#include "platform/PropertyList.h"
#include "platform/UserDefaults.h"
#include "ui/menus/MainMenu.h"
#include "ui/menus/keys/CLVMenuKeys.h"

#include <QAction>
#include <QByteArray>
#include <QFile>

#include <memory>

namespace velloran::test {

inline constexpr char kMenuKeysRigJson[] = R"({"menus": [
  {"title": "", "tag": 100000, "items": [
    {"title": "About Velloran", "tag": 9101001, "action": "orderFrontStandardAboutPanel:"},
    {"separator": true},
    {"title": "Quit Velloran", "tag": 9101009, "action": "terminate:", "key": "q"}
  ]},
  {"title": "File", "tag": 200000, "items": [
    {"title": "New", "tag": 9201001, "action": "newDocument:", "key": "n"},
    {"title": "Open…", "tag": 9201002, "action": "openDocument:", "key": "o"},
    {"title": "Open Recent", "tag": 9905003, "key": "r", "items": [
      {"title": "Clear Menu", "tag": 9905004, "action": "clearRecentDocuments:"}
    ]},
    {"separator": true},
    {"title": "Save", "tag": 8202002, "action": "saveDocument:", "key": "s"},
    {"title": "Export", "tag": 202100, "items": [
      {"title": "PDF…", "tag": 8202101, "action": "exportPDF:", "key": "e", "mask": 1572864}
    ]}
  ]},
  {"title": "View", "tag": 700000, "items": [
    {"title": "Hide Toolbar", "tag": 9701001, "action": "toggleToolbarShown:", "key": "t", "mask": 1572864},
    {"title": "Show Rulers", "tag": 9701002, "action": "toggleRuler:", "key": "r"},
    {"title": "Palette Layouts", "tag": 718001, "action": "showPaletteLayouts:", "key": "l"}
  ]},
  {"title": "Window", "tag": 800000, "items": [
    {"title": "Minimize", "tag": 801000, "action": "performMiniaturize:", "key": "m"},
    {"title": "Zoom", "tag": 9802000, "action": "performZoom:"},
    {"separator": true}
  ]}
]})";

struct MenuKeysRig {
    MenuKeysRig() { clearStoredKeys(); }
    ~MenuKeysRig() { clearStoredKeys(); }
    MenuKeysRig(const MenuKeysRig &) = delete;
    MenuKeysRig &operator=(const MenuKeysRig &) = delete;

    static void clearStoredKeys()
    {
        UserDefaults::standard().removeValue(QLatin1String(kMenuKeysDefaultsKey));
        UserDefaults::standard().synchronize();
    }

    [[nodiscard]] QAction *item(int tag) const { return mainMenu->itemWithTag(tag); }
    // What the user-defaults file on disk holds under "MenuKeys.Calvorn" (none when absent), so
    // that a test sees what was written rather than what is held in memory.
    [[nodiscard]] static PlistValue storedUserKeys()
    {
        QFile file(UserDefaults::standard().filePath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return plistFromData(file.readAll()).toDictionary().value(QString::fromLatin1(kMenuKeysDefaultsKey));
    }

    QString error;
    std::unique_ptr<MainMenu> mainMenu = MainMenu::fromJson(QByteArray(kMenuKeysRigJson), &error);
    // Shared, as the program's are, so that a Menu Keys window can follow them.
    std::shared_ptr<MenuKeySets> keys = std::make_shared<MenuKeySets>(mainMenu.get(), &UserDefaults::standard());
};

} // namespace velloran::test
