// Whether the processor this runs on asks for a cache line to be written
// (bit_words::prefetch_to_write).
#pragma once

namespace rotxor {

bool processor_prefetches_to_write();

}  // namespace rotxor
