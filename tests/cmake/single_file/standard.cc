// Blocks that the library's check of the standard guards, as its headers are: written
// without their #if and #endif, the header left out wherever it is included, the other
// blocks as they stand. It prints 5.
#include <cstdio>

#include "rotxor/standard.h"
// The same header by another path: left out there too.
#include "../../../include/rotxor/standard.h"
#if ROTXOR_STANDARD_MET
inline int five() { return 5; }
#endif  // ROTXOR_STANDARD_MET

int main() {
#if defined(__cplusplus)
  std::printf("%d\n", five());
#endif
}
