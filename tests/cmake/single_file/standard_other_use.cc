// The standard's macro used but as the guard of a block: refused, not read as 0.
#include "rotxor/standard.h"
#if defined(__cplusplus) /* and the standard */ && ROTXOR_STANDARD_MET
int main() {}
#endif
