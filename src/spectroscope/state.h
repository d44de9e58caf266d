// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/colour.h"

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>

// A table indexed from 1 to N, as the designed tables are; entry 0 exists but is never used.
template <typename T, std::size_t N>
struct OneBased {
    std::array<T, N + 1> entries{};
    T& operator[](std::size_t i) { return entries[i]; }
    const T& operator[](std::size_t i) const { return entries[i]; }
    static constexpr std::size_t size() { return N; }
    bool operator==(const OneBased&) const = default;
};

// The slots of the main window's text table, numbered as the designed record numbers them;
// the slots between hold nothing.
enum class TextSlot : int {
    probeColour = 0,      // the colour name of the last press on the spectrum
    instructions = 1,     // what to do, shown after the prompt
    prompt = 2,           // the question the instructions follow
    quizInstructions = 5, // what to do in the quiz
    // The symbols the element boxes store, each box's slot named in its row (element_boxes.h).
    hydrogen = 9,
    helium = 10,
    sodium = 11,
    neon = 12,
    mercury = 13,
    argon = 14,
    calcium = 15,
    magnesium = 16,
    krypton = 17,
    xenon = 18,
    answer = 19, // the gases of the drawn mixture, or of the mixture box
};

// The text table, read and written by slot name only.
struct TextTable {
    static constexpr std::size_t size = 20;
    std::array<QString, size> entries;
    QString& operator[](TextSlot s) { return entries[static_cast<std::size_t>(s)]; }
    const QString& operator[](TextSlot s) const { return entries[static_cast<std::size_t>(s)]; }
};

// What Command4 offers: «Нажми» from a quiz start to its first press, «Проверка» otherwise.
enum class QuizButton { check, press };

// Everything the main window remembers while the program runs. Zero-filled at construction;
// the window's load step brings it to its start-up values.
struct SpectroscopeState {
    // Run control.
    bool started = false;        // a run is under way: Command3 stops, passes are erased
    bool loopActive = false;     // the display loop makes another pass while set
    bool mixtureMode = false;    // quiz: no absorption lines, boxes unticked after each pass
    bool clearPending = false;   // Command2 reads "Ещё раз"; its next press erases
    bool countNextPick = false;  // the next element-box change counts as a quiz pick
    bool draggingAuthor = false; // the author panel follows the pointer
    // Time of day (s) when the current wait began. Kept as the designed record has it: written
    // at every wait, read by no code of the program (the tests read it to follow the waits).
    float frameStart = 0;
    // Multiplier of the 0.005 s wait. Kept as designed: every writer stores 1, so the wait it
    // multiplies is always 0.005 s.
    int frameDelayFactor = 0;

    // Drawing.
    int slitWidth = 0;                                 // 1..10: tenths of a mm, and pen pixels
    std::int16_t lineCount = 0;                        // lines of the set being drawn (<= 25)
    OneBased<std::int16_t, 1000> lineWavelengths;      // nm, entries 1..lineCount in use
    OneBased<ColourValue, 50> lineColours;             // colour sampled for each line

    // Wavelength probe.
    // Whole nm of the last press on the spectrum. Kept as the designed record has it: written by
    // the probe, read by no code of the program (the read-out is made from the press itself).
    float probeWavelength = 0;
    double probeColour = 0;    // colour value under the last press

    // Gas-mixture quiz.
    double mixtureNumber = 0;    // 1..10, the drawn mixture
    float mixtureGasCount = 0;   // gases in the drawn mixture
    int pickCount = 0;           // counted picks since the last verdict or quiz end
    QString pickedSymbols;       // symbols of the counted picks, each with its leading blank
    // What Command4 offers, kept here rather than read back from its caption. Not part of the
    // designed record, which compared the caption itself.
    QuizButton command4Offers = QuizButton::check;

    // Text table (see TextSlot for what each slot holds).
    TextTable texts;
};
