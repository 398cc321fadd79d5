// What a line's flips tell as they are made: the positions that have had all their flips,
// a prefix of the line, so that a writer may take them while the rest is flipped. Told by
// the thread that called for the flips, between the workers' tasks; a plan that makes the
// line's flips at once tells nothing, as its caller knows the line final when they end.
#pragma once

#include <cstdint>

namespace rotxor::flips {

class FlipProgress {
 public:
  // Every position below `positions` has had all its flips: no later flip of this call
  // changes a word that holds one of them.
  virtual void flipped_below(uint32_t positions) = 0;

 protected:
  ~FlipProgress() = default;
};

}  // namespace rotxor::flips
