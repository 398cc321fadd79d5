#include "tests/allocation/refused_allocation.h"

#include <cstdlib>
#include <new>

namespace {

thread_local int refusing = 0;

}  // namespace

namespace rotxor::testing {

RefusedAllocations::RefusedAllocations() { ++refusing; }
RefusedAllocations::~RefusedAllocations() { --refusing; }

}  // namespace rotxor::testing

// The program's own allocation functions for this executable: those of the standard
// library, but for the refusal.
void* operator new(size_t size) {
  if (refusing == 0) {
    if (void* memory = std::malloc(size != 0 ? size : 1)) return memory;
  }
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, size_t /*size*/) noexcept { std::free(memory); }
// The same without raising, which a sanitizer would otherwise take for its own and pair
// with the free above.
void* operator new(size_t size, const std::nothrow_t& /*tag*/) noexcept {
  return refusing == 0 ? std::malloc(size != 0 ? size : 1) : nullptr;
}
void operator delete(void* memory, const std::nothrow_t& /*tag*/) noexcept { std::free(memory); }
