/*
 * Keeps two independent process-wide counters, raised and lowered by paired calls; being atomic,
 * they lose no update when threads change them at once. The reason strings are ignored.
 */
#include "platform/ProcessTermination.h"

#include <atomic>

namespace velloran {

namespace {
std::atomic<int> suddenHolds{0};
std::atomic<int> automaticHolds{0};
} // namespace

void disableSuddenTermination() { ++suddenHolds; }
void enableSuddenTermination() { --suddenHolds; }
void disableAutomaticTermination(const QString &) { ++automaticHolds; }
void enableAutomaticTermination(const QString &) { --automaticHolds; }
int suddenTerminationHolds() { return suddenHolds.load(); }
int automaticTerminationHolds() { return automaticHolds.load(); }

} // namespace velloran
