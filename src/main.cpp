#include "spectroscope/form5.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    Form5 form;
    form.show();
    return app.exec();
}
