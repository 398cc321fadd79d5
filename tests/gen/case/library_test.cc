// The library's calls: the program's bytes, written in blocks, and its failures as the
// library's own error classes.
#include "gen/case/library.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "gen/program/generator_run.h"
#include "tests/support/case_result.h"
#include "tests/support/fake_channel.h"

namespace rotxor {
namespace {

std::vector<std::string> words_of(const RunValues& v) {
  return {std::to_string(v.length),     std::to_string(v.ones_below), std::to_string(v.draw_range),
          std::to_string(v.start_a),    std::to_string(v.start_b),    std::to_string(v.diff_flips),
          std::to_string(v.base_flips), std::to_string(v.seed)};
}

std::string program_bytes(const RunValues& values) {
  testing::FakeChannel channel;
  StandardOutput out(channel, TerminalFlush::line_end);
  run_generator(words_of(values), out);
  return channel.bytes;
}

const RunValues cases[] = {
    {8, 1, 2, 3, 5, 1, 1, 0},         {0, 1, 2, 0, 0, 0, 0, 0},      {1, 1, 2, 0, 0, 1, 1, 1},
    {600000, 1, 3, 0, 0, 5000, 7, 2}, {262144, 1, 2, 9, 0, 3, 3, 3}, {262145, 2, 5, 0, 1, 0, 0, 4},
};

TEST(Library, WriteCaseGivesTheProgramsBytesInBlocks) {
  for (const RunValues& values : cases) {
    const std::string expected = program_bytes(values);
    std::ostringstream stream;
    write_case(values, stream);
    EXPECT_TRUE(stream.str() == expected) << values;

    // Kept and streamed lines alike, in blocks of at most the program's buffer.
    for (const CaseOptions& options : {CaseOptions::for_kernel(portable_kernel()),
                                       testing::streaming_options(selected_kernel())}) {
      std::vector<std::string> blocks;
      detail::write_case(
          values, [&](std::string_view block) { blocks.emplace_back(block); }, options);
      std::string joined;
      for (const std::string& block : blocks) {
        EXPECT_LE(block.size(), StandardOutput::default_capacity);
        joined += block;
      }
      EXPECT_TRUE(joined == expected) << values;
      EXPECT_GE(blocks.size(), 2u);
    }
  }
}

TEST(Library, AFailedStreamOrSinkIsAnInOutErrorAfterTheBlocksBeforeIt) {
  const RunValues values{600000, 1, 3, 0, 0, 5000, 7, 2};
  const std::string expected = program_bytes(values);
  std::string taken;
  int calls = 0;
  try {
    write_case(values, [&](std::string_view block) {
      if (++calls == 3) throw std::runtime_error("the disk is gone");
      taken.append(block);
    });
    ADD_FAILURE() << "no error";
  } catch (const EInOutError& error) {
    EXPECT_STREQ(error.class_name(), "EInOutError");
  }
  EXPECT_EQ(calls, 3);
  EXPECT_TRUE(expected.starts_with(taken) && !taken.empty());

  // A stream that takes nothing.
  std::ostringstream stream;
  stream.setstate(std::ios::badbit);
  EXPECT_THROW(write_case(values, stream), EInOutError);
}

// Takes every byte into its buffer and refuses them when flushed, or refuses the first
// byte it has to pass on.
class RefusingBuffer : public std::stringbuf {
 public:
  explicit RefusingBuffer(bool at_flush) : at_flush_(at_flush) {}

 protected:
  int sync() override { return at_flush_ ? -1 : 0; }
  int_type overflow(int_type c) override {
    return at_flush_ ? std::stringbuf::overflow(c) : traits_type::eof();
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    return at_flush_ ? std::stringbuf::xsputn(s, n) : 0;
  }

 private:
  bool at_flush_;
};

TEST(Library, AStreamThatRefusesAtItsFlushOrRaisesIsAnInOutError) {
  const struct {
    bool at_flush;
    std::ios::iostate exceptions;
  } rows[] = {{true, std::ios::goodbit},
              {true, std::ios::badbit},
              {false, std::ios::goodbit},
              {false, std::ios::badbit | std::ios::failbit}};
  for (const auto& row : rows) {
    RefusingBuffer buffer(row.at_flush);
    std::ostream stream(&buffer);
    stream.exceptions(row.exceptions);
    EXPECT_THROW(write_case({8, 1, 2, 3, 5, 1, 1, 0}, stream), EInOutError)
        << row.at_flush << " " << row.exceptions;
  }
}

[[noreturn]] void generate_in_little_space() {
  const rlimit limit{std::uint64_t{1} << 30, std::uint64_t{1} << 30};
  setrlimit(RLIMIT_AS, &limit);
  try {
    generate_case({2000000000, 1, 2, 0, 0, 0, 0, 1});
  } catch (const EOutOfMemory&) {
    std::exit(0);
  }
  std::exit(1);
}

TEST(Library, MemoryThatCannotBeHadIsOutOfMemory) {
#ifdef ROTXOR_SANITIZED
  GTEST_SKIP() << "sanitizers reserve the address space themselves";
#endif
#ifdef ROTXOR_EMULATED
  GTEST_SKIP() << "an emulator needs more address space than the limit";
#endif
  // In a child process with little address space, the text of a long case cannot be had.
  EXPECT_EXIT(generate_in_little_space(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace rotxor
