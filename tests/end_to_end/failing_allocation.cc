// Preloaded into a dynamically linked program: the allocation numbered
// ROTXOR_FAILING_ALLOCATION (counted from 1, over all threads) fails with ENOMEM, as it would
// with no memory left; every other is had. Where ROTXOR_ALLOCATION_COUNT names a file, the
// number of allocations is written there at the end. Every entry point that operator new
// and the aligned operator new reach is counted.
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

// glibc's own allocator, which the calls below come back to.
// NOLINTBEGIN(bugprone-reserved-identifier): glibc's names
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* memory, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
}
// NOLINTEND(bugprone-reserved-identifier)

namespace {

std::atomic<unsigned long> allocations{0};

unsigned long failing_allocation() {
  static const unsigned long number = [] {
    const char* value = std::getenv("ROTXOR_FAILING_ALLOCATION");
    return value != nullptr ? std::strtoul(value, nullptr, 10) : 0;
  }();
  return number;
}

// Counts one allocation; true where it is the one to fail.
bool fails() {
  if (++allocations != failing_allocation()) return false;
  errno = ENOMEM;
  return true;
}

[[gnu::destructor]] void write_count() {
  const char* path = std::getenv("ROTXOR_ALLOCATION_COUNT");
  if (path == nullptr) return;
  const int file = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (file < 0) return;
  char text[32];
  const int size = std::snprintf(text, sizeof text, "%lu\n", allocations.load());
  if (size > 0 && write(file, text, static_cast<size_t>(size)) < 0) {
    // Nothing to be done: the test finds no count and fails.
  }
  close(file);
}

}  // namespace

extern "C" {

void* malloc(size_t size) { return fails() ? nullptr : __libc_malloc(size); }

void* calloc(size_t count, size_t size) { return fails() ? nullptr : __libc_calloc(count, size); }

void* realloc(void* memory, size_t size) {
  return fails() ? nullptr : __libc_realloc(memory, size);
}

void* memalign(size_t alignment, size_t size) {
  return fails() ? nullptr : __libc_memalign(alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size) {
  if (alignment == 0 || (alignment & (alignment - 1)) != 0) {
    errno = EINVAL;
    return nullptr;
  }
  return fails() ? nullptr : __libc_memalign(alignment, size);
}

int posix_memalign(void** memory, size_t alignment, size_t size) {
  if ((alignment & (alignment - 1)) != 0 || alignment % sizeof(void*) != 0) return EINVAL;
  if (fails()) return ENOMEM;
  void* had = __libc_memalign(alignment, size);
  if (had == nullptr) return ENOMEM;
  *memory = had;
  return 0;
}

}  // extern "C"
