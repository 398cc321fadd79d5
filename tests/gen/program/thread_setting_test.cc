#include "gen/program/thread_setting.h"

#include <gtest/gtest.h>

#include <string>

#include "rotxor/errors.h"

namespace rotxor {
namespace {

TEST(ThreadSetting, UnsetOrAWholeNumberFromOne) {
  const struct {
    const char* value;
    unsigned cpus;
    unsigned threads;
  } rows[] = {
      {nullptr, 15, 15}, {"", 6, 6},   {nullptr, 0, 1}, {"1", 15, 1},       {"3", 2, 3},
      {"+4", 1, 4},      {" 2", 8, 2}, {"$10", 1, 16},  {"100000", 4, 256}, {nullptr, 1000, 256},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(thread_count({row.value, row.cpus}), row.threads)
        << (row.value != nullptr ? row.value : "unset");
  }
}

TEST(ThreadSetting, AnythingElseIsNotAValidIntegerValue) {
  for (const char* value : {"0", "-1", "x", "2.5", "4 ", "-2147483648", "99999999999"}) {
    try {
      thread_count({value, 4});
      ADD_FAILURE() << value;
    } catch (const EConvertError& error) {
      EXPECT_EQ(error.message(), "'" + std::string(value) + "' is not a valid integer value");
    }
  }
}

}  // namespace
}  // namespace rotxor
