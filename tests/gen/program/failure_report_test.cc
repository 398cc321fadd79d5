/*
 * Formats failure reports and compares them as whole strings, line ends included. The helper hands
 * the formatter a buffer of exactly report_limit characters and keeps just the part whose size the
 * call returns, so a report that fills the buffer needs no closing zero.
 */
#include "gen/program/failure_report.h"

#include <gtest/gtest.h>

#include <string>

namespace rotxor {
namespace {

std::string report(std::string_view class_name, std::string_view message,
                   uint32_t location = 0x1A2Bu) {
  char out[report_limit];
  const size_t size = format_failure_report(class_name, "rotxor_gen", location, message,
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
  // An empty message gets no period, so its line is the line end alone.
  EXPECT_EQ(report("E", ""), "Exception E in module rotxor_gen at 00001A2B.\r\n\r\n");
}

TEST(FailureReport, CutAt1024Characters) {
  const std::string message = "'" + std::string(2000, '7') + "' is not a valid integer value";
  const std::string full = report("EConvertError", message);
  EXPECT_EQ(full.size(), report_limit);
  // The head is 59 characters, which leaves 1024 - 59 = 965 for the message. The cut falls among
  // the sevens, and neither the period nor the last line end follows it.
  const std::string head = "Exception EConvertError in module rotxor_gen at 00001A2B.\r\n";
  EXPECT_EQ(full, head + message.substr(0, report_limit - head.size()));
}

}  // namespace
}  // namespace rotxor
