// The writing of a program built for one thread: the shared way is never had.
#include "gen/case/shared_writing.h"

namespace rotxor {

bool write_lines_shared(const CaseLines& /*lines*/, LineSink& /*out*/, Workers& /*workers*/,
                        std::size_t /*block*/, std::size_t /*shared_bytes*/) {
  return false;
}

}  // namespace rotxor
