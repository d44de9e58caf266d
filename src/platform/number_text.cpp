// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/number_text.h"

#include <charconv>
#include <cmath>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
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

// Shortest round-trip digits, the locale ignored by design. The C++ library's to_chars gives
// them directly; a library without its floating-point overloads (emscripten's libc++) gets
// the same digits from printf at increasing precision until they read back.
#if !defined(__EMSCRIPTEN__)
struct ToChars {
    template <typename F>
    static std::string shortest(F magnitude, bool fixed)
    {
        char buf[64];
        const auto res = std::to_chars(buf, buf + sizeof buf, magnitude,
                                       fixed ? std::chars_format::fixed : std::chars_format::scientific);
        return {buf, res.ptr};
    }
    // `magnitude` to `digits` significant digits, read back as a double.
    static double rounded(float magnitude, int digits)
    {
        char buf[64];
        const auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::general, digits);
        double back = 0;
        std::from_chars(buf, res.ptr, back);
        return back;
    }
};
#endif

struct ViaPrintf {
    // printf's "%.*f" or "%.*e" at the fewest digits after the point that read back to the same
    // value: the definition of to_chars' shortest form.
    template <typename F>
    static std::string shortest(F magnitude, bool fixed)
    {
        // Fixed notation stops below 1e16 and above 1e-7: the digits of a double's exact value
        // end before the point's 64th place there.
        const int most = fixed ? 64 : std::numeric_limits<F>::max_digits10;
        char buf[128];
        std::string text;
        int binaryExponent = 0;
        const bool powerOfTwo = std::frexp(magnitude, &binaryExponent) == F(0.5);
        for (int precision = 0;; ++precision) {
            std::snprintf(buf, sizeof buf, fixed ? "%.*f" : "%.*e", precision, static_cast<double>(magnitude));
            text = buf;
            const F back = readBack<F>(text);
            if (back == magnitude || precision >= most)
                break;
            // Just above a power of two the values below lie twice as close: the nearest text
            // at this length can fall short where the next one up reads back.
            if (powerOfTwo && back < magnitude) {
                const std::string up = nextUp(text);
                if (readBack<F>(up) == magnitude) {
                    text = up;
                    break;
                }
            }
        }
        // The C library's locale may write the point as a comma.
        for (char& ch : text)
            if (!(ch >= '0' && ch <= '9') && ch != 'e' && ch != '+' && ch != '-')
                ch = '.';
        return text;
    }

    template <typename F>
    static F readBack(const std::string& text)
    {
        if constexpr (std::is_same_v<F, float>)
            return std::strtof(text.c_str(), nullptr);
        else
            return std::strtod(text.c_str(), nullptr);
    }

    // The text one unit up in its last digit: "1.2621774e-29" → "1.2621775e-29", "9.9" → "10.0".
    static std::string nextUp(std::string text)
    {
        const std::size_t end = std::min(text.find('e'), text.size());
        for (std::size_t i = end; i-- > 0;) {
            char& ch = text[i];
            if (ch < '0' || ch > '9')
                continue;
            if (ch != '9') {
                ++ch;
                return text;
            }
            ch = '0';
        }
        return "1" + text;
    }

    static double rounded(float magnitude, int digits)
    {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(magnitude));
        return std::strtod(buf, nullptr);
    }
};

template <typename Digits, typename F>
QString floatingText(F x)
{
    if (std::isnan(x))
        return QStringLiteral(" NaN");
    if (std::isinf(x))
        return x < 0 ? QStringLiteral("-Inf") : QStringLiteral(" Inf");
    if (x == 0)
        return QStringLiteral(" 0");
    const F magnitude = std::fabs(x);
    // Fixed notation for everything a label can meet; scientific only where fixed would
    // run to hundreds of digits.
    const bool fixed = magnitude >= F(1e-7) && magnitude < F(1e16);
    std::string digits = Digits::shortest(magnitude, fixed);
    if constexpr (std::is_same_v<F, float>) {
        // A single's fraction shows at most seven significant digits, as the labels always
        // have, although eight or nine may be needed to name the float exactly.
        if (fixed && magnitude != std::trunc(magnitude) && significantDigits(digits) > 7)
            // Seven digits read back as a double print as just those digits.
            digits = Digits::shortest(Digits::rounded(magnitude, 7), true);
    }
    if (digits.size() > 1 && digits[0] == '0' && digits[1] == '.')
        digits.erase(0, 1);
    return QString::fromLatin1((x < 0 ? "-" : " ") + digits);
}

#if defined(__EMSCRIPTEN__)
using Shortest = ViaPrintf;
#else
using Shortest = ToChars;
#endif

} // namespace

QString numberText(float x) { return floatingText<Shortest>(x); }
QString numberText(double x) { return floatingText<Shortest>(x); }
QString numberTextViaPrintf(float x) { return floatingText<ViaPrintf>(x); }
QString numberTextViaPrintf(double x) { return floatingText<ViaPrintf>(x); }

QString numberText(long long x)
{
    return (x < 0 ? QStringLiteral("-") : QStringLiteral(" "))
        + QString::number(x < 0 ? -static_cast<unsigned long long>(x) : static_cast<unsigned long long>(x));
}
