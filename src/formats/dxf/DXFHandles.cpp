#include "formats/dxf/DXFHandles.h"

#include "formats/dxf/DXFExportContext.h"

namespace velloran {

namespace {

// The first handle invented for a set of template handles only.
constexpr std::uint32_t kFirstNewDXFHandle = 0x60000;
constexpr std::size_t kInitialHandleCapacity = 4096;

using HandleSet = DXFUsedHandles;

// The running export's set on its thread; elsewhere the thread's own.
HandleSet &handleSet()
{
    if (DXFExportContext *context = DXFExportContext::current())
        return context->usedHandles();
    thread_local HandleSet set;
    return set;
}

// Adds a handle and keeps the largest one and the start of the run that ends at it.
void insertHandle(HandleSet &set, std::uint32_t handle)
{
    if (!set.used.insert(handle).second)
        return;
    if (set.used.size() == 1 || handle > set.largest) {
        // A new largest handle starts its own run unless it extends the old one.
        if (set.used.size() == 1 || handle != set.largest + 1)
            set.runStart = handle;
        set.largest = handle;
    } else if (handle + 1 != set.runStart) {
        return;
    } else {
        set.runStart = handle;
    }
    while (set.runStart > 0 && set.used.count(set.runStart - 1))
        --set.runStart;
}

} // namespace

bool dxfHandleFromString(std::uint32_t *handle, const QString &text)
{
    if (text.isEmpty())
        return false;
    std::uint32_t value = 0;
    for (const QChar character : text) {
        const char16_t c = character.unicode();
        std::uint32_t digit = 0;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else if (c != u' ')
            return false;
        value = (value << 4) | digit;
    }
    *handle = value;
    if (handleSet().tracking)
        recordUsedDXFHandle(value);
    return true;
}

void startDXFHandleTracking()
{
    HandleSet &set = handleSet();
    set = HandleSet();
    set.used.reserve(kInitialHandleCapacity);
    set.tracking = true;
}

void stopDXFHandleTracking()
{
    handleSet() = HandleSet();
}

bool dxfHandleTrackingIsOn()
{
    return handleSet().tracking;
}

void recordUsedDXFHandle(std::uint32_t handle)
{
    insertHandle(handleSet(), handle);
}

bool dxfHandleIsUsed(std::uint32_t handle)
{
    return handleSet().used.count(handle) != 0;
}

std::size_t usedDXFHandleCount()
{
    return handleSet().used.size();
}

std::optional<std::uint32_t> largestUsedDXFHandle()
{
    const HandleSet &set = handleSet();
    if (set.used.empty())
        return std::nullopt;
    return set.largest;
}

std::uint32_t newDXFHandle()
{
    HandleSet &set = handleSet();
    if (set.used.empty()) {
        // The zero handle is never a record's: it is taken along with the first new one.
        insertHandle(set, 0);
        insertHandle(set, kFirstNewDXFHandle);
        return kFirstNewDXFHandle;
    }
    if (set.largest < kFirstNewDXFHandle) {
        insertHandle(set, kFirstNewDXFHandle);
        return kFirstNewDXFHandle;
    }
    // Below the run of consecutive handles that ends at the largest one; when that run starts at
    // 0, just above it.
    std::uint32_t handle = 0;
    if (set.runStart > 0)
        handle = set.runStart - 1;
    else if (set.largest < UINT32_MAX)
        handle = set.largest + 1;
    else
        return 0; // every handle is taken; no record can be told apart any more
    insertHandle(set, handle);
    return handle;
}

} // namespace velloran
