// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/number_text.h"

#include <charconv>
#include <cmath>
#include <string>
#include <type_traits>

namespace {

// Digits from the first non-zero one on; the point does not count.
int significantDigits(const std::string& digits)
{
    int n = 0;
    bool started = false;
    for (const char ch : digits) {
        if (ch < '0' || ch > '9')
            continue;
        started = started || ch != '0';
        n += started;
    }
    return n;
}

// Shortest round-trip digits come from to_chars, which ignores the locale by design.
template <typename F>
QString floatingText(F x)
{
    if (std::isnan(x))
        return QStringLiteral(" NaN");
    if (std::isinf(x))
        return x < 0 ? QStringLiteral("-Inf") : QStringLiteral(" Inf");
    if (x == 0)
        return QStringLiteral(" 0");
    char buf[64];
    const F magnitude = std::fabs(x);
    // Fixed notation for everything a label can meet; scientific only where fixed would
    // run to hundreds of digits.
    const bool fixed = magnitude >= F(1e-7) && magnitude < F(1e16);
    auto res = std::to_chars(buf, buf + sizeof buf, magnitude,
                             fixed ? std::chars_format::fixed : std::chars_format::scientific);
    std::string digits(buf, res.ptr);
    if constexpr (std::is_same_v<F, float>) {
        // A single's fraction shows at most seven significant digits, as the labels always
        // have, although eight or nine may be needed to name the float exactly.
        if (fixed && magnitude != std::trunc(magnitude) && significantDigits(digits) > 7) {
            res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::general, 7);
            double rounded = 0;
            std::from_chars(buf, res.ptr, rounded);
            // Seven digits read back as a double print as just those digits.
            res = std::to_chars(buf, buf + sizeof buf, rounded, std::chars_format::fixed);
            digits.assign(buf, res.ptr);
        }
    }
    if (digits.size() > 1 && digits[0] == '0' && digits[1] == '.')
        digits.erase(0, 1);
    return QString::fromLatin1((x < 0 ? "-" : " ") + digits);
}

} // namespace

QString numberText(float x) { return floatingText(x); }
QString numberText(double x) { return floatingText(x); }

QString numberText(long long x)
{
    return (x < 0 ? QStringLiteral("-") : QStringLiteral(" "))
        + QString::number(x < 0 ? -static_cast<unsigned long long>(x) : static_cast<unsigned long long>(x));
}
