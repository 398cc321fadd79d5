// rotxor: test cases for a problem about cyclic rotations of bit strings. A case is two
// lines of "0"/"1" of one length: the difference line, which marks where two rotations of a
// random base line differ, and the base line; both may carry random flips. The same values
// give the same case on every platform. Every failure of the library's is thrown as one of
// the classes of errors.h (EOutOfMemory where memory runs out), all derived from
// std::exception.
//
// Threads: every call here may run at the same time as any other from other threads, each
// with its own arguments; a RandomSource, a stream or a sink must not be shared between
// calls that run at the same time.
#pragma once

#include "rotxor/standard.h"
#if ROTXOR_STANDARD_MET

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "rotxor/errors.h"
#include "rotxor/random_source.h"
#include "rotxor/run_values.h"
#include "rotxor/version.h"

namespace rotxor {

// The case of `values`, drawn from a source seeded with values.seed, as rotxor_gen writes
// it but without the line ends.
struct CaseText {
  std::string difference;
  std::string base;
};
CaseText generate_case(const RunValues& values);

// Writes the bytes rotxor_gen writes for `values`, both lines with their CR LF, in blocks
// and within the program's memory: long cases are never held whole. Whatever the sink
// raises leaves write_case as it was raised, after the blocks before it, but a
// std::bad_alloc, which leaves it as EOutOfMemory, as wherever memory runs out here. A
// failure of the stream, in its state or raised by it (std::ios_base::failure where its
// exceptions are on), is EInOutError. The stream is flushed at the end, and a failure there
// is raised too; it must be a binary one, as a text stream on Windows writes each CR LF as
// CR CR LF.
void write_case(const RunValues& values, std::ostream& out);
void write_case(const RunValues& values, const std::function<void(std::string_view)>& sink);

}  // namespace rotxor

#endif
