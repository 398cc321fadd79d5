/*
 * Gives the characters of a case's lines without storing their bits: the generator's state at the
 * base line's start is saved, and any stretch is drawn again from it when asked for. The lines'
 * memory holds only sorted flip positions, so each line must be made before its flips are drawn. A
 * block is then redrawn, combined for the difference line, toggled at its flips and expanded to
 * characters.
 */
#include "gen/case/streamed_lines.h"

#include <algorithm>
#include <utility>

#include "gen/bits/bit_words.h"
#include "gen/errors/raise_error.h"

namespace rotxor {

namespace {

// The memory of a line, as space for flip positions; only ever written and read as such, so
// the byte order does not matter.
std::span<uint32_t> positions_in(const LineMemory& memory) {
  return {reinterpret_cast<uint32_t*>(memory.words()), memory.bytes() / sizeof(uint32_t)};
}

// Toggles the flips among the `count` bits from `first` on, which `words` holds.
void toggle_flips(std::span<const uint32_t> sorted, size_t first, size_t count, uint64_t* words) {
  // Duplicates each toggle, so a pair cancels. With first 128, count 64 and flips 130, 130, 200,
  // bit 2 is toggled twice and 200 ends the walk, as it is not below 192.
  const size_t end = first + count;
  for (auto at = std::lower_bound(sorted.begin(), sorted.end(), first);
       at != sorted.end() && *at < end; ++at) {
    bit_words::toggle(words, static_cast<uint32_t>(*at - first));
  }
}

}  // namespace

size_t streamed_flip_capacity(int32_t length, size_t large_page) {
  return LineMemory::bytes_for(length, large_page) / sizeof(uint32_t);
}

BaseRedraw::BaseRedraw(uint32_t n, uint32_t first_state, int32_t range, int32_t ones_below,
                       const Kernel& kernel)
    : n_(n), first_state_(first_state), range_(range), ones_below_(ones_below), kernel_(&kernel) {
  // Kept because a rotation that passes the line's end continues with the line's first bits.
  words_from(0, &first_word_, 1);
}

void BaseRedraw::words_from(uint64_t q, uint64_t* words, size_t count) const {
  RandomSource source;
  source.set_state(first_state_);
  // A position takes one step of the generator, so skipping q steps lands on position q.
  source.advance(q);
  kernel_->fill_base(words, static_cast<uint32_t>(64 * count), source, range_, ones_below_);
}

void BaseRedraw::rotation_words(uint64_t shift, uint64_t q, uint64_t* words, size_t count) const {
  bit_words::walk_rotations<1>(
      n_, {(shift + q) % n_}, count,
      [&](size_t at, const auto& from, size_t run) { words_from(from[0], words + at, run); },
      [&](size_t at, const auto& from) {
        // With n 100, shift 30 and q 64 the word starts at position 94: six bits come from this
        // draw, the rest from the first word.
        uint64_t from_q = 0;
        words_from(from[0], &from_q, 1);
        words[at] = bit_words::wrapped_word(from_q, first_word_, n_, from[0]);
      });
}

void StreamedLines::make_base(RandomSource& source, int32_t range, int32_t ones_below,
                              LineMemory memory, size_t /*piece_words*/, Workers& /*workers*/) {
  base_memory_ = std::move(memory);
  const auto n = static_cast<uint32_t>(length());
  base_ = BaseRedraw(n, source.state(), range, ones_below, kernel_);
  // Leaves the caller's source where drawing all n positions would, so the draws that follow are
  // unchanged.
  source.advance(n);
}

void StreamedLines::make_difference(uint32_t shift_a, uint32_t shift_b, LineMemory memory,
                                    size_t /*piece_words*/, Workers& /*workers*/) {
  difference_memory_ = std::move(memory);
  shift_a_ = shift_a;
  shift_b_ = shift_b;
}

void StreamedLines::flip(Line line, RandomSource& source, uint32_t count, Workers& /*workers*/,
                         flips::FlipProgress* /*progress*/) {
  const std::span<uint32_t> capacity =
      positions_in(line == Line::base ? base_memory_ : difference_memory_);
  // Lines are streamed only with the flips their memory holds; more would want memory that
  // was never had.
  if (count > capacity.size()) raise_out_of_memory();
  const std::span<uint32_t> kept = capacity.first(count);
  for (uint32_t& position : kept) position = static_cast<uint32_t>(source.draw(length()));
  // Sorted only after all are drawn, which keeps the order of draws; toggle_flips needs it for its
  // binary search.
  std::sort(kept.begin(), kept.end());
  (line == Line::base ? base_flips_ : difference_flips_) = kept;
}

void StreamedLines::chars(Line line, size_t first, size_t count, char* out,
                          uint64_t* working) const {
  for (size_t done = 0; done < count; done += block_bits) {
    block_chars(line, first + done, std::min(block_bits, count - done), out + done, working);
  }
}

void StreamedLines::block_chars(Line line, size_t first, size_t count, char* out,
                                uint64_t* working) const {
  const size_t words = bit_words::words_for(count);
  uint64_t* const block = working;
  if (line == Line::base) {
    base_.rotation_words(0, first, block, words);
    toggle_flips(base_flips_, first, count, block);
  } else {
    // The second half of the working memory, used by the difference line alone, for its other
    // rotation.
    uint64_t* const other = working + block_bits / 64;
    base_.rotation_words(shift_a_, first, block, words);
    base_.rotation_words(shift_b_, first, other, words);
    for (size_t k = 0; k < words; ++k) block[k] ^= other[k];
    toggle_flips(difference_flips_, first, count, block);
  }
  kernel_.expand(block, 0, count, out);
}

}  // namespace rotxor
