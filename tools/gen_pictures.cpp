// SPDX-License-Identifier: GPL-3.0-or-later
// Draws every picture the program ships, from geometry and a small table of band colours, so the
// assets can be rebuilt byte for byte: gen_pictures <output folder>

#include "spectrum/band_picture.h"
#include "spectrum/mixing_print.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QString>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// ---------------------------------------------------------------------------------------------
// The continuous band: the main picture and the band itself are the program's own
// (spectrum/band_picture), so the picture it draws at start-up is this file's, pixel for pixel.

constexpr int kSpectrumWidth = band_picture::width;
constexpr int kSpectrumHeight = band_picture::height;

double mixingColumn(double nm) { return mixing_print::column(nm); }

const band_picture::Band& mixingBand()
{
    static const band_picture::Band band(mixingColumn);
    return band;
}

QColor bandColour(int column) { return QColor(band_picture::mainBand().at(column)); }

QImage mixingPicture()
{
    QImage img(kSpectrumWidth, kSpectrumHeight, QImage::Format_RGB32);
    img.fill(Qt::black);
    band_picture::drawBand(img, mixingBand());
    mixing_print::print(img, 1.0);
    return img;
}

// ---------------------------------------------------------------------------------------------
// Shared bits of the illustrations

// Saturated colours for the little fans, red first: red bends least in a prism.
constexpr std::array<QRgb, 6> kRainbow{
    qRgb(226, 30, 38), qRgb(250, 140, 20), qRgb(250, 222, 30),
    qRgb(50, 176, 70), qRgb(30, 110, 220), qRgb(120, 50, 190),
};

// Opaque pictures are RGB so their files carry no alpha channel; only the icon needs one.
QImage blank(int w, int h, QColor fill)
{
    QImage img(w, h, fill.alpha() == 255 ? QImage::Format_RGB32 : QImage::Format_ARGB32);
    img.fill(fill);
    return img;
}

void fillBackground(QPainter& p, const QRectF& r)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(248, 249, 252));
    g.setColorAt(1, QColor(226, 231, 238));
    p.fillRect(r, g);
}

QPolygonF triangle(QPointF a, QPointF b, QPointF c)
{
    return QPolygonF{QList<QPointF>{a, b, c}};
}

QPointF lerp(QPointF a, QPointF b, double t)
{
    return a + (b - a) * t;
}

void drawGlassPrism(QPainter& p, const QPolygonF& tri, double outline)
{
    QLinearGradient g(tri.boundingRect().topLeft(), tri.boundingRect().bottomRight());
    g.setColorAt(0, QColor(215, 235, 250, 230));
    g.setColorAt(1, QColor(140, 180, 215, 230));
    p.setBrush(g);
    p.setPen(QPen(QColor(60, 90, 130), outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolygon(tri);
}

// A beam drawn as a light core inside a darker rim, so white light still shows on a light page.
void drawWhiteBeam(QPainter& p, QPointF from, QPointF to, double width)
{
    p.setPen(QPen(QColor(150, 150, 150), width + 2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(from, to);
    p.setPen(QPen(QColor(255, 255, 250), width, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(from, to);
}

// Wedges leaving `origin` and covering `from`..`to` at the far end, in rainbow order.
void drawFan(QPainter& p, QPointF origin, QPointF from, QPointF to)
{
    p.setPen(Qt::NoPen);
    const int n = static_cast<int>(kRainbow.size());
    for (int i = 0; i < n; ++i) {
        p.setBrush(QColor(kRainbow[i]));
        // A sliver of overlap hides the hairline seams antialiasing leaves between wedges.
        const QPointF a = lerp(from, to, double(i) / n);
        const QPointF b = lerp(from, to, std::min(1.0, (i + 1.08) / n));
        p.drawPolygon(triangle(origin, a, b));
    }
}

// The real band squeezed into a strip, for the illustrations' "what the eye sees".
void drawBandStrip(QPainter& p, const QRect& r)
{
    for (int x = 0; x < r.width(); ++x) {
        const int col = (x * kSpectrumWidth + r.width() / 2) / r.width();
        p.fillRect(QRect(r.left() + x, r.top(), 1, r.height()), bandColour(col));
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(70, 70, 80), 1));
    p.drawRect(QRectF(r).adjusted(-0.5, -0.5, 0.5, 0.5));
}

// ---------------------------------------------------------------------------------------------
// The icon, on a 32-unit grid whatever its pixel size

// The icon's few shapes go through this, so that each PNG size and the scalable SVG are drawn
// from one geometry: every size is drawn afresh at its own resolution, never enlarged.
class IconSink {
public:
    virtual ~IconSink() = default;
    virtual void roundedRect(const QRectF& r, double radius, QColor fill) = 0;
    virtual void line(QPointF a, QPointF b, QColor colour, double width, Qt::PenCapStyle cap) = 0;
    // An outline width of 0 draws no outline.
    virtual void polygon(const QPolygonF& points, QColor fill, QColor outline, double outlineWidth) = 0;
};

void drawIcon(IconSink& sink)
{
    sink.roundedRect(QRectF(0, 0, 32, 32), 5, QColor(24, 30, 52));

    const QPolygonF prism = triangle({14, 4}, {3, 26}, {25, 26});
    const QPointF entry = lerp(prism[0], prism[1], 0.55);
    const QPointF exit = lerp(prism[0], prism[2], 0.5);
    // Broad strokes and few colours: at 16 px every line here is at least a pixel wide.
    sink.line(QPointF(0, 19), entry, Qt::white, 2.4, Qt::FlatCap);
    const QPointF from(32, 9), to(32, 29);
    const int n = static_cast<int>(kRainbow.size());
    for (int i = 0; i < n; ++i) {
        // A sliver of overlap hides the hairline seams antialiasing leaves between wedges.
        const QPointF a = lerp(from, to, double(i) / n);
        const QPointF b = lerp(from, to, std::min(1.0, (i + 1.08) / n));
        sink.polygon(triangle(exit, a, b), QColor(kRainbow[i]), QColor(), 0);
    }
    sink.polygon(prism, QColor(190, 220, 245, 200), QColor(235, 245, 255), 1.6);
    sink.line(entry, exit, QColor(255, 255, 255, 200), 1.6, Qt::SquareCap);
}

class PainterIconSink : public IconSink {
public:
    explicit PainterIconSink(QPainter& p) : p_(p) {}
    void roundedRect(const QRectF& r, double radius, QColor fill) override
    {
        p_.setPen(Qt::NoPen);
        p_.setBrush(fill);
        p_.drawRoundedRect(r, radius, radius);
    }
    void line(QPointF a, QPointF b, QColor colour, double width, Qt::PenCapStyle cap) override
    {
        p_.setPen(QPen(colour, width, Qt::SolidLine, cap));
        p_.drawLine(a, b);
    }
    void polygon(const QPolygonF& points, QColor fill, QColor outline, double outlineWidth) override
    {
        p_.setBrush(fill);
        if (outlineWidth > 0)
            p_.setPen(QPen(outline, outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        else
            p_.setPen(Qt::NoPen);
        p_.drawPolygon(points);
    }

private:
    QPainter& p_;
};

QImage icon(int size)
{
    QImage img = blank(size, size, Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);
    PainterIconSink sink(p);
    drawIcon(sink);
    return img;
}

QString svgNumber(double v) { return QString::number(v, 'g', 6); }

QString svgPaint(const char* attribute, QColor c)
{
    QString s = QStringLiteral(" %1=\"%2\"").arg(QLatin1String(attribute), c.name(QColor::HexRgb));
    if (c.alpha() != 255)
        s += QStringLiteral(" %1-opacity=\"%2\"").arg(QLatin1String(attribute), svgNumber(c.alphaF()));
    return s;
}

class SvgIconSink : public IconSink {
public:
    void roundedRect(const QRectF& r, double radius, QColor fill) override
    {
        body_ += QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\"%6/>\n")
                     .arg(svgNumber(r.x()), svgNumber(r.y()), svgNumber(r.width()), svgNumber(r.height()),
                          svgNumber(radius), svgPaint("fill", fill));
    }
    void line(QPointF a, QPointF b, QColor colour, double width, Qt::PenCapStyle cap) override
    {
        const char* capName = cap == Qt::FlatCap ? "butt" : cap == Qt::RoundCap ? "round" : "square";
        body_ += QStringLiteral("  <line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\"%5 stroke-width=\"%6\" stroke-linecap=\"%7\"/>\n")
                     .arg(svgNumber(a.x()), svgNumber(a.y()), svgNumber(b.x()), svgNumber(b.y()),
                          svgPaint("stroke", colour), svgNumber(width), QLatin1String(capName));
    }
    void polygon(const QPolygonF& points, QColor fill, QColor outline, double outlineWidth) override
    {
        QStringList xy;
        for (const QPointF& pt : points)
            xy << svgNumber(pt.x()) + QLatin1Char(',') + svgNumber(pt.y());
        QString stroke;
        if (outlineWidth > 0)
            stroke = svgPaint("stroke", outline)
                     + QStringLiteral(" stroke-width=\"%1\" stroke-linejoin=\"round\"").arg(svgNumber(outlineWidth));
        body_ += QStringLiteral("  <polygon points=\"%1\"%2%3/>\n").arg(xy.join(QLatin1Char(' ')), svgPaint("fill", fill), stroke);
    }
    QByteArray document() const
    {
        return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                               "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"32\" height=\"32\" viewBox=\"0 0 32 32\">\n"
                               "  <title>Люменика</title>\n")
                + body_ + QStringLiteral("</svg>\n"))
            .toUtf8();
    }

private:
    QString body_;
};

QByteArray iconSvg()
{
    SvgIconSink sink;
    drawIcon(sink);
    return sink.document();
}

// ---------------------------------------------------------------------------------------------
// The caption button, in Russian (the design's) and in English

QImage authorButton(const QString& caption)
{
    const int w = 98, h = 26;
    QImage img = blank(w, h, QColor(212, 208, 200));
    QPainter p(&img);
    QLinearGradient face(0, 0, 0, h);
    face.setColorAt(0, QColor(236, 234, 228));
    face.setColorAt(1, QColor(204, 200, 190));
    p.fillRect(QRect(0, 0, w, h), face);
    // Classic two-step bevel: light top-left, dark bottom-right reads as "raised".
    auto frame = [&](int inset, QColor light, QColor dark) {
        const int l = inset, t = inset, r = w - 1 - inset, b = h - 1 - inset;
        p.setPen(light);
        p.drawLine(l, t, r - 1, t);
        p.drawLine(l, t, l, b - 1);
        p.setPen(dark);
        p.drawLine(l, b, r, b);
        p.drawLine(r, t, r, b);
    };
    frame(0, QColor(255, 255, 255), QColor(64, 64, 64));
    frame(1, QColor(246, 245, 240), QColor(150, 146, 138));

    QFont font(QStringLiteral("PT Sans"));
    font.setBold(true);
    font.setPixelSize(16);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font);
    p.setPen(QColor(24, 24, 32));
    p.drawText(QRect(0, 0, w, h - 1), Qt::AlignCenter, caption);
    return img;
}

// ---------------------------------------------------------------------------------------------
// A prism splitting white light

QImage prismIllustration()
{
    const int w = 115, h = 140;
    QImage img = blank(w, h, Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    fillBackground(p, QRectF(0, 0, w, h));

    const QPolygonF prism = triangle({50, 16}, {20, 72}, {80, 72});
    const QPointF entry = lerp(prism[0], prism[1], 0.5);
    const QPointF exit = lerp(prism[0], prism[2], 0.58);

    // Screen on the right catches the fan.
    const QRectF screen(104, 42, 6, 70);
    drawWhiteBeam(p, QPointF(-2, 66), entry, 3.0);
    drawFan(p, exit, QPointF(104, 52), QPointF(104, 102));
    p.setPen(QPen(QColor(90, 90, 100), 1));
    p.setBrush(QColor(60, 64, 76));
    p.drawRect(screen);
    drawGlassPrism(p, prism, 1.5);
    p.setPen(QPen(QColor(255, 255, 255, 210), 2.0));
    p.drawLine(entry, exit);

    // A stand under the prism keeps it from floating.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 110, 100));
    p.drawRect(QRectF(44, 73, 12, 20));
    p.drawRoundedRect(QRectF(28, 92, 44, 6), 2, 2);

    drawBandStrip(p, QRect(8, 116, 99, 14));
    return img;
}

// ---------------------------------------------------------------------------------------------
// A school spectroscope seen from above

// A tube along +x from the origin of the current transform, shaded like a cylinder.
void drawTube(QPainter& p, double length, double radius, QColor base)
{
    QLinearGradient g(0, -radius, 0, radius);
    g.setColorAt(0, base.darker(160));
    g.setColorAt(0.35, base.lighter(150));
    g.setColorAt(1, base.darker(190));
    p.setBrush(g);
    p.setPen(QPen(base.darker(250), 1));
    p.drawRect(QRectF(0, -radius, length, 2 * radius));
}

QImage spectroscopeIllustration()
{
    const int w = 221, h = 221;
    QImage img = blank(w, h, Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    fillBackground(p, QRectF(0, 0, w, h));

    const QPointF centre(104, 116);
    const double tableRadius = 30;

    // Base and prism table.
    p.setPen(QPen(QColor(70, 70, 80), 1));
    p.setBrush(QColor(120, 124, 134));
    p.drawEllipse(centre, tableRadius + 10, tableRadius + 10);
    QRadialGradient table(centre - QPointF(8, 8), tableRadius * 1.6);
    table.setColorAt(0, QColor(235, 236, 240));
    table.setColorAt(1, QColor(150, 154, 164));
    p.setBrush(table);
    p.drawEllipse(centre, tableRadius, tableRadius);

    // Collimator: lamp, slit plate, tube, pointing at the table from the left.
    const QPointF collimatorMouth(centre.x() - tableRadius - 4, centre.y());
    p.save();
    p.translate(14, centre.y());
    drawTube(p, collimatorMouth.x() - 14, 9, QColor(70, 110, 160));
    p.setPen(QPen(QColor(30, 30, 40), 1));
    p.setBrush(QColor(40, 40, 48));
    p.drawRect(QRectF(-5, -12, 5, 24));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 250, 200));
    p.drawRect(QRectF(-5, -5, 5, 10));   // the slit, lit from behind
    p.restore();
    QRadialGradient lamp(QPointF(6, centre.y()), 7);
    lamp.setColorAt(0, QColor(255, 255, 230));
    lamp.setColorAt(1, QColor(255, 200, 80, 0));
    p.setBrush(lamp);
    p.drawEllipse(QPointF(6, centre.y()), 7, 7);

    // Light bends towards a prism's base, so to send it up into the telescope the base faces up;
    // turned by half the deviation, the ray crosses parallel to the base (minimum deviation).
    const double deviation = 40;
    QPolygonF prism = QTransform()
                          .translate(centre.x(), centre.y())
                          .rotate(-deviation / 2)
                          .map(triangle({0, 20}, {-18, -12}, {18, -12}));
    // Nudged so the collimator's horizontal beam meets the entry face where the inner ray starts.
    prism.translate(0, centre.y() - lerp(prism[0], prism[1], 0.55).y());
    const QPointF entry = lerp(prism[0], prism[1], 0.55);
    const QPointF exit = lerp(prism[0], prism[2], 0.55);
    drawWhiteBeam(p, collimatorMouth, entry, 3.0);

    // Telescope: out from the table at the angle of deviation, with a narrower eyepiece. Red,
    // bent least, arrives on the side nearer the collimator's line.
    const QTransform toTelescope =
        QTransform().translate(centre.x(), centre.y()).rotate(-deviation);
    drawFan(p, exit, toTelescope.map(QPointF(tableRadius + 6, 7)),
            toTelescope.map(QPointF(tableRadius + 6, -7)));
    p.save();
    p.setTransform(toTelescope, true);
    p.translate(tableRadius + 6, 0);
    drawTube(p, 62, 10, QColor(70, 110, 160));
    p.translate(62, 0);
    drawTube(p, 16, 6, QColor(90, 90, 100));
    p.restore();

    drawGlassPrism(p, prism, 1.2);
    p.setPen(QPen(QColor(255, 255, 255, 210), 2.0));
    p.drawLine(entry, exit);

    // What the eyepiece shows.
    drawBandStrip(p, QRect(24, 184, 173, 16));
    return img;
}

// ---------------------------------------------------------------------------------------------

bool save(const QImage& img, const QDir& dir, const char* name)
{
    QImage out = img;
    // Fixed resolution metadata: otherwise the screen's would end up in the file.
    out.setDotsPerMeterX(3780);
    out.setDotsPerMeterY(3780);
    const QString path = dir.filePath(QString::fromLatin1(name));
    if (!out.save(path, "PNG")) {
        std::fprintf(stderr, "gen_pictures: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

bool saveFile(const QByteArray& bytes, const QDir& dir, const char* name)
{
    QFile file(dir.filePath(QString::fromLatin1(name)));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "gen_pictures: cannot write %s\n", qPrintable(file.fileName()));
        return false;
    }
    return true;
}

bool haveFont()
{
    QFont f(QStringLiteral("PT Sans"));
    f.setBold(true);
    if (QFontInfo(f).family() == QStringLiteral("PT Sans"))
        return true;
    std::fprintf(stderr, "gen_pictures: PT Sans is not installed (fonts-paratype)\n");
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    // No display is needed or wanted: the pictures must not depend on the desktop.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: gen_pictures <output folder>\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.exists()) {
        std::fprintf(stderr, "gen_pictures: no folder %s\n", argv[1]);
        return 2;
    }
    if (!haveFont())
        return 1;

    const QImage main = band_picture::mainPicture();
    const QImage mixing = mixingPicture();

    bool ok = save(main, dir, "spectrum_main.png") && save(mixing, dir, "spectrum_mixing.png")
              && save(authorButton(QStringLiteral("Автор")), dir, "image1.png")
              && save(authorButton(QStringLiteral("Author")), dir, "image1_en.png")
              && save(prismIllustration(), dir, "image2.png")
              && save(spectroscopeIllustration(), dir, "image3.png");
    // The sizes the desktop's icon theme asks for.
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        ok = ok && save(icon(size), dir, QStringLiteral("icon%1.png").arg(size).toLatin1().constData());
    ok = ok && saveFile(iconSvg(), dir, "icon.svg");
    return ok ? 0 : 1;
}
