// SPDX-License-Identifier: GPL-3.0-or-later
#include "both_windows/texts.h"

#include "both_windows/language.h"

#include <map>
#include <mutex>
#include <vector>

namespace shared_texts {

namespace {

// Builds translated copies of the Russian text tables for the language installed at the time of
// the call. The fields pass through this function to language::kept, whose views of these literals
// last the run, so a returned struct may be held after the call. Only the key list needs storage
// of its own here, since its struct refers to an array of lines.
QStringView in(const char* context, QStringView russian) { return language::kept(context, russian); }

} // namespace

key_help::Texts keyHelpShown()
{
    // One table of lines a language, kept for the run: the help window holds its span.
    static std::mutex guard;
    static std::map<language::Language, std::vector<key_help::Line>> tables;
    const std::lock_guard lock(guard);
    // A language's first call creates an empty table and fills it; later calls reuse it untouched.
    // Map nodes stay put, so adding the English table does not move Russian lines that a window
    // may still show.
    std::vector<key_help::Line>& lines = tables[language::current()];
    if (lines.empty())
        for (const key_help::Line& line : keyLines)
            lines.push_back({in("KeyHelp", line.keys), in("KeyHelp", line.does), in("KeyHelp", line.webKeys)});
    return {.lines = lines, .title = in("KeyHelp", keyHelp.title), .close = in("KeyHelp", keyHelp.close)};
}

WebPageTexts webPageShown()
{
    // The context has to be the one the text was marked with: the lookup matches context and
    // source together, and a miss brings back the Russian.
    return {.turnDevice = in("WebPage", webPage.turnDevice), .tooSmall = in("WebPage", webPage.tooSmall)};
}

WindowScale::Texts windowScaleShown()
{
    const WindowScale::Texts& t = windowScale;
    const char* c = "WindowScale";
    return {.zoomIn = in(c, t.zoomIn),
            .zoomOut = in(c, t.zoomOut),
            .zoomReset = in(c, t.zoomReset),
            .fullScreen = in(c, t.fullScreen),
            .leaveFullScreen = in(c, t.leaveFullScreen)};
}

window_picture::Texts worksheetShown()
{
    const window_picture::Texts& t = worksheet;
    const char* c = "Worksheet";
    // The program's name is marked under "Program", not "Worksheet", hence its own context.
    // Placeholders such as %1 are left unfilled here.
    return {
        .programName = in("Program", t.programName),
        .fileStem = in(c, t.fileStem),
        .noFolder = in(c, t.noFolder),
        .notAFolder = in(c, t.notAFolder),
        .folderName = in(c, t.folderName),
        .noRightToWrite = in(c, t.noRightToWrite),
        .notWritten = in(c, t.notWritten),
        .saveFailed = in(c, t.saveFailed),
        .close = in(c, t.close),
        .saveTitle = in(c, t.saveTitle),
        .pngFilter = in(c, t.pngFilter),
        .notSaved = in(c, t.notSaved),
        .notPrinted = in(c, t.notPrinted),
        .printNotStarted = in(c, t.printNotStarted),
        .pdfFailed = in(c, t.pdfFailed),
        .previewTitle = in(c, t.previewTitle),
        .folderKind = in(c, t.folderKind),
        .fileKind = in(c, t.fileKind),
        .plainFileKind = in(c, t.plainFileKind),
        .driveKind = in(c, t.driveKind),
        .notCopied = in(c, t.notCopied),
        .copyRefused = in(c, t.copyRefused),
        .pageNotPrepared = in(c, t.pageNotPrepared),
        .noNewTab = in(c, t.noNewTab),
    };
}

} // namespace shared_texts
