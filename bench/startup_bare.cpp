// The floor for start-up: a bare window of the main window's size showing one label, quitting at
// its first paint, as startup_lumenica quits at the first paint of the spectrum.

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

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
