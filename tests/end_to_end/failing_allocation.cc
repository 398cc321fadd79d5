// Preloaded into a dynamically linked program: the allocation numbered
// ROTXOR_FAILING_ALLOCATION (counted from 1, over all threads) fails with ENOMEM, as it would
// with no memory left; every other is had. With ROTXOR_FAILING_LEAST_BYTES, only allocations
// of at least that many bytes are numbered, so that a line's memory can be failed by its
// place among the large ones. Where ROTXOR_ALLOCATION_COUNT names a file, the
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
std::atomic<unsigned long> numbered{0};

unsigned long setting(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::strtoul(value, nullptr, 10) : 0;
}

// Counts one allocation of `size` bytes; true where it is the one to fail.
bool fails(size_t size) {
  static const unsigned long failing = setting("ROTXOR_FAILING_ALLOCATION");
  static const unsigned long least = setting("ROTXOR_FAILING_LEAST_BYTES");
  ++allocations;
  if (size < least || ++numbered != failing) return false;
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

void* malloc(size_t size) { return fails(size) ? nullptr : __libc_malloc(size); }

void* calloc(size_t count, size_t size) {
  return fails(count * size) ? nullptr : __libc_calloc(count, size);
}

void* realloc(void* memory, size_t size) {
  return fails(size) ? nullptr : __libc_realloc(memory, size);
}

void* memalign(size_t alignment, size_t size) {
  return fails(size) ? nullptr : __libc_memalign(alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size) {
  if (alignment == 0 || (alignment & (alignment - 1)) != 0) {
    errno = EINVAL;
    return nullptr;
  }
  return fails(size) ? nullptr : __libc_memalign(alignment, size);
}

int posix_memalign(void** memory, size_t alignment, size_t size) {
  if ((alignment & (alignment - 1)) != 0 || alignment % sizeof(void*) != 0) return EINVAL;
  if (fails(size)) return ENOMEM;
  void* had = __libc_memalign(alignment, size);
  if (had == nullptr) return ENOMEM;
  *memory = had;
  return 0;
}

}  // extern "C"
