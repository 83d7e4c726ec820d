/* A Cortex-M0 program that reads every picture of the headers, so that all of them are linked. */
#include "pictures.h"

volatile unsigned sink;

static unsigned sum_of(const uint8_t *bytes, unsigned count)
{
    unsigned sum = 0;
    unsigned i;
    for (i = 0; i < count; ++i)
        sum += bytes[i];
    return sum;
}

#define ADD_PICTURE(name, width, height) sink += sum_of(name, (unsigned)sizeof name) + width + height;

int main(void)
{
    FOR_EACH_PICTURE(ADD_PICTURE)
    sink += checksum_of_pictures();
    return 0;
}
