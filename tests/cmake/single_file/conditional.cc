// A header first included inside an #if and again after it, where it would be missing.
#if defined(__cplusplus)
#include "twice.h"
#endif
#include "twice.h"

int main() { return twice(0); }
