/*
 * Builds a text with a single run over the whole new string, so changes of look further along the
 * old text are dropped.
 */
#include "text/kinds/TextKindContents.h"

#include "text/area/CLVTextArea.h"

namespace velloran {

AttributedText textKeepingFirstAttributes(const CLVTextArea &area, const QString &text)
{
    AttributedText replaced{text, {}};
    // An empty text gets no run, which avoids a run of length 0.
    if (text.isEmpty())
        return replaced;
    const AttributedText &current = area.clvAttributedContents();
    std::shared_ptr<const TextRunAttributes> attributes
        = current.runs.empty() || !current.runs.front().attributes ? area.baseTextAttributes()
                                                                  : current.runs.front().attributes;
    replaced.runs.push_back({0, text.size(), std::move(attributes)});
    return replaced;
}

} // namespace velloran
