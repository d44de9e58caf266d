// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/pictures.h"

#include <QImageReader>

namespace pictures {

namespace {

struct PngReader : QImageReader {
    explicit PngReader(const QString& resource) : QImageReader(resource, "png")
    {
        // The name alone is a first guess; with detection on, data that fails as PNG would be
        // tried as other formats.
        setAutoDetectImageFormat(false);
    }
};

} // namespace

QImage image(const QString& resource)
{
    return PngReader(resource).read();
}

QSize size(const QString& resource)
{
    return PngReader(resource).size();
}

QPixmap pixmap(const QString& resource)
{
    // A failed read gives a null image, which becomes a null pixmap.
    return QPixmap::fromImage(image(resource));
}

} // namespace pictures
