// A raw string literal, whose lines are its text: shortening would change it.
#include <cstdio>

int main() {
  std::printf("%s", R"(two
    lines)");
}
