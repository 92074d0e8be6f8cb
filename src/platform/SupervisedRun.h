// A piece of work run first the fast way, in a child process that may do what would be unsafe in
// the program's own (draw a hostile file's pages in-process), and run again by the caller the
// isolated way when that child dies. The converter runs a conversion of PDFs so (one Qt process
// instead of two): processCommandLine in the converter's driver.
//
// Only while the process runs one thread and has no application object: the child is a copy of
// it (fork). Its standard error is held back and passed on only when it ends by itself, so a
// child that died leaves no half of a report; the work must write nothing to standard output
// and must be safe to do twice (files written whole, as the converter writes them).
#pragma once

#include <functional>
#include <optional>

namespace velloran {

// The exit status of a child that asks to be run again the isolated way.
inline constexpr int kSupervisedRunAgainStatus = 77;

// Runs `work` in a child forked now and answers the status it ended with, any other than
// kSupervisedRunAgainStatus, after passing its standard error on; none, with nothing passed on,
// when the child died (of a signal, or before it told its status), asked to be run again, or
// could not be made: the work is then the caller's to do. The child tells its status as `work`
// returns and ends without unwinding or running the process's exit handlers; the supervisor
// does not wait for it to be taken down.
[[nodiscard]] std::optional<int> runSupervised(const std::function<int()> &work);

// Whether this process runs one thread and has no Qt application object: only then may it fork
// a copy of itself that goes on running code.
[[nodiscard]] bool mayForkRunningCopy();

} // namespace velloran
