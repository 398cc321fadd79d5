// A channel that records each write it is handed and can refuse writes from some byte on,
// the way a full disk or a file-size limit does.
#pragma once

#include <algorithm>
#include <cerrno>
#include <limits>
#include <string>
#include <vector>

#include "platform/standard_output.h"

namespace rotxor::testing {

class FakeChannel final : public Channel {
 public:
  explicit FakeChannel(platform::StreamKind kind = platform::StreamKind::other,
                       size_t accepts = std::numeric_limits<size_t>::max(), int error = ENOSPC)
      : kind_(kind), accepts_(accepts), error_(error) {}

  platform::StreamKind kind() const override { return kind_; }
  int write(const char* data, size_t size) override {
    if (closes > 0) return EBADF;  // as a closed descriptor: nothing reaches the stream
    writes.emplace_back(data, size);
    if (writes.size() - 1 == refuse_only_write) return error_;
    const size_t taken = std::min(size, accepts_ - std::min(accepts_, bytes.size()));
    bytes.append(data, taken);
    return taken == size ? 0 : error_;
  }
  int close() override {
    ++closes;
    return close_error;
  }

  std::vector<std::string> writes;  // as handed over, refused ones included
  std::string bytes;                // what was accepted
  // The index of the one write to refuse, all others accepted (when set).
  size_t refuse_only_write = std::numeric_limits<size_t>::max();
  int close_error = 0;  // what close returns
  int closes = 0;

 private:
  platform::StreamKind kind_;
  size_t accepts_;
  int error_;
};

}  // namespace rotxor::testing
