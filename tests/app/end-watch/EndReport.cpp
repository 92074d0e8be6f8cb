// Preloaded into the converter: says so on standard error when the process runs the libraries'
// destructors as it ends, which a conversion that ends without teardown never does.
#include <unistd.h>

namespace {

__attribute__((destructor)) void reportEnd()
{
    static const char kLine[] = "end-watch: destructors ran\n";
    (void)::write(2, kLine, sizeof kLine - 1);
}

} // namespace
