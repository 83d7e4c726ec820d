/* Made by rastrel-cli from spinner.gif with --size 12x8 --layout horizontal --bit-order msb --threshold 2074602 */
#ifndef SPINNER_ROWS_H
#define SPINNER_ROWS_H

#include <stdint.h>

/* On AVR the arrays lie in program memory: read them with pgm_read_byte(&name[i]). */
#ifndef RASTREL_PROGMEM
#ifdef __AVR__
#include <avr/pgmspace.h>
#define RASTREL_PROGMEM PROGMEM
#else
#define RASTREL_PROGMEM
#endif
#endif

/* Horizontal bytes: eight pixels of a row a byte, the leftmost in bit 7,
   rows top to bottom, each padded to whole bytes. NAME_HORIZONTAL (1), NAME_MSB_FIRST (1)
   and NAME_BYTES_PER_ROW say so for #if and static_assert. */

#define SPIN_WIDTH 12
#define SPIN_HEIGHT 8
#define SPIN_HORIZONTAL 1
#define SPIN_MSB_FIRST 1
#define SPIN_BYTES_PER_ROW 2
static const uint8_t spin[16] RASTREL_PROGMEM =
{ 0x0F, 0x00, 0x3F, 0xC0, 0x30, 0xC0, 0xE0, 0x70, 0xE0, 0x70, 0x30, 0xC0,
  0x36, 0xC0, 0x06, 0x00};

#endif
