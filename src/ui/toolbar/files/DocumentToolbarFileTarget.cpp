// The drawing window's toolbar as the toolbar files see it.
#include "ui/toolbar/files/ToolbarFileTarget.h"

#include "canvas/CLVDocumentController.h"
#include "ui/context/MainWindows.h"
#include "ui/context/WindowContext.h"
#include "ui/context/WindowToolbarChoices.h"
#include "ui/panels/toolbar/CLVToolbar.h"
#include "ui/toolbar/DocumentToolbarController.h"

namespace velloran {

namespace {

PlistArray toolbarFileIdentifierArray(const QStringList &identifiers)
{
    PlistArray array;
    for (const QString &identifier : identifiers)
        array.append(PlistValue::string(identifier));
    return array;
}

// Reads come from two sources: the configuration dictionary from the controller's defaults, the
// item identifiers from its current configuration. The two agree only as far as those
// configurations do.
class DocumentToolbarFileTarget final : public ToolbarFileTarget {
public:
    explicit DocumentToolbarFileTarget(DocumentToolbarController &controller) : controller_(controller) {}

    PlistDictionary configurationDictionary() const override
    {
        const DocumentToolbarConfiguration stored = readDocumentToolbarConfiguration(controller_.defaults());
        PlistDictionary configuration;
        // Both modes are written as the integer values of their enumerators, so renumbering either
        // enum changes the meaning of dictionaries already written.
        configuration.insert(QLatin1String(kToolbarDisplayModeConfigKey), PlistValue::integer(int(stored.displayMode)));
        configuration.insert(QLatin1String(kToolbarIconSizeModeConfigKey), PlistValue::integer(int(stored.sizeMode)));
        configuration.insert(QLatin1String(kToolbarIsShownConfigKey), PlistValue::integer(stored.visible ? 1 : 0));
        configuration.insert(QLatin1String(kToolbarItemIdentifiersConfigKey),
                             toolbarFileIdentifierArray(stored.itemIdentifiers));
        return configuration;
    }

    QStringList itemIdentifiers() const override { return controller_.currentConfiguration().itemIdentifiers; }

    void replaceItems(const QStringList &identifiers, std::optional<ToolbarDisplayMode> display,
                      std::optional<ToolbarSizeMode> size) override
    {
        // Starting from the whole current configuration keeps what the caller does not pass, such
        // as visibility. With a display mode but no size mode given, the identifiers and display
        // mode change and the size mode stays.
        DocumentToolbarConfiguration configuration = controller_.currentConfiguration();
        configuration.itemIdentifiers = identifiers;
        if (display)
            configuration.displayMode = *display;
        if (size)
            configuration.sizeMode = *size;
        // The edits above touch a local copy; this single save hands them to the controller
        // together.
        controller_.saveConfiguration(configuration);
    }

private:
    DocumentToolbarController &controller_;
};

} // namespace

// Follows the chain from controller to window context, choices, toolbar and toolbar controller,
// and answers none at the first missing link. The result refers to the toolbar controller without
// owning it, so it must not be used after that controller has gone.
std::unique_ptr<ToolbarFileTarget> toolbarFileTargetOf(CLVDocumentController &controller)
{
    const WindowContext *window = WindowContext::of(&controller);
    const WindowToolbarChoices *choices = window ? window->toolbarChoices() : nullptr;
    CLVToolbar *toolbar = choices ? LiveObjects<CLVToolbar>::find(choices->windowToolbar()) : nullptr;
    if (!toolbar)
        return nullptr;
    DocumentToolbarController *toolbarController = DocumentToolbarController::of(*toolbar);
    if (!toolbarController)
        return nullptr;
    return std::make_unique<DocumentToolbarFileTarget>(*toolbarController);
}

// None has two causes here: no main controller, or a main window whose toolbar cannot be reached,
// so callers check the result either way.
std::unique_ptr<ToolbarFileTarget> frontToolbarFileTarget(const MainWindows &windows)
{
    CLVDocumentController *main = windows.mainController();
    return main ? toolbarFileTargetOf(*main) : nullptr;
}

} // namespace velloran
