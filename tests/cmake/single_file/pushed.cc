// A macro pushed and popped: shortened, the pop would be an #undef, and V undeclared.
#include <cstdio>

#define V 1
#pragma push_macro("V")
#undef V
#define V 2
#pragma pop_macro("V")

int main() { std::printf("%d\n", V); }
