// The drawing window's toolbar delegate: it answers the allowed, default and selectable
// identifier lists, builds a new item for an identifier from the catalogue (one builder per
// row), gives items their images, forgets canvas undo actions aimed at an item leaving the
// toolbar, and checks the shape of stored pop-down choices.
//
// It holds the window's controller, drawing and canvas without owning them and drops them in
// cleanControllerTriad; items built afterwards have no canvas or controller target.
#pragma once

#include "ui/context/ControllerTriadMember.h"
#include "ui/panels/toolbar/CLVToolbarItem.h"
#include "ui/toolbar/DocumentToolbarController.h"
#include "ui/toolbar/ToolbarChoiceHost.h"

#include <QPointer>
#include <QStringList>

#include <memory>

namespace velloran {

class CLVDocument;
class CLVDocumentController;
class CanvasContext;
class CLVToolbar;
class PlistValue;
struct ToolbarCatalogueRow;
class ToolbarActionTarget;
class SharedToolbarPalette;

class CLVDocToolbarDelegate : public ControllerTriadMember {
public:
    static constexpr TriadMemberKind kTriadKind = TriadMemberKind::ToolbarDelegate;
    // The choice host is the window's unless one is given (tests give their own); not owned.
    CLVDocToolbarDelegate(CLVDocumentController *controller, CLVDocument *document, CanvasContext *canvas,
                          ToolbarChoiceHost *choices = nullptr);
    ~CLVDocToolbarDelegate() override;

    void cleanControllerTriad() override;
    [[nodiscard]] ControllerTriadMember *memberAs(TriadMemberKind kind) override
    {
        return kind == kTriadKind ? this : ControllerTriadMember::memberAs(kind);
    }
    [[nodiscard]] CLVDocumentController *graphicController() const { return controller_; }

    [[nodiscard]] const QStringList &toolbarAllowedItemIdentifiers() const { return allowed_; }
    [[nodiscard]] const QStringList &toolbarDefaultItemIdentifiers() const { return defaults_; }
    [[nodiscard]] const QStringList &toolbarSelectableItemIdentifiers() const;

    // A new item for one of the system's 207 identifiers; none for any other string, the two
    // platform identifiers included.
    [[nodiscard]] std::unique_ptr<CLVToolbarItem> itemForItemIdentifier(const QString &identifier) const;
    // The builder's name of an identifier ("rtnHandToolbarItem"); empty for none.
    [[nodiscard]] static QString builderNameForIdentifier(const QString &identifier);

    // The item left the toolbar: the canvas's undo manager drops every action aimed at its view.
    void toolbarDidRemoveItem(const CLVToolbarItem *item) const;
    // Reloads the images of the toolbar's items after a theme change.
    void loadToolImages() const;

    // The object itself when it is a list alternating strings and lists (an empty one too);
    // none for any other shape.
    [[nodiscard]] static const PlistValue *validatedSelectedButtonPairs(const PlistValue &object);

    // The controller that fills the window's toolbar; it stops building items when the
    // delegate goes.
    void setToolbarController(DocumentToolbarController *controller);

    // The action of the space item: nothing.
    void doNothingSpaceToolAction() const {}

    // The target of the name for the window's items (toolbarTargetNamed, with the window's
    // services).
    [[nodiscard]] SharedToolbarPalette *targetNamed(const QString &name) const;

private:
    [[nodiscard]] std::unique_ptr<CLVToolbarItem> buildItem(const ToolbarCatalogueRow &row) const;
    [[nodiscard]] std::unique_ptr<CLVToolbarItem> buildPopdown(const ToolbarCatalogueRow &row) const;
    [[nodiscard]] std::unique_ptr<CLVToolbarItem> buildToolMenu(const ToolbarCatalogueRow &row) const;
    [[nodiscard]] ToolbarActionTarget *targetForRow(const ToolbarCatalogueRow &row) const;
    [[nodiscard]] CLVToolbar *windowToolbar() const;

    QStringList allowed_;
    QStringList defaults_;
    CLVDocumentController *controller_;
    CLVDocument *document_;
    CanvasContext *canvas_;
    GuardedChoiceHost choices_;
    std::unique_ptr<ToolbarActionTarget> selfTarget_;
    QPointer<DocumentToolbarController> toolbarController_;
};

} // namespace velloran
