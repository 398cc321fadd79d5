/*
 * Fixes the exact text of the failure report, the wording for system error numbers, and the class
 * and base classes of what the raise functions throw. The text tests go through one helper that
 * formats into a buffer of report_limit characters, so each expected string can be written out
 * whole, line ends included.
 */
#include "gen/failure_report.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace rotxor {
namespace {

std::string report(std::string_view class_name, std::string_view message,
                   std::uint32_t location = 0x1A2Bu) {
  // The text is taken by the returned size, not up to a terminator. The default location has
  // leading zeros to fill: 0x1A2B must come out as 00001A2B.
  char out[report_limit];
  const std::size_t size = format_failure_report(class_name, "rotxor_gen", location, message,
                                                 std::span<char, report_limit>(out));
  return std::string(out, size);
}

TEST(FailureReport, Form) {
  EXPECT_EQ(report("EConvertError", "'x' is not a valid integer value"),
            "Exception EConvertError in module rotxor_gen at 00001A2B.\r\n"
            "'x' is not a valid integer value.\r\n");
  EXPECT_EQ(report("ERangeError", "Range check error", 0xFEDCBA98u),
            "Exception ERangeError in module rotxor_gen at FEDCBA98.\r\n"
            "Range check error.\r\n");
}

TEST(FailureReport, PeriodOnlyWhereTheMessageLacksOne) {
  EXPECT_EQ(report("E", "ends."), "Exception E in module rotxor_gen at 00001A2B.\r\nends.\r\n");
  // An empty message gets no period, only its line end.
  EXPECT_EQ(report("E", ""), "Exception E in module rotxor_gen at 00001A2B.\r\n\r\n");
}

TEST(FailureReport, CutAt1024Characters) {
  // Far past the limit: 1 + 2000 + 30 characters. The head takes 59, so with a limit of 1024 the
  // first 965 of the message remain, and its closing words, period and line end are all cut off.
  const std::string message = "'" + std::string(2000, '7') + "' is not a valid integer value";
  const std::string full = report("EConvertError", message);
  EXPECT_EQ(full.size(), report_limit);
  const std::string head = "Exception EConvertError in module rotxor_gen at 00001A2B.\r\n";
  EXPECT_EQ(full, head + message.substr(0, report_limit - head.size()));
}

TEST(FailureReport, InOutMessagesByMeaning) {
  EXPECT_EQ(in_out_message(ENOENT), "File not found");
  EXPECT_EQ(in_out_message(EMFILE), "Too many open files");
  EXPECT_EQ(in_out_message(ENFILE), "Too many open files");
  EXPECT_EQ(in_out_message(EACCES), "File access denied");
  EXPECT_EQ(in_out_message(EPERM), "File access denied");
  EXPECT_EQ(in_out_message(ENOSPC), "Disk full");
  EXPECT_EQ(in_out_message(EDQUOT), "Disk full");
  EXPECT_EQ(in_out_message(EFBIG), "Disk full");
  // Codes without a wording of their own show their number; EPIPE is 32 on Linux.
  EXPECT_EQ(in_out_message(EPIPE), "I/O error 32");
  EXPECT_EQ(in_out_message(105), "I/O error 105");
}

TEST(FailureReport, ErrorClassesAndTheirBases) {
  // EXPECT_THROW also accepts derived classes, so naming a base here checks the inheritance that
  // handlers rely on.
  EXPECT_THROW(raise_range_error(), EIntError);
  EXPECT_THROW(raise_range_error(), EExternal);
  EXPECT_THROW(raise_int_overflow(), EIntError);
  EXPECT_THROW(raise_out_of_memory(), EHeapException);
  EXPECT_THROW(raise_convert_error("q"), Exception);
  try {
    raise_in_out_error(EPIPE);
  } catch (const EInOutError& error) {
    EXPECT_STREQ(error.class_name(), "EInOutError");
    EXPECT_EQ(error.error_code(), EPIPE);
  }
  try {
    raise_out_of_memory();
  } catch (const Exception& error) {
    // Caught as the base class, the error must still give the name of its own class.
    EXPECT_STREQ(error.class_name(), "EOutOfMemory");
    EXPECT_EQ(error.message(), "Out of memory");
  }
}

}  // namespace
}  // namespace rotxor
