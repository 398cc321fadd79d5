// Whole runs with short lines: what every kernel writes, and the failure it raises, with the
// lines kept or streamed, must be what the portable kernel writes and raises with kept
// lines. The input is up to nine argument words, one per line; the length is kept short.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "gen/program/arguments.h"
#include "gen/program/generator_run.h"
#include "platform/standard_output.h"
#include "rotxor/errors.h"
#include "tests/support/case_result.h"

namespace {

class Capture final : public rotxor::Channel {
 public:
  rotxor::platform::StreamKind kind() const override { return rotxor::platform::StreamKind::other; }
  int write(const char* data, size_t size) override {
    bytes.append(data, size);
    return 0;
  }
  std::string bytes;
};

std::string run(const std::vector<std::string>& words, const rotxor::CaseOptions& options) {
  Capture capture;
  rotxor::StandardOutput out(capture, rotxor::TerminalFlush::line_end, 4096);
  try {
    rotxor::run_generator(words, out, options);
  } catch (const rotxor::Exception& error) {
    return capture.bytes + "|" + error.class_name() + "|" + std::string(error.message());
  }
  return capture.bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> words;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  while (words.size() < 9 && !text.empty()) {
    const size_t end = std::min(text.find('\n'), text.size());
    words.emplace_back(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  // Long lines and many flips belong to the kernels' own tests; here runs stay short.
  const auto length = rotxor::try_parse_int32(rotxor::argument_text(words, 1));
  if (length && *length > 5000) return 0;
  for (const int k : {6, 7}) {
    const auto flips = rotxor::try_parse_int32(rotxor::argument_text(words, k));
    if (flips && *flips > 20000) return 0;
  }
  const std::string expected =
      run(words, rotxor::CaseOptions::for_kernel(rotxor::portable_kernel()));
  for (const rotxor::Kernel* kernel : rotxor::runnable_kernels()) {
    if (run(words, rotxor::CaseOptions::for_kernel(*kernel)) != expected) std::abort();
    if (run(words, rotxor::testing::streaming_options(*kernel)) != expected) std::abort();
  }
  return 0;
}
