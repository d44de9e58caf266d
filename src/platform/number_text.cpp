#include "platform/number_text.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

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
