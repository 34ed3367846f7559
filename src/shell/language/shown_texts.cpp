// SPDX-License-Identifier: GPL-3.0-or-later
#include "language/shown_texts.h"

#include <QCoreApplication>
#include <QFile>

// The core's words are listed here for the translation tools, which read
// only the shell's sources; a test checks that each of the core's texts has
// its translation, so a text changed there is noticed here.
[[maybe_unused]] static const char* const EncodingWords[] = {
    QT_TRANSLATE_NOOP("Encoding", "GB2312 (bytes as they are)"),
    QT_TRANSLATE_NOOP("Encoding", "Detect Automatically"),
};

[[maybe_unused]] static const char* const ErrorWords[] = {
    QT_TRANSLATE_NOOP("RunTimeError", "File not found"),
    QT_TRANSLATE_NOOP("RunTimeError", "File access denied"),
    QT_TRANSLATE_NOOP("RunTimeError", "Read beyond end of file"),
    QT_TRANSLATE_NOOP("RunTimeError", "List index out of bounds"),
    QT_TRANSLATE_NOOP("RunTimeError", "Division by zero"),
    QT_TRANSLATE_NOOP("RunTimeError", "Scrollbar property out of range"),
    QT_TRANSLATE_NOOP("RunTimeError", "Out of memory"),
    QT_TRANSLATE_NOOP("RunTimeError", "Unknown error"),
    QT_TRANSLATE_NOOP("RunTimeError",
                      "Both font files: cclib.16 and cclibf.16 are not found in the current "
                      "directory, Tessavue will be terminated. Please read Tessavue.txt."),
};

[[maybe_unused]] static const char* const CaptionWords[] = {
    QT_TRANSLATE_NOOP("Caption", "Viewing - %1   File Size: %2 bytes, sorted as %3 lines"),
};

QString ShownCaption(const tessavue::Document& doc) {
    const tessavue::CaptionFigures figures = tessavue::CaptionFiguresOf(doc);
    // All three at once: a file name may hold "%2".
    return QCoreApplication::translate("Caption", tessavue::ViewingCaptionWords)
        .arg(QFile::decodeName(QByteArray::fromStdString(figures.name)),
             QString::fromStdString(figures.fileSize), QString::fromStdString(figures.lines));
}

QString EncodingLabel(const tessavue::encoding::EncodingFacts& facts) {
    return QCoreApplication::translate("Encoding", facts.menuLabel);
}

QString ShownMessage(const QString& text) {
    return QCoreApplication::translate("RunTimeError", text.toUtf8().constData());
}
