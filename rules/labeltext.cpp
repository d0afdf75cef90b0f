// Conversions between label texts and numbers, and checked arithmetic.
#include "labeltext.h"

#include <cfenv>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

constexpr int kWatchedFloatExceptions = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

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
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    if (first == last || error != std::errc() || end != last || !std::isfinite(value))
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
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (error != std::errc())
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
