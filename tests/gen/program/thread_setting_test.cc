/*
 * Checks how a setting's text and a processor count give the number of threads, and that a text
 * which is not taken gives both the fallback count and one warning.
 */
#include "gen/program/thread_setting.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace rotxor {
namespace {

TEST(ThreadSetting, UnsetZeroOrAWholeNumberAndNeverMoreThanTheProcessors) {
  // Unset, empty and zero ask for one thread per processor. The result is held between 1 and 256
  // and to the processor count: "$10" on 32 gives 16, "100000" on 4 gives 4, and "7" on 0 still
  // gives 1.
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

TEST(ThreadSetting, AnythingElseIsIgnoredWithOneWarningLine) {
  for (const char* value : {"-1", "abc", "1.5", "4 ", "-2147483648", "99999999999", "0x"}) {
    const ThreadSetting setting{value, 4};
    EXPECT_FALSE(setting_is_taken(setting)) << value;
    EXPECT_EQ(thread_count(setting), 4u) << value;
    std::string warning;
    // Pieces are appended, so the comparison covers all the output however it is split.
    warn_of_untaken_setting(setting, "rotxor_gen", [&](std::string_view text) { warning += text; });
    EXPECT_EQ(warning, "rotxor_gen: ROTXOR_THREADS '" + std::string(value) +
                           "' is not a whole number of 0 or more: it is ignored\r\n");
  }
  // The cast gives the list a single element type, which a bare nullptr among literals would
  // prevent.
  for (const char* value : {static_cast<const char*>(nullptr), "", "0", "7", "$10", " 3"}) {
    const ThreadSetting setting{value, 4};
    EXPECT_TRUE(setting_is_taken(setting)) << (value != nullptr ? value : "unset");
    // A call of the sink is itself the failure.
    warn_of_untaken_setting(setting, "rotxor_gen",
                            [&](std::string_view text) { ADD_FAILURE() << text; });
  }
}

}  // namespace
}  // namespace rotxor
