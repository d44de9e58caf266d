// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/storm_harness.h"

#include <QApplication>
#include <QEvent>
#include <QStringList>
#include <QWidget>

namespace fixture {

// Expands seed lists into numbers and, through an event filter on the whole application, catches
// unexpected windows as they are shown, reporting each at once and closing it later from the event
// loop.
std::optional<std::vector<unsigned>> parseSeeds(const QString& text)
{
    std::vector<unsigned> seeds;
    for (const QString& part : text.split(u',', Qt::SkipEmptyParts)) {
        const QStringList ends = part.trimmed().split(u'-');
        bool okFirst = false;
        bool okLast = false;
        const unsigned first = ends.value(0).toUInt(&okFirst);
        const unsigned last = ends.size() == 2 ? ends[1].toUInt(&okLast) : first;
        // The order check comes before the subtraction, which would wrap for unsigned values:
        // "5-3" is refused, "3-5" gives 3, 4, 5. One bad part discards the whole list.
        if (!okFirst || ends.size() > 2 || (ends.size() == 2 && (!okLast || last < first || last - first > 100000)))
            return std::nullopt;
        for (unsigned s = first; s <= last; ++s)
            seeds.push_back(s);
    }
    // Empty parts are skipped, so "" and "," arrive here without a seed.
    if (seeds.empty())
        return std::nullopt;
    return seeds;
}

StrayWindowWatch::StrayWindowWatch(std::function<void(QWidget*)> seen, std::function<bool(QWidget*)> dialog)
    : seen_(std::move(seen)), dialog_(std::move(dialog))
{
    qApp->installEventFilter(this);
}

StrayWindowWatch::~StrayWindowWatch() { qApp->removeEventFilter(this); }

bool StrayWindowWatch::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::Show && o->isWidgetType()) {
        auto* w = static_cast<QWidget*>(o);
        const QString name = w->objectName();
        if (w->isWindow() && name != QLatin1String("Form5") && name != QLatin1String("Form12")
            && name != QLatin1String("KeyHelp") && !dialog_(w)) {
            seen_(w);
            // Queued because the window is still being shown here, and a modal loop may start only
            // afterwards; if the widget is destroyed first, Qt drops the call.
            QMetaObject::invokeMethod(w, &QWidget::close, Qt::QueuedConnection);
        }
    }
    return QObject::eventFilter(o, e);
}

} // namespace fixture
