// Segment code also runs on the threads that load layers: searches on separate segments and
// lists must give the same answers side by side as one after another.
#include "geometry/CLVBezSegment.h"
#include "geometry/CLVIntersectionSpec.h"
#include "geometry/SegmentLengths.h"

#include "SegmentTestSupport.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace velloran {
namespace {

using namespace segtest;

struct Answers {
    std::vector<Point> crossings;
    std::vector<double> lengths;
    std::vector<Point> positions;
    std::vector<double> distances;

    // The doubles are compared exactly, without a tolerance, so a parallel run has to repeat the
    // sequential one to the last bit.
    friend bool operator==(const Answers &, const Answers &) = default;
};

// The generator, the spec and the segments are all local, so the seed alone decides the result and
// calls on different threads share nothing through this function.
Answers work(unsigned seed)
{
    RandomCubics random(seed);
    Answers answers;
    CLVIntersectionSpec spec;
    for (int i = 0; i < 40; ++i) {
        auto a = random.next(), b = random.next();
        // The spec is reused in each round; without clearing it, earlier crossings would be
        // collected again.
        spec.clearIntersections();
        a->findIntersections(*b, 0.1, std::nullopt, spec, false, true);
        for (Index k = 0; k < spec.intersectionCount(); ++k)
            answers.crossings.push_back(spec.intersectionWithIndex(k));
        answers.lengths.push_back(a->segmentLength());
        double t = 0;
        answers.positions.push_back(a->evalAtLengthFractionAlong(0.3, &t, 0.001));
        answers.distances.push_back(b->distanceToPoint2(random.point(), t, 0.5));
        const CLVBezSegmentList pieces = a->splitAtFractions();
        answers.positions.push_back(pointAtLengthAlongSegments(pieces, nullptr, 10));
    }
    return answers;
}

TEST(SegmentThreads, ParallelWorkMatchesSequentialWork)
{
    constexpr unsigned kThreads = 4;
    std::vector<Answers> sequential;
    for (unsigned i = 0; i < kThreads; ++i)
        sequential.push_back(work(100 + i));
    // Sized before the threads start: each one writes only its own slot, and the vector never
    // reallocates under them.
    std::vector<Answers> parallel(kThreads);
    std::vector<std::thread> threads;
    // The index is captured by value because the loop goes on changing it while the threads run.
    for (unsigned i = 0; i < kThreads; ++i)
        threads.emplace_back([&parallel, i] { parallel[i] = work(100 + i); });
    // All threads must have finished before their slots are read.
    for (std::thread &thread : threads)
        thread.join();
    for (unsigned i = 0; i < kThreads; ++i)
        EXPECT_TRUE(parallel[i] == sequential[i]) << "thread " << i;
}

} // namespace
} // namespace velloran
