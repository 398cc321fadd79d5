#include "gen/case/line_memory.h"

#include "gen/raise_error.h"
#include "platform/platform.h"

namespace rotxor {

namespace {

// Lines from this size on are walked in long runs and touched at random by their flips,
// where large pages mean fewer faults and fewer misses of the address cache.
constexpr std::size_t large_page = std::size_t{2} << 20;
constexpr std::size_t large_line = std::size_t{1} << 20;

}  // namespace

std::size_t LineMemory::bytes_for(std::int32_t length) {
  if (length <= 0) return 0;
  const std::size_t count = (static_cast<std::size_t>(length) + 63) / 64;
  const std::size_t bytes = (count + 1) * sizeof(std::uint64_t);
  return bytes >= large_line ? (bytes + large_page - 1) / large_page * large_page : bytes;
}

LineMemory LineMemory::for_line(std::int32_t length) { return allocate(length, true, true); }

LineMemory LineMemory::reserved_for_line(std::int32_t length) {
  return allocate(length, false, true);
}

LineMemory LineMemory::for_line_if_free(std::int32_t length) {
  return allocate(length, true, false);
}

LineMemory LineMemory::allocate(std::int32_t length, bool advise_large_pages, bool required) {
  LineMemory memory;
  const std::size_t bytes = bytes_for(length);
  if (bytes == 0) return memory;
  const bool large = bytes >= large_line;
  const std::align_val_t alignment{large ? large_page : alignof(std::uint64_t)};
  memory.words_ = {static_cast<std::uint64_t*>(::operator new[](bytes, alignment, std::nothrow)),
                   Release{alignment}};
  if (!memory.words_) {
    if (required) raise_out_of_memory();
    return memory;
  }
  memory.bytes_ = bytes;
  if (large && advise_large_pages) platform::prefer_large_pages(memory.words_.get(), bytes);
  return memory;
}

}  // namespace rotxor
