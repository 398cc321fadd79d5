#include "platform/standard_output.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/fake_channel.h"

namespace rotxor {
namespace {

using platform::StreamKind;
using testing::FakeChannel;

TEST(StandardOutput, FileGetsLargeBlocksAndTheRestOnFlush) {
  FakeChannel channel(StreamKind::other);
  StandardOutput out(channel, TerminalFlush::line_end, 16);
  out.write("0123456789");
  out.end_line();
  EXPECT_TRUE(channel.writes.empty());
  out.write("abcdefghij");          // does not fit: the first 12 bytes go out
  out.write(std::string(40, 'z'));  // larger than the buffer: out directly
  out.flush();
  EXPECT_EQ(channel.writes,
            (std::vector<std::string>{"0123456789\r\n", "abcdefghij", std::string(40, 'z')}));
  EXPECT_EQ(out.take_error(), 0);
}

TEST(StandardOutput, TerminalGetsEachLineAtItsEnd) {
  FakeChannel channel(StreamKind::terminal);
  StandardOutput out(channel, TerminalFlush::line_end, 1024);
  out.write("01");
  out.write("10");
  EXPECT_TRUE(channel.writes.empty());
  out.end_line();
  out.write("1");
  out.end_line();
  EXPECT_EQ(channel.writes, (std::vector<std::string>{"0110\r\n", "1\r\n"}));
}

TEST(StandardOutput, TerminalCanGetEveryWriteAtOnce) {
  FakeChannel channel(StreamKind::terminal);
  StandardOutput out(channel, TerminalFlush::each_write, 1024);
  out.write("0");
  out.write("11");
  out.end_line();
  EXPECT_EQ(channel.writes, (std::vector<std::string>{"0", "11", "\r\n"}));
}

TEST(StandardOutput, FirstFailureIsKeptUntilAskedForAndLaterWritesAreDropped) {
  FakeChannel channel(StreamKind::other, 5, ENOSPC);
  StandardOutput out(channel, TerminalFlush::line_end, 8);
  out.write("0123456");
  out.write("789");  // the buffer goes out and is refused after 5 bytes
  EXPECT_TRUE(out.failed());
  out.write("abc");
  out.flush();
  EXPECT_EQ(channel.writes, (std::vector<std::string>{"0123456"}));
  EXPECT_EQ(channel.bytes, "01234");
  EXPECT_EQ(out.take_error(), ENOSPC);
  EXPECT_EQ(out.take_error(), 0);
  out.flush();  // what was waiting at the failure is gone
  EXPECT_EQ(channel.writes.size(), 1u);
}

TEST(StandardOutput, NothingGoesOutAfterAFailedWrite) {
  // A stream that refuses one write, as a full pipe that does not block does, and takes
  // the next ones again: what it holds must be a prefix of what was written. A line fills
  // the buffer, so that its end waits alone.
  const std::string line = "01234567";
  for (size_t refused = 0; refused < 4; ++refused) {
    FakeChannel channel(StreamKind::other, SIZE_MAX, EAGAIN);
    channel.refuse_only_write = refused;
    StandardOutput out(channel, TerminalFlush::line_end, 8);
    std::string written;
    for (int k = 0; k < 3 && !out.failed(); ++k) {
      out.write(line);
      out.end_line();
      written += line + "\r\n";
    }
    EXPECT_EQ(out.take_error(), EAGAIN) << refused;
    out.write(line);
    out.flush();
    EXPECT_TRUE(out.failed()) << refused;
    EXPECT_EQ(channel.writes.size(), refused + 1) << refused;
    EXPECT_EQ(channel.bytes, written.substr(0, channel.bytes.size())) << refused;
  }
}

TEST(StandardOutput, ReservedRoomIsCommittedInPlace) {
  FakeChannel channel(StreamKind::other);
  StandardOutput out(channel, TerminalFlush::line_end, 8);
  out.write("ab");
  char* room = out.reserve(8);  // no room left beside "ab": it goes out first
  std::fill_n(room, 8, 'x');
  out.commit(8);
  out.flush();
  EXPECT_EQ(channel.writes, (std::vector<std::string>{"ab", "xxxxxxxx"}));
}

TEST(StandardOutput, UnusableStreamFailsAtTheFirstWrite) {
  FakeChannel channel(StreamKind::unusable);
  StandardOutput out(channel, TerminalFlush::line_end, 8);
  out.end_line();
  EXPECT_EQ(out.take_error(), platform::unusable_stream_error);
  EXPECT_TRUE(channel.writes.empty());
}

}  // namespace
}  // namespace rotxor
