/*
 * Checks the wording chosen for system error codes and the classes of the raised errors. Codes of
 * like meaning share one text, others show their number, and a catch by a base class still finds
 * the error's own name and message.
 */
#include "gen/raise_error.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace rotxor {
namespace {

TEST(RaiseError, InOutMessagesByMeaning) {
  EXPECT_EQ(in_out_message(ENOENT), "File not found");
  EXPECT_EQ(in_out_message(EMFILE), "Too many open files");
  EXPECT_EQ(in_out_message(ENFILE), "Too many open files");
  EXPECT_EQ(in_out_message(EACCES), "File access denied");
  EXPECT_EQ(in_out_message(EPERM), "File access denied");
  EXPECT_EQ(in_out_message(ENOSPC), "Disk full");
  EXPECT_EQ(in_out_message(EDQUOT), "Disk full");
  EXPECT_EQ(in_out_message(EFBIG), "Disk full");
  // EPIPE is 32 on Linux, and has no wording of its own here.
  EXPECT_EQ(in_out_message(EPIPE), "I/O error 32");
  EXPECT_EQ(in_out_message(105), "I/O error 105");
}

TEST(RaiseError, ErrorClassesAndTheirBases) {
  // EXPECT_THROW also accepts derived classes, so naming a base tests the inheritance.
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
    EXPECT_STREQ(error.class_name(), "EOutOfMemory");
    EXPECT_EQ(error.message(), "Out of memory");
  }
}

}  // namespace
}  // namespace rotxor
