// The calls of rotxor.h: the case as text, and as the bytes the program writes.
#include "gen/case/library.h"

#include <new>
#include <ostream>
#include <string>
#include <vector>

#include "gen/case/shared_writing.h"
#include "gen/case/unplanned_case.h"
#include "gen/errors/raise_error.h"
#include "platform/platform.h"
#include "platform/standard_output.h"

namespace rotxor {

namespace {

// Want of memory leaves the library as EOutOfMemory, wherever it arose.
template <class Call>
auto with_library_errors(Call call) {
  try {
    return call();
  } catch (const std::bad_alloc&) {
    raise_out_of_memory();
  }
}

// A stream's failure, in its state or raised by it (std::ios_base::failure where its
// exceptions are on), is a failed write; the error classes and want of memory stay as
// they are.
template <class Call>
void on_stream(std::ostream& out, Call call) {
  try {
    call();
  } catch (const Exception&) {
    throw;
  } catch (const std::bad_alloc&) {
    throw;
  } catch (...) {
    raise_in_out_error(platform::write_fault_error());
  }
  if (!out) raise_in_out_error(platform::write_fault_error());
}

std::string text_of(const CaseLines& lines, Line line) {
  std::string chars(static_cast<size_t>(lines.length()), '0');
  std::vector<uint64_t> working(lines.working_words());
  lines.chars(line, 0, chars.size(), chars.data(), working.data());
  return chars;
}

// The program's buffer, handed to the sink a block at a time.
class SinkOutput {
 public:
  SinkOutput(const std::function<void(std::string_view)>& sink, size_t capacity)
      : sink_(sink), buffer_(capacity) {}

  // What the sink raises is the caller's own, and leaves as it is.
  void prepare() {}
  char* reserve(size_t) { return buffer_.data(); }
  void commit(size_t count) { sink_({buffer_.data(), count}); }
  void write(std::string_view bytes) { sink_(bytes); }
  void end_line() { sink_("\r\n"); }
  bool failed() const { return false; }
  size_t capacity() const { return buffer_.size(); }

 private:
  const std::function<void(std::string_view)>& sink_;
  std::vector<char> buffer_;
};

}  // namespace

void write_case(const RunValues& values, const std::function<void(std::string_view)>& sink,
                const CaseOptions& options) {
  with_library_errors([&] {
    // Planned as the program plans a run, for the calling thread alone.
    PlannedCase planned = plan_case(values, options, 1);
    RandomSource source;
    source.seed(values.seed);
    Workers one;
    NothingTold told;
    const std::unique_ptr<CaseLines> lines =
        build_case(values, source, options, planned, one, told);
    SinkOutput out(sink, options.tuning.output_capacity);
    write_lines(*lines, out, planned.plan.writer, one, [] {});
  });
}

CaseText generate_case(const RunValues& values) {
  return with_library_errors([&] {
    RandomSource source;
    source.seed(values.seed);
    const std::unique_ptr<CaseLines> lines = build_case(values, source);
    return CaseText{text_of(*lines, Line::difference), text_of(*lines, Line::base)};
  });
}

void write_case(const RunValues& values, const std::function<void(std::string_view)>& sink) {
  write_case(values, sink, default_case_options());
}

void write_case(const RunValues& values, std::ostream& out) {
  with_library_errors([&] {
    write_case(values, [&out](std::string_view bytes) {
      on_stream(out, [&] { out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())); });
    });
    // The last bytes are checked as every other: a stream that refuses them at its flush
    // has not taken the case.
    on_stream(out, [&] { out.flush(); });
  });
}

}  // namespace rotxor
