/* The second source file that includes the headers: their arrays, guards and macros must be
   fine in two translation units of one program, used here and not all used there. */
#include "pictures.h"
#include "nokia.h"
#include "spinner.h"

#ifdef __AVR__
#include <avr/pgmspace.h>
#define READ_BYTE(array, i) pgm_read_byte(&(array)[i])
#define READ_FRAME(table, i) ((const uint8_t *)pgm_read_ptr(&(table)[i]))
#define READ_DELAY(table, i) pgm_read_dword(&(table)[i])
#else
#define READ_BYTE(array, i) (array)[i]
#define READ_FRAME(table, i) (table)[i]
#define READ_DELAY(table, i) (table)[i]
#endif

unsigned checksum_of_pictures(void)
{
    unsigned sum = 0;
    unsigned i;
    for (i = 0; i < sizeof odd; ++i)
        sum += READ_BYTE(odd, i);
    for (i = 0; i < sizeof odd_rows; ++i)
        sum += READ_BYTE(odd_rows, i);
    /* An animation through its tables: each frame's first byte, and its delay. */
    for (i = 0; i < SPINNER_FRAME_COUNT; ++i)
        sum += READ_BYTE(READ_FRAME(spinner_frames, i), 0) + (unsigned)(READ_DELAY(spinner_delays, i) / 100u);
    return sum;
}
