// The program of a fixture of two sources and a header that both include: each header is
// written once, where it is first included, and each system header once outside any #if.
#include <cstdio>

#include "twice.h"

#if defined(__cplusplus)
#include <cstdio>
#include <cstring>
int left_to_the_compiler() { return static_cast<int>(std::strlen("abc")); }
#endif

int main() { std::printf("%d %d %d\n", twice(2), other(), left_to_the_compiler()); }
