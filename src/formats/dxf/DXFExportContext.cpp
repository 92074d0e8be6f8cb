/*
 * Gives one export at a time a process-wide turn, guarded by a mutex, and publishes its context
 * through a thread-local pointer. The constructor takes the turn before it sets palette and
 * tracking; the destructor undoes both and gives the turn back last. Both must run on the same
 * thread, or the pointer would stay set on the first.
 */
#include "formats/dxf/DXFExportContext.h"

#include "formats/dxf/tables/DXFHeaderSection.h"
#include "model/colorlists/CLVColorList.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace velloran {

namespace {

// The one export of the process: whether one runs and on which thread.
struct ExportTurn {
    std::mutex mutex;
    std::condition_variable ended;
    bool running = false;
    std::thread::id owner;
};

ExportTurn &exportTurn()
{
    static ExportTurn turn;
    return turn;
}

thread_local DXFExportContext *currentExportContext = nullptr;

} // namespace

DXFTextEncoding dxfTextEncodingForRevision(std::int32_t revision)
{
    return revision >= kDXFRevision2007 ? DXFTextEncoding::UTF8 : DXFTextEncoding::Windows1252;
}

DXFExportContext::DXFExportContext(std::int32_t revision, const CLVColorList *palette, std::chrono::milliseconds wait)
    : encoding_(dxfTextEncodingForRevision(revision))
{
    ExportTurn &turn = exportTurn();
    {
        std::unique_lock lock(turn.mutex);
        // Returning here leaves active_ false, so this context's destructor does not end the turn
        // of the outer export.
        if (turn.running && turn.owner == std::this_thread::get_id())
            return;
        if (!turn.ended.wait_for(lock, wait, [&turn] { return !turn.running; }))
            return;
        turn.running = true;
        turn.owner = std::this_thread::get_id();
    }
    active_ = true;
    if (palette)
        palette_ = DXFColorPalette(*palette);
    // Set before tracking starts, because the handle functions work on the current context's set.
    currentExportContext = this;
    startDXFHandleTracking();
}

DXFExportContext::~DXFExportContext()
{
    if (!active_)
        return;
    stopDXFHandleTracking();
    palette_ = DXFColorPalette();
    currentExportContext = nullptr;
    ExportTurn &turn = exportTurn();
    {
        const std::lock_guard lock(turn.mutex);
        turn.running = false;
        turn.owner = {};
    }
    turn.ended.notify_one();
}

DXFExportContext *DXFExportContext::current()
{
    return currentExportContext;
}

} // namespace velloran
