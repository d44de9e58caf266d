// The program as it starts, quitting at the first paint of the spectrum: the whole process's
// start-up, measured by startup.sh against startup_bare.

#include "spectroscope/form5.h"

#include <QApplication>
#include <QTimer>

namespace {

class QuitAtFirstPaint : public QObject {
protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return QObject::eventFilter(o, e);
    }
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    Form5 form;
    QuitAtFirstPaint quit;
    form.findChild<QWidget*>(QStringLiteral("Picture1"))->installEventFilter(&quit);
    form.show();
    return app.exec();
}
