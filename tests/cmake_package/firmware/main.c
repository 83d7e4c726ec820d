/* Prints every array it was built with, one line each: its name and its bytes. */
#include <stdio.h>

#include "pictures.h"
#include "single/arrow.h"

static void print_array(const char *name, const char *bytes, size_t count)
{
    printf("%s", name);
    for (size_t i = 0; i < count; ++i)
        printf(" %02X", (unsigned)(unsigned char)bytes[i]);
    printf("\n");
}

#define PRINT_ARRAY(array) print_array(#array, array, sizeof array)

int main(void)
{
    PRINT_ARRAY(logo);
    PRINT_ARRAY(bell_icon);
    PRINT_ARRAY(_9arrow);
    return 0;
}
