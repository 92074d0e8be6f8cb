#include "ui/palettes/usertools/UserToolPaletteSets.h"

#include "foundation/LocalizedStrings.h"
#include "ui/panels/layout/PaletteRegistry.h"
#include "ui/panels/tools/ToolPaletteRoster.h"

#include <QWidget>

#include <algorithm>

namespace velloran {

UserToolPaletteSets::~UserToolPaletteSets() = default;

UserToolPaletteSets &UserToolPaletteSets::shared()
{
    // Kept for the process, as the shared palettes that reach it are.
    static auto *sets = new UserToolPaletteSets;
    return *sets;
}

QString UserToolPaletteSets::folder() const
{
    return hooks_.folder ? hooks_.folder() : userToolsFolderPath();
}

QStringList UserToolPaletteSets::setNames() const
{
    return userToolsSetNames(folder());
}

void UserToolPaletteSets::alert(const QString &message, const QString &informative) const
{
    if (hooks_.alert)
        hooks_.alert(message, informative);
}

CLVUserToolsPanelWindowController *UserToolPaletteSets::paletteNamed(const QString &name) const
{
    for (const auto &palette : palettes_) {
        if (palette->panelName() == name)
            return palette.get();
    }
    return nullptr;
}

bool UserToolPaletteSets::isOpen(const QString &name) const
{
    return std::any_of(open_.begin(), open_.end(), [&name](const auto *palette) { return palette->panelName() == name; });
}

bool UserToolPaletteSets::openUserToolsPanelWithName(const QString &name)
{
    CLVUserToolsPanelWindowController *palette = paletteNamed(name);
    if (!palette) {
        QString why;
        std::optional<CLVUserTools> set = readUserToolsSet(folder(), name, &why);
        if (!set) {
            alert(clvLocalizedString(QStringLiteral("The tool set “%1” cannot be opened.")).arg(name), why);
            return false;
        }
        // The file names the set: a set stored under another name keeps its file's.
        if (set->nameUserTools() != name) {
            PlistDictionary stored = set->propertyListRepresentation();
            stored.insert(QStringLiteral("NameUserTools"), PlistValue::string(name));
            const Point corner = set->topLeftCornerUserTools();
            set = CLVUserTools::fromPropertyList(stored);
            set->setTopLeftCornerUserTools(corner);
        }
        CLVUserToolsPanelWindowController::Hooks hooks;
        hooks.saveSet = [this](const CLVUserTools &moved) { saveUserTools(moved); };
        hooks.didClose = [this](CLVUserToolsPanelWindowController &closed) { userToolsPanelDidClose(closed); };
        hooks.onScreen = hooks_.onScreen;
        hooks.becameCurrent = [this](CLVUserToolsPanelWindowController &chosen) { setCurrentUserToolsPanel(&chosen); };
        palettes_.push_back(
            std::make_unique<CLVUserToolsPanelWindowController>(std::move(*set), std::move(hooks), sharedPaletteServices()));
        palette = palettes_.back().get();
    }
    if (palette->windowVisible()) {
        palette->window()->close();
        return true;
    }
    if (std::find(open_.begin(), open_.end(), palette) == open_.end())
        open_.push_back(palette);
    palette->showWindow();
    palette->clearAllTools();
    palette->addObservers();
    palette->loadEnablesUserTools();
    if (hooks_.openNames && hooks_.recordOpenNames) {
        QStringList names = hooks_.openNames();
        if (!names.contains(name))
            names.append(name);
        hooks_.recordOpenNames(names);
    }
    if (hooks_.menuChanged)
        hooks_.menuChanged();
    return true;
}

void UserToolPaletteSets::userToolsPanelDidClose(CLVUserToolsPanelWindowController &palette)
{
    if (hooks_.openNames && hooks_.recordOpenNames) {
        const QStringList names = hooks_.openNames();
        QStringList kept;
        if (names.size() >= 2) {
            for (const QString &name : names) {
                if (palette.panelName().isEmpty() || name != palette.panelName())
                    kept.append(name);
            }
        }
        hooks_.recordOpenNames(kept);
    }
    if (current_ == &palette) {
        current_ = nullptr;
        if (MainToolPaletteRole *main = mainToolPaletteRole())
            main->setToolPaletteToolToArrowSelectTool();
    }
    open_.erase(std::remove(open_.begin(), open_.end(), &palette), open_.end());
    if (hooks_.menuChanged)
        hooks_.menuChanged();
}

void UserToolPaletteSets::forgetPalette(const QString &name)
{
    const auto found = std::find_if(palettes_.begin(), palettes_.end(),
                                    [&name](const auto &palette) { return palette->panelName() == name; });
    if (found == palettes_.end())
        return;
    if ((*found)->windowVisible())
        (*found)->window()->close();
    open_.erase(std::remove(open_.begin(), open_.end(), found->get()), open_.end());
    if (current_ == found->get())
        current_ = nullptr;
    forgotten_.push_back(std::move(*found));
    palettes_.erase(found);
}

void UserToolPaletteSets::clearToolsOfUserToolsPanels()
{
    for (CLVUserToolsPanelWindowController *palette : open_)
        palette->clearAllTools();
}

void UserToolPaletteSets::loadEnablesOfUserToolsPanels(CLVDocumentController *controller)
{
    for (CLVUserToolsPanelWindowController *palette : open_) {
        if (controller)
            palette->loadEnablesUserToolsWithWindowController(controller);
        else
            palette->loadEnablesUserTools();
    }
}

void UserToolPaletteSets::userToolsSignalTerminate()
{
    for (const auto &palette : palettes_)
        palette->userToolsSignalTerminate();
}

bool UserToolPaletteSets::saveUserTools(const CLVUserTools &set)
{
    QString why;
    if (writeUserToolsSet(folder(), set, &why))
        return true;
    alert(clvLocalizedString(QStringLiteral("The tool set “%1” cannot be saved.")).arg(set.nameUserTools()), why);
    return false;
}

std::vector<UserToolPalette *> UserToolPaletteSets::openUserToolPalettes() const
{
    return {open_.begin(), open_.end()};
}

} // namespace velloran
