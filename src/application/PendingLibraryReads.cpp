/*
 * Holds the reads under way in one list that a repeating timer walks. A read enters through add()
 * and leaves either through take() or when poll() sees its document finished. Cancelling only
 * marks an entry: it stays listed, keeping its document alive, until the queue is done. Callbacks
 * may call back into this object, so entries are moved out or marked before anyone is told.
 */
#include "application/PendingLibraryReads.h"

#include "application/LibraryReadHost.h"
#include "library/CLVLibDocument.h"

#include <algorithm>
#include <utility>

namespace velloran {

namespace {

// How often the reads are looked in on: often enough that a small library shows at once, and
// a look costs one flag per read.
constexpr int kLibraryReadPollMilliseconds = 20;

} // namespace

PendingLibraryReads::PendingLibraryReads(Finished finished) : finished_(std::move(finished))
{
    timer_.setInterval(kLibraryReadPollMilliseconds);
    QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
}

// The host may be gone already: what it shows goes with it.
PendingLibraryReads::~PendingLibraryReads()
{
    timer_.stop();
}

void PendingLibraryReads::add(std::shared_ptr<CLVLibDocument> document, QString path, QString key, Ended ended)
{
    // The clock starts here, so the progress delay counts from add(), not from when the document
    // began reading.
    Read read{std::move(document), std::move(path), std::move(key), {}, false, false, std::move(ended), {}};
    read.started.start();
    reads_.push_back(std::move(read));
    if (!timer_.isActive())
        timer_.start();
}

bool PendingLibraryReads::addWaiter(const CLVLibDocument *document, Ended waiter)
{
    const auto found = std::find_if(reads_.begin(), reads_.end(), [document](const Read &read) {
        return !read.cancelled && read.document.get() == document;
    });
    if (found == reads_.end())
        return false;
    found->waiters.push_back(std::move(waiter));
    return true;
}

// Both sets of callbacks are moved out before the first call, so a second call for the same read
// tells no one.
void PendingLibraryReads::tellEnded(Read &read, bool cancelled)
{
    const Ended ended = std::exchange(read.ended, {});
    const std::vector<Ended> waiters = std::exchange(read.waiters, {});
    if (ended)
        ended(read.document, cancelled);
    for (const Ended &waiter : waiters)
        waiter(read.document, cancelled);
}

std::shared_ptr<CLVLibDocument> PendingLibraryReads::documentForKey(const QString &key) const
{
    // Reads added without a key all hold an empty one, so an empty key would match an unrelated
    // read.
    if (key.isEmpty())
        return nullptr;
    const auto found = std::find_if(reads_.begin(), reads_.end(),
                                    [&key](const Read &read) { return !read.cancelled && read.key == key; });
    return found == reads_.end() ? nullptr : found->document;
}

std::shared_ptr<CLVLibDocument> PendingLibraryReads::take(const CLVLibDocument *document)
{
    const auto found = std::find_if(reads_.begin(), reads_.end(), [document](const Read &read) {
        return !read.cancelled && read.document.get() == document;
    });
    if (found == reads_.end())
        return nullptr;
    // Progress ends while the entry still owns its document, which the host is handed; the entry
    // is then moved out because erasing it invalidates the iterator.
    endProgress(*found);
    Read taken = std::move(*found);
    reads_.erase(found);
    // The caller finishes it: whoever the read was begun for only waits on it.
    taken.ended = {};
    tellEnded(taken, false);
    return taken.document;
}

void PendingLibraryReads::cancel(const CLVLibDocument *document)
{
    // Told once the list is settled: what they do may begin or cancel other reads.
    std::vector<Read> told;
    for (Read &read : reads_) {
        if (read.document.get() == document && !read.cancelled) {
            read.cancelled = true;
            endProgress(read);
            // The copy shares the document and takes the callbacks, leaving the listed entry with
            // none to call when poll() later drops it.
            told.push_back({read.document, read.path, read.key, {}, false, true, std::exchange(read.ended, {}),
                            std::exchange(read.waiters, {})});
        }
    }
    for (Read &read : told)
        tellEnded(read, true);
}

int PendingLibraryReads::pendingCount() const
{
    return int(std::count_if(reads_.begin(), reads_.end(), [](const Read &read) { return !read.cancelled; }));
}

bool PendingLibraryReads::isShowingProgress(const CLVLibDocument *document) const
{
    return std::any_of(reads_.begin(), reads_.end(),
                       [document](const Read &read) { return read.document.get() == document && read.progressShown; });
}

void PendingLibraryReads::endProgress(Read &read)
{
    if (!read.progressShown)
        return;
    read.progressShown = false;
    if (host_)
        host_->libraryReadEnded(*read.document);
}

void PendingLibraryReads::poll()
{
    // The finished reads leave the list before anyone is told: showing a library may open others.
    std::vector<Read> done;
    for (auto read = reads_.begin(); read != reads_.end();) {
        // Cancelled reads pass here too: their documents are released with the local list, after
        // their queues have finished.
        if (read->document->readFinished()) {
            endProgress(*read);
            done.push_back(std::move(*read));
            read = reads_.erase(read);
            continue;
        }
        // With a delay of 1000 ms and a look every 20 ms, progress appears at the first look at or
        // after 1000 ms. The flag makes the host hear of it once.
        if (!read->cancelled && !read->progressShown && read->started.elapsed() >= progressDelay_.count()) {
            read->progressShown = true;
            if (host_)
                host_->libraryReadRunsLong(*read->document);
        }
        ++read;
    }
    // Stopped before the callbacks run, so that an add() made from one of them finds the timer
    // inactive and starts it again.
    if (reads_.empty())
        timer_.stop();
    for (Read &read : done) {
        if (read.cancelled)
            continue;
        // A read with its own callback bypasses the general one; waiters are told in either case,
        // last.
        if (!read.ended && finished_)
            finished_(read.document, read.path);
        tellEnded(read, false);
    }
}

} // namespace velloran
