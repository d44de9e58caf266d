// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/program.h"
#include "both_windows/language.h"
#include "platform/quiet_session.h"
#include "design/window_scale.h"
#include "platform/x11_colour_map.h"
#include "spectroscope/form5.h"

#include <QApplication>

#ifdef Q_OS_WASM
#include "both_windows/texts.h"
#include "web/web_page.h"
#endif

int main(int argc, char* argv[])
{
#ifndef Q_OS_WASM
    // Qt reads the factor as the application is made; 0 hung the opening and a negative one
    // crashed the first paint. A factor no screen can draw at starts at the nearest that draws.
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
        const QByteArray asked = qgetenv("QT_SCALE_FACTOR");
        const QByteArray held = window_scale::heldScaleFactor(asked);
        if (held != asked)
            qputenv("QT_SCALE_FACTOR", held);
    }
#endif
    quiet_session::withoutStartingServices();
#ifdef Q_OS_WASM
    web_page::prepare();
#endif
    QApplication app(argc, argv);
    quiet_session::keepNoSettings();
    program::identify(app);
    x11_colour_map::useScreenDefault(app);
    // Russian unless asked by name; the system's language never decides it.
    language::install(app, language::fromArguments(QCoreApplication::arguments()));
    // A second copy started beside the first opens offset, not exactly on top of it.
    const program::Copy copy;
    WindowScale::setOpeningOffset(copy.openingOffset());
    Form5 form;
#ifdef Q_OS_WASM
    // The browser's page is the screen: the page decides where the window stands.
    const shared_texts::WebPageTexts pageTexts = shared_texts::webPageShown();
    web_page::show(&form, {.turnDevice = pageTexts.turnDevice, .tooSmall = pageTexts.tooSmall});
#else
    form.show();
#endif
    return app.exec();
}
