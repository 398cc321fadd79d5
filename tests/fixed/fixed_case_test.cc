/*
 * Checks the fixed case byte for byte against a stored copy and against the same case rebuilt from
 * the reference functions. The later tests make a FakeChannel refuse a write, the last block or
 * the close: the error number it was given has to come back, and what it took has to begin as the
 * case does, with the run error report after that where the channel still accepts bytes.
 */
#include "fixed/fixed_case.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/reference/reference_case.h"
#include "tests/support/fake_channel.h"
#include "tests/support/known_cases.h"

namespace rotxor {
namespace {

using platform::StreamKind;
using testing::FakeChannel;

const std::string& expected_case = testing::fixed_case_bytes;

TEST(FixedCase, Bytes) {
  for (const StreamKind kind : {StreamKind::other, StreamKind::terminal}) {
    FakeChannel channel(kind);
    EXPECT_EQ(write_fixed_case(channel), 0);
    EXPECT_EQ(channel.bytes, expected_case);
    EXPECT_EQ(channel.bytes.size(), 204u);
  }
}

TEST(FixedCase, IsWhatTheConstructionGives) {
  std::string base(100, '0');
  reference::put(base, 51, '1');
  // The difference is the same whichever rotation comes first, so both orders of 99 and 100 must
  // give the stored bytes.
  for (const auto& [a, b] : {std::pair{99, 100}, std::pair{100, 99}}) {
    using reference::rotate_from;
    std::string written =
        reference::difference_line(rotate_from(base, b), rotate_from(base, a), 100);
    written.append("\r\n").append(base).append("\r\n");
    EXPECT_EQ(written, expected_case);
  }
}

TEST(FixedCase, RunErrorReportForm) {
  // The number is right-aligned in three columns and the location fills eight upper-case
  // hexadecimal digits: 5 gets two extra spaces, and 0xF becomes 0000000F.
  const struct {
    int number;
    uint32_t location;
    const char* text;
  } cases[] = {
      {28, 0x1234, "Runtime error  28 at 00001234"},
      {5, 0, "Runtime error   5 at 00000000"},
      {105, 0xDEADBEEF, "Runtime error 105 at DEADBEEF"},
      {32, 0xF, "Runtime error  32 at 0000000F"},
  };
  for (const auto& c : cases) {
    const auto report = run_error_report(c.number, c.location);
    // The 29 characters and their NUL, as the literal holds them.
    EXPECT_EQ(std::string(report.data(), report.size()), std::string(c.text, 30));
  }
}

TEST(FixedCase, FailedWriteEndsWithTheRunErrorReport) {
  // To a terminal every write goes out alone; the one of "11" is refused, after 51 "0"s.
  FakeChannel channel(StreamKind::terminal, SIZE_MAX, ENOSPC);
  channel.refuse_only_write = 51;
  EXPECT_EQ(write_fixed_case(channel), ENOSPC);
  ASSERT_EQ(channel.bytes.size(), 51u + 30u + 2u);
  EXPECT_EQ(channel.bytes.substr(0, 51), expected_case.substr(0, 51));
  EXPECT_EQ(channel.bytes.substr(51, 21), "Runtime error  28 at ");
  // Offset 80 is 51 bytes of the case plus the report's 29 characters, so its NUL and the line end
  // remain. The location digits, at 72 to 79, are not compared.
  EXPECT_EQ(channel.bytes.substr(80), std::string("\0\r\n", 3));
}

TEST(FixedCase, RefusedLastBlockIsAFailure) {
  FakeChannel channel(StreamKind::other, 100, EFBIG);
  EXPECT_EQ(write_fixed_case(channel), EFBIG);
  EXPECT_EQ(channel.bytes, expected_case.substr(0, 100));
}

TEST(FixedCase, RefusedCloseIsAFailure) {
  FakeChannel channel(StreamKind::other);
  channel.close_error = EIO;
  EXPECT_EQ(write_fixed_case(channel), EIO);
  // The whole case went out; the report has nowhere to go after the close.
  EXPECT_EQ(channel.bytes, expected_case);
  EXPECT_EQ(channel.closes, 1);
}

TEST(FixedCase, UnusableOutputGives105) {
  FakeChannel channel(StreamKind::unusable);
  EXPECT_EQ(write_fixed_case(channel), 105);
}

}  // namespace
}  // namespace rotxor
