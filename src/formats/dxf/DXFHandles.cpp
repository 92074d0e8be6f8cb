#include "formats/dxf/DXFHandles.h"

#include "formats/dxf/DXFExportContext.h"

#include <algorithm>
#include <vector>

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

void insertSorted(std::vector<std::uint32_t> &used, std::uint32_t handle)
{
    const auto place = std::lower_bound(used.begin(), used.end(), handle);
    if (place != used.end() && *place == handle)
        return;
    used.insert(place, handle);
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
    set.used.clear();
    set.used.reserve(kInitialHandleCapacity);
    set.tracking = true;
}

void stopDXFHandleTracking()
{
    HandleSet &set = handleSet();
    set.tracking = false;
    set.used = std::vector<std::uint32_t>();
}

bool dxfHandleTrackingIsOn()
{
    return handleSet().tracking;
}

void recordUsedDXFHandle(std::uint32_t handle)
{
    insertSorted(handleSet().used, handle);
}

bool dxfHandleIsUsed(std::uint32_t handle)
{
    const std::vector<std::uint32_t> &used = handleSet().used;
    return std::binary_search(used.begin(), used.end(), handle);
}

std::size_t usedDXFHandleCount()
{
    return handleSet().used.size();
}

std::uint32_t newDXFHandle()
{
    std::vector<std::uint32_t> &used = handleSet().used;
    if (used.empty()) {
        // The zero handle is never a record's: it is taken along with the first new one.
        used.assign({0, kFirstNewDXFHandle});
        return kFirstNewDXFHandle;
    }
    const std::uint32_t largest = used.back();
    if (largest < kFirstNewDXFHandle) {
        used.push_back(kFirstNewDXFHandle);
        return kFirstNewDXFHandle;
    }
    // The run of consecutive handles that ends at the largest one.
    std::size_t runStart = used.size() - 1;
    while (runStart > 0 && used[runStart - 1] + 1 == used[runStart])
        --runStart;
    std::uint32_t handle = 0;
    if (used[runStart] > 0)
        handle = used[runStart] - 1;
    else if (largest < UINT32_MAX)
        handle = largest + 1;
    else
        return 0; // every handle is taken; no record can be told apart any more
    insertSorted(used, handle);
    return handle;
}

} // namespace velloran
