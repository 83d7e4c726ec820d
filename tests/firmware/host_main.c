/* Prints every picture of the headers: its name and size, then its bytes in hexadecimal, 32 a
   line. */
#include <stdio.h>

#include "pictures.h"

static void print_picture(const char *name, int width, int height, const uint8_t *bytes, unsigned count)
{
    unsigned i;
    printf("%s %dx%d\n", name, width, height);
    for (i = 0; i < count; ++i)
        printf("%02X%s", (unsigned)bytes[i], (i + 1) % 32 == 0 || i + 1 == count ? "\n" : "");
}

#define PRINT_PICTURE(name, width, height) print_picture(#name, width, height, name, (unsigned)sizeof name);

int main(void)
{
    FOR_EACH_PICTURE(PRINT_PICTURE)
    return checksum_of_pictures() == 0 ? 1 : 0;
}
