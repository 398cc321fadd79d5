// A cast that is an object's constructor argument: written as the functional cast, the
// object's declaration would become a function's, and its constructor would never run.
#include <cstdio>

struct Guard {
  explicit Guard(int n) { std::printf("guard %d\n", n); }
};

int main() {
  const int n = 3;
  Guard held(static_cast<int>(n));
}
