// SPDX-License-Identifier: GPL-3.0-or-later
// A canvas erased and drawn over and over must look, at every moment, exactly like a canvas that
// drew everything anew: same pixels, same colours read, same current point.

#include "spectroscope/main_canvas.h"
#include "spectrum/canvas.h"
#include "support/test_main.h"

#include <QGuiApplication>
#include <QtTest>

#include <memory>
#include <random>
#include <vector>

namespace {

struct Step {
    enum Kind { Plot, LineBy, Pen, TextColour, Text, Read } kind;
    float a = 0, b = 0;
    int v = 0;
};

// Returns the colour read, for a Read; 0 otherwise.
ColourValue run(SpectrumCanvas& c, const Step& s)
{
    switch (s.kind) {
    case Step::Plot: c.plot(s.a, s.b, s.v); break;
    case Step::LineBy: c.lineBy(s.a, s.b, s.v); break;
    case Step::Pen: c.penWidth(s.v); break;
    case Step::TextColour: c.setTextColour(s.v); break;
    case Step::Text: c.printText(s.v); break;
    case Step::Read: return c.colourAt(s.a, s.b);
    }
    return 0;
}

Step randomStep(std::mt19937& g)
{
    static const ColourValue palette[] = {colour::black, colour::white, 255, 65280, 16711680, 0x808080};
    auto pick = [&](int n) { return static_cast<int>(g() % static_cast<unsigned>(n)); };
    const float x = 378.0f + static_cast<float>(pick(393));
    const float y = -200.0f + static_cast<float>(pick(401));
    switch (pick(10)) {
    case 0: case 1: return {Step::Plot, x, y, palette[pick(6)]};
    case 2: case 3: return {Step::LineBy, 0, static_cast<float>(pick(300) - 150), palette[pick(6)]};
    case 4: return {Step::LineBy, static_cast<float>(pick(200) - 100), 0, palette[pick(6)]};
    case 5: return {Step::Pen, 0, 0, 1 + pick(10)};
    case 6: return {Step::TextColour, 0, 0, palette[pick(6)]};
    case 7: return {Step::Text, 0, 0, 400 + 50 * pick(8)};
    default: return {Step::Read, x, y, 0};
    }
}

} // namespace

class TestCanvasReplay : public QObject {
    Q_OBJECT

private slots:
    void looksLikeDrawingAnew_data();
    void looksLikeDrawingAnew();
    void repeatedFrameLeavesTheImageUntouched();
    void longDrawingWithoutClearStaysCorrect();
    void newDisplayFactor_data();
    void newDisplayFactor();
};

void TestCanvasReplay::looksLikeDrawingAnew_data()
{
    QTest::addColumn<int>("seed");
    for (int seed = 1; seed <= 24; ++seed)
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
}

void TestCanvasReplay::looksLikeDrawingAnew()
{
    QFETCH(int, seed);
    std::mt19937 g(static_cast<unsigned>(seed));
    auto pick = [&](int n) { return static_cast<int>(g() % static_cast<unsigned>(n)); };

    auto canvas = main_canvas::make();
    std::vector<Step> frame;
    for (int i = 0, n = 10 + pick(50); i < n; ++i)
        frame.push_back(randomStep(g));

    for (int interval = 0; interval < 60; ++interval) {
        // Mostly the same frame again, as a running display draws it; sometimes one step
        // changed, cut short, lengthened or a new frame.
        switch (pick(8)) {
        case 0: if (!frame.empty()) frame[static_cast<size_t>(pick(static_cast<int>(frame.size())))] = randomStep(g); break;
        case 1: if (!frame.empty()) frame.resize(static_cast<size_t>(pick(static_cast<int>(frame.size())))); break;
        case 2: frame.push_back(randomStep(g)); break;
        case 3: frame.clear(); for (int i = 0, n = pick(40); i < n; ++i) frame.push_back(randomStep(g)); break;
        default: break;
        }
        // The reference draws everything on a fresh canvas, from the same pen and text colour.
        auto fresh = main_canvas::make();
        fresh->penWidth(canvas->currentPenWidth());
        fresh->setTextColour(canvas->textColour());
        canvas->clear();
        const int lookAt = pick(static_cast<int>(frame.size()) + 1);
        for (size_t i = 0; i <= frame.size(); ++i) {
            if (static_cast<int>(i) == lookAt || pick(12) == 0) {
                QCOMPARE(canvas->image(), fresh->image());
                QCOMPARE(canvas->currentPoint(), fresh->currentPoint());
            }
            if (i == frame.size())
                break;
            const ColourValue seen = run(*canvas, frame[i]);
            QCOMPARE(seen, run(*fresh, frame[i]));
            QCOMPARE(canvas->currentPenWidth(), fresh->currentPenWidth());
        }
        QCOMPARE(canvas->image(), fresh->image());
        QCOMPARE(canvas->textColour(), fresh->textColour());
        QCOMPARE(canvas->currentPoint(), fresh->currentPoint());
    }
}

void TestCanvasReplay::repeatedFrameLeavesTheImageUntouched()
{
    // The same frame drawn again after a clear shows the same pixels, and every stroke moves the
    // generation: the display loop trusts an unmoved generation to mean an untouched picture.
    auto canvas = main_canvas::make();
    auto frame = [&] {
        canvas->clear();
        canvas->penWidth(3);
        canvas->plot(590, 0, canvas->colourAt(590, -100));
        canvas->lineBy(0, 200, colour::white);
        canvas->printText(600);
        canvas->penWidth(1);
    };
    frame();
    const QImage first = canvas->image().copy();
    const quint64 generation = canvas->generation();
    frame();
    QVERIFY(canvas->generation() != generation);
    QCOMPARE(canvas->image(), first);
    // Looking, the pen and the text colour leave the generation alone.
    const quint64 drawn = canvas->generation();
    canvas->colourAt(590, 0);
    canvas->penWidth(5);
    canvas->setTextColour(colour::black);
    QCOMPARE(canvas->generation(), drawn);
    // A clear with nothing after it shows the picture alone.
    canvas->clear();
    QCOMPARE(canvas->image(), main_canvas::make()->image());
    QVERIFY(canvas->generation() != drawn);
}

void TestCanvasReplay::newDisplayFactor_data()
{
    QTest::addColumn<int>("plots");
    QTest::addColumn<bool>("redraw"); // the frame is worth drawing anew at the new factor
    QTest::newRow("a frame") << 400 << false;
    // Past what the sharp picture remembers: it can only enlarge the canvas's pixels.
    QTest::newRow("past the bound") << 70000 << true;
}

// A new display factor is no change of the canvas's pixels: a display sleeping over its frame
// sleeps on, as the frame is drawn again at the new size from what the raster remembers. Only
// where it remembers too little does the canvas count as changed, once for each new factor.
void TestCanvasReplay::newDisplayFactor()
{
    QFETCH(int, plots);
    QFETCH(bool, redraw);
    auto canvas = main_canvas::make();
    int changes = 0;
    canvas->setChangedCallback([&] { ++changes; });
    canvas->setDisplayFactor(1.5);
    for (int i = 0; i < plots; ++i)
        canvas->plot(378.0f + static_cast<float>(i % 392), -200.0f + static_cast<float>((i * 7) % 400),
                     static_cast<int>((static_cast<unsigned>(i) * 2654435761u) & 0xFFFFFFu));
    const QImage pixels = canvas->image().copy();
    for (double f : {2.0, 2.0, 1.0, 1.0, 3.0}) {
        const quint64 generation = canvas->generation();
        const bool isNew = f != canvas->displayFactor();
        changes = 0;
        canvas->setDisplayFactor(f);
        const bool moved = canvas->generation() != generation;
        // At 100 % the canvas's own pixels are shown: nothing to draw anew there.
        QCOMPARE(moved, isNew && redraw && f != 1.0);
        QCOMPARE(changes, moved ? 1 : 0);
        QCOMPARE(canvas->image(), pixels);
    }
    if (redraw)
        return;
    // Drawn again at 300 %, not enlarged: as a canvas that drew the same at 300 % from the start.
    auto fresh = main_canvas::make();
    fresh->setDisplayFactor(3.0);
    for (int i = 0; i < plots; ++i)
        fresh->plot(378.0f + static_cast<float>(i % 392), -200.0f + static_cast<float>((i * 7) % 400),
                    static_cast<int>((static_cast<unsigned>(i) * 2654435761u) & 0xFFFFFFu));
    QCOMPARE(canvas->displayImage(), fresh->displayImage());
}

void TestCanvasReplay::longDrawingWithoutClearStaysCorrect()
{
    // Far more than a frame holds, as a quiz draws pass over pass without erasing.
    auto canvas = main_canvas::make();
    auto fresh = main_canvas::make();
    for (int round = 0; round < 2; ++round) {
        canvas->clear();
        fresh = main_canvas::make();
        for (int i = 0; i < 30000; ++i) {
            const Step s{Step::Plot, 378.0f + static_cast<float>(i % 392), -200.0f + static_cast<float>((i * 7) % 400),
                         static_cast<int>((static_cast<unsigned>(i) * 2654435761u) & 0xFFFFFFu)};
            run(*canvas, s);
            run(*fresh, s);
        }
        QCOMPARE(canvas->image(), fresh->image());
    }
    canvas->clear();
    QCOMPARE(canvas->image(), main_canvas::make()->image());
}

LUMENICA_TEST_MAIN(TestCanvasReplay)
#include "test_canvas_replay.moc"
