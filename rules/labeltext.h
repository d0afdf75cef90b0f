// Numbers as the window holds them: the decimal texts of its labels.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

// Raised when a label holds something that is not a number, when arithmetic
// on label values leaves the representable range, or when a picture index
// lies outside its store. The window reports it to the player and ends.
class RuleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Raises the error: throws it, or, in a program built without exceptions
// (the browser edition), hands it to the handler set by onRuleError and
// ends the program there.
[[noreturn]] void raiseRuleError(const RuleError &error);
// The handler of a raised error in a program built without exceptions: it
// reports the fault, and the program ends as it returns.
void onRuleError(void (*handler)(const RuleError &error));

// A label's text read as a finite double, surrounding blanks allowed, or
// nothing.
std::optional<double> numberInText(const std::string &text);

// A label's text read as a double. The whole text must be a finite decimal
// number (surrounding blanks allowed); anything else raises RuleError rather
// than quietly reading as zero.
double numberFromText(const std::string &text);

// A flask's picture index, taken from its amount label's text through a
// 16-bit integer, rounding halves to even.
std::int16_t pictureIndexFromText(const std::string &text);

// The label texts are written two ways, as the game always has: an amount the
// pour sets outright (full, empty, a known rest) through a 16-bit integer, a
// calculated sum or difference straight from the double. Both give the same
// digits for every amount; only the calculated one can go out of range.

// A constant written as plain decimal digits.
std::string textFromConstant(std::int16_t value);

// A computed value written as plain decimal digits: no exponent, no
// grouping, no sign for zero, also for counts in the millions.
std::string textFromCalculation(double value);

// Sum and difference followed by the check of the floating-point status
// (invalid operation, division by zero, overflow).
double checkedSum(double a, double b);
double checkedDifference(double a, double b);
