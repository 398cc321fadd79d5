/*
 * Checks when buffered text reaches its channel and what happens when the channel refuses it. Text
 * waits in a buffer of the given capacity; a terminal gets it at line ends or at each write, other
 * streams when the buffer is full or flushed. The fake channel records each attempted write apart
 * from the bytes it accepted, so the tests see both how the text was divided and how much arrived.
 */
#include "common/output.h"

#include <gtest/gtest.h>

#include "tests/fake_channel.h"

namespace rotxor {
namespace {

using platform::StreamKind;
using testing::FakeChannel;

TEST(Output, FileGetsLargeBlocksAndTheRestOnFlush) {
  FakeChannel channel(StreamKind::other);
  Output out(channel, TerminalFlush::line_end, 16);
  out.write("0123456789");
  out.end_line();
  EXPECT_TRUE(channel.writes.empty());
  out.write("abcdefghij");          // does not fit: the first 12 bytes go out
  out.write(std::string(40, 'z'));  // larger than the buffer: out directly
  out.flush();
  // The line end counts as two characters: 12 of 16 are taken, so ten more do not fit. Those ten
  // have to leave before the forty that bypass the buffer, or the order would be lost.
  EXPECT_EQ(channel.writes,
            (std::vector<std::string>{"0123456789\r\n", "abcdefghij", std::string(40, 'z')}));
  EXPECT_EQ(out.take_error(), 0);
}

TEST(Output, TerminalGetsEachLineAtItsEnd) {
  FakeChannel channel(StreamKind::terminal);
  Output out(channel, TerminalFlush::line_end, 1024);
  out.write("01");
  out.write("10");
  EXPECT_TRUE(channel.writes.empty());
  out.end_line();
  out.write("1");
  out.end_line();
  EXPECT_EQ(channel.writes, (std::vector<std::string>{"0110\r\n", "1\r\n"}));
}

TEST(Output, TerminalCanGetEveryWriteAtOnce) {
  FakeChannel channel(StreamKind::terminal);
  Output out(channel, TerminalFlush::each_write, 1024);
  out.write("0");
  out.write("11");
  out.end_line();
  // The line end is a write of its own here.
  EXPECT_EQ(channel.writes, (std::vector<std::string>{"0", "11", "\r\n"}));
}

TEST(Output, FirstFailureIsKeptUntilAskedForAndLaterWritesAreDropped) {
  FakeChannel channel(StreamKind::other, 5, ENOSPC);
  Output out(channel, TerminalFlush::line_end, 8);
  out.write("0123456");
  out.write("789");  // the buffer goes out and is refused after 5 bytes
  EXPECT_TRUE(out.failed());
  out.write("abc");
  out.flush();
  // The one attempt is recorded with all 7 characters, of which 5 were accepted. Nothing is
  // retried, and "789" and "abc" never reach the channel.
  EXPECT_EQ(channel.writes, (std::vector<std::string>{"0123456"}));
  EXPECT_EQ(channel.bytes, "01234");
  EXPECT_EQ(out.take_error(), ENOSPC);
  // Taking the error clears it, so the next call reports none.
  EXPECT_EQ(out.take_error(), 0);
  out.flush();  // what was waiting at the failure is gone
  EXPECT_EQ(channel.writes.size(), 1u);
}

TEST(Output, ReservedRoomIsCommittedInPlace) {
  FakeChannel channel(StreamKind::other);
  Output out(channel, TerminalFlush::line_end, 8);
  out.write("ab");
  // The returned room is in the buffer itself, and the characters put there count only once
  // commit() names their number.
  char* room = out.reserve(8);  // no room left beside "ab": it goes out first
  std::fill_n(room, 8, 'x');
  out.commit(8);
  out.flush();
  EXPECT_EQ(channel.writes, (std::vector<std::string>{"ab", "xxxxxxxx"}));
}

TEST(Output, UnusableStreamFailsAtTheFirstWrite) {
  FakeChannel channel(StreamKind::unusable);
  Output out(channel, TerminalFlush::line_end, 8);
  // Two characters would fit into the buffer of 8 and wait there; on an unusable stream the error
  // is set without a flush, and the channel is not called.
  out.end_line();
  EXPECT_EQ(out.take_error(), platform::unusable_stream_error);
  EXPECT_TRUE(channel.writes.empty());
}

}  // namespace
}  // namespace rotxor
