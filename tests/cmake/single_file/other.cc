// The second source of the fixture, which includes what the first did.
#include <cstdio>

#include "twice.h"

int other() { return twice(3) + 1; }
