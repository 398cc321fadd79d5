#include "gen/generator_run.h"

#include <algorithm>
#include <memory>
#include <new>

#include "gen/case_construction.h"
#include "gen/errors.h"
#include "gen/failure_report.h"
#include "gen/streamed_case.h"

namespace rotxor {

namespace {

// Lines are expanded to characters a block at a time, straight into the output buffer.
constexpr std::size_t expand_block = std::size_t{64} * 1024;

void check_output(Output& out) {
  if (const int error = out.take_error(); error != 0) raise_in_out_error(error);
}

// A line of `size` characters in blocks of at most `most`, each from chars(first, count,
// out), then its end; blocks start at word boundaries and fit the buffer.
template <class Chars>
void write_line(Output& out, std::size_t size, std::size_t most, Chars chars) {
  const std::size_t block = std::min(most, out.capacity() / 64 * 64);
  for (std::size_t first = 0; first < size && !out.failed(); first += block) {
    const std::size_t count = std::min(block, size - first);
    chars(first, count, out.reserve(count));
    out.commit(count);
  }
  out.end_line();
  check_output(out);
}

void write_kept_line(Output& out, const BitText& line, const Kernel& kernel) {
  write_line(out, static_cast<std::size_t>(line.length()), expand_block,
             [&](std::size_t first, std::size_t count, char* chars) {
               kernel.expand(line.words(), first, count, chars);
             });
}

void write_case(const RunValues& values, RandomSource& source, Output& out, const Kernel& kernel) {
  if (streams_well(values, kernel)) {
    StreamedCase streamed(values, source, kernel);
    const auto size = static_cast<std::size_t>(streamed.length());
    write_line(out, size, StreamedCase::block_bits,
               [&](std::size_t, std::size_t count, char* chars) {
                 streamed.difference_chars(count, chars);
               });
    write_line(
        out, size, StreamedCase::block_bits,
        [&](std::size_t, std::size_t count, char* chars) { streamed.base_chars(count, chars); });
    return;
  }
  const CaseLines lines = build_case(values, source, kernel);
  write_kept_line(out, lines.difference, kernel);
  write_kept_line(out, lines.base, kernel);
}

int report_failure(const Exception& error, Output* out, std::string_view module) {
  // Bytes still waiting go out before the report; if they are refused, that failure is
  // the one reported.
  try {
    if (out != nullptr) {
      out->flush();
      check_output(*out);
    }
  } catch (const EInOutError& flush_error) {
    write_failure_report(flush_error, module);
    return 1;
  } catch (const std::bad_alloc&) {
    // The flush's own report could not be made: keep the first one.
  }
  write_failure_report(error, module);
  return 1;
}

}  // namespace

void run_generator(std::span<const std::string> words, Output& out, const Kernel& kernel) {
  const RunValues values = read_run_values(words);
  RandomSource source;
  source.seed(values.seed);
  write_case(values, source, out, kernel);
  // The last block is checked like every other: a full disk at the end is a failure.
  out.flush();
  check_output(out);
}

int run_with_report(const platform::CommandLine& command_line, std::string_view module,
                    Channel& channel) {
  std::unique_ptr<Output> out;
  try {
    out = std::make_unique<Output>(channel, TerminalFlush::line_end);
    run_generator(platform::argument_words(command_line), *out);
    return 0;
  } catch (const Exception& error) {
    return report_failure(error, out.get(), module);
  } catch (const std::bad_alloc&) {
    return report_failure(EOutOfMemory(out_of_memory_message, calling_address()), out.get(),
                          module);
  }
}

}  // namespace rotxor
