// The front canvas as the application's menus ask it (MenuCanvas): its preparations of the menu
// state, its Text menu validation and its questions about the selection and the interactive
// modes. Made by the drawing window beside its command table; the program's menu side answers it
// for the main drawing window (src/app/AppMenus.cpp).
#pragma once

#include "ui/menus/validation/MenuCanvas.h"

namespace velloran {

class CanvasApplicationServices;
class CanvasCommands;
class CanvasMenuValidation;
class CLVDocumentView;
class MainMenuItems;

class CanvasMenuQueries final : public MenuCanvas {
public:
    // All three outlive the queries.
    CanvasMenuQueries(CLVDocumentView &view, const CanvasMenuValidation &validation, CanvasCommands &commands)
        : view_(view)
        , validation_(validation)
        , commands_(commands)
    {
    }

    void prepareMenus() override;
    void prepareMenusPutOff() override;
    void prepareValidateText() override;
    // The images menu's bits, and the title of its Remove item (523004).
    void prepareImagesMenu() override;
    // Check marks of the shared main menu from the first selected graphic or the drawing; an
    // item missing from the menu is left alone.
    void prepareLockCheckMarks() override;
    void prepareInteractiveCheckMarks() override;
    void prepareCloakCheckmarks() override;
    void prepareGroupEditCheckmarks() override;
    void prepareDrawersMenus() override;
    // The per-layer submenus: one item per layer of the drawing that runs the layer's own
    // command; a single layer's item is disabled.
    void prepareOutlineLayersSubmenu() override;
    void prepareCloakLayerVerticesSubmenu() override;
    void prepareCloakLayerGuidelinesSubmenu() override;
    // The Text menu's marks from the text menu state: bold, italic, oblique, overline, the
    // underline and strike-through styles; Ctrl+I goes to Oblique when the text cannot be made
    // italic. The alignment marks from the first text target's paragraphs.
    void prepareBoldAndItalicCheckMarks() override;
    // Flow Around and the text-links item (titled "Allow Link" with a selection, "Text Links"
    // for the settings of new text without one) follow the first selected linkable text.
    void prepareParagraphAlignCheckMarks() override;
    // One item per showing palette (PaletteToFrontMenu.h).
    void preparePaletteToFrontSubmenu() override;
    // Titles: Select All names the creation tool's kind; free transform reads On or Off.
    void prepareSelectAllMenu() override;
    void prepareFreeTransformOnOffMenu() override;

    [[nodiscard]] std::size_t selectedGraphicCount() const override;
    [[nodiscard]] std::shared_ptr<CLVGraphic> firstSelectedGraphic() const override;
    [[nodiscard]] bool textValidateMenuItem(QAction *item) override;
    // The colour list of the toolbar's colour picks, each colour sending the command on the
    // selected text (the text context menu's colour submenus).
    [[nodiscard]] std::unique_ptr<QMenu> buildTextColorMenuWithAction(const QString &action) override;
    // Paths (of connectors only orthogonal ones), images, and groups and text areas that are not
    // interactive already.
    [[nodiscard]] bool graphicCanGoInteractive(const CLVGraphic &graphic) const override;
    // No members, or a first member that is not an image.
    [[nodiscard]] bool interactiveCanGoScale(const CLVGraphic &interactive) const override;
    [[nodiscard]] bool graphicCanGoInteractiveFreeTransform(const CLVGraphic &graphic) const override;
    [[nodiscard]] bool graphicCanGoInteractivePivot(const CLVGraphic &graphic) const override;

    // The application's settings for new text; not owned, none: both read as off.
    void setApplicationServices(const CanvasApplicationServices *services) { services_ = services; }

private:
    void prepareTextLinkAndFlowMarks();
    enum class LayerSubmenu { Outline, CloakVertices, CloakGuidelines };
    void prepareLayerSubmenu(LayerSubmenu which);

    // The main menu of the canvas's window, whose items the preparations mark.
    [[nodiscard]] const MainMenuItems *mainMenuItems() const;

    CLVDocumentView &view_;
    const CanvasMenuValidation &validation_;
    CanvasCommands &commands_;
    const CanvasApplicationServices *services_ = nullptr;
};

} // namespace velloran
