// SPDX-License-Identifier: GPL-3.0-or-later
// The floor for start-up: a bare window of the main window's size showing one label, quitting at
// its first paint, as startup_lumenica quits at the first paint of the spectrum.

#include "quit_at_first_paint.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Люменика"));
    window.setGeometry(126, 123, 1001, 567);
    auto* label = new QLabel(QStringLiteral("Выберите химический элемент"), &window);
    label->setGeometry(10, 10, 400, 30);
    QuitAtFirstPaint quit;
    label->installEventFilter(&quit);
    window.show();
    return app.exec();
}
