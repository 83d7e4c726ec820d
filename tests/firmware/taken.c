/* The arrays of taken.h, named after pictures whose names the C library, <stdint.h>, the
   compilers or C++ already use, beside every standard header the toolchain has. */
#include <ctype.h>
#include <errno.h>
#include <inttypes.h>
#include <limits.h>
#include <math.h>
#include <setjmp.h>
#include <stdarg.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#if defined(__has_include)
#if __has_include(<time.h>)
#include <time.h>
#endif
#if __has_include(<signal.h>)
#include <signal.h>
#endif
#if __has_include(<locale.h>)
#include <locale.h>
#endif
#if __has_include(<wchar.h>)
#include <wchar.h>
#endif
#if __has_include(<wctype.h>)
#include <wctype.h>
#endif
#if __has_include(<fenv.h>)
#include <fenv.h>
#endif
#endif
#if defined(__cplusplus) && defined(__has_include)
#if __has_include(<cstdlib>)
#include <cstdlib> /* namespace std, where the toolchain has a C++ library */
#endif
#endif

#include "taken.h"

unsigned taken_sum(void);
unsigned taken_sum(void)
{
    return (unsigned)(sizeof main_picture + sizeof size_picture + sizeof std_picture + sizeof logotip +
                      sizeof picture_9arrow + LINUX_PICTURE_WIDTH + INT8_PICTURE_HEIGHT);
}
