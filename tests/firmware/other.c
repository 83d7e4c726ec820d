/* The second source file that includes the headers: their arrays, guards and macros must be
   fine in two translation units of one program, used here and not all used there. */
#include "pictures.h"
#include "nokia.h"

#ifdef __AVR__
#include <avr/pgmspace.h>
#define READ_BYTE(array, i) pgm_read_byte(&(array)[i])
#else
#define READ_BYTE(array, i) (array)[i]
#endif

unsigned checksum_of_pictures(void)
{
    unsigned sum = 0;
    unsigned i;
    for (i = 0; i < sizeof odd; ++i)
        sum += READ_BYTE(odd, i);
    return sum;
}
