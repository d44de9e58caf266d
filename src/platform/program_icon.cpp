// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/program_icon.h"

#include "platform/pictures.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

#include <array>
#include <iterator>
#include <memory>

namespace {

// The program's icon, decoding each drawing only when a size is asked for. Qt's own engine
// decodes every file it is given at once; Windows asks a window for two sizes of its icon, and
// a window that is never shown for none. It picks and scales the way Qt's own engine does:
// the smallest drawing at least as large as asked, else the largest, never enlarged.
class ProgramIconEngine : public QIconEngine {
public:
    ProgramIconEngine() : drawings_(std::make_shared<Drawings>()) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        const std::size_t i = nearest(size);
        QPixmap& drawing = (*drawings_)[i];
        if (drawing.isNull())
            drawing = pictures::pixmap(QStringLiteral(":/icon%1.png").arg(iconSizes[i]));
        QPixmap pm = drawing;
        const QSize shown = actualSize(size, mode, state);
        if (pm.size() != shown)
            pm = pm.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (mode != QIcon::Normal) {
            if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
                QStyleOption option;
                option.palette = QApplication::palette();
                pm = app->style()->generatedIconPixmap(mode, pm, &option);
            }
        }
        return pm;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const int n = iconSizes[nearest(size)];
        QSize actual(n, n);
        if (n > size.width() || n > size.height())
            actual.scale(size, Qt::KeepAspectRatio);
        return actual;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap pm = pixmap(rect.size() * ratio, mode, state);
        pm.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, pm);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        if (mode != QIcon::Normal || state != QIcon::Off)
            return {};
        return offeredIconSizes(QGuiApplication::platformName());
    }

    QIconEngine* clone() const override { return new ProgramIconEngine(*this); }
    QString key() const override { return QStringLiteral("ProgramIconEngine"); }
    bool isNull() override { return false; }

private:
    using Drawings = std::array<QPixmap, std::size(iconSizes)>;

    static std::size_t nearest(const QSize& size)
    {
        const qint64 asked = qint64(size.width()) * size.height();
        for (std::size_t i = 0; i < std::size(iconSizes); ++i) {
            if (qint64(iconSizes[i]) * iconSizes[i] >= asked)
                return i;
        }
        return std::size(iconSizes) - 1;
    }

    // Shared by the copies Qt makes of an icon, so each drawing is decoded once.
    std::shared_ptr<Drawings> drawings_;
};

} // namespace

QList<QSize> offeredIconSizes(QStringView platform)
{
    const int largest = platform == u"xcb" ? largestX11IconSize : iconSizes[std::size(iconSizes) - 1];
    QList<QSize> sizes;
    for (int n : iconSizes) {
        if (n <= largest)
            sizes.append(QSize(n, n));
    }
    return sizes;
}

QIcon programIcon()
{
    return QIcon(new ProgramIconEngine);
}
