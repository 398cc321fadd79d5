// The calls of rotxor.h: the case as text, and as the bytes the program writes.
#include "gen/case/library.h"

#include <new>
#include <ostream>
#include <string>
#include <vector>

#include "gen/case/write_lines.h"
#include "gen/raise_error.h"
#include "platform/platform.h"
#include "platform/standard_output.h"

namespace rotxor {

namespace {

// Every failure leaves the library as one of its error classes.
template <class Call>
auto with_library_errors(Call call) {
  try {
    return call();
  } catch (const std::bad_alloc&) {
    raise_out_of_memory();
  }
}

std::string text_of(const CaseLines& lines, Line line) {
  std::string chars(static_cast<std::size_t>(lines.length()), '0');
  lines.chars(line, 0, chars.size(), chars.data());
  return chars;
}

// The program's buffer, handed to the sink a block at a time.
class SinkOutput {
 public:
  explicit SinkOutput(const std::function<void(std::string_view)>& sink)
      : sink_(sink), buffer_(StandardOutput::default_capacity) {}

  void prepare() {}
  char* reserve(std::size_t) { return buffer_.data(); }
  void commit(std::size_t count) { deliver({buffer_.data(), count}); }
  void write(std::string_view bytes) { deliver(bytes); }
  void end_line() { deliver("\r\n"); }
  bool failed() const { return false; }
  std::size_t capacity() const { return buffer_.size(); }

 private:
  // What the sink raises is a failed write.
  void deliver(std::string_view bytes) {
    try {
      sink_(bytes);
    } catch (const Exception&) {
      throw;
    } catch (...) {
      raise_in_out_error(platform::write_fault_error());
    }
  }

  const std::function<void(std::string_view)>& sink_;
  std::vector<char> buffer_;
};

}  // namespace

void detail::write_case(const RunValues& values, const std::function<void(std::string_view)>& sink,
                        const CaseOptions& options) {
  with_library_errors([&] {
    RandomSource source;
    source.seed(values.seed);
    Workers one;
    const std::unique_ptr<CaseLines> lines = build_case(values, source, options, one);
    SinkOutput out(sink);
    write_lines(*lines, out, one, [] {});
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
  detail::write_case(values, sink, default_case_options());
}

void write_case(const RunValues& values, std::ostream& out) {
  write_case(values, [&out](std::string_view bytes) {
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) raise_in_out_error(platform::write_fault_error());
  });
  // The last bytes are checked as every other: a stream that refuses them at its flush has
  // not taken the case. What the flush raises is that failure too.
  bool flushed = false;
  try {
    flushed = static_cast<bool>(out.flush());
  } catch (...) {
  }
  if (!flushed) raise_in_out_error(platform::write_fault_error());
}

}  // namespace rotxor
