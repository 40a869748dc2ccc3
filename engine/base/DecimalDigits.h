// A number as a short decimal digit string: the common ground of fixed, grouped, custom and shortest text.
#pragma once

#include <cstdint>
#include <string>

namespace engine
{

class DecimalDigits
{
public:
    // Enough for the 20 digits of a 64-bit integer and the 17 of a shortest double.
    static constexpr int kMaxDigits = 24;

    static DecimalDigits FromInteger(std::uint64_t magnitude, bool negative);
    static DecimalDigits FromInt64(std::int64_t value);
    // The double correctly rounded to `significant` digits (1..17); value must be finite.
    static DecimalDigits FromDouble(double value, int significant);
    // The fewest digits that read back as the same value; value must be finite.
    static DecimalDigits Shortest(double value);
    static DecimalDigits Shortest(float value);

    // Keeps `decimals` digits after the point (negative: rounds to tens, hundreds...), halves away from zero.
    void RoundHalfAwayFromZero(int decimals);
    void ScaleByPowerOfTen(int power);  // multiplies by 10^power

    bool IsZero() const { return count == 0; }
    bool IsNegative() const { return negative; }
    int DigitCount() const { return count; }
    int PointPosition() const { return point; }  // value = 0.d1d2d3... x 10^point
    // Digit at index i of the digit string (0 = most significant); '0' outside the stored digits.
    char Digit(int index) const { return index >= 0 && index < count ? digits[index] : '0'; }

    // "-1,234.50": fixed notation with `decimals` digits (no rounding here), minus only when not zero.
    void AppendFixed(std::string& out, int decimals, bool grouping) const;
    // Plain digits, or "1.5E+20" / "1E-05" when the point lies beyond max(digits, threshold) or below -3.
    void AppendGeneral(std::string& out, int threshold) const;
    // "NaN", "Infinity", "-Infinity"; false (nothing appended) for a finite value.
    static bool AppendNonFinite(std::string& out, double value);

private:
    void ReadScientific(const char* first, const char* last);
    void TrimTrailingZeros();

    char digits[kMaxDigits] = {};
    int count = 0;
    int point = 0;
    bool negative = false;
};

}  // namespace engine
