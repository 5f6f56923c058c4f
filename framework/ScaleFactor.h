#pragma once

#include <cstdint>
#include <numeric>

namespace gv {

// Display pixels per program pixel, as a fraction: a whole number on a
// desktop that scales programs up, below one where the artwork must shrink
// to fit. Kept in lowest terms, so that `whole()` reads it.
class ScaleFactor {
public:
    constexpr ScaleFactor() = default;
    constexpr ScaleFactor(int whole)
        : ScaleFactor(whole, 1) {}
    constexpr ScaleFactor(int num, int den) {
        if (num <= 0 || den <= 0) return; // no picture is shown at nothing: 1
        const int g = std::gcd(num, den);
        m_num = num / g;
        m_den = den / g;
    }

    constexpr int num() const { return m_num; }
    constexpr int den() const { return m_den; }
    constexpr bool whole() const { return m_den == 1; }

    // Program pixels to display pixels, rounded down or up.
    constexpr int floor_of(int v) const { return floor_div(std::int64_t(v) * m_num, m_den); }
    constexpr int ceil_of(int v) const { return -floor_div(-std::int64_t(v) * m_num, m_den); }
    // Display pixels back to program pixels, rounded down: the program pixel
    // a display pixel shows (most of), for pointers left of the picture too.
    constexpr int floor_in_program(int v) const { return floor_div(std::int64_t(v) * m_den, m_num); }

    friend constexpr bool operator==(ScaleFactor, ScaleFactor) = default;
    friend constexpr bool operator<(ScaleFactor a, ScaleFactor b) {
        return std::int64_t(a.m_num) * b.m_den < std::int64_t(b.m_num) * a.m_den;
    }

private:
    static constexpr int floor_div(std::int64_t a, std::int64_t b) {
        const std::int64_t q = a / b;
        return int(q * b > a ? q - 1 : q);
    }

    int m_num { 1 };
    int m_den { 1 };
};

} // namespace gv
