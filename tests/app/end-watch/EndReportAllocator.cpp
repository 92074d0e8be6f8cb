// Preloaded into the converter as a leak tracer would be: its own allocation functions (passing
// each call on to the C library's) stand before the C library's, and it says so on standard error
// when the process runs the libraries' destructors as it ends, where such a tool reports.
#include <cstddef>

#include <unistd.h>

extern "C" {
void *__libc_malloc(std::size_t size);
void *__libc_calloc(std::size_t count, std::size_t size);
void *__libc_realloc(void *pointer, std::size_t size);
void __libc_free(void *pointer);

void *malloc(std::size_t size) { return __libc_malloc(size); }
void *calloc(std::size_t count, std::size_t size) { return __libc_calloc(count, size); }
void *realloc(void *pointer, std::size_t size) { return __libc_realloc(pointer, size); }
void free(void *pointer) { __libc_free(pointer); }
}

namespace {

__attribute__((destructor)) void reportEnd()
{
    static const char kLine[] = "end-watch: destructors ran\n";
    (void)::write(2, kLine, sizeof kLine - 1);
}

} // namespace
