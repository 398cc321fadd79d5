#include "gen/streamed_case.h"

#include <algorithm>
#include <stdexcept>

#include "gen/bit_words.h"
#include "gen/case_construction.h"

namespace rotxor {

namespace {

// A line beyond the cache is drawn again rather than kept: drawing it twice more costs
// about what clearing its fresh memory costs, and the run stays within a few MiB.
constexpr std::int32_t longest_kept_line = std::int32_t{1} << 28;

// Few enough flips that keeping them sorted costs less than keeping the lines: at most one
// for every this many positions.
constexpr std::int32_t positions_per_kept_flip = 4096;

std::size_t flip_count(std::int32_t flips) {
  return flips > 0 ? static_cast<std::size_t>(flips) : 0;
}

// The room of a line, as room for flip positions.
std::span<std::uint32_t> positions_in(const LineRoom& room) {
  return {reinterpret_cast<std::uint32_t*>(room.words()), room.bytes() / sizeof(std::uint32_t)};
}

// The positions of `flips` flips on a line of n, drawn in order, sorted in `room`.
std::span<const std::uint32_t> sorted_flips(const LineRoom& room, std::int32_t flips,
                                            std::int32_t n, RandomSource& source) {
  const std::span<std::uint32_t> all = positions_in(room);
  const std::size_t count = flip_count(flips);
  if (count > all.size()) throw std::length_error("more flips than a line's room holds");
  const std::span<std::uint32_t> kept = all.first(count);
  for (std::uint32_t& position : kept) position = static_cast<std::uint32_t>(source.draw(n));
  std::sort(kept.begin(), kept.end());
  return kept;
}

}  // namespace

bool streams_well(const RunValues& values, const Kernel& kernel) {
  const std::int32_t most = values.length / positions_per_kept_flip;
  return kernel.draws_lines_again && values.length > longest_kept_line &&
         values.diff_flips <= most && values.base_flips <= most;
}

BaseRedraw::BaseRedraw(std::uint32_t n, std::uint32_t first_state, std::int32_t range,
                       std::int32_t ones_below, const Kernel& kernel)
    : n_(n), first_state_(first_state), range_(range), ones_below_(ones_below), kernel_(&kernel) {
  words_from(0, &first_word_, 1);
}

void BaseRedraw::words_from(std::uint64_t q, std::uint64_t* words, std::size_t count) const {
  RandomSource source;
  source.set_state(lcg_steps(q)(first_state_));
  kernel_->fill_base(words, static_cast<std::uint32_t>(64 * count), source, range_, ones_below_);
}

void RotationStream::next(std::uint64_t* words, std::size_t count) {
  const std::uint64_t n = base_->length();
  while (count > 0) {
    const std::size_t run = std::min<std::uint64_t>((n - q_) / 64, count);
    if (run > 0) {
      base_->words_from(q_, words, run);
      words += run;
      count -= run;
      q_ += 64 * run;
    } else {
      // The word that wraps: the line's last bits, then its first.
      const std::uint64_t rest = n - q_;
      std::uint64_t last = 0;
      base_->words_from(q_, &last, 1);
      *words++ = (last & bit_words::last_word_mask(rest)) | (base_->first_word() << rest);
      --count;
      q_ += 64;
    }
    if (q_ >= n) q_ %= n;
  }
}

void FlipCursor::apply(std::uint64_t* words, std::size_t count) {
  const std::uint64_t end = done_ + count;
  for (; next_ < sorted_.size() && sorted_[next_] < end; ++next_) {
    bit_words::toggle(words, static_cast<std::uint32_t>(sorted_[next_] - done_));
  }
  done_ = end;
}

std::size_t StreamedCase::flip_room(std::int32_t length) {
  return LineRoom::bytes_for(length) / sizeof(std::uint32_t);
}

StreamedCase::StreamedCase(const RunValues& values, RandomSource& source, const Kernel& kernel)
    : length_(values.length), kernel_(&kernel) {
  const std::int32_t start_a = drawn_start(values.start_a, length_, source);
  const std::int32_t start_b = drawn_start(values.start_b, length_, source);

  base_room_ = LineRoom::reserved_for_line(length_);
  const auto n = static_cast<std::uint32_t>(length_);
  base_ = BaseRedraw(n, source.state(), values.draw_range, values.ones_below, kernel);
  source.set_state(lcg_steps(n)(source.state()));

  rotation_a_ = RotationStream(base_, rotation_shift(length_, start_a));
  rotation_b_ = RotationStream(base_, rotation_shift(length_, start_b));
  base_stream_ = RotationStream(base_, 0);

  difference_room_ = LineRoom::reserved_for_line(length_);
  difference_flips_ =
      FlipCursor(sorted_flips(difference_room_, values.diff_flips, length_, source));
  base_flips_ = FlipCursor(sorted_flips(base_room_, values.base_flips, length_, source));
}

void StreamedCase::difference_chars(std::size_t count, char* out) {
  const std::size_t words = (count + 63) / 64;
  rotation_a_.next(block_.data(), words);
  rotation_b_.next(other_.data(), words);
  for (std::size_t k = 0; k < words; ++k) block_[k] ^= other_[k];
  difference_flips_.apply(block_.data(), count);
  kernel_->expand(block_.data(), 0, count, out);
}

void StreamedCase::base_chars(std::size_t count, char* out) {
  base_stream_.next(block_.data(), (count + 63) / 64);
  base_flips_.apply(block_.data(), count);
  kernel_->expand(block_.data(), 0, count, out);
}

}  // namespace rotxor
