// Enlarges a small pixel-art icon by a whole-number factor for the larger hicolor sizes.
// Nearest-neighbour scaling keeps every source pixel a crisp square instead of a blur.
#include <QImage>
#include <QString>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <in.png> <factor> <out.png>\n", argv[0]);
        return 2;
    }
    QImage source(QString::fromLocal8Bit(argv[1]));
    if (source.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    bool ok = false;
    const int factor = QString::fromLocal8Bit(argv[2]).toInt(&ok);
    if (!ok || factor < 1) {
        std::fprintf(stderr, "factor must be a positive whole number: %s\n", argv[2]);
        return 2;
    }
    const QImage scaled = source.scaled(source.size() * factor, Qt::IgnoreAspectRatio,
                                        Qt::FastTransformation);
    if (!scaled.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
