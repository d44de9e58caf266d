// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt_translation.h"
#include "spectroscope/form5.h"

#include <QApplication>

#ifdef Q_OS_WASM
#include "platform/web_page.h"
#endif

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    qt_translation::install(app);
    Form5 form;
#ifdef Q_OS_WASM
    // The browser's page is the screen: the page decides where the window stands.
    web_page::show(&form);
#else
    form.show();
#endif
    return app.exec();
}
