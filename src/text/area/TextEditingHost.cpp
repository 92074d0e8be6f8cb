/*
 * Finds a view's text editing side and its text services, and fits a selection to a changed text
 * length. A missing view, or one without in-place editing, ends in TextServices::none(), so
 * callers get a usable reference.
 */
#include "text/area/TextEditingHost.h"

#include "model/graphic/CLVGraphic.h"
#include "model/hosts/GraphicViewHost.h"
#include "text/TextServices.h"

#include <algorithm>

namespace velloran {

TextEditingHost *textEditingHost(GraphicViewHost *view)
{
    return view ? view->asTextEditingHost() : nullptr;
}

const TextServices &TextEditingHost::textServices() const
{
    return TextServices::none();
}

const TextServices &textServicesOf(const CLVGraphic &graphic)
{
    const TextEditingHost *host = textEditingHost(graphic.graphicView());
    return host ? host->textServices() : TextServices::none();
}

CLVRange fieldEditorSelectionForLength(CLVRange selection, Index newLength)
{
    newLength = std::max<Index>(newLength, 0);
    // With a new length of 10, {8, 5} becomes {8, 2} and {12, 3} becomes {10, 0}.
    const Index location = std::clamp<Index>(selection.location, 0, newLength);
    Index length = selection.location > newLength ? 0 : std::max<Index>(selection.length, 0);
    length = std::min(length, newLength - location);
    return {location, length};
}

} // namespace velloran
