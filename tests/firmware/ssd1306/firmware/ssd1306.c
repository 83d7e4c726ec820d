/* Shows the frames of a header made by rastrel-cli on an SSD1306 of 128 x 64 or 128 x 32
   pixels, over I2C (BUS_I2C) or SPI (BUS_SPI), in page (ADDRESSING_PAGE) or horizontal
   (ADDRESSING_HORIZONTAL) addressing mode. The bytes go to the controller as the header holds
   them: the converter's layout is the controller's own.

   For the harness that runs it in simavr: after each frame the program writes the frame's
   number, from 1, to GPIOR0; an I2C fault stops it with the status in GPIOR1 and the one it
   waited for in GPIOR2; at the end it sleeps with interrupts off, which ends the simulation.
   Built with WRONG_BIT_ORDER it sends each byte's bits in reverse order, a fault the harness
   must report. */
#include <avr/interrupt.h>
#include <avr/io.h>
#include <avr/pgmspace.h>
#include <avr/sleep.h>
#include <stdint.h>

#include PICTURE_HEADER

#define CAT_(a, b) a##b
#define CAT(a, b) CAT_(a, b)

/* The frames in program memory, a still being an animation of one. */
#ifdef ANIMATION
#define FRAMES CAT(ANIMATION, _frames)
#define FRAME_COUNT (sizeof FRAMES / sizeof FRAMES[0])
#else
static const uint8_t *const FRAMES[] PROGMEM = {STILL};
#define FRAME_COUNT 1u
#endif

#define COLUMNS 128u
#define PAGES (FRAME_HEIGHT / 8u)
_Static_assert(FRAME_WIDTH == COLUMNS && (FRAME_HEIGHT == 64 || FRAME_HEIGHT == 32),
               "the pictures must fill a 128 x 64 or 128 x 32 display");

/* Wiring: the controller's reset on PB0; over SPI its D/C on PB1 and CS on PB2 (the SPI's SS
   pin, an output, so that the SPI stays master), MOSI on PB3, SCK on PB5. */
#define RESET_PIN PB0
#define DC_PIN PB1
#define CS_PIN PB2

static void stop(void)
{
    cli();
    sleep_mode();
}

#ifdef BUS_I2C
#define ADDRESS 0x3C

/* Waits for the bus and stops on any status but `expected` and `also`. */
static void twi_wait(uint8_t expected, uint8_t also)
{
    uint8_t status;
    while (!(TWCR & (1 << TWINT)))
        ;
    status = TWSR & 0xF8;
    if (status != expected && status != also) {
        GPIOR2 = expected;
        GPIOR1 = status;
        stop();
    }
}

static void put(uint8_t byte)
{
    TWDR = byte;
    TWCR = (1 << TWINT) | (1 << TWEN);
    twi_wait(0x28, 0x28); /* data sent, acknowledged */
}

/* One transfer carries either commands or display bytes, as its control byte says. */
static void begin(uint8_t display_bytes)
{
    TWCR = (1 << TWINT) | (1 << TWSTA) | (1 << TWEN);
    twi_wait(0x08, 0x08); /* start sent */
    TWDR = ADDRESS << 1;
    TWCR = (1 << TWINT) | (1 << TWEN);
    /* Address sent, acknowledged: 0x18, which simavr 1.6 reports as 0x28, data acknowledged. */
    twi_wait(0x18, 0x28);
    put(display_bytes ? 0x40 : 0x00);
}

static void end(void)
{
    TWCR = (1 << TWINT) | (1 << TWSTO) | (1 << TWEN);
    while (TWCR & (1 << TWSTO))
        ;
}

static void bus_init(void)
{
    TWSR = 0;
    TWBR = 12; /* 400 kHz at 16 MHz */
}

#elif defined BUS_SPI
static void put(uint8_t byte)
{
    SPDR = byte;
    while (!(SPSR & (1 << SPIF)))
        ;
}

static void begin(uint8_t display_bytes)
{
    if (display_bytes)
        PORTB |= 1 << DC_PIN;
    else
        PORTB &= (uint8_t) ~(1 << DC_PIN);
    PORTB &= (uint8_t) ~(1 << CS_PIN);
}

static void end(void)
{
    PORTB |= 1 << CS_PIN;
}

static void bus_init(void)
{
    PORTB |= 1 << CS_PIN;
    DDRB |= (1 << DC_PIN) | (1 << CS_PIN) | (1 << PB3) | (1 << PB5);
    SPCR = (1 << SPE) | (1 << MSTR); /* mode 0, 4 MHz */
    SPSR = 1 << SPI2X;               /* 8 MHz */
}

#else
#error "BUS_I2C or BUS_SPI"
#endif

static void commands(const uint8_t *list, uint8_t count)
{
    begin(0);
    while (count--)
        put(*list++);
    end();
}

/* Display bytes from program memory. Over I2C at most 31 in a transfer, each transfer with its
   own control byte, as drivers built on Arduino's Wire (a 32-byte buffer) send them; the
   controller's column and page move on across transfers. simavr's model also needs it: it
   counts a transfer's bytes in 8 bits and takes the 256th for a new control byte. */
#ifdef BUS_I2C
#define TRANSFER 31u
#else
#define TRANSFER 0xFFFFu
#endif

static void send(uint8_t byte)
{
#ifdef WRONG_BIT_ORDER
    uint8_t bit, reversed = 0;
    for (bit = 0; bit < 8; ++bit)
        if (byte & (1 << bit))
            reversed |= (uint8_t)(0x80 >> bit);
    byte = reversed;
#endif
    put(byte);
}

static void send_bytes(const uint8_t *bytes, uint16_t count)
{
    uint16_t i;
    for (i = 0; i < count; ++i) {
        if (i % TRANSFER == 0) {
            if (i)
                end();
            begin(1);
        }
        send(pgm_read_byte(&bytes[i]));
    }
    end();
}

static void display_init(void)
{
    static const uint8_t init[] = {
        0xAE,                                   /* display off */
        0xD5, 0x80,                             /* clock */
        0xA8, FRAME_HEIGHT - 1,                 /* multiplex: the display's rows */
        0xD3, 0x00,                             /* no display offset */
        0x40,                                   /* start line 0 */
        0x8D, 0x14,                             /* charge pump on */
        0xA1, 0xC8,                             /* column 0 on the left, row 0 on top */
        0xDA, FRAME_HEIGHT == 64 ? 0x12 : 0x02, /* COM pins */
        0x81, 0xCF,                             /* contrast */
        0xD9, 0xF1,                             /* precharge */
        0xDB, 0x40,                             /* VCOMH */
        0xA4, 0xA6,                             /* show the memory, not inverted */
        0xAF,                                   /* display on */
    };
    /* A reset pulse, as the controller needs after power-up. */
    DDRB |= 1 << RESET_PIN;
    PORTB |= 1 << RESET_PIN;
    PORTB &= (uint8_t) ~(1 << RESET_PIN);
    PORTB |= 1 << RESET_PIN;
    commands(init, sizeof init);
}

static void send_frame(const uint8_t *frame)
{
#ifdef ADDRESSING_PAGE
    uint8_t page;
    static const uint8_t mode[] = {0x20, 0x02}; /* page addressing */
    commands(mode, sizeof mode);
    for (page = 0; page < PAGES; ++page) {
        /* The page, then column 0 as its low and high nibble. */
        const uint8_t start[] = {(uint8_t)(0xB0 + page), 0x00, 0x10};
        commands(start, sizeof start);
        send_bytes(&frame[page * COLUMNS], COLUMNS);
    }
#elif defined ADDRESSING_HORIZONTAL
    /* Horizontal addressing over all columns and the display's pages: the bytes in one go. */
    static const uint8_t window[] = {0x20, 0x00, 0x21, 0, COLUMNS - 1, 0x22, 0, PAGES - 1};
    commands(window, sizeof window);
    send_bytes(frame, PAGES * COLUMNS);
#else
#error "ADDRESSING_PAGE or ADDRESSING_HORIZONTAL"
#endif
}

int main(void)
{
    uint8_t i;
    bus_init();
    display_init();
    for (i = 0; i < FRAME_COUNT; ++i) {
        send_frame((const uint8_t *)pgm_read_ptr(&FRAMES[i]));
        GPIOR0 = (uint8_t)(i + 1);
    }
    stop();
    return 0;
}
