/* Sends every picture of the headers over the ATmega328P's UART as the host program prints
   them, reading the bytes from program memory with pgm_read_byte, then stops the simulator
   (sleep with interrupts off). Built with NO_PICTURES it sends nothing: the same program
   without the pictures, to measure what they cost. */
#include <avr/interrupt.h>
#include <avr/io.h>
#include <avr/pgmspace.h>
#include <avr/sleep.h>

#include "pictures.h"

#ifndef NO_PICTURES
static void put(char c)
{
    while (!(UCSR0A & (1 << UDRE0)))
        ;
    UDR0 = (uint8_t)c;
}

static void put_text_P(const char *text)
{
    char c;
    while ((c = (char)pgm_read_byte(text++)) != 0)
        put(c);
}

static void put_number(unsigned value)
{
    char digits[6];
    int n = 0;
    do {
        digits[n++] = (char)('0' + value % 10);
        value /= 10;
    } while (value);
    while (n)
        put(digits[--n]);
}

static void put_hex(uint8_t byte)
{
    static const char hex[] PROGMEM = "0123456789ABCDEF";
    put((char)pgm_read_byte(&hex[byte >> 4]));
    put((char)pgm_read_byte(&hex[byte & 15]));
}

static void send_picture(const char *name, unsigned width, unsigned height, const uint8_t *bytes, unsigned count)
{
    unsigned i;
    put_text_P(name);
    put(' ');
    put_number(width);
    put('x');
    put_number(height);
    put('\n');
    for (i = 0; i < count; ++i) {
        put_hex(pgm_read_byte(&bytes[i]));
        if ((i + 1) % 32 == 0 || i + 1 == count)
            put('\n');
    }
}

/* The names in program memory too: nothing of the pictures may land in RAM. */
#define NAME_OF_PICTURE(name, width, height) static const char name##_name[] PROGMEM = #name;
FOR_EACH_PICTURE(NAME_OF_PICTURE)

#define SEND_PICTURE(name, width, height) send_picture(name##_name, width, height, name, (unsigned)sizeof name);

#endif

int main(void)
{
    UBRR0 = 0; /* 1 Mbit/s at 16 MHz */
    UCSR0B = (1 << TXEN0);
    UCSR0C = (1 << UCSZ01) | (1 << UCSZ00);
#ifndef NO_PICTURES
    FOR_EACH_PICTURE(SEND_PICTURE)
    if (checksum_of_pictures() == 0)
        put('!');
#endif
    while (!(UCSR0A & (1 << TXC0)))
        ;
    cli();
    sleep_mode();
    return 0;
}
