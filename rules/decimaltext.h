// Decimal texts and doubles, converted exactly and without the C library's
// number formatting: the label texts are read and written here.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The double nearest to a decimal text (halves to even), for the form an
// optional minus, digits with at most one point, and an optional exponent
// ("12", "-0.5", "3.", ".25", "1e-3", "2E+8"). A text of any other form, a
// blank included, reads as nothing; a value past the largest double reads as
// an infinity, one below half the least as zero.
std::optional<double> readDecimal(std::string_view text);

// The fewest digits in fixed notation (no exponent) that read back as the
// same double, the nearest such text where there are two (halves to even):
// "0.1" for 0.1, "1000000" for 1e6, "0.30000000000000004" for 0.1 + 0.2.
// A negative value has a leading minus, zero none; the value must be
// finite.
std::string writeDecimal(double value);
