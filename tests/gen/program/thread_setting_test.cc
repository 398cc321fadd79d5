/*
 * Checks how the text of the thread setting and the number of processors become a thread count,
 * and which texts are refused with an EConvertError.
 */
#include "gen/program/thread_setting.h"

#include <gtest/gtest.h>

#include <string>

#include "rotxor/errors.h"

namespace rotxor {
namespace {

TEST(ThreadSetting, UnsetZeroOrAWholeNumberAndNeverMoreThanTheProcessors) {
  // Unset, empty and zero take the processor count, a number is cut to that count, and the result
  // stays within 1 and 256. "$10" is hexadecimal: 16 threads of 32 processors.
  const struct {
    const char* value;
    unsigned cpus;
    unsigned threads;
  } rows[] = {
      {nullptr, 15, 15}, {"", 6, 6},           {nullptr, 0, 1},       {"1", 15, 1},
      {"3", 2, 2},       {"+4", 8, 4},         {" 2", 8, 2},          {"$10", 32, 16},
      {"100000", 4, 4},  {nullptr, 1000, 256}, {"100000", 1000, 256}, {"7", 0, 1},
      {"0", 15, 15},     {"-0", 6, 6},         {"$0", 1000, 256},     {"0", 0, 1},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(thread_count({row.value, row.cpus}), row.threads)
        << (row.value != nullptr ? row.value : "unset");
  }
}

TEST(ThreadSetting, AnythingElseIsReportedAsTheSetting) {
  // A space is accepted before the number but not after it, and "0x" has no digits.
  for (const char* value : {"-1", "abc", "1.5", "4 ", "-2147483648", "99999999999", "0x"}) {
    try {
      thread_count({value, 4});
      ADD_FAILURE() << value;
    } catch (const EConvertError& error) {
      EXPECT_EQ(error.message(),
                "ROTXOR_THREADS '" + std::string(value) + "' is not a whole number of 0 or more");
    }
  }
}

}  // namespace
}  // namespace rotxor
