#include "text/area/TextEditingHost.h"

#include "model/hosts/GraphicViewHost.h"

#include <algorithm>

namespace velloran {

TextEditingHost *textEditingHost(GraphicViewHost *view)
{
    return view ? view->asTextEditingHost() : nullptr;
}

CLVRange fieldEditorSelectionForLength(CLVRange selection, Index newLength)
{
    newLength = std::max<Index>(newLength, 0);
    const Index location = std::clamp<Index>(selection.location, 0, newLength);
    Index length = selection.location > newLength ? 0 : std::max<Index>(selection.length, 0);
    length = std::min(length, newLength - location);
    return {location, length};
}

} // namespace velloran
