/* Every picture of the test headers, with its name and size, for the programs that print them. */
#ifndef TEST_PICTURES_H
#define TEST_PICTURES_H

#include "nokia.h"
#include "odd.h"
#include "oled.h"
#include "rows.h"

/* A header states its layout where one was asked for, for the preprocessor and the compiler. */
#if !ODD_ROWS_HORIZONTAL || !ODD_ROWS_MSB_FIRST || ODD_ROWS_BYTES_PER_ROW != 13
#error "rows.h should hold rows of 13 bytes, the leftmost pixel in bit 7"
#endif
typedef char odd_rows_fills_its_rows[sizeof odd_rows == ODD_ROWS_BYTES_PER_ROW * ODD_ROWS_HEIGHT ? 1 : -1];

#define FOR_EACH_PICTURE(DO)                                                                                           \
    DO(logo, LOGO_WIDTH, LOGO_HEIGHT)                                                                                  \
    DO(bell_icon, BELL_ICON_WIDTH, BELL_ICON_HEIGHT)                                                                   \
    DO(splash, SPLASH_WIDTH, SPLASH_HEIGHT)                                                                            \
    DO(odd, ODD_WIDTH, ODD_HEIGHT)

/* In the other source file of the program. */
unsigned checksum_of_pictures(void);

#endif
