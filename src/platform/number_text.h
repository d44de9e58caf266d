// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The text of a number as every label shows it: a blank where a minus would stand, the point
// as separator whatever the locale, no 0 before the point, and the shortest digits that read
// back to the same value at the argument's own precision.
QString numberText(float x);
QString numberText(double x);
QString numberText(long long x);
// The same texts through the C library's printf and strtod, for a C++ library without
// floating-point to_chars; numberText takes this path there (the web build).
QString numberTextViaPrintf(float x);
QString numberTextViaPrintf(double x);
inline QString numberText(int x) { return numberText(static_cast<long long>(x)); }
