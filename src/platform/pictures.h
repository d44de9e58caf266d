// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

// The program's own pictures, all PNG files among its resources (":/image1.png"). Read as
// PNG by name: a reader left to guess the format first loads every image-format plug-in Qt
// has to ask each of them, which costs the start-up more than decoding the pictures does.
namespace pictures {

QImage image(const QString& resource);
// The picture's size from its header, without decoding it.
QSize size(const QString& resource);
QPixmap pixmap(const QString& resource);

} // namespace pictures
