// The pour rule and the position notation.
#include "flaskamounts.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

bool FlaskAmounts::keepsInvariant() const
{
    int total = 0;
    for (FlaskIndex i : kAllFlasks) {
        // The total alone would accept 12,-2,0, which also sums to 10, so each flask's own range
        // is tested too.
        if (litres[i] < 0 || litres[i] > kCapacity[i])
            return false;
        total += litres[i];
    }
    return total == kCapacity[LargestFlask];
}

std::string FlaskAmounts::toString() const
{
    return std::to_string(litres[0]) + "," + std::to_string(litres[1]) + "," +
           std::to_string(litres[2]);
}

FlaskAmounts FlaskAmounts::fromString(const std::string &text)
{
    FlaskAmounts amounts;
    std::istringstream in(text);
    char comma1 = 0, comma2 = 0;
    // Blanks between the parts and at the end are skipped, but anything else after the third
    // number fails. Ranges are not checked here: 8,8,8 parses, and only keepsInvariant turns it
    // down.
    if (!(in >> amounts.litres[0] >> comma1 >> amounts.litres[1] >> comma2 >> amounts.litres[2]) ||
        comma1 != ',' || comma2 != ',' || !(in >> std::ws).eof()) {
#if defined(__cpp_exceptions)
        throw std::invalid_argument("not a position: " + text);
#else
        std::abort(); // only the tests write positions, and they have exceptions
#endif
    }
    return amounts;
}

FlaskAmounts Pour(const FlaskAmounts &amounts, FlaskIndex source, FlaskIndex destination)
{
    FlaskAmounts after = amounts;
    // Pouring middle into smallest from 3,7,0 moves min(7, 3 - 0) = 3 and gives 3,4,3; the total
    // stays 10.
    const int moved = std::min(amounts[source], kCapacity[destination] - amounts[destination]);
    after[source] -= moved;
    after[destination] += moved;
    return after;
}
