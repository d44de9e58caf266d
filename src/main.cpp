// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/program.h"
#include "platform/qt_translation.h"
#include "platform/window_scale.h"
#include "spectroscope/form5.h"

#include <QApplication>

#ifdef Q_OS_WASM
#include "both_windows/texts.h"
#include "platform/web_page.h"
#endif

int main(int argc, char* argv[])
{
#ifdef Q_OS_WASM
    web_page::prepare();
#endif
    QApplication app(argc, argv);
    program::identify(app);
    qt_translation::install(app);
    // A second copy started beside the first opens offset, not exactly on top of it.
    const program::Copy copy;
    WindowScale::setOpeningOffset(copy.openingOffset());
    Form5 form;
#ifdef Q_OS_WASM
    // The browser's page is the screen: the page decides where the window stands.
    web_page::show(&form, shared_texts::webPage);
#else
    form.show();
#endif
    return app.exec();
}
