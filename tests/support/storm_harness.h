// SPDX-License-Identifier: GPL-3.0-or-later
// What a seeded storm of input needs besides the pupil: its seeds from the environment, and a
// watch on windows that the program never opens.
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace fixture {

// "1-5", "3,7,10-12": the seeds in order; nothing for a text of another form.
std::optional<std::vector<unsigned>> parseSeeds(const QString& text);

// Reports every window that opens besides the two designed ones, the key help, and the dialogs
// that `dialog` takes (those of a worksheet key the storm has just pressed): a popup menu or a
// stray dialog would hold the pupil's input in a modal loop of its own. Such a window is closed
// again through the event queue, so its modal loop ends.
class StrayWindowWatch : public QObject {
public:
    StrayWindowWatch(std::function<void(QWidget*)> seen, std::function<bool(QWidget*)> dialog);
    ~StrayWindowWatch() override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    std::function<void(QWidget*)> seen_;
    std::function<bool(QWidget*)> dialog_;
};

} // namespace fixture
