/*
 * Answers who already owns a name by looking it up in one table that maps each taken word to the
 * text naming its owner. The first question builds the table: Add splits lists of words parted by
 * spaces, AddStdint composes the integer names from their parts, and the math functions go in
 * under three spellings each. TakenBy then only reads it and hands the stored text back, so the
 * wording given to Add is the wording a caller gets. Nothing changes the table once it is built.
 */
#include "core/text/taken_names.h"

#include <map>
#include <sstream>

namespace rastrel {

namespace {

// The functions of <math.h> and <complex.h>, each also with the suffixes f and l.
constexpr const char* kMath =
    "acos asin atan atan2 cos sin tan acosh asinh atanh cosh sinh tanh exp exp2 expm1 frexp ilogb ldexp log "
    "log10 log1p log2 logb modf scalbn scalbln cbrt fabs hypot pow sqrt erf erfc lgamma tgamma ceil floor "
    "nearbyint rint lrint llrint round lround llround trunc fmod remainder remquo copysign nan nextafter "
    "nexttoward fdim fmax fmin fma cabs cacos cacosh carg casin casinh catan catanh ccos ccosh cexp cimag clog "
    "conj cpow cproj creal csin csinh csqrt ctan ctanh";

// Neighbouring string literals are joined with nothing between them, so every line but the last
// needs its closing space: without it "isgraph " and "islower" would become one word, and both
// names would pass as free. Comments may stand between the pieces because they are removed before
// the literals are joined. A new word belongs inside the quotes with a space on both sides.
constexpr const char* kLibrary =
    // <assert.h> <complex.h> <ctype.h> <errno.h> <fenv.h> <locale.h>
    "assert NDEBUG complex imaginary I CMPLX CMPLXF CMPLXL isalnum isalpha isblank iscntrl isdigit isgraph "
    "islower isprint ispunct isspace isupper isxdigit tolower toupper errno EDOM EILSEQ ERANGE fenv_t fexcept_t "
    "feclearexcept fegetexceptflag feraiseexcept fesetexceptflag fetestexcept fegetround fesetround fegetenv "
    "feholdexcept fesetenv feupdateenv FE_DIVBYZERO FE_INEXACT FE_INVALID FE_OVERFLOW FE_UNDERFLOW "
    "FE_ALL_EXCEPT FE_DOWNWARD FE_TONEAREST FE_TOWARDZERO FE_UPWARD FE_DFL_ENV lconv setlocale localeconv "
    "LC_ALL LC_COLLATE LC_CTYPE LC_MONETARY LC_NUMERIC LC_TIME "
    // <float.h> <limits.h>
    "FLT_ROUNDS FLT_EVAL_METHOD FLT_RADIX DECIMAL_DIG CHAR_BIT SCHAR_MIN SCHAR_MAX UCHAR_MAX CHAR_MIN CHAR_MAX "
    "MB_LEN_MAX SHRT_MIN SHRT_MAX USHRT_MAX INT_MIN INT_MAX UINT_MAX LONG_MIN LONG_MAX ULONG_MAX LLONG_MIN "
    "LLONG_MAX ULLONG_MAX BOOL_WIDTH CHAR_WIDTH SCHAR_WIDTH UCHAR_WIDTH SHRT_WIDTH USHRT_WIDTH INT_WIDTH "
    "UINT_WIDTH LONG_WIDTH ULONG_WIDTH LLONG_WIDTH ULLONG_WIDTH "
    // <math.h>
    "float_t double_t HUGE_VAL HUGE_VALF HUGE_VALL INFINITY NAN FP_INFINITE FP_NAN FP_NORMAL FP_SUBNORMAL "
    "FP_ZERO FP_FAST_FMA FP_FAST_FMAF FP_FAST_FMAL FP_ILOGB0 FP_ILOGBNAN MATH_ERRNO MATH_ERREXCEPT "
    "math_errhandling fpclassify isfinite isinf isnan isnormal signbit isgreater isgreaterequal isless "
    "islessequal islessgreater isunordered "
    // <setjmp.h> <signal.h> <stdarg.h> <stdatomic.h> <stddef.h> <stdnoreturn.h>
    "jmp_buf setjmp longjmp sig_atomic_t SIG_DFL SIG_ERR SIG_IGN SIGABRT SIGFPE SIGILL SIGINT SIGSEGV SIGTERM "
    "signal raise va_list va_arg va_copy va_end va_start atomic_flag memory_order memory_order_relaxed "
    "memory_order_consume memory_order_acquire memory_order_release memory_order_acq_rel memory_order_seq_cst "
    "kill_dependency atomic_init atomic_thread_fence atomic_signal_fence atomic_is_lock_free atomic_store "
    "atomic_load atomic_exchange atomic_fetch_add atomic_fetch_sub atomic_fetch_or atomic_fetch_xor "
    "atomic_fetch_and atomic_flag_test_and_set atomic_flag_clear ptrdiff_t size_t max_align_t NULL offsetof "
    "noreturn "
    // <stdio.h>
    "FILE fpos_t BUFSIZ EOF FOPEN_MAX FILENAME_MAX L_tmpnam SEEK_CUR SEEK_END SEEK_SET TMP_MAX stderr stdin "
    "stdout remove rename tmpfile tmpnam fclose fflush fopen freopen setbuf setvbuf fprintf fscanf printf scanf "
    "snprintf sprintf sscanf vfprintf vfscanf vprintf vscanf vsnprintf vsprintf vsscanf fgetc fgets fputc fputs "
    "getc getchar gets putc putchar puts ungetc fread fwrite fgetpos fseek fsetpos ftell rewind clearerr feof "
    "ferror perror "
    // <stdlib.h>
    "div_t ldiv_t lldiv_t EXIT_FAILURE EXIT_SUCCESS RAND_MAX MB_CUR_MAX atof atoi atol atoll strtod strtof "
    "strtold strtol strtoll strtoul strtoull rand srand aligned_alloc calloc free malloc realloc abort atexit "
    "at_quick_exit exit getenv quick_exit system bsearch qsort abs labs llabs div ldiv lldiv mblen mbtowc "
    "wctomb mbstowcs wcstombs "
    // <string.h> <threads.h> <time.h> <uchar.h>
    "memcpy memmove strcpy strncpy strcat strncat memcmp strcmp strcoll strncmp strxfrm memchr strchr strcspn "
    "strpbrk strrchr strspn strstr strtok memset strerror strlen thrd_t mtx_t cnd_t tss_t once_flag "
    "thrd_create thrd_current thrd_detach thrd_equal thrd_exit thrd_join thrd_sleep thrd_yield mtx_destroy "
    "mtx_init mtx_lock mtx_timedlock mtx_trylock mtx_unlock call_once cnd_broadcast cnd_destroy cnd_init "
    "cnd_signal cnd_timedwait cnd_wait tss_create tss_delete tss_get tss_set ONCE_FLAG_INIT clock_t time_t tm "
    "timespec CLOCKS_PER_SEC TIME_UTC clock difftime mktime time timespec_get asctime ctime gmtime localtime "
    "strftime mbrtoc16 c16rtomb mbrtoc32 c32rtomb mbstate_t "
    // <wchar.h> <wctype.h>
    "wint_t WEOF fwprintf fwscanf swprintf swscanf vfwprintf vfwscanf vswprintf vswscanf vwprintf vwscanf "
    "wprintf wscanf fgetwc fgetws fputwc fputws fwide getwc getwchar putwc putwchar ungetwc wcstod wcstof "
    "wcstold wcstol wcstoll wcstoul wcstoull wcscpy wcsncpy wmemcpy wmemmove wcscat wcsncat wcscmp wcscoll "
    "wcsncmp wcsxfrm wmemcmp wcschr wcscspn wcspbrk wcsrchr wcsspn wcsstr wcstok wmemchr wcslen wmemset "
    "wcsftime btowc wctob mbsinit mbrlen mbrtowc wcrtomb mbsrtowcs wcsrtombs wctrans_t wctype_t iswalnum "
    "iswalpha iswblank iswcntrl iswdigit iswgraph iswlower iswprint iswpunct iswspace iswupper iswxdigit "
    "iswctype wctype towlower towupper towctrans wctrans "
    // What glibc's standard headers declare beyond C in the GNU modes, the common words.
    "index rindex bcopy bzero bcmp ffs strdup strndup strsep strcasecmp strncasecmp stpcpy strnlen strtok_r "
    "fileno popen pclose getline getdelim fdopen dprintf random srandom setenv unsetenv putenv mkstemp "
    "realpath drand48 j0 j1 jn y0 y1 yn gamma M_E M_PI M_PI_2 M_PI_4 M_SQRT2 M_LN2 M_LN10 tzset tzname "
    "timezone daylight nanosleep";

// <inttypes.h> (which <avr/pgmspace.h> brings in) beyond <stdint.h>'s names.
constexpr const char* kIntTypes = "imaxdiv_t imaxabs imaxdiv strtoimax strtoumax wcstoimax wcstoumax";

// RASTREL_PROGMEM is the generated header's own macro and stands in this list with the AVR names,
// so a picture that would take it is refused with <avr/pgmspace.h> as the owner.
constexpr const char* kProgramMemory =
    "PROGMEM PGM_P PGM_VOID_P PSTR RASTREL_PROGMEM pgm_get_far_address pgm_read_byte pgm_read_byte_far "
    "pgm_read_byte_near pgm_read_dword pgm_read_dword_far pgm_read_dword_near pgm_read_float "
    "pgm_read_float_far pgm_read_float_near pgm_read_ptr pgm_read_ptr_far pgm_read_ptr_near pgm_read_word "
    "pgm_read_word_far pgm_read_word_near prog_void prog_char prog_uchar prog_int8_t prog_uint8_t "
    "prog_int16_t prog_uint16_t prog_int32_t prog_uint32_t prog_int64_t prog_uint64_t memccpy_P memchr_P "
    "memcmp_P memcmp_PF memcpy_P memcpy_PF memmem_P memrchr_P strcasecmp_P strcasecmp_PF strcasestr_P strcat_P "
    "strcat_PF strchr_P strchrnul_P strcmp_P strcmp_PF strcpy_P strcpy_PF strcspn_P strlcat_P strlcat_PF "
    "strlcpy_P strlcpy_PF strlen_P strlen_PF strncasecmp_P strncasecmp_PF strncat_P strncat_PF strncmp_P "
    "strncmp_PF strncpy_P strncpy_PF strnlen_P strnlen_PF strpbrk_P strrchr_P strsep_P strspn_P strstr_P "
    "strstr_PF strtok_P";

// gcc's and clang's on Linux, avr-gcc's, in the GNU modes (every other predefined macro begins
// with "_", which no array name does).
constexpr const char* kPredefined = "linux unix i386 AVR";

// Enters each word of a list under one owner. Reading with >> skips any run of spaces, so a
// leading or doubled space adds no empty name. emplace leaves an entry that is already there
// untouched: a word listed under two owners keeps the first, which makes the order of the calls in
// TakenNames decide the owner reported.
void Add(std::map<std::string, std::string>& names, const std::string& words, const std::string& who)
{
    std::istringstream in(words);
    std::string word;
    while (in >> word)
        names.emplace(word, who);
}

// <stdint.h>'s types and macros, glibc's _WIDTH ones among them, and <inttypes.h>'s formats.
void AddStdint(std::map<std::string, std::string>& names)
{
    const std::string who = "<stdint.h>";
    std::string words;
    // The names are composed rather than listed, for four widths and three kinds. With 8 and the
    // plain kind the pieces give int8_t, uint8_t, INT8_MIN, INT8_MAX and INT8_WIDTH; with 8 and
    // LEAST they give int_least8_t and INT_LEAST8_MIN, with the extra underscore that the plain
    // names lack.
    for (const char* bits : {"8", "16", "32", "64"}) {
        const std::string b = bits;
        // The loop variable is a std::string and not a const char*, so that empty(), the
        // comparison with "LEAST" and the joining with + work on the text and not on a pointer.
        for (const std::string kind : {"", "LEAST", "FAST"}) {
            const std::string lower = kind.empty() ? "" : (kind == "LEAST" ? "least" : "fast");
            const std::string infix = kind.empty() ? b : kind + b; // INT8, INT_LEAST8
            const std::string sep = kind.empty() ? "" : "_";
            words += " int" + (lower.empty() ? "" : "_" + lower) + b + "_t uint" + (lower.empty() ? "" : "_" + lower) +
                     b + "_t";
            for (const char* suffix : {"_MIN", "_MAX", "_WIDTH"})
                words += " INT" + sep + infix + suffix;
            // The unsigned types get no _MIN, since <stdint.h> defines none: their least value is
            // 0.
            for (const char* suffix : {"_MAX", "_WIDTH"})
                words += " UINT" + sep + infix + suffix;
        }
        // The constant macros exist for the plain widths only, INT8_C and UINT8_C for example, so
        // they are added once a width, outside the loop over the kinds.
        words += " INT" + b + "_C UINT" + b + "_C";
        for (const char* conversion : {"d", "i", "o", "u", "x", "X"})
            for (const std::string kind : {"", "LEAST", "FAST"}) {
                // Here the kind comes before the width with no underscore, unlike in the limits
                // above: PRId8, PRIdLEAST8, PRIdFAST8.
                words += std::string(" PRI") + conversion + kind + b;
                // Scanning has no upper-case hexadecimal conversion, so there is a PRIX8 but no
                // SCNX8. The comparison goes through std::string because two const char* would be
                // compared by address.
                if (std::string(conversion) != "X")
                    words += std::string(" SCN") + conversion + kind + b;
            }
    }
    for (const char* conversion : {"d", "i", "o", "u", "x", "X"})
        for (const char* kind : {"MAX", "PTR"}) {
            words += std::string(" PRI") + conversion + kind;
            if (std::string(conversion) != "X")
                words += std::string(" SCN") + conversion + kind;
        }
    // These pieces carry the space in front instead of behind, which also parts the first of them
    // from the last word that the loops appended.
    words += " intptr_t uintptr_t intmax_t uintmax_t INTPTR_MIN INTPTR_MAX INTPTR_WIDTH UINTPTR_MAX UINTPTR_WIDTH"
             " INTMAX_MIN INTMAX_MAX INTMAX_WIDTH UINTMAX_MAX UINTMAX_WIDTH INTMAX_C UINTMAX_C PTRDIFF_MIN"
             " PTRDIFF_MAX PTRDIFF_WIDTH SIG_ATOMIC_MIN SIG_ATOMIC_MAX SIG_ATOMIC_WIDTH SIZE_MAX SIZE_WIDTH"
             " WCHAR_MIN WCHAR_MAX WCHAR_WIDTH WINT_MIN WINT_MAX WINT_WIDTH";
    Add(names, words, who);
    Add(names, kIntTypes, who);
}

const std::map<std::string, std::string>& TakenNames()
{
    // A static local is initialised once, on the first call, and the language makes other threads
    // wait until that is done; later calls return the same map. It is const and lives until the
    // program ends, so the reference may be kept and read from several threads without a lock.
    static const std::map<std::string, std::string> names = [] {
        std::map<std::string, std::string> all;
        Add(all, "main", "the program's entry");
        Add(all, "std", "C++");
        Add(all, kPredefined, "a predefined macro");
        AddStdint(all);
        Add(all, kProgramMemory, "<avr/pgmspace.h>");
        Add(all, kLibrary, "the C library");
        std::istringstream math(kMath);
        std::string word;
        while (math >> word) {
            // Each function goes in as double, float and long double name: sin gives sin, sinf and
            // sinl. The list must therefore hold the bare names only; an entry sinf would add
            // sinff and sinfl, which nobody has taken.
            all.emplace(word, "the C library");
            all.emplace(word + "f", "the C library");
            all.emplace(word + "l", "the C library");
        }
        return all;
    }();
    return names;
}

} // namespace

// The match is exact and case counts: sin is taken, Sin is free. The empty answer is unambiguous
// because every owner given to Add is a text with words in it. The owner is returned as a copy, so
// the caller holds nothing of the table.
std::string TakenBy(const std::string& identifier)
{
    const auto& names = TakenNames();
    const auto found = names.find(identifier);
    return found == names.end() ? std::string() : found->second;
}

} // namespace rastrel
