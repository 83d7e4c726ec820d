/* A 128 x 64 SSD1306 on I2C (address 0x3C) shows logo.h, made by
   rastrel-cli --size 128x64 --format header --names-from-files logo.png --output logo.h */
#include <avr/interrupt.h>
#include <avr/io.h>
#include <avr/pgmspace.h>
#include <avr/sleep.h>
#include "logo.h"

static void twi(uint8_t bits)
{
    TWCR = bits | (1 << TWINT) | (1 << TWEN);
    while (!(TWCR & (1 << TWINT)))
        ;
}
static void put(uint8_t byte)
{
    TWDR = byte;
    twi(0);
}
static void start(uint8_t control)
{
    twi(1 << TWSTA);
    put(0x3C << 1);
    put(control);
} /* 0x00 commands, 0x40 data */
static void stop(void)
{
    TWCR = (1 << TWINT) | (1 << TWEN) | (1 << TWSTO);
    while (TWCR & (1 << TWSTO))
        ;
}

static const uint8_t init[] PROGMEM = {
    0xAE, 0xD5, 0x80, 0xA8, 63,   0xD3, 0,    0x40, 0x8D, 0x14, 0xA1, 0xC8,
    0xDA, 0x12, 0x81, 0xCF, 0xD9, 0xF1, 0xDB, 0x40, 0xA4, 0xA6, 0xAF, /* clock, 64 rows, charge pump, orientation, on */
    0x20, 0x00, 0x21, 0,    127,  0x22, 0,    7};                     /* horizontal addressing over the whole display */

int main(void)
{
    TWBR = 12; /* 400 kHz at 16 MHz */
    start(0x00);
    for (uint16_t i = 0; i < sizeof init; ++i)
        put(pgm_read_byte(&init[i]));
    stop();
    for (uint16_t i = 0; i < sizeof logo; ++i) { /* the header's bytes as they are, 31 a transfer */
        if (i % 31 == 0) {
            if (i)
                stop();
            start(0x40);
        }
        put(pgm_read_byte(&logo[i]));
    }
    stop();
    cli();
    sleep_mode(); /* done */
}
