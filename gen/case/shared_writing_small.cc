// The writing of a program built for one thread: the shared way is never had.
#include "gen/case/shared_writing.h"

namespace rotxor {

std::unique_ptr<SharedWriting> try_have_shared_writing(const CaseLines& /*lines*/,
                                                       Workers& /*workers*/, size_t /*block*/,
                                                       size_t /*shared_bytes*/) {
  return nullptr;
}

}  // namespace rotxor
