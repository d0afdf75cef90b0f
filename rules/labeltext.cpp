// Conversions between label texts and numbers, and checked arithmetic.
#include "labeltext.h"

#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

// Toolchain workaround (Emscripten 3.1 as Debian 12 ships it): WebAssembly
// has no floating-point status flags, so there the finiteness check alone
// catches the overflow, the infinity or the NaN they would flag. This stays
// as long as the browser edition is WebAssembly.
#if defined(FE_INVALID) && defined(FE_DIVBYZERO) && defined(FE_OVERFLOW)
constexpr int kWatchedFloatExceptions = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
#else
constexpr int kWatchedFloatExceptions = 0;
#endif

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

double checked(double (*operation)(double, double), double a, double b, const char *what)
{
    std::feclearexcept(kWatchedFloatExceptions);
    // volatile keeps the operation between the two status calls.
    volatile double result = operation(a, b);
    if (std::fetestexcept(kWatchedFloatExceptions) || !std::isfinite(result))
        throw RuleError(std::string("arithmetic error in ") + what);
    return result;
}

// PUZZLE_NUMBER_FALLBACK builds the fallback below natively too, so that
// the rules' tests run it on every machine (tests/core).
#if defined(__cpp_lib_to_chars) && !defined(PUZZLE_NUMBER_FALLBACK)
bool readDecimal(const char *first, const char *last, double &value)
{
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    return error == std::errc() && end == last;
}

bool writeFixed(char *first, char *last, double value, char *&end)
{
    const auto result = std::to_chars(first, last, value, std::chars_format::fixed);
    end = result.ptr;
    return result.ec == std::errc();
}
#else
// Toolchain workaround (Emscripten 3.1.6's libc++ 14, Debian 12): the same
// two conversions where the standard library lacks them for floating point.
// A libc++ that defines __cpp_lib_to_chars (its from_chars for double came
// in release 20) makes this unused; then delete it. The text must have
// from_chars's
// form, an optional minus, digits with at most one point, and an optional
// exponent, before strtod reads it; the writing is the shortest fixed
// notation that reads back as the same double.
bool readDecimal(const char *first, const char *last, double &value)
{
    const char *c = first;
    const auto digits = [&] {
        const char *start = c;
        while (c != last && *c >= '0' && *c <= '9')
            ++c;
        return c != start;
    };
    if (c != last && *c == '-')
        ++c;
    bool mantissa = digits();
    if (c != last && *c == '.') {
        ++c;
        mantissa = digits() || mantissa;
    }
    if (!mantissa)
        return false;
    if (c != last && (*c == 'e' || *c == 'E')) {
        ++c;
        if (c != last && (*c == '+' || *c == '-'))
            ++c;
        if (!digits())
            return false;
    }
    if (c != last)
        return false;
    const std::string text(first, last);
    value = std::strtod(text.c_str(), nullptr);
    return true;
}

bool writeFixed(char *first, char *last, double value, char *&end)
{
    for (int decimals = 0; decimals <= 1074; ++decimals) {
        const int length = std::snprintf(first, size_t(last - first), "%.*f", decimals, value);
        if (length < 0 || length >= last - first)
            return false;
        if (std::strtod(first, nullptr) == value) {
            end = first + length;
            return true;
        }
    }
    return false;
}
#endif

} // namespace

double numberFromText(const std::string &text)
{
    const char *first = text.data();
    const char *last = text.data() + text.size();
    while (first != last && isBlank(*first))
        ++first;
    while (last != first && isBlank(last[-1]))
        --last;
    double value = 0;
    if (first == last || !readDecimal(first, last, value) || !std::isfinite(value))
        throw RuleError("not a number: \"" + text + "\"");
    return value;
}

std::int16_t pictureIndexFromText(const std::string &text)
{
    const double rounded = std::nearbyint(numberFromText(text));
    if (rounded < std::numeric_limits<std::int16_t>::min() ||
        rounded > std::numeric_limits<std::int16_t>::max())
        throw RuleError("out of the 16-bit range: \"" + text + "\"");
    return static_cast<std::int16_t>(rounded);
}

std::string textFromConstant(std::int16_t value)
{
    return std::to_string(value);
}

std::string textFromCalculation(double value)
{
    if (!std::isfinite(value))
        throw RuleError("not a finite number");
    if (value == 0)
        return "0"; // never "-0"
    char buffer[400];
    char *end = buffer;
    if (!writeFixed(buffer, buffer + sizeof buffer, value, end))
        throw RuleError("number too long to write");
    return std::string(buffer, end);
}

double checkedSum(double a, double b)
{
    return checked([](double x, double y) { return x + y; }, a, b, "a sum");
}

double checkedDifference(double a, double b)
{
    return checked([](double x, double y) { return x - y; }, a, b, "a difference");
}
