// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt_translation.h"
#include "spectroscope/form5.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    qt_translation::install(app);
    Form5 form;
    form.show();
    return app.exec();
}
