// Whether the processor this runs on asks for a cache line to be written (x86's PRFCHW, the
// buckets' write prefetch in flips/buckets.cc).
#pragma once

namespace rotxor {

bool processor_prefetches_to_write();

}  // namespace rotxor
