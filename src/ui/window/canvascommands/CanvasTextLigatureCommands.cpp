// Text > Style > Ligatures: Use Default (the font's usual ligatures), Use None and Use All, on the
// text being edited in place, else on every selected text, one named step. The item of the first
// text's choice carries the check mark.
#include "ui/window/canvascommands/CanvasCommandSets.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "model/archive/ArchivedTextAttributes.h"
#include "model/hosts/GraphicRoles.h"
#include "model/hosts/GraphicViewHost.h"
#include "text/area/CLVTextArea.h"
#include "text/area/TextEditingHost.h"
#include "text/editing/CLVEditTextView.h"
#include "text/layout/TextStorage.h"
#include "canvas/CLVDocumentView.h"
#include "ui/window/canvascommands/CanvasSelectedTexts.h"

#include <QAction>

namespace velloran {

namespace {

constexpr std::int64_t kNoLigatures = 0;
constexpr std::int64_t kAllLigatures = 2;

CLVEditTextView *ligatureEditor(CLVDocumentView &view)
{
    if (!canvasContextOf(view).selection().editingGraphic())
        return nullptr;
    TextEditingHost *host = canvasContextOf(view).graphicViewHost().asTextEditingHost();
    CLVEditTextView *editor = host ? host->fieldEditor() : nullptr;
    return editor && editor->delegate() ? editor : nullptr;
}

// The choice of the text being edited, else of the first selected text area's first character.
std::optional<std::int64_t> currentLigature(CLVDocumentView &view)
{
    if (const CLVEditTextView *editor = ligatureEditor(view)) {
        const std::shared_ptr<const TextRunAttributes> attributes = editor->selectionAttributes();
        return attributes ? attributes->ligature : kDefaultLigature;
    }
    for (const std::shared_ptr<CLVGraphic> &graphic : canvasContextOf(view).selection().selectedGraphics()) {
        const CLVTextArea *area = textAreaGraphicOf(graphic.get());
        if (!area || area->clvAttributedContents().text.isEmpty())
            continue;
        return TextStorage(area->clvAttributedContents()).attributesAtIndex(0)->ligature;
    }
    return std::nullopt;
}

// Any value but none and all lays out as the default, so it is shown as the default.
std::int64_t shownLigature(std::int64_t ligature)
{
    return ligature == kNoLigatures || ligature == kAllLigatures ? ligature : kDefaultLigature;
}

template <std::int64_t Ligature>
constexpr const char *ligatureStepName()
{
    if constexpr (Ligature == kNoLigatures)
        return "Use No Ligatures";
    else if constexpr (Ligature == kAllLigatures)
        return "Use All Ligatures";
    else
        return "Use Default Ligatures";
}

template <std::int64_t Ligature>
void performLigature(CLVDocumentView &view, QObject *)
{
    if (CLVEditTextView *editor = ligatureEditor(view)) {
        editor->changeLigature(Ligature, ligatureStepName<Ligature>());
        return;
    }
    changeSelectedTexts(view, ligatureStepName<Ligature>(), [](CLVGraphic &, TextEditingRole &text) {
        text.changeTextAttributes([](const TextRunAttributes &attributes) {
            TextRunAttributes changed = attributes;
            changed.ligature = Ligature;
            return changed;
        });
    });
}

template <std::int64_t Ligature>
bool ligatureEnabled(CLVDocumentView &view, QAction *item)
{
    const std::optional<std::int64_t> current = currentLigature(view);
    if (item) {
        item->setCheckable(true);
        item->setChecked(current && shownLigature(*current) == Ligature);
    }
    return current.has_value();
}

const CanvasCommandEntry kTextLigatureCommands[] = {
    {"useStandardLigatures:", performLigature<kDefaultLigature>, ligatureEnabled<kDefaultLigature>, nullptr},
    {"turnOffLigatures:", performLigature<kNoLigatures>, ligatureEnabled<kNoLigatures>, nullptr},
    {"useAllLigatures:", performLigature<kAllLigatures>, ligatureEnabled<kAllLigatures>, nullptr},
};

} // namespace

CanvasCommandSet textLigatureCommands()
{
    return kTextLigatureCommands;
}

} // namespace velloran
