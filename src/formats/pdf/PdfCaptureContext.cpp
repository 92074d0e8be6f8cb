/*
 * Keeps the graphics states, resources, budgets and caches that content scanning works with. The
 * constructor sets the limits and a first default state; after that scanStream drives the scanner,
 * and calls made during the scan change the state stack through the save, restore and replace
 * methods. Two values tie these together: m_floor, below which a restore does not pop, and
 * m_resources, whose being non-empty marks a scan in progress. States that leave the stack during
 * a scan are kept until the outermost one ends.
 */
#include "formats/pdf/PdfCaptureContext.h"

#include "formats/pdf/reader/PdfDocument.h"
#include "foundation/ErrorCatalogue.h"
#include "model/document/CLVDocDictOperation.h"

#include <algorithm>
#include <cstdint>
#include <ctime>

namespace velloran {

namespace {

// The processor time the calling thread has used: what a conversion takes, however busy the
// machine's other work keeps it waiting.
std::int64_t threadProcessorNanoseconds()
{
    // The clock belongs to the calling thread, so readings compare only with others from the same
    // thread. The deadline and its later checks therefore have to run on one thread.
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

} // namespace

PdfCaptureContext::PdfCaptureContext(PdfDocument &pdf, CLVDocument *captureDocument, PdfCaptureSettings settings)
    : m_pdf(pdf), m_document(captureDocument), m_settings(std::move(settings))
{
    // Built from the member because the settings parameter has been moved from by now.
    m_states.push_back(std::make_unique<CLVPDFCaptureState>(m_settings));
    // What a conversion may decode in all: a third of the memory a drawing may plan for, as
    // for the other readers, so that a stream inflating without end stops it.
    m_pdf.setDecodeBudget(std::int64_t(std::min<std::uint64_t>(docMemoryLimitBytes() / 3, INT64_MAX)));
    m_scanner.setOperatorBudget(kOperatorBudget);
    // 200000 graphics at 3500 bytes come to 700 million bytes, so a memory limit under 2.1 billion
    // lowers the cap. A limit of 1.05 billion bytes, for example, allows 100000.
    const std::size_t graphics = std::size_t(std::min<std::uint64_t>(kGraphicsBudget, docMemoryLimitBytes() / 3 / kCapturedGraphicBytes));
    const std::int64_t deadline = threadProcessorNanoseconds() + std::int64_t(kProcessorSeconds) * 1000000000;
    // Captures this, which stays valid because the context owns the scanner and cannot be copied.
    // The deadline is fixed here, so scans of one conversion share the time and do not each get
    // their own.
    m_scanner.setBudgetCheck([this, graphics, deadline] {
        return m_graphics.size() <= graphics && threadProcessorNanoseconds() <= deadline;
    });
}

PdfCaptureContext::~PdfCaptureContext() = default;

void PdfCaptureContext::pushState()
{
    m_states.push_back(currentState().copy());
}

void PdfCaptureContext::popState()
{
    // currentState dereferences the last entry, so the stack must not become empty. The floor is
    // not looked at here; restoreGraphicsState does that.
    if (m_states.size() > 1) {
        retireState(std::move(m_states.back()));
        m_states.pop_back();
    }
}

void PdfCaptureContext::replaceCurrentState(std::unique_ptr<CLVPDFCaptureState> state)
{
    if (!state)
        return;
    // Retired before the assignment, which would otherwise destroy a state that an operator may
    // still hold.
    retireState(std::move(m_states.back()));
    m_states.back() = std::move(state);
}

// Graphics, caches and notices stay as they are; only the states and what is measured against them
// start again.
void PdfCaptureContext::resetStates()
{
    for (auto &state : m_states)
        retireState(std::move(state));
    m_states.clear();
    m_states.push_back(std::make_unique<CLVPDFCaptureState>(m_settings));
    m_floor = 1;
    m_overflowSaves = 0;
    m_pageBase = AffineTransform::identity();
}

void PdfCaptureContext::saveGraphicsState()
{
    // Counts the states above the floor, and relies on the floor not exceeding the stack size,
    // since the subtraction is unsigned. With a floor of 1, 1024 saves are pushed and the next is
    // only counted.
    if (m_states.size() - m_floor >= kMaxSavedStates) {
        ++m_overflowSaves;
        return;
    }
    pushState();
}

void PdfCaptureContext::restoreGraphicsState()
{
    // Counted saves are the innermost, so they have to be taken back before a real state is
    // popped.
    if (m_overflowSaves > 0) {
        --m_overflowSaves;
        return;
    }
    if (m_states.size() > m_floor)
        popState();
}

AffineTransform PdfCaptureContext::pageBaseTransform() const
{
    return m_pageBase;
}

void PdfCaptureContext::pushPageState(std::unique_ptr<CLVPDFCaptureState> state)
{
    if (!state)
        return;
    // The page's default space as the page state starts: a "cm" of the page's own content
    // changes that state's transformation, not the space its patterns are placed in.
    m_pageBase = state->transformCaptureState();
    m_states.push_back(std::move(state));
    // Set after the push, so the page state itself lies under the floor.
    m_floor = m_states.size();
    m_overflowSaves = 0;
}

void PdfCaptureContext::retireState(std::unique_ptr<CLVPDFCaptureState> state)
{
    if (!state)
        return;
    if (m_resources.empty())
        return;  // no scan in progress: nothing can still use it
    m_retired.push_back(std::move(state));
}

PdfCaptureContext::GraphicList PdfCaptureContext::takeCapturedGraphics()
{
    GraphicList out;
    // The budget check looks at the size of m_graphics, so taking the list also brings that count
    // back to zero.
    out.swap(m_graphics);
    return out;
}

PdfContentScanner::ScanResult PdfCaptureContext::scanStream(const PdfObject &contents,
                                                            const CLVPDFResourceContent &resources)
{
    // A nested stream's "Q" never pops the states it was entered with.
    const bool nested = !m_resources.empty();
    const std::size_t outerFloor = m_floor;
    const std::int64_t outerOverflow = m_overflowSaves;
    if (nested) {
        m_floor = std::max(m_floor, m_states.size());
        // Otherwise a surplus "Q" in the nested stream would use up saves counted for the outer
        // one.
        m_overflowSaves = 0;
    }
    m_resources.push_back(resources);
    const PdfContentScanner::ScanResult result = m_scanner.scan(contents);
    if (nested) {
        m_floor = outerFloor;
        // Added and not assigned, so that counted saves the nested stream left open remain: 3
        // outside and 2 left inside give 5.
        m_overflowSaves += outerOverflow;
    }
    // Popped before the test, so that an empty list means the outermost scan has ended and the
    // retired states can go.
    m_resources.pop_back();
    if (m_resources.empty())
        m_retired.clear();
    return result;
}

CLVError PdfCaptureContext::error() const
{
    if (!m_scanner.error().isNull())
        return m_scanner.error();
    CLVError error;
    if (m_pdf.decodeBudgetSpent())
        setDrawingTooLargeError(&error, m_pdf.decodedBytes());
    return error;
}

const CLVPDFResourceContent &PdfCaptureContext::currentResources() const
{
    // A lasting empty object, so that a reference can be returned outside a scan too. During a
    // scan the reference points into m_resources, and a nested scan may move it.
    static const CLVPDFResourceContent none;
    return m_resources.empty() ? none : m_resources.back();
}

CLVPDFResourceContent PdfCaptureContext::nestedResources(const PdfObject &streamDictionary)
{
    return CLVPDFResourceContent(streamDictionary, currentResources().parentPageContentStream(), &m_scanner);
}

// --- text showing ------------------------------------------------------------------------------

CLVPDFStringCapture &PdfCaptureContext::captureTextCapture()
{
    if (!m_textCapture) {
        m_textCapture = std::make_unique<CLVPDFStringCapture>();
        // The state is looked up at each call, not when the capture is made, so the text gets the
        // attributes current at that moment.
        m_textCapture->setReturnTextMaker([this](QByteArrayView bytes) { return currentState().returnAttributedText(bytes); });
    }
    return *m_textCapture;
}

std::shared_ptr<const PdfParsedToUnicode> PdfCaptureContext::cachedToUnicode(std::int64_t streamKey) const
{
    const auto found = m_toUnicodeCache.find(streamKey);
    // A stored null pointer reads the same as a missing entry.
    return found == m_toUnicodeCache.end() ? nullptr : found->second;
}

void PdfCaptureContext::cacheToUnicode(std::int64_t streamKey, std::shared_ptr<const PdfParsedToUnicode> parsed)
{
    m_toUnicodeCache[streamKey] = std::move(parsed);
}

// Null means the name has not been looked up yet; an entry with no font means it was, without
// success. The pointer leads into the hash, so it must not be kept across cacheFontName.
const PdfCaptureContext::ResolvedFontName *PdfCaptureContext::cachedFontName(const QString &name) const
{
    const auto found = m_fontNameCache.constFind(name);
    return found == m_fontNameCache.constEnd() ? nullptr : &found.value();
}

void PdfCaptureContext::cacheFontName(const QString &name, ResolvedFontName resolved)
{
    m_fontNameCache.insert(name, std::move(resolved));
}

} // namespace velloran
