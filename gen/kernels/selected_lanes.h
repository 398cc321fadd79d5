// For each mask of eight lanes, the lanes it selects, first to last, then zeros: the order
// in which a shuffle moves the kept lanes of a vector of eight to its front.
#pragma once

#include <cstdint>

namespace rotxor {

struct SelectedLanes {
  alignas(32) uint32_t lanes[256][8] = {};
  constexpr SelectedLanes() {
    for (unsigned mask = 0; mask < 256; ++mask) {
      for (unsigned lane = 0, kept = 0; lane < 8; ++lane) {
        if (mask >> lane & 1) lanes[mask][kept++] = lane;
      }
    }
  }
};
inline constexpr SelectedLanes selected_lanes;

}  // namespace rotxor
