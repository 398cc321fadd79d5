// What every way of flipping shares: flip positions drawn many at a time. A kernel's Draws
// is made from the line's length n; start(state) sets the state before the next draw;
// next(positions, count) gives the positions of the next `count` draws in order;
// next_in(part, positions, count) those of the next `count` draws whose states lie in
// `part`, packed in order, and returns how many. `count` is a multiple of `batch`, and
// `positions` has room for count + 8. ScalarDraws (scalar_draws.h) is the plain form.
#pragma once

#include <cstdint>
#include <memory>
#include <new>

#include "gen/kernels/state_interval.h"
#include "rotxor/random_source.h"

namespace rotxor::flip_draws {

inline constexpr unsigned batch = 64;
// Room for a batch and for one vector a kernel may store past it.
inline constexpr unsigned batch_room = batch + 8;

inline std::uint32_t position_of(std::uint32_t state, std::uint32_t n) {
  return static_cast<std::uint32_t>((std::uint64_t{n} * state) >> 32);
}

// A kernel's draws behind a call a batch, for the ways of flipping that are built once for
// every kernel (flip_buckets.cc): beside a batch's draws the call costs nothing.
class BatchDraws {
 public:
  BatchDraws() = default;
  BatchDraws(const BatchDraws&) = delete;
  BatchDraws& operator=(const BatchDraws&) = delete;
  virtual ~BatchDraws() = default;
  virtual void start(std::uint32_t state) = 0;
  virtual void next(std::uint32_t* positions, unsigned count) = 0;
  virtual unsigned next_in(const StateInterval& part, std::uint32_t* positions, unsigned count) = 0;
};

template <class Draws>
class DrawsBehindCall final : public BatchDraws {
 public:
  explicit DrawsBehindCall(std::uint32_t n) : draws_(n) {}
  void start(std::uint32_t state) override { draws_.start(state); }
  void next(std::uint32_t* positions, unsigned count) override { draws_.next(positions, count); }
  unsigned next_in(const StateInterval& part, std::uint32_t* positions, unsigned count) override {
    return draws_.next_in(part, positions, count);
  }

 private:
  Draws draws_;
};

// Makes the draws of a line of n positions, or nothing where their memory cannot be had.
using MakeDraws = std::unique_ptr<BatchDraws> (*)(std::uint32_t n);

template <class Draws>
std::unique_ptr<BatchDraws> make_draws(std::uint32_t n) {
  return std::unique_ptr<BatchDraws>(new (std::nothrow) DrawsBehindCall<Draws>(n));
}

}  // namespace rotxor::flip_draws
