// Conversions between label texts and numbers, and checked arithmetic.
#include "labeltext.h"

#include "decimaltext.h"

#include <cfenv>
#include <cmath>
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
        raiseRuleError(RuleError(std::string("arithmetic error in ") + what));
    return result;
}

} // namespace

namespace {

void (*ruleErrorHandler)(const RuleError &) = nullptr;

} // namespace

void onRuleError(void (*handler)(const RuleError &error))
{
    ruleErrorHandler = handler;
}

void raiseRuleError(const RuleError &error)
{
#if defined(__cpp_exceptions)
    throw error;
#else
    if (ruleErrorHandler)
        ruleErrorHandler(error);
    std::abort();
#endif
}

std::optional<double> numberInText(const std::string &text)
{
    std::string_view number = text;
    while (!number.empty() && isBlank(number.front()))
        number.remove_prefix(1);
    while (!number.empty() && isBlank(number.back()))
        number.remove_suffix(1);
    const std::optional<double> value = readDecimal(number);
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}

double numberFromText(const std::string &text)
{
    const std::optional<double> value = numberInText(text);
    if (!value)
        raiseRuleError(RuleError("not a number: \"" + text + "\""));
    return *value;
}

std::int16_t pictureIndexFromText(const std::string &text)
{
    const double rounded = std::nearbyint(numberFromText(text));
    if (rounded < std::numeric_limits<std::int16_t>::min() ||
        rounded > std::numeric_limits<std::int16_t>::max())
        raiseRuleError(RuleError("out of the 16-bit range: \"" + text + "\""));
    return static_cast<std::int16_t>(rounded);
}

std::string textFromConstant(std::int16_t value)
{
    return writeDecimal(value);
}

std::string textFromCalculation(double value)
{
    if (!std::isfinite(value))
        raiseRuleError(RuleError("not a finite number"));
    return writeDecimal(value);
}

double checkedSum(double a, double b)
{
    return checked([](double x, double y) { return x + y; }, a, b, "a sum");
}

double checkedDifference(double a, double b)
{
    return checked([](double x, double y) { return x - y; }, a, b, "a difference");
}
