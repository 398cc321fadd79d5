/*
 * Gathers output in one buffer and hands it to the channel in blocks. Writers either copy bytes in
 * through write or fill room from reserve and commit it; both only advance pending_, and flush
 * passes the waiting bytes to send, where the channel is written. The first error sets failed_,
 * which is not cleared again, so later output is dropped.
 */
#include "platform/standard_output.h"

#include <cstring>
#include <new>

namespace rotxor {

StandardOutput::StandardOutput(Channel& channel, TerminalFlush terminal_flush, size_t capacity)
    : channel_(channel),
      terminal_(channel.kind() == platform::StreamKind::terminal),
      flush_each_write_(terminal_ && terminal_flush == TerminalFlush::each_write),
      capacity_(capacity) {}

StandardOutput::StandardOutput(Channel& channel, TerminalFlush terminal_flush,
                               std::span<char> buffer)
    : StandardOutput(channel, terminal_flush, buffer.size()) {
  buffer_ = buffer.data();
}

char* StandardOutput::buffer() {
  if (buffer_ == nullptr) {
    owned_ = std::make_unique_for_overwrite<char[]>(capacity_);
    buffer_ = owned_.get();
  }
  return buffer_;
}

void StandardOutput::send(const char* data, size_t size) {
  // Cleared before the failure check, so waiting bytes are dropped after an error. The zero-size
  // return also makes a flush harmless while buffer_ is still null.
  pending_ = 0;
  if (failed_ || size == 0) return;
  error_ = channel_.write(data, size);
  failed_ = error_ != 0;
}

void StandardOutput::flush() { send(buffer_, pending_); }

void StandardOutput::close() {
  flush();
  if (failed_) return;
  error_ = channel_.close();
  failed_ = error_ != 0;
}

void StandardOutput::after_write() {
  if (flush_each_write_) flush();
}

// A stream that cannot be used refuses the first write at once, not at a flush.
bool StandardOutput::accepting() {
  if (!failed_ && channel_.kind() == platform::StreamKind::unusable) {
    failed_ = true;
    error_ = platform::unusable_stream_error;
  }
  return !failed_;
}

void StandardOutput::write(std::string_view bytes) {
  if (!accepting()) return;
  if (bytes.size() > capacity_ - pending_) {
    flush();
    // Having flushed first keeps the order. With capacity 8 and 3 bytes waiting, 6 more are copied
    // after the flush, but 8 go straight from the caller's memory.
    if (bytes.size() >= capacity_) {
      send(bytes.data(), bytes.size());
      return;
    }
    if (failed_) return;
  }
  std::memcpy(buffer() + pending_, bytes.data(), bytes.size());
  pending_ += bytes.size();
  after_write();
}

char* StandardOutput::reserve(size_t size) {
  if (accepting() && size > capacity_ - pending_) flush();
  return buffer() + pending_;
}

void StandardOutput::commit(size_t size) {
  if (failed_) return;
  pending_ += size;
  after_write();
}

void StandardOutput::end_line() {
  write("\r\n");
  if (terminal_) flush();
}

int StandardOutput::take_error() {
  // Only the code is cleared; failed_ stays set.
  const int error = error_;
  error_ = 0;
  return error;
}

}  // namespace rotxor
