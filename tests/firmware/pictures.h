/* Every picture of the test headers, with its name and size, for the programs that print them. */
#ifndef TEST_PICTURES_H
#define TEST_PICTURES_H

#include "nokia.h"
#include "odd.h"
#include "oled.h"

#define FOR_EACH_PICTURE(DO)                                                                     \
    DO(logo, LOGO_WIDTH, LOGO_HEIGHT)                                                            \
    DO(bell_icon, BELL_ICON_WIDTH, BELL_ICON_HEIGHT)                                             \
    DO(splash, SPLASH_WIDTH, SPLASH_HEIGHT)                                                      \
    DO(odd, ODD_WIDTH, ODD_HEIGHT)

/* In the other source file of the program. */
unsigned checksum_of_pictures(void);

#endif
