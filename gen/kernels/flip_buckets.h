// Flips on a line too large for the cache, gathered by region of the line before they are
// toggled. A round draws as many flips as the bucket memory holds and appends each to the
// bucket of its region, as its offset there in three bytes; then the line is toggled a
// region at a time, so that every toggle finds its word in the core's cache. Toggles
// commute, so neither the rounds, nor the workers, nor the order in a bucket change the line.
//
// The flips are taken in chunks, each drawn from its own jump of the generator, so that
// workers share them whatever their number. Each bucket set (one a worker) has a run of
// memory for every region, and its round ends when one of its buckets comes near its end.
// With many workers the line may be cut into parts, each drawing all flips again and
// keeping only its own: the line goes through memory in fewer rounds, for more drawing.
#pragma once

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "gen/kernels/bit_words.h"
#include "gen/kernels/flip_draws.h"
#include "gen/kernels/state_interval.h"
#include "gen/workers.h"
#include "platform/platform.h"
#include "rotxor/random_source.h"

namespace rotxor::flip_buckets {

using flip_draws::batch;
using flip_draws::batch_room;

// Draws a worker takes at a time.
inline constexpr std::uint32_t chunk_draws = std::uint32_t{1} << 16;
// Bytes of a bucket entry: the offset of a flip in its region, which has at most 2^21.
inline constexpr std::size_t entry_bytes = 3;

struct Plan {
  unsigned region_bits = 14;                   // a region holds 2^region_bits positions
  std::size_t budget = std::size_t{64} << 20;  // bucket memory, all sets together
  unsigned parts = 1;                          // parts of the line, each drawing all flips
  unsigned sets = 1;                           // bucket sets, one for each worker
};

// About a thousand regions, none over 256 KiB of line nor under 2 KiB.
inline unsigned region_bits_for(std::uint32_t n) {
  unsigned bits = 14;
  while (bits < 21 && (std::uint64_t{n} >> bits) > 1024) ++bits;
  return bits;
}

namespace detail {

// An entry is written as four bytes, whose last the next entry takes: the offset must be
// in the first three in memory, the low bytes of the value on a little-endian machine and
// the high ones on a big-endian one.
inline void store_entry(unsigned char* at, std::uint32_t offset) {
  const std::uint32_t value = std::endian::native == std::endian::little ? offset : offset << 8;
  std::memcpy(at, &value, sizeof value);
}
inline std::uint32_t load_entry(const unsigned char* at) {
  std::uint32_t value;
  std::memcpy(&value, at, sizeof value);
  return std::endian::native == std::endian::little ? value & 0xFFFFFF : value >> 8;
}

// One set of buckets, on cache lines of its own: for each region a run of cache lines (an
// odd number of them, so that the buckets' open lines fall in different cache sets).
struct alignas(64) BucketSet {
  unsigned char* base = nullptr;  // bucket b starts at base + b * stride
  std::size_t stride = 0;
  std::size_t room = 0;  // bytes a bucket fills before the round ends
  std::vector<unsigned char*> next;
  bool full = false;

  void start_round(std::uint32_t buckets) {
    full = false;
    for (std::uint32_t b = 0; b < buckets; ++b) next[b] = base + stride * b;
  }
  // Each flip goes to the end of its region's bucket; on entering a cache line the line
  // after the next is prefetched, so that no store waits for memory.
  void add(const std::uint32_t* positions, unsigned count, unsigned region_bits,
           std::uint32_t first_region) {
    unsigned char** const ends = next.data();
    const std::uint32_t offset_mask = (std::uint32_t{1} << region_bits) - 1;
    bool near_end = false;
    for (unsigned i = 0; i < count; ++i) {
      const std::uint32_t b = (positions[i] >> region_bits) - first_region;
      unsigned char* at = ends[b];
      store_entry(at, positions[i] & offset_mask);
      at += entry_bytes;
      if ((reinterpret_cast<std::uintptr_t>(at) & 63) < entry_bytes) [[unlikely]] {
        bit_words::prefetch(at + 128);
        near_end |= static_cast<std::size_t>(at - base) >= stride * b + room;
      }
      ends[b] = at;
    }
    full |= near_end;
  }
};

struct Release {
  std::align_val_t alignment;
  void operator()(unsigned char* memory) const { ::operator delete(memory, alignment); }
};

// Where a worker is in its chunk of draws, from one round to the next.
template <class Draws>
struct alignas(64) Cursor {
  explicit Cursor(std::uint32_t n) : draws(n) {}
  Draws draws;
  std::uint32_t at = 0;
  std::uint32_t end = 0;
};

}  // namespace detail

// `count` flips on the line of n positions, each at draw(n) from the source, which moves on
// by `count` draws. Returns false, having changed nothing, where the bucket memory cannot
// be had.
template <class Draws>
bool apply_flips(std::uint64_t* words, std::uint32_t n, RandomSource& source, std::uint32_t count,
                 const Plan& plan, Workers& workers) {
  const unsigned bits = plan.region_bits;
  const auto regions = static_cast<std::uint32_t>((std::uint64_t{n} + (1u << bits) - 1) >> bits);
  const std::uint32_t regions_a_part =
      (regions + std::max(1u, plan.parts) - 1) / std::max(1u, plan.parts);
  // As many parts as those regions make: none of them empty.
  const std::uint32_t parts = (regions + regions_a_part - 1) / regions_a_part;
  const unsigned sets = std::max(1u, plan.sets);
  const auto chunks =
      static_cast<std::uint32_t>((std::uint64_t{count} + chunk_draws - 1) / chunk_draws);

  // An odd number of cache lines for each bucket; room for a batch and the last entry's
  // fourth byte kept at its end.
  const std::size_t least_lines = (batch_room * entry_bytes + 4) / 64 + 3;
  const std::size_t lines =
      (std::max(plan.budget / 64 / sets / regions_a_part, least_lines + 1) - 1) | 1;
  const std::size_t stride = lines * 64;
  const std::size_t bytes = std::size_t{sets} * regions_a_part * stride;
  constexpr std::size_t large_page = std::size_t{2} << 20;
  const std::align_val_t alignment{bytes >= large_page ? large_page : 64};
  const std::unique_ptr<unsigned char, detail::Release> memory(
      static_cast<unsigned char*>(::operator new(bytes, alignment, std::nothrow)),
      detail::Release{alignment});
  if (!memory) return false;
  platform::prefer_large_pages(memory.get(), bytes);
  std::vector<detail::BucketSet> buckets;
  std::vector<detail::Cursor<Draws>> cursors;
  try {
    cursors.assign(sets, detail::Cursor<Draws>(n));
    buckets.resize(sets);
    for (unsigned s = 0; s < sets; ++s) {
      buckets[s].base = memory.get() + std::size_t{s} * regions_a_part * stride;
      buckets[s].stride = stride;
      buckets[s].room = stride - (batch_room * entry_bytes + 4) - 64;
      buckets[s].next.resize(regions_a_part);
    }
  } catch (const std::bad_alloc&) {
    return false;
  }

  const std::uint32_t start = source.state();
  const std::size_t line_words = (std::size_t{n} + 63) / 64;
  for (unsigned part = 0; part < parts; ++part) {
    const std::uint32_t first_region = part * regions_a_part;
    const std::uint32_t part_regions = std::min(regions_a_part, regions - first_region);
    const std::uint32_t first = first_region << bits;
    const auto length = static_cast<std::uint32_t>(
        std::min<std::uint64_t>(n, std::uint64_t{first_region + part_regions} << bits) - first);
    const bool whole = length == n;
    const StateInterval in_part = StateInterval::drawing_into(n, first, length);
    for (auto& cursor : cursors) cursor.at = cursor.end = 0;
    std::atomic<std::uint32_t> next_chunk{0};
    for (bool drawing = true; drawing;) {
      workers.run(sets, [&](std::size_t s) {
        detail::BucketSet& set = buckets[s];
        detail::Cursor<Draws>& cursor = cursors[s];
        alignas(32) std::uint32_t positions[batch_room];
        set.start_round(part_regions);
        while (!set.full) {
          if (cursor.at == cursor.end) {
            const std::uint32_t chunk = next_chunk.fetch_add(1);
            if (chunk >= chunks) return;
            cursor.at = chunk * chunk_draws;
            cursor.end = static_cast<std::uint32_t>(
                std::min<std::uint64_t>(count, std::uint64_t{cursor.at} + chunk_draws));
            cursor.draws.start(lcg_steps(cursor.at)(start));
          }
          unsigned kept = 0;
          if (cursor.end - cursor.at >= batch) {
            if (whole) {
              cursor.draws.next(positions, batch);
              kept = batch;
            } else {
              kept = cursor.draws.next_in(in_part, positions, batch);
            }
            cursor.at += batch;
          } else {
            // The last draws of the count, one at a time, from the state of the next.
            std::uint32_t state = lcg_steps(cursor.at)(start);
            for (; cursor.at < cursor.end; ++cursor.at) {
              state = lcg_step(state);
              if (whole || in_part.contains(state)) {
                positions[kept++] = flip_draws::position_of(state, n);
              }
            }
          }
          set.add(positions, kept, bits, first_region);
        }
      });
      drawing = next_chunk.load() < chunks;
      for (const auto& cursor : cursors) drawing |= cursor.at != cursor.end;
      // The regions a few at a time, each from every bucket set; the next region's words
      // are prefetched while one is toggled.
      const std::uint32_t step = std::max<std::uint32_t>(1, part_regions / (8 * sets));
      workers.run((part_regions + step - 1) / step, [&](std::size_t task) {
        const auto from = static_cast<std::uint32_t>(task * step);
        const std::uint32_t to = std::min(part_regions, from + step);
        for (std::uint32_t b = from; b < to; ++b) {
          std::uint64_t* const region = words + (std::size_t{first_region + b} << (bits - 6));
          const std::size_t next_first =
              std::min(line_words, std::size_t{first_region + b + 1} << (bits - 6));
          const std::size_t next_end =
              b + 1 < to ? std::min(line_words, next_first + (std::size_t{1} << (bits - 6))) : 0;
          const std::uint64_t* ahead = words + next_first;
          const std::uint64_t* const ahead_end = words + std::max(next_first, next_end);
          std::size_t toggles = 0;
          for (const auto& set : buckets) {
            toggles += static_cast<std::size_t>(set.next[b] - (set.base + set.stride * b));
          }
          toggles /= entry_bytes;
          const auto lines_ahead = static_cast<std::size_t>(ahead_end - ahead + 7) / 8;
          const std::size_t every =
              lines_ahead > 0 ? std::max<std::size_t>(1, toggles / lines_ahead) : SIZE_MAX;
          std::size_t until = every;
          for (const auto& set : buckets) {
            const unsigned char* const end = set.next[b];
            for (const unsigned char* entry = set.base + set.stride * b; entry < end;
                 entry += entry_bytes) {
              bit_words::toggle(region, detail::load_entry(entry));
              if (--until == 0) {
                until = every;
                if (ahead < ahead_end) {
                  bit_words::prefetch(ahead);
                  ahead += 8;
                }
              }
            }
          }
        }
      });
    }
  }
  source.set_state(lcg_steps(count)(start));
  return true;
}

}  // namespace rotxor::flip_buckets
