// A firmware file as found: a font table, a function and a splash screen.
#include <stdint.h>
#define SPLASH_WIDTH 8 /* pixels */
#define SPLASH_HEIGHT (8)
namespace art {
extern "C" {
const char* title = "{ not an array }";
static const uint8_t font[][2] = { {0x00, 0x01}, {'a', 'b'} };
int f(int x) { int t[2] = {x, 1}; return t[0]; }
struct S { int a; };
constexpr uint8_t splash[8] { (uint8_t)0x18, ((uint8_t)(0x3C)), (0x7E), 0b11111111, 0377u,
                              (unsigned char) 126 /* , 9 */, 074UL, ((((24)))), };
}
} // namespace art
