#include "gen/flips/buckets.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cassert>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <vector>

#include "gen/bits/bit_words.h"
#include "gen/bits/ceil_div.h"
#include "gen/flips/progress.h"
#include "gen/flips/state_interval.h"
#include "gen/memory/aligned_memory.h"

namespace rotxor::flip_buckets {

// What the design rests on. A bucket entry is the offset of a flip in its region, in three
// bytes; a region is whole words, so that the workers that toggle two regions never share
// a word; buckets begin on cache lines, on which a bucket's end is watched.
constexpr size_t entry_bytes = 3;
constexpr size_t cache_line = 64;
static_assert(most_region_bits <= 8 * entry_bytes, "an offset in a region fits its entry");
static_assert(least_region_bits >= 6, "a region is whole words");
static_assert(entry_bytes < cache_line, "an entry that crosses a line ends in the next");

using flip_draws::batch;
using flip_draws::batch_room;

// Draws a bucket set takes from its chunk at a time: enough to keep a few hundred of a
// span's in a call.
constexpr unsigned gather_draws = 4096;
static_assert(gather_draws % batch == 0 && chunk_draws % gather_draws == 0);
// A set's drawn positions, on cache lines of their own.
constexpr size_t drawn_bytes =
    (size_t{gather_draws + batch_room} * sizeof(uint32_t) + cache_line - 1) / cache_line *
    cache_line;

namespace {

// Asks for the cache line of `address` to be written, where the processor can (the caller
// knows: an x86 processor without the instruction may fault on it); only a hint.
inline void prefetch_to_write(const void* address) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  asm volatile("prefetchw %0" : : "m"(*static_cast<const char*>(address)));
#elif defined(__GNUC__) || defined(__clang__)
  __builtin_prefetch(address, 1, 3);
#else
  (void)address;
#endif
}

// The sizes that a plan comes to on a line of n positions with `count` flips.
struct Layout {
  // What a bucket may take past its room before its round ends: the rest of the cache line
  // in which it passes the room (its end is looked at only as it enters a line), with the
  // fourth byte its last entry writes.
  static constexpr size_t overrun = cache_line + entry_bytes + 4;
  // A bucket has room for at least a line of entries besides that.
  static constexpr size_t least_lines = overrun / cache_line + 2;

  unsigned bits = 0;
  uint32_t regions = 0;
  uint32_t regions_a_span = 0;
  uint32_t spans = 0;  // as many as the regions make: none of them empty
  unsigned sets = 0;
  uint32_t chunks = 0;
  size_t stride = 0;  // between two buckets' starts: an odd number of cache lines, so
                      // that the buckets' open lines fall in different cache sets
  size_t room = 0;    // bytes a bucket fills before its round ends
  size_t bytes = 0;   // of all sets
  bool write_prefetch = false;

  static Layout of(uint32_t n, uint32_t count, const Plan& plan) {
    assert(plan.region_bits >= least_region_bits && plan.region_bits <= most_region_bits);
    Layout layout;
    layout.bits = plan.region_bits;
    layout.regions = static_cast<uint32_t>((uint64_t{n} + (1u << layout.bits) - 1) >> layout.bits);
    const unsigned spans = std::max(1u, plan.spans);
    layout.regions_a_span = ceil_div(layout.regions, spans);
    layout.spans = ceil_div(layout.regions, layout.regions_a_span);
    layout.sets = std::max(1u, plan.sets);
    layout.chunks = static_cast<uint32_t>(ceil_div(count, chunk_draws));
    // The sets' drawn positions come out of the budget.
    const size_t all_drawn = size_t{layout.sets} * drawn_bytes;
    const size_t budget = plan.budget > all_drawn ? plan.budget - all_drawn : 0;
    const size_t lines =
        (std::max(budget / cache_line / layout.sets / layout.regions_a_span, least_lines + 1) - 1) |
        1;
    layout.stride = lines * cache_line;
    layout.room = layout.stride - overrun;
    layout.bytes = size_t{layout.sets} * layout.regions_a_span * layout.stride;
    layout.write_prefetch = plan.write_prefetch;
    return layout;
  }
};

// One span of the line: its regions, its positions and the states that draw into them.
struct LineSpan {
  uint32_t first_region = 0;
  uint32_t regions = 0;
  bool whole = false;  // this span is the whole line: every draw is its own
  StateInterval states;

  static LineSpan of(const Layout& layout, uint32_t n, uint32_t span) {
    LineSpan p;
    p.first_region = span * layout.regions_a_span;
    p.regions = std::min(layout.regions_a_span, layout.regions - p.first_region);
    const uint32_t first = p.first_region << layout.bits;
    const auto length = static_cast<uint32_t>(
        std::min<uint64_t>(n, uint64_t{p.first_region + p.regions} << layout.bits) - first);
    p.whole = length == n;
    p.states = StateInterval::drawing_into(n, first, length);
    return p;
  }
};

// An entry is written as four bytes, whose last the next entry takes: the offset must be
// in the first three in memory, the low bytes of the value on a little-endian machine and
// the high ones on a big-endian one.
inline void store_entry(unsigned char* at, uint32_t offset) {
  const uint32_t value = std::endian::native == std::endian::little ? offset : offset << 8;
  std::memcpy(at, &value, sizeof value);
}
inline uint32_t load_entry(const unsigned char* at) {
  uint32_t value;
  std::memcpy(&value, at, sizeof value);
  return std::endian::native == std::endian::little ? value & 0xFFFFFF : value >> 8;
}

// One set of buckets, on cache lines of its own: for each region a run of `stride` bytes.
struct alignas(cache_line) BucketSet {
  unsigned char* base = nullptr;  // bucket b starts at base + b * stride
  size_t stride = 0;
  size_t room = 0;
  bool write_prefetch = false;
  std::vector<unsigned char*> next;
  bool full = false;

  const unsigned char* begin(uint32_t b) const { return base + stride * b; }

  void start_round(uint32_t buckets) {
    full = false;
    for (uint32_t b = 0; b < buckets; ++b) next[b] = base + stride * b;
  }
  // Each flip goes to the end of its region's bucket; on entering a cache line the line
  // after the next is asked for, so that no store waits for memory, and the bucket's end
  // is looked at: the flips after one that brings its bucket near its end wait for the
  // next round. Returns how many were taken.
  unsigned add(const uint32_t* positions, unsigned count, unsigned region_bits,
               uint32_t first_region) {
    unsigned char** const ends = next.data();
    const uint32_t offset_mask = (uint32_t{1} << region_bits) - 1;
    for (unsigned i = 0; i < count; ++i) {
      const uint32_t b = (positions[i] >> region_bits) - first_region;
      unsigned char* at = ends[b];
      store_entry(at, positions[i] & offset_mask);
      at += entry_bytes;
      ends[b] = at;
      if ((reinterpret_cast<uintptr_t>(at) % cache_line) < entry_bytes) [[unlikely]] {
        if (write_prefetch) {
          prefetch_to_write(at + 2 * cache_line);
        } else {
          bit_words::prefetch(at + 2 * cache_line);
        }
        if (static_cast<size_t>(at - base) >= stride * b + room) [[unlikely]] {
          full = true;
          return i + 1;
        }
      }
    }
    return count;
  }
};

// Where a worker is in its chunk of draws, from one round to the next.
struct alignas(cache_line) Cursor {
  std::unique_ptr<flip_draws::BatchDraws> draws;
  // Drawn positions that wait for the next round: those from `kept_from` to `kept_to`.
  uint32_t* positions = nullptr;
  unsigned kept_from = 0;
  unsigned kept_to = 0;
  uint32_t at = 0;
  uint32_t end = 0;
};

// The buckets of a layout and their bookkeeping, had without raising: where they cannot be
// had, the caller flips another way, so that memory runs out where it would anyway.
struct BucketMemory {
  AlignedMemory memory;
  std::vector<BucketSet> sets;
  std::vector<Cursor> cursors;

  static std::optional<BucketMemory> try_have(const Layout& layout, uint32_t n,
                                              flip_draws::MakeDraws make_draws) {
    BucketMemory buckets;
    // The sets' buckets, then each set's drawn positions.
    buckets.memory = AlignedMemory::try_have(layout.bytes + layout.sets * drawn_bytes, cache_line,
                                             AlignedMemory::Pages::large);
    if (!buckets.memory) return std::nullopt;
    auto* const base = static_cast<unsigned char*>(buckets.memory.data());
    assert(reinterpret_cast<uintptr_t>(base) % cache_line == 0);
    try {
      buckets.cursors.resize(layout.sets);
      for (unsigned s = 0; s < layout.sets; ++s) {
        Cursor& cursor = buckets.cursors[s];
        cursor.positions = reinterpret_cast<uint32_t*>(base + layout.bytes + s * drawn_bytes);
        cursor.draws = make_draws(n);
        if (!cursor.draws) return std::nullopt;
      }
      buckets.sets.resize(layout.sets);
      for (unsigned s = 0; s < layout.sets; ++s) {
        BucketSet& set = buckets.sets[s];
        set.base = base + size_t{s} * layout.regions_a_span * layout.stride;
        set.stride = layout.stride;
        set.room = layout.room;
        set.write_prefetch = layout.write_prefetch;
        set.next.resize(layout.regions_a_span);
      }
    } catch (const std::bad_alloc&) {
      return std::nullopt;
    }
    return buckets;
  }
};

// The positions of the cursor's next draws that fall in the span, at the start of its
// positions; returns how many.
unsigned draw(Cursor& cursor, const LineSpan& span, uint32_t n, uint32_t start) {
  uint32_t* const positions = cursor.positions;
  const uint32_t left = cursor.end - cursor.at;
  if (left >= batch) {
    const unsigned drawn = std::min(left, gather_draws) / batch * batch;
    cursor.at += drawn;
    if (!span.whole) return cursor.draws->next_in(span.states, positions, drawn);
    cursor.draws->next(positions, drawn);
    return drawn;
  }
  // The last draws of the count, one at a time, from the state of the next.
  unsigned kept = 0;
  uint32_t state = lcg_steps(cursor.at)(start);
  for (; cursor.at < cursor.end; ++cursor.at) {
    state = lcg_step(state);
    if (span.whole || span.states.contains(state)) {
      positions[kept++] = flip_draws::position_of(state, n);
    }
  }
  return kept;
}

// One round: every set takes chunks of draws, those of this span to its buckets, until one
// of its buckets is near its end or the draws are gone; draws that its round has no room
// for wait for the next. Returns whether draws are left.
bool gather_round(BucketMemory& buckets, const Layout& layout, const LineSpan& span, uint32_t n,
                  uint32_t count, uint32_t start, std::atomic<uint32_t>& next_chunk,
                  Workers& workers) {
  workers.run(layout.sets, [&](size_t s, unsigned) {
    BucketSet& set = buckets.sets[s];
    Cursor& cursor = buckets.cursors[s];
    const uint32_t* const positions = cursor.positions;
    set.start_round(span.regions);
    while (!set.full) {
      if (cursor.kept_from == cursor.kept_to) {
        if (cursor.at == cursor.end) {
          const uint32_t chunk = next_chunk.fetch_add(1);
          if (chunk >= layout.chunks) return;
          cursor.at = chunk * chunk_draws;
          cursor.end =
              static_cast<uint32_t>(std::min<uint64_t>(count, uint64_t{cursor.at} + chunk_draws));
          cursor.draws->start(lcg_steps(cursor.at)(start));
        }
        cursor.kept_from = 0;
        cursor.kept_to = draw(cursor, span, n, start);
      }
      cursor.kept_from += set.add(positions + cursor.kept_from, cursor.kept_to - cursor.kept_from,
                                  layout.bits, span.first_region);
    }
  });
  bool left = next_chunk.load() < layout.chunks;
  for (const auto& cursor : buckets.cursors) {
    left |= cursor.at != cursor.end || cursor.kept_from != cursor.kept_to;
  }
  return left;
}

// Toggles what the round gathered: the regions a few at a time, each from every bucket
// set, the next region's words prefetched at a pace that spreads them over the toggles.
void toggle_regions(uint64_t* words, uint32_t n, const BucketMemory& buckets, const Layout& layout,
                    const LineSpan& span, Workers& workers) {
  const size_t line_words = bit_words::words_for(n);
  const unsigned word_bits = layout.bits - 6;
  const uint32_t step = std::max<uint32_t>(1, span.regions / (8 * layout.sets));
  workers.run(ceil_div(span.regions, step), [&](size_t task, unsigned) {
    const auto from = static_cast<uint32_t>(task * step);
    const uint32_t to = std::min(span.regions, from + step);
    for (uint32_t b = from; b < to; ++b) {
      uint64_t* const region = words + (size_t{span.first_region + b} << word_bits);
      const size_t next_first =
          std::min(line_words, size_t{span.first_region + b + 1} << word_bits);
      const size_t next_end =
          b + 1 < to ? std::min(line_words, next_first + (size_t{1} << word_bits)) : 0;
      const uint64_t* ahead = words + next_first;
      const uint64_t* const ahead_end = words + std::max(next_first, next_end);
      size_t toggles = 0;
      for (const auto& set : buckets.sets) {
        toggles += static_cast<size_t>(set.next[b] - set.begin(b));
      }
      toggles /= entry_bytes;
      const auto lines_ahead = static_cast<size_t>(ahead_end - ahead + 7) / 8;
      const size_t every = lines_ahead > 0 ? std::max<size_t>(1, toggles / lines_ahead) : SIZE_MAX;
      size_t until = every;
      for (const auto& set : buckets.sets) {
        const unsigned char* entry = set.begin(b);
        const unsigned char* const end = set.next[b];
        while (entry < end) {
          // The toggles until the next line is asked for, in a loop of their own.
          const size_t run = std::min(until, static_cast<size_t>(end - entry) / entry_bytes);
          const unsigned char* const run_end = entry + run * entry_bytes;
#pragma GCC unroll 4
          for (; entry < run_end; entry += entry_bytes) {
            bit_words::toggle(region, load_entry(entry));
          }
          until -= run;
          if (until == 0) {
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

}  // namespace

bool apply_flips(uint64_t* words, uint32_t n, RandomSource& source, uint32_t count,
                 const Plan& plan, Workers& workers, flips::FlipProgress* progress,
                 flip_draws::MakeDraws make_draws) {
  const Layout layout = Layout::of(n, count, plan);
  std::optional<BucketMemory> buckets = BucketMemory::try_have(layout, n, make_draws);
  if (!buckets) return false;
  const uint32_t start = source.state();
  for (uint32_t p = 0; p < layout.spans; ++p) {
    const LineSpan span = LineSpan::of(layout, n, p);
    for (auto& cursor : buckets->cursors) {
      cursor.at = cursor.end = 0;
      cursor.kept_from = cursor.kept_to = 0;
    }
    std::atomic<uint32_t> next_chunk{0};
    for (bool drawing = true; drawing;) {
      drawing = gather_round(*buckets, layout, span, n, count, start, next_chunk, workers);
      toggle_regions(words, n, *buckets, layout, span, workers);
    }
    if (progress != nullptr) {
      progress->flipped_below(static_cast<uint32_t>(
          std::min<uint64_t>(n, uint64_t{span.first_region + span.regions} << layout.bits)));
    }
  }
  source.advance(count);
  return true;
}

}  // namespace rotxor::flip_buckets
