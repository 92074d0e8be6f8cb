/*
 * Chooses the handle for each entity and remembers one per graphic, so that other records can
 * refer to it. A graphic's tag string serves as the handle when it reads as a nonzero hexadecimal
 * number not yet used; otherwise a new handle is made. Entries are keyed by the graphic's address,
 * so a graphic must stay alive while its entry is in use.
 */
#include "formats/dxf/export/DXFGraphicHandles.h"

#include "formats/dxf/DXFHandles.h"
#include "model/graphic/CLVGraphic.h"

namespace velloran {

namespace {

// The handle of a hexadecimal text as dxfHandleFromString reads it, without recording it.
bool readHandleQuietly(const QString &text, std::uint32_t *handle)
{
    if (text.isEmpty())
        return false;
    std::uint32_t value = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        std::uint32_t digit = 0;
        if (u >= '0' && u <= '9')
            digit = u - '0';
        else if (u >= 'a' && u <= 'f')
            digit = u - 'a' + 10;
        else if (u >= 'A' && u <= 'F')
            digit = u - 'A' + 10;
        else if (u != ' ')
            return false;
        // A space shifts in a zero digit, so "1 2" reads as 0x102. Beyond eight digits the leading
        // ones are shifted out: "123456789" reads as 0x23456789.
        value = (value << 4) | digit;
    }
    *handle = value;
    return true;
}

QString chooseHandle(const CLVGraphic &graphic)
{
    QString text = unusedDXFHandleText(graphic.graphicTagString());
    if (text.isEmpty())
        return QString::number(newDXFHandle(), 16).toUpper();
    std::uint32_t handle = 0;
    readHandleQuietly(text, &handle);
    // Recording the handle makes the next entity written under the same tag take a new one.
    recordUsedDXFHandle(handle);
    return text;
}

} // namespace

QString unusedDXFHandleText(const QString &tagString)
{
    std::uint32_t handle = 0;
    // Handle 0 names no record: a tag that reads as 0 takes a new handle as a used one does.
    if (!readHandleQuietly(tagString, &handle) || handle == 0 || dxfHandleIsUsed(handle))
        return {};
    return tagString;
}

QString DXFGraphicHandles::entityHandleForGraphic(const CLVGraphic &graphic)
{
    QString handle = chooseHandle(graphic);
    // try_emplace leaves an existing entry alone, so a graphic with several entities stays known
    // by its first handle.
    handles_.try_emplace(&graphic, handle);
    return handle;
}

QString DXFGraphicHandles::handleForGraphic(const CLVGraphic &graphic)
{
    if (const auto found = handles_.find(&graphic); found != handles_.end())
        return found->second;
    return entityHandleForGraphic(graphic);
}

QString DXFGraphicHandles::knownHandleForGraphic(const CLVGraphic &graphic) const
{
    const auto found = handles_.find(&graphic);
    return found == handles_.end() ? QString() : found->second;
}

void DXFGraphicHandles::replaceHandleForGraphic(const CLVGraphic &graphic, const QString &from, const QString &to)
{
    const auto found = handles_.find(&graphic);
    // The entry changes only while it still holds the expected handle; an empty replacement
    // forgets it, and handleForGraphic would then choose afresh.
    if (found == handles_.end() || found->second != from)
        return;
    if (to.isEmpty())
        handles_.erase(found);
    else
        found->second = to;
}

void DXFGraphicHandles::shareHandle(const CLVGraphic &writer, const CLVGraphic &standsFor)
{
    // Unlike the first-handle rule above, this overwrites what the second graphic had. A writer
    // without an entry changes nothing.
    if (const auto found = handles_.find(&writer); found != handles_.end())
        handles_.insert_or_assign(&standsFor, found->second);
}

} // namespace velloran
