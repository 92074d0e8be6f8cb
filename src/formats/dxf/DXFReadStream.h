// A read that builds the records of the ENTITIES sections as their pairs come, for a read that
// only builds graphics (DXFReadOptions::buildOnly). The pairs of every other section go to the
// drawing's list as they always do; so do the pairs of entity records of kinds that need them
// later (inserts, polylines with their vertices, texts, hatches, dimensions...), which are made
// into records when the next compact record starts or the section ends. A record of a compact
// kind (dxfEntityTypeKeptCompactly) has its pairs read into a scratch arena; once the next
// record starts it is made from them, keeps only what DXFRecordStore holds, and the scratch
// arena is reused for the next one. A LINE-heavy file thus never holds its pairs.
//
// The records come out as reading the sections' pairs whole would make them, in file order:
// the same records, the same stops (a section whose first pair starts no record, an end of
// block) and the same sections, found as DXFDrawing finds them. In the drawing's list an ENTITIES
// section stands as its "SECTION" and name pairs, up to two stand-in pairs for its content (so
// that the drawing finds the same sections in the list) and its "ENDSEC".
#pragma once

#include "formats/dxf/DXFPairArena.h"
#include "formats/dxf/DXFRecordStore.h"
#include "formats/dxf/DXFTextReader.h"

#include <cstdint>
#include <deque>
#include <memory>

namespace velloran {

class DXFEntities;

class DXFReadStream final : public DXFPairSink {
public:
    // Pairs that stay go into the drawing's arena and list.
    DXFReadStream(DXFPairArena &arena, DXFPairList *pairs);
    ~DXFReadStream() override;
    DXFReadStream(const DXFReadStream &) = delete;
    DXFReadStream &operator=(const DXFReadStream &) = delete;

    [[nodiscard]] DXFPairArena &textArena() override;
    const DXFLinePair *take(DXFLinePair pair) override;
    // Ends an ENTITIES section that the data ended in.
    void finish();

    // The ENTITIES sections in file order, for the drawing to take as it meets them in its list.
    [[nodiscard]] std::unique_ptr<DXFEntities> takeNextEntities();
    // The pairs read in all.
    [[nodiscard]] std::size_t pairCount() const { return pairCount_; }
    // The pair standing in the drawing's list for an ENTITIES section's content.
    [[nodiscard]] static const DXFLinePair &standInPair();

private:
    enum class State : std::uint8_t { Outside, Name, Section, Entities };

    const DXFLinePair *keep(DXFLinePair pair);
    void takeEntityPair(DXFLinePair pair);
    // Make the records gathered so far, the boundary (the next record's code-0 pair, or the
    // section's end) after them.
    void endCompactRecord(const DXFLinePair *boundary);
    void readPendingRecords(const DXFLinePair *boundary, bool recordFollows);
    void endEntities();

    DXFPairArena &arena_;
    DXFPairList *pairs_;
    DXFPairArena scratch_;
    DXFRecordStore store_;
    State state_ = State::Outside;
    std::unique_ptr<DXFEntities> entities_;
    std::deque<std::unique_ptr<DXFEntities>> done_;
    // The pairs of the compact record being read (in the scratch arena), and of the records of
    // other kinds not made yet (in the drawing's arena).
    DXFPairList compact_;
    DXFPairList pending_;
    std::size_t contentPairs_ = 0;
    std::size_t pairCount_ = 0;
    bool inCompact_ = false;
    // The section's reading has stopped (as at a pair that starts no record, or an end of block).
    bool stopped_ = false;
    bool block_ = false;
};

} // namespace velloran
