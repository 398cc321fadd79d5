// The one place that tells the systems apart: each implementation file of the platform is
// built everywhere and holds its code only on its own system.
#pragma once

#if defined(_WIN32)
#define ROTXOR_WINDOWS 1
#else
#define ROTXOR_WINDOWS 0
#endif
