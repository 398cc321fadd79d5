// The allocation seam of the tests built with it: while a RefusedAllocations lives, every
// plain allocation of the thread that made it fails, as it would with no memory left;
// aligned ones (large blocks) are still had.
#pragma once

namespace rotxor::testing {

class RefusedAllocations {
 public:
  RefusedAllocations();
  ~RefusedAllocations();
  RefusedAllocations(const RefusedAllocations&) = delete;
  RefusedAllocations& operator=(const RefusedAllocations&) = delete;
};

}  // namespace rotxor::testing
