// Casts: to arithmetic types of one word, which the shortened source writes as functional
// casts, to a pointer and in a literal, which it keeps; it prints what they give.
#include <cstddef>
#include <cstdint>
#include <cstdio>

enum class Colour { red = 3 };

int main() {
  const double half = 2.5;
  const auto* bytes = static_cast<const void*>(&half);
  std::printf("static_cast<int>(x) %d %u %zu %d\n", static_cast<int>(half),
              static_cast<uint32_t>(-1), static_cast<size_t>(Colour::red == Colour::red) + 1,
              static_cast<int>(Colour::red) + static_cast<int>(bytes != nullptr));
}
