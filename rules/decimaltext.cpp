// Exact decimal reading and writing of doubles over a small unsigned big
// integer; see decimaltext.h.
#include "decimaltext.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int kMantissaBits = 53;
constexpr int kLeastExponent = -1074; // of the least subnormal's bit
// Past these decimal exponents of the leading digit a value is an infinity
// or rounds to zero: the largest double is below 1.8e308, half the least
// above 2.4e-324.
constexpr int kMostDecimalExponent = 309;
constexpr int kLeastDecimalExponent = -325;
constexpr std::uint64_t kTenToNine = 1000000000;
// Every integer up to 2^53 is a double, and so is every power of ten up to
// 10^22: a significand and a power of ten both within those are exact
// doubles, and one multiplication or division of the two rounds once, to
// the nearest double. The label texts (amounts, the move count) are all of
// that kind, and are read that way without the big integers.
constexpr std::uint64_t kExactIntegers = std::uint64_t(1) << kMantissaBits;
constexpr int kExactPowersOfTen = 22;

// An unsigned integer of any size, in 32-bit limbs, least significant first,
// with no leading zero limb (zero has none at all).
class BigNumber {
public:
    BigNumber() = default;
    explicit BigNumber(std::uint64_t value)
    {
        for (; value != 0; value >>= 32)
            m_limbs.push_back(std::uint32_t(value));
    }

    bool isZero() const { return m_limbs.empty(); }

    int bitLength() const
    {
        if (m_limbs.empty())
            return 0;
        return int(m_limbs.size() - 1) * 32 + std::bit_width(m_limbs.back());
    }

    // this = this * factor + addend
    void multiplyAdd(std::uint32_t factor, std::uint32_t addend)
    {
        std::uint64_t carry = addend;
        for (std::uint32_t &limb : m_limbs) {
            carry += std::uint64_t(limb) * factor;
            limb = std::uint32_t(carry);
            carry >>= 32;
        }
        if (carry != 0)
            m_limbs.push_back(std::uint32_t(carry));
        trim();
    }

    void multiplyByPowerOfTen(int exponent)
    {
        for (; exponent >= 9; exponent -= 9)
            multiplyAdd(kTenToNine, 0);
        std::uint32_t rest = 1;
        for (; exponent > 0; --exponent)
            rest *= 10;
        multiplyAdd(rest, 0);
    }

    BigNumber shiftedLeft(int bits) const
    {
        if (isZero())
            return {};
        BigNumber result;
        result.m_limbs.assign(size_t(bits / 32), 0);
        const int within = bits % 32;
        std::uint32_t carry = 0;
        for (std::uint32_t limb : m_limbs) {
            result.m_limbs.push_back(within == 0 ? limb : (limb << within) | carry);
            carry = within == 0 ? 0 : limb >> (32 - within);
        }
        if (carry != 0)
            result.m_limbs.push_back(carry);
        return result;
    }

    // The low bits below the given bit, and this shifted right past them.
    BigNumber splitBelow(int bits)
    {
        BigNumber low;
        const size_t whole = std::min(size_t(bits / 32), m_limbs.size());
        low.m_limbs.assign(m_limbs.begin(), m_limbs.begin() + std::ptrdiff_t(whole));
        m_limbs.erase(m_limbs.begin(), m_limbs.begin() + std::ptrdiff_t(whole));
        const int within = bits % 32;
        if (within != 0 && !m_limbs.empty()) {
            low.m_limbs.push_back(m_limbs.front() & ((std::uint32_t(1) << within) - 1));
            for (size_t k = 0; k < m_limbs.size(); ++k) {
                const std::uint32_t next = k + 1 < m_limbs.size() ? m_limbs[k + 1] : 0;
                m_limbs[k] = (m_limbs[k] >> within) | (next << (32 - within));
            }
        }
        low.trim();
        trim();
        return low;
    }

    // -1, 0 or 1 as this is less than, equal to or greater than other.
    int compare(const BigNumber &other) const
    {
        if (m_limbs.size() != other.m_limbs.size())
            return m_limbs.size() < other.m_limbs.size() ? -1 : 1;
        for (size_t k = m_limbs.size(); k-- > 0;)
            if (m_limbs[k] != other.m_limbs[k])
                return m_limbs[k] < other.m_limbs[k] ? -1 : 1;
        return 0;
    }

    // this -= other; other is at most this.
    void subtract(const BigNumber &other)
    {
        std::int64_t borrow = 0;
        for (size_t k = 0; k < m_limbs.size(); ++k) {
            std::int64_t difference = std::int64_t(m_limbs[k]) - borrow -
                                      (k < other.m_limbs.size() ? other.m_limbs[k] : 0);
            borrow = difference < 0 ? 1 : 0;
            m_limbs[k] = std::uint32_t(difference + (borrow << 32));
        }
        trim();
    }

    // this = this / divisor; the remainder.
    std::uint32_t divide(std::uint32_t divisor)
    {
        std::uint64_t rest = 0;
        for (size_t k = m_limbs.size(); k-- > 0;) {
            rest = (rest << 32) | m_limbs[k];
            m_limbs[k] = std::uint32_t(rest / divisor);
            rest %= divisor;
        }
        trim();
        return std::uint32_t(rest);
    }

    std::string digits() const
    {
        if (isZero())
            return "0";
        BigNumber rest = *this;
        std::string reversed;
        while (!rest.isZero()) {
            std::uint32_t group = rest.divide(kTenToNine);
            for (int k = 0; k < 9 && (group != 0 || !rest.isZero()); ++k, group /= 10)
                reversed.push_back(char('0' + group % 10));
        }
        return {reversed.rbegin(), reversed.rend()};
    }

private:
    void trim()
    {
        while (!m_limbs.empty() && m_limbs.back() == 0)
            m_limbs.pop_back();
    }

    std::vector<std::uint32_t> m_limbs;
};

// The quotient of numerator / denominator, below 2^56, and whether the rest
// is below, at or above half the denominator (-1, 0, 1).
struct Quotient {
    std::uint64_t value = 0;
    int restAgainstHalf = -1;
};

Quotient divide(BigNumber numerator, const BigNumber &denominator)
{
    Quotient quotient;
    for (int bit = 55; bit >= 0; --bit) {
        const BigNumber part = denominator.shiftedLeft(bit);
        if (numerator.compare(part) >= 0) {
            numerator.subtract(part);
            quotient.value |= std::uint64_t(1) << bit;
        }
    }
    quotient.restAgainstHalf =
        numerator.isZero() ? -2 : numerator.shiftedLeft(1).compare(denominator);
    return quotient;
}

double exactPowerOfTen(int exponent)
{
    double power = 1;
    for (int k = 0; k < exponent; ++k)
        power *= 10; // exact up to 10^22
    return power;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The significand a decimal's digits make (the point and leading zeros
// among them change nothing).
BigNumber significandOf(std::string_view digits)
{
    BigNumber significand;
    for (char c : digits)
        if (isDigit(c))
            significand.multiplyAdd(10, std::uint32_t(c - '0'));
    return significand;
}

// The double nearest to significand * 10^exponent, the significand the
// digits make, not zero; small is that significand where it is at most
// 2^53, and above otherwise.
double nearestDouble(std::string_view digits, std::uint64_t small, int significantDigits,
                     int exponent)
{
    if (small <= kExactIntegers && std::abs(exponent) <= kExactPowersOfTen)
        return exponent >= 0 ? double(small) * exactPowerOfTen(exponent)
                             : double(small) / exactPowerOfTen(-exponent);
    if (significantDigits + exponent - 1 > kMostDecimalExponent)
        return HUGE_VAL;
    if (significantDigits + exponent - 1 < kLeastDecimalExponent)
        return 0;
    BigNumber numerator = significandOf(digits);
    BigNumber denominator(1);
    if (exponent >= 0)
        numerator.multiplyByPowerOfTen(exponent);
    else
        denominator.multiplyByPowerOfTen(-exponent);
    // The value lies within a factor of two of 2^estimate; its bits from
    // 2^(estimate - 54) on make a quotient of 54 to 56 bits, fewer for a
    // subnormal, and the rounding looks at those past the 53 kept.
    const int estimate = numerator.bitLength() - denominator.bitLength();
    int binaryExponent = std::max(estimate - kMantissaBits - 1, kLeastExponent);
    if (binaryExponent < 0)
        numerator = numerator.shiftedLeft(-binaryExponent);
    else
        denominator = denominator.shiftedLeft(binaryExponent);
    const Quotient quotient = divide(numerator, denominator);
    std::uint64_t kept = quotient.value;
    int againstHalf = quotient.restAgainstHalf;
    int dropped = 0;
    while ((kept >> dropped) >> kMantissaBits != 0)
        ++dropped;
    if (dropped > 0) {
        const std::uint64_t lost = kept & ((std::uint64_t(1) << dropped) - 1);
        const std::uint64_t half = std::uint64_t(1) << (dropped - 1);
        againstHalf = lost < half ? -1 : lost > half ? 1 : (againstHalf == -2 ? 0 : 1);
        kept >>= dropped;
        binaryExponent += dropped;
    } else if (againstHalf == -2) {
        againstHalf = -1;
    }
    if (againstHalf > 0 || (againstHalf == 0 && (kept & 1) != 0))
        ++kept;
    // Exact: kept has at most 53 bits (or is 2^53) and the exponent is at
    // least the subnormals'; only a value past the largest double rounds,
    // to an infinity.
    return std::ldexp(double(kept), binaryExponent);
}

// A double as significand * 2^exponent, both exact.
struct BinaryParts {
    std::uint64_t significand = 0;
    int exponent = 0;
};

BinaryParts binaryParts(double magnitude)
{
    // Toolchain workaround (Emscripten 3.1.6's libc++ 14 has no
    // std::bit_cast): the bits copied.
    std::uint64_t bits = 0;
    std::memcpy(&bits, &magnitude, sizeof bits);
    const int biased = int(bits >> 52) & 0x7ff;
    const std::uint64_t fraction = bits & ((std::uint64_t(1) << 52) - 1);
    if (biased == 0)
        return {fraction, kLeastExponent};
    return {fraction | (std::uint64_t(1) << 52), biased - 1075};
}

// The integer's digits with the point placed before the last `decimals`.
std::string withPoint(std::string digits, int decimals)
{
    if (decimals == 0)
        return digits;
    if (int(digits.size()) <= decimals)
        digits.insert(0, size_t(decimals + 1) - digits.size(), '0');
    digits.insert(digits.size() - size_t(decimals), 1, '.');
    return digits;
}

} // namespace

std::optional<double> readDecimal(std::string_view text)
{
    const char *c = text.data();
    const char *last = text.data() + text.size();
    const bool negative = c != last && *c == '-';
    if (negative)
        ++c;
    const char *first = c;
    std::uint64_t small = 0; // the significand while it is at most 2^53
    int significantDigits = 0;
    int exponent = 0; // of the last digit read into the significand
    bool anyDigit = false;
    bool point = false;
    for (; c != last; ++c) {
        if (*c == '.' && !point) {
            point = true;
            continue;
        }
        if (!isDigit(*c))
            break;
        anyDigit = true;
        if (point)
            --exponent;
        if (significantDigits == 0 && *c == '0')
            continue;
        // Past 2^53 it is no longer read: it stays above 2^53.
        if (small <= kExactIntegers)
            small = small * 10 + std::uint64_t(*c - '0');
        ++significantDigits;
    }
    if (!anyDigit)
        return std::nullopt;
    const std::string_view digits(first, size_t(c - first));
    if (c != last && (*c == 'e' || *c == 'E')) {
        ++c;
        const bool negativeExponent = c != last && *c == '-';
        if (c != last && (*c == '+' || *c == '-'))
            ++c;
        if (c == last || !isDigit(*c))
            return std::nullopt;
        // Far past any double's exponent, more digits change nothing.
        int written = 0;
        for (; c != last && isDigit(*c); ++c)
            written = std::min(written * 10 + (*c - '0'), 100000);
        exponent += negativeExponent ? -written : written;
    }
    if (c != last)
        return std::nullopt;
    const double magnitude =
        significantDigits == 0 ? 0.0 : nearestDouble(digits, small, significantDigits, exponent);
    return negative ? -magnitude : magnitude;
}

std::string writeDecimal(double value)
{
    if (value == 0)
        return "0";
    const std::string sign = value < 0 ? "-" : "";
    const double magnitude = std::fabs(value);
    // A whole number below 2^53, as every label's is, is its own digits.
    if (magnitude < double(kExactIntegers) && magnitude == std::floor(magnitude)) {
        std::string digits;
        for (auto whole = std::uint64_t(magnitude); whole != 0; whole /= 10)
            digits.insert(digits.begin(), char('0' + whole % 10));
        return sign + digits;
    }
    const BinaryParts parts = binaryParts(magnitude);
    if (parts.exponent >= 0)
        return sign + BigNumber(parts.significand).shiftedLeft(parts.exponent).digits();
    // A value with a fraction: the fewest decimals whose nearest multiple
    // of a unit of the last decimal (or, where only it reads back, the other
    // neighbour) reads back as the value. The exact value has at most 1074
    // decimals.
    BigNumber scaled(parts.significand);
    const int fractionBits = -parts.exponent;
    for (int decimals = 0;; ++decimals) {
        BigNumber whole = scaled;
        const BigNumber rest = whole.splitBelow(fractionBits);
        if (rest.isZero())
            return sign + withPoint(whole.digits(), decimals);
        const BigNumber unit = BigNumber(1).shiftedLeft(fractionBits);
        const int againstHalf = rest.shiftedLeft(1).compare(unit);
        BigNumber above = whole;
        above.multiplyAdd(1, 1);
        const std::string below = withPoint(whole.digits(), decimals);
        const std::string over = withPoint(above.digits(), decimals);
        const bool belowReads = readDecimal(below) == magnitude;
        const bool overReads = readDecimal(over) == magnitude;
        const bool belowNearer = againstHalf < 0 || (againstHalf == 0 && whole.divide(2) == 0);
        if (belowReads && (!overReads || belowNearer))
            return sign + below;
        if (overReads)
            return sign + over;
        scaled.multiplyAdd(10, 0);
    }
}
