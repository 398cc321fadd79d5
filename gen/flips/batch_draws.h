// A kernel's Draws (draws.h) behind a call a batch, for the ways of flipping that are
// built once for every kernel (buckets.cc): beside a batch's draws the call costs
// nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <new>

#include "gen/flips/draws.h"
#include "gen/flips/state_interval.h"

namespace rotxor::flip_draws {

class BatchDraws {
 public:
  BatchDraws() = default;
  BatchDraws(const BatchDraws&) = delete;
  BatchDraws& operator=(const BatchDraws&) = delete;
  virtual ~BatchDraws() = default;
  virtual void start(uint32_t state) = 0;
  virtual void next(uint32_t* positions, unsigned count) = 0;
  virtual unsigned next_in(const StateInterval& span, uint32_t* positions, unsigned count) = 0;
};

template <class Draws>
class DrawsBehindCall final : public BatchDraws {
 public:
  explicit DrawsBehindCall(uint32_t n) : draws_(n) {}
  void start(uint32_t state) override { draws_.start(state); }
  void next(uint32_t* positions, unsigned count) override { draws_.next(positions, count); }
  unsigned next_in(const StateInterval& span, uint32_t* positions, unsigned count) override {
    return draws_.next_in(span, positions, count);
  }

 private:
  Draws draws_;
};

// Makes the draws of a line of n positions, or nothing where their memory cannot be had.
using MakeDraws = std::unique_ptr<BatchDraws> (*)(uint32_t n);

template <class Draws>
std::unique_ptr<BatchDraws> make_draws(uint32_t n) {
  return std::unique_ptr<BatchDraws>(new (std::nothrow) DrawsBehindCall<Draws>(n));
}

}  // namespace rotxor::flip_draws
