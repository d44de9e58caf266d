// SPDX-License-Identifier: GPL-3.0-or-later
// The program as it starts, quitting at the first paint of the spectrum: the whole process's
// start-up, measured by startup.sh against startup_bare.

#include "spectroscope/form5.h"

#include "quit_at_first_paint.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    Form5 form;
    QuitAtFirstPaint quit;
    form.findChild<QWidget*>(QStringLiteral("Picture1"))->installEventFilter(&quit);
    form.show();
    return app.exec();
}
