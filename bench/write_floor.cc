// The floor for writing a case: the same number of bytes from a prefilled buffer, handed to
// standard output in 1 MiB blocks.
#include <unistd.h>

#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  unsigned long long remaining = std::strtoull(argv[1], nullptr, 10);
  std::vector<char> block(1 << 20, '0');
  while (remaining > 0) {
    const size_t size = remaining < block.size() ? remaining : block.size();
    const ssize_t written = write(STDOUT_FILENO, block.data(), size);
    if (written <= 0) return 1;
    remaining -= static_cast<unsigned long long>(written);
  }
  return 0;
}
