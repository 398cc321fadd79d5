// The library's calls: the program's bytes, written in blocks, and its failures as the
// library's own error classes.
#include "gen/case/library.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>
#include <exception>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "gen/errors/raise_error.h"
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

// The program's bytes as the reference model makes the case.
std::string program_bytes(const RunValues& values) {
  const testing::CaseResult reference = testing::reference_case(values);
  return reference.difference + "\r\n" + reference.base + "\r\n";
}

// The bytes the program writes.
std::string written_bytes(const RunValues& values) {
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
    EXPECT_TRUE(written_bytes(values) == expected) << values;
    std::ostringstream stream;
    write_case(values, stream);
    EXPECT_TRUE(stream.str() == expected) << values;

    // Kept and streamed lines alike, in blocks of at most the program's buffer.
    for (const CaseOptions& options : {CaseOptions::for_kernel(portable_kernel()),
                                       testing::streaming_options(selected_kernel())}) {
      std::vector<std::string> blocks;
      write_case(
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

// A sink's own reason to stop.
struct Enough : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// What an exception is, as far as these tests tell them apart: its type and its message.
std::string described(const std::exception_ptr& error) {
  try {
    if (error) std::rethrow_exception(error);
    return "nothing";
  } catch (const Enough& e) {
    return std::string("Enough: ") + e.what();
  } catch (const std::out_of_range& e) {
    return std::string("std::out_of_range: ") + e.what();
  } catch (const Exception& e) {
    return std::string(e.class_name()) + ": " + std::string(e.message());
  } catch (const std::exception& e) {
    return std::string("std::exception: ") + e.what();
  } catch (int value) {
    return "int " + std::to_string(value);
  } catch (...) {
    return "something else";
  }
}

template <class Call>
std::exception_ptr raised_by(Call call) {
  try {
    call();
  } catch (...) {
    return std::current_exception();
  }
  return nullptr;
}

TEST(Library, WhatTheSinkRaisesLeavesAsItWasRaisedAfterTheBlocksBeforeIt) {
  const RunValues values{600000, 1, 3, 0, 0, 5000, 7, 2};
  const std::string expected = program_bytes(values);
  const struct {
    void (*raise)();
    const char* error;
  } rows[] = {
      {[] { throw Enough("1000 bytes are enough"); }, "Enough: 1000 bytes are enough"},
      {[] { throw std::out_of_range("no room for a third block"); },
       "std::out_of_range: no room for a third block"},
      {[] { throw 42; }, "int 42"},
      {[] { throw EConvertError("the sink's own", nullptr); }, "EConvertError: the sink's own"},
      // Want of memory in the sink is the library's one class for it.
      {[] { throw std::bad_alloc(); }, "EOutOfMemory: Out of memory"},
  };
  for (const auto& row : rows) {
    std::string taken;
    int calls = 0;
    const std::exception_ptr error = raised_by([&] {
      write_case(values, [&](std::string_view block) {
        if (++calls == 3) row.raise();
        taken.append(block);
      });
    });
    EXPECT_EQ(described(error), row.error);
    EXPECT_EQ(calls, 3) << row.error;
    EXPECT_TRUE(expected.starts_with(taken) && taken.size() > 2) << row.error;
  }
}

// Takes every byte into its buffer and refuses them when flushed, refuses the first byte it
// has to pass on, or runs out of memory there.
class RefusingBuffer : public std::stringbuf {
 public:
  enum class Refusal { at_flush, at_once, out_of_memory };
  explicit RefusingBuffer(Refusal refusal) : refusal_(refusal) {}

 protected:
  int sync() override { return refusal_ == Refusal::at_flush ? -1 : 0; }
  int_type overflow(int_type c) override {
    if (refusal_ == Refusal::out_of_memory) throw std::bad_alloc();
    return refusal_ == Refusal::at_flush ? std::stringbuf::overflow(c) : traits_type::eof();
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    if (refusal_ == Refusal::out_of_memory) throw std::bad_alloc();
    return refusal_ == Refusal::at_flush ? std::stringbuf::xsputn(s, n) : 0;
  }

 private:
  Refusal refusal_;
};

TEST(Library, AFailedStreamIsAnInOutError) {
  using Refusal = RefusingBuffer::Refusal;
  // A stream's failure is the system's write fault: EIO.
  const std::string in_out_error = "EInOutError: I/O error 5";
  // Where its exceptions are on, the stream raises std::ios_base::failure, or what its
  // buffer raised.
  const struct {
    Refusal refusal;
    std::ios::iostate exceptions;
    std::string error;
  } rows[] = {{Refusal::at_flush, std::ios::goodbit, in_out_error},
              {Refusal::at_flush, std::ios::badbit, in_out_error},
              {Refusal::at_once, std::ios::goodbit, in_out_error},
              {Refusal::at_once, std::ios::badbit | std::ios::failbit, in_out_error},
              {Refusal::out_of_memory, std::ios::goodbit, in_out_error},
              {Refusal::out_of_memory, std::ios::badbit, "EOutOfMemory: Out of memory"}};
  for (const auto& row : rows) {
    RefusingBuffer buffer(row.refusal);
    std::ostream stream(&buffer);
    stream.exceptions(row.exceptions);
    EXPECT_EQ(described(raised_by([&] {
                write_case({8, 1, 2, 3, 5, 1, 1, 0}, stream);
              })),
              row.error)
        << static_cast<int>(row.refusal) << " " << row.exceptions;
  }
  // A stream that takes nothing.
  std::ostringstream stream;
  stream.setstate(std::ios::badbit);
  EXPECT_THROW(write_case({600000, 1, 3, 0, 0, 5000, 7, 2}, stream), EInOutError);
}

[[noreturn]] void generate_in_little_space() {
  const rlimit limit{uint64_t{1} << 30, uint64_t{1} << 30};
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
