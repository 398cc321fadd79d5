#include "common/output.h"

#include <cstring>

namespace rotxor {

Output::Output(Channel& channel, TerminalFlush terminal_flush, std::size_t capacity)
    : channel_(channel),
      terminal_(channel.kind() == platform::StreamKind::terminal),
      flush_each_write_(terminal_ && terminal_flush == TerminalFlush::each_write),
      capacity_(capacity),
      buffer_(new char[capacity]) {}

// Once a write has failed, nothing more is taken until the failure has been asked for, and
// whatever was waiting is gone: the stream has refused it.
void Output::send(const char* data, std::size_t size) {
  pending_ = 0;
  if (error_ != 0 || size == 0) return;
  error_ = channel_.write(data, size);
}

void Output::flush() { send(buffer_.get(), pending_); }

void Output::after_write() {
  if (flush_each_write_) flush();
}

// A stream that cannot be used refuses the first write at once, not at a flush.
bool Output::accepting() {
  if (error_ == 0 && channel_.kind() == platform::StreamKind::unusable) {
    error_ = platform::unusable_stream_error;
  }
  return error_ == 0;
}

void Output::write(std::string_view bytes) {
  if (!accepting()) return;
  if (bytes.size() > capacity_ - pending_) {
    flush();
    if (bytes.size() >= capacity_) {
      send(bytes.data(), bytes.size());
      return;
    }
  }
  std::memcpy(buffer_.get() + pending_, bytes.data(), bytes.size());
  pending_ += bytes.size();
  after_write();
}

char* Output::reserve(std::size_t size) {
  if (!accepting()) return buffer_.get();
  if (size > capacity_ - pending_) flush();
  return buffer_.get() + pending_;
}

void Output::commit(std::size_t size) {
  if (error_ != 0) return;
  pending_ += size;
  after_write();
}

void Output::end_line() {
  write("\r\n");
  if (terminal_) flush();
}

int Output::take_error() {
  const int error = error_;
  error_ = 0;
  return error;
}

}  // namespace rotxor
