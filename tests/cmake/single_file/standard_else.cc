// A block that the library's check of the standard guards, with an #else that no single
// file needs: refused, not decided.
#include "rotxor/standard.h"
#if ROTXOR_STANDARD_MET
int main() {}
#else
int main() { return 1; }
#endif
