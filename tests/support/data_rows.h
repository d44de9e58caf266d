// SPDX-License-Identifier: GPL-3.0-or-later
// Data tables that cross two or more columns: every combination of their values is one row.
#pragma once

#include <QString>
#include <QtTest>

#include <utility>
#include <vector>

namespace fixture {

// One column of a data table and the values its rows take, each with the word it adds to the
// row's name.
template <typename T>
struct Axis {
    const char* column;
    std::vector<std::pair<const char*, T>> values;
};

namespace detail {

template <typename Fill>
void crossRows(const QString& name, const Fill& fill)
{
    QTestData& row = QTest::newRow(qPrintable(name));
    fill(row);
}

template <typename Fill, typename T, typename... Rest>
void crossRows(const QString& name, const Fill& fill, const Axis<T>& axis, const Axis<Rest>&... rest)
{
    for (const auto& [word, value] : axis.values) {
        const QString rowName = name.isEmpty() ? QString::fromUtf8(word) : name + u' ' + QString::fromUtf8(word);
        crossRows(
            rowName,
            [&fill, &value](QTestData& row) {
                fill(row);
                row << value;
            },
            rest...);
    }
}

} // namespace detail

// Declares the axes' columns and adds one row for each combination of their values, named by
// the values' words in axis order ("mixture synthetic"); the last axis varies fastest.
template <typename... T>
void addCrossedRows(const Axis<T>&... axes)
{
    (QTest::addColumn<T>(axes.column), ...);
    detail::crossRows(QString(), [](QTestData&) {}, axes...);
}

} // namespace fixture
