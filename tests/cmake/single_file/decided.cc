// Conditions on a name the script defines are decided as it writes; others are left.
#include <cstdio>

#if !defined(FIXTURE_SMALL)
#include "absent_header.h"
int left_out_one() { return 1; }
#if defined(__GNUC__)
int left_out_inside() { return 2; }
#endif
#else
int kept_else() { return 3; }
#endif

#if defined(FIXTURE_SMALL)
int kept_if() { return 4; }
#else
int left_out_else() { return 5; }
#endif

#if defined(__cplusplus)
int left_to_the_compiler() { return 6; }
#endif

int main() { std::printf("%d %d\n", kept_else(), kept_if()); }
