// What the menus ask of the main drawing window's canvas: it prepares its own check marks,
// titles and per-layer submenus by the same tag scheme as the application's menus, and answers
// a few questions about its selection. The base prepares nothing and answers NO, which is what
// a canvas without menu commands does.
//
// Implemented by: the canvas view's menu side as the canvas commands land; tests' doubles.
#pragma once


#include <QMenu>
#include <QString>

#include <cstddef>
#include <memory>

class QAction;

namespace velloran {

class CLVGraphic;

class MenuCanvas {
public:
    virtual ~MenuCanvas() = default;

    // --- preparations: each refreshes one menu of the canvas's commands -----------------------
    // Everything the canvas shows in the menus (run by the application's prepareMenus).
    virtual void prepareMenus() {}
    // A menu opens: what the canvas put off while its picture came back is prepared now.
    virtual void prepareMenusPutOff() {}
    virtual void prepareValidateText() {}
    virtual void prepareParagraphAlignCheckMarks() {}
    virtual void prepareBoldAndItalicCheckMarks() {}
    virtual void prepareSelectAllMenu() {}
    virtual void prepareGridCheckMarks() {}
    virtual void prepareLockCheckMarks() {}
    virtual void prepareGroupEditCheckmarks() {}
    virtual void preparePaletteToFrontSubmenu() {}
    virtual void prepareDrawersMenus() {}
    virtual void prepareFreeTransformOnOffMenu() {}
    virtual void prepareImagesMenu() {}
    virtual void prepareInteractiveCheckMarks() {}
    virtual void prepareCloakCheckmarks() {}
    virtual void prepareCloakLayerVerticesSubmenu() {}
    virtual void prepareCloakLayerGuidelinesSubmenu() {}
    virtual void prepareOutlineLayersSubmenu() {}

    // --- questions ----------------------------------------------------------------------------
    [[nodiscard]] virtual std::size_t selectedGraphicCount() const { return 0; }
    // The first graphic of the selection; none with nothing selected.
    [[nodiscard]] virtual std::shared_ptr<CLVGraphic> firstSelectedGraphic() const { return {}; }
    // The canvas's validation of a Text menu item (after prepareValidateText).
    [[nodiscard]] virtual bool textValidateMenuItem(QAction *item)
    {
        (void)item;
        return false;
    }
    // The colour menu whose items send the text colour command (such as "textColorAction:") with
    // the chosen colour; none when the canvas builds no colour menus.
    [[nodiscard]] virtual std::unique_ptr<QMenu> buildTextColorMenuWithAction(const QString &action)
    {
        (void)action;
        return {};
    }
    [[nodiscard]] virtual bool graphicCanGoInteractive(const CLVGraphic &graphic) const
    {
        (void)graphic;
        return false;
    }
    // For an interactive group: whether it can become a scaling one.
    [[nodiscard]] virtual bool interactiveCanGoScale(const CLVGraphic &interactive) const
    {
        (void)interactive;
        return false;
    }
    [[nodiscard]] virtual bool graphicCanGoInteractiveFreeTransform(const CLVGraphic &graphic) const
    {
        (void)graphic;
        return false;
    }
    [[nodiscard]] virtual bool graphicCanGoInteractivePivot(const CLVGraphic &graphic) const
    {
        (void)graphic;
        return false;
    }
};

} // namespace velloran
