#include "gen/memory/aligned_memory.h"

#include <algorithm>
#include <cstdint>

#include "gen/bits/ceil_div.h"
#include "platform/platform.h"

namespace rotxor {

namespace {

// The large page of `page` bytes a block of `bytes` is laid on, or 0 for none: half a page
// and more, as the whole pages cost at most twice the block's address space, never its
// memory, pages that are never written being never had.
size_t large_page_for(size_t bytes, size_t page) {
  return page != 0 && bytes >= page / 2 ? page : 0;
}

}  // namespace

size_t AlignedMemory::bytes_for(size_t bytes, size_t large_page) {
  const size_t page = large_page_for(bytes, large_page);
  if (page == 0) return bytes;
  // A size no whole pages can hold stays one that no system gives.
  if (bytes > SIZE_MAX - (page - 1)) return SIZE_MAX;
  return ceil_div(bytes, page) * page;
}

AlignedMemory AlignedMemory::try_have(size_t bytes, size_t alignment, Pages pages) noexcept {
  AlignedMemory memory;
  if (bytes == 0) return memory;
  const size_t page = large_page_for(bytes, platform::large_page_size());
  const std::align_val_t align{std::max(alignment, page)};
  const size_t size = bytes_for(bytes, page);
  // The run-time rounds the size up to the alignment, which must not wrap round.
  if (size > SIZE_MAX - static_cast<size_t>(align)) return memory;
  memory.memory_ = {static_cast<unsigned char*>(::operator new(size, align, std::nothrow)),
                    Release{align}};
  if (!memory) return memory;
  memory.size_ = size;
  if (page != 0 && pages == Pages::large) platform::prefer_large_pages(memory.data(), size);
  return memory;
}

}  // namespace rotxor
