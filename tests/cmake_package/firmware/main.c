/* Prints every array it was built with, one line each: its name, its size where the header
   gives one, and its bytes. */
#include <stdio.h>

#include "photo.h"
#include "pictures.h"
#include "single/arrow.h"

static void print_array(const char *name, const void *array, size_t count)
{
    const unsigned char *bytes = (const unsigned char *)array;
    printf("%s", name);
    for (size_t i = 0; i < count; ++i)
        printf(" %02X", (unsigned)bytes[i]);
    printf("\n");
}

#define PRINT_ARRAY(array) print_array(#array, array, sizeof array)

int main(void)
{
    printf("logo %dx%d\n", LOGO_WIDTH, LOGO_HEIGHT);
    PRINT_ARRAY(logo);
    PRINT_ARRAY(bell_icon);
    PRINT_ARRAY(picture_9arrow);
    printf("grey %dx%d\n", GREY_WIDTH, GREY_HEIGHT);
    PRINT_ARRAY(grey);
    return 0;
}
