/*
 * Holds both lines as packed bits and has the kernel make them, one piece of words per task.
 * make_base stores the base line, make_difference either stores the difference line or only notes
 * its two shifts, flip changes the stored words, and chars expands them to characters, rebuilding
 * an unstored difference from base_ and the shifts.
 */
#include "gen/case/kept_lines.h"

#include <algorithm>
#include <utility>

#include "gen/bits/bit_words.h"
#include "gen/bits/ceil_div.h"

namespace rotxor {

namespace {

// The pieces of `words` words, `piece_words` each but the last.
size_t pieces_of(size_t words, size_t piece_words) { return ceil_div(words, piece_words); }

}  // namespace

void KeptLines::make_base(RandomSource& source, int32_t range, int32_t ones_below,
                          LineMemory memory, size_t piece_words, Workers& workers) {
  base_ = BitText(length(), std::move(memory));
  if (length() == 0) return;
  // Each piece draws from the state its first bit is reached at.
  const uint32_t start = source.state();
  const size_t words = base_.word_count();
  workers.run(pieces_of(words, piece_words), [&](size_t piece, unsigned) {
    const size_t first = piece * piece_words;
    const uint64_t first_bit = 64 * uint64_t{first};
    // Only the line's end cuts a piece short: with 100 positions and piece_words 1, piece 1 starts
    // at bit 64 and gets 36 bits.
    const auto bits = static_cast<uint32_t>(std::min<uint64_t>(
        64 * uint64_t{std::min(piece_words, words - first)}, positions() - first_bit));
    RandomSource piece_source;
    piece_source.set_state(start);
    piece_source.advance(first_bit);
    kernel_.fill_base(base_.words() + first, bits, piece_source, range, ones_below);
  });
  // The pieces drew from sources of their own, so the shared one is moved on by one draw per
  // position for the draws that follow.
  source.advance(positions());
}

void KeptLines::make_difference(uint32_t shift_a, uint32_t shift_b, LineMemory memory,
                                size_t piece_words, Workers& workers) {
  difference_ = BitText(length(), std::move(memory));
  shift_a_ = shift_a;
  shift_b_ = shift_b;
  // When made as written, the words stay unfilled but for the closing zero word, and chars works
  // from the shifts.
  if (length() == 0 || plan_.difference_as_written) return;
  const size_t words = difference_.word_count();
  workers.run(pieces_of(words, piece_words), [&](size_t piece, unsigned) {
    const size_t first = piece * piece_words;
    kernel_.xor_rotations(difference_.words() + first, base_.words(), positions(), shift_a, shift_b,
                          first, std::min(piece_words, words - first));
  });
}

void KeptLines::flip(Line line, RandomSource& source, uint32_t count, Workers& workers,
                     flips::FlipProgress* progress) {
  const bool base = line == Line::base;
  BitText& text = base ? base_ : difference_;
  kernel_.apply_flips(text.words(), positions(), source, count,
                      base ? plan_.base_flips : plan_.difference_flips, workers, progress);
}

void KeptLines::chars(Line line, size_t first, size_t count, char* out, uint64_t* working) const {
  if (line == Line::base || !plan_.difference_as_written) {
    kernel_.expand((line == Line::base ? base_ : difference_).words(), first, count, out);
    return;
  }
  // No flip has changed the base line the difference is made from.
  for (size_t done = 0; done < count; done += block_bits) {
    // 40000 positions take a block of 32768, then one of 7232; first + done stays a multiple of
    // 64, so its word index is exact.
    const size_t bits = std::min(block_bits, count - done);
    kernel_.xor_rotations(working, base_.words(), positions(), shift_a_, shift_b_,
                          (first + done) / 64, bit_words::words_for(bits));
    kernel_.expand(working, 0, bits, out + done);
  }
}

}  // namespace rotxor
