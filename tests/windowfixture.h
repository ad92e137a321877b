// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the window tests share: the program's own application class, message boxes that are
// recorded instead of waiting for a click, typed keys, pictures to compare, and rounds to play.

#include "cardfolder.h"
#include "gameapplication.h"
#include "messages.h"
#include "pictures.h"
#include "pictureview.h"
#include "random.h"
#include "realtime.h"
#include "savefile.h"
#include "tfzelto.h"
#include "translations.h"
#include "windowparts.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <vector>

struct ShownMessage {
    toolkit::MessageKind kind;
    QString caption;
    QString text;
};

// Records every box while it lives; `during` runs while a box is "open".
class RecordedMessages {
public:
    RecordedMessages()
    {
        previous = toolkit::SetMessagePresenter(
            [this](QWidget *, toolkit::MessageKind kind, const QString &caption, const QString &text) {
                ++open;
                maxOpen = std::max(maxOpen, open);
                shown.push_back({kind, caption, text});
                if (during)
                    during();
                --open;
            });
    }
    ~RecordedMessages() { toolkit::SetMessagePresenter(std::move(previous)); }
    RecordedMessages(const RecordedMessages &) = delete;
    RecordedMessages &operator=(const RecordedMessages &) = delete;

    std::vector<ShownMessage> shown;
    std::function<void()> during;
    int open = 0;
    int maxOpen = 0;

private:
    toolkit::MessagePresenter previous;
};

// Answers every question for a file to save into with `chosen` (empty: cancelled) while it lives;
// the chooser it replaced comes back when it goes, also when a test fails half way.
class ChosenSaveFile {
public:
    ChosenSaveFile()
    {
        previous = toolkit::SetSaveFileChooser(
            [this](QWidget *, const QString &, const QString &, const QString &) { return chosen; });
    }
    ~ChosenSaveFile() { toolkit::SetSaveFileChooser(std::move(previous)); }
    ChosenSaveFile(const ChosenSaveFile &) = delete;
    ChosenSaveFile &operator=(const ChosenSaveFile &) = delete;

    QString chosen;

private:
    toolkit::SaveFileChooser previous;
};

// Runs a test object under the program's application class, which previews typed keys, in English
// whatever the machine's language.
#define ZELTO_WINDOW_TEST_MAIN(TestObject)                                                                             \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        GameApplication app(argc, argv);                                                                               \
        timing::AllowRealtimePriority(false);                                                                          \
        UseLanguage(QLocale(QLocale::English));                                                                        \
        TestObject test;                                                                                               \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// A working directory of its own with a copy of the card pictures, to break and mend them. The
// program's folder is taken to be its "bin", where no pictures are installed beside it.
class ScratchFolder {
public:
    explicit ScratchFolder(bool withPictures = true)
        : home(QDir::currentPath()), program(SetProgramFolder(dir.path() + QStringLiteral("/bin")))
    {
        const QString source = home + QStringLiteral("/cmagedeck");
        QDir(dir.path()).mkdir(QStringLiteral("cmagedeck"));
        if (withPictures)
            for (const QString &name : QDir(source).entryList({QStringLiteral("*.png")}, QDir::Files))
                QFile::copy(source + u'/' + name, picture(name));
        QDir::setCurrent(dir.path());
    }
    ~ScratchFolder()
    {
        QDir::setCurrent(home);
        SetProgramFolder(program);
    }
    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;

    QString path() const { return dir.path(); }
    QString picture(const QString &name) const { return dir.path() + QStringLiteral("/cmagedeck/") + name; }
    QString picture(int number) const { return picture(QString::number(number) + QStringLiteral(".png")); }

    // Hides a picture; restore() puts it back.
    void remove(int number) { QFile::rename(picture(number), picture(number) + QStringLiteral(".away")); }
    void restore(int number) { QFile::rename(picture(number) + QStringLiteral(".away"), picture(number)); }

private:
    QTemporaryDir dir;
    QString home;
    QString program;
};

// A typed character as the keyboard delivers it to the focused widget: a press and a release.
inline void typeKey(QWidget *focused, const QString &text, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                    int code = Qt::Key_unknown)
{
    QKeyEvent press(QEvent::KeyPress, code, modifiers, text);
    QApplication::sendEvent(focused, &press);
    QKeyEvent release(QEvent::KeyRelease, code, modifiers, text);
    QApplication::sendEvent(focused, &release);
}

// Text committed by an input method (a dead key, compose).
inline void commitText(QWidget *focused, const QString &text)
{
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(focused, &commit);
}

// The whole result line: the result field's tip, above the reaction time of its stop when there is one
// (the field's description says that time).
inline QString wholeResultLine(const TfZelto &w)
{
    const QString tip = parts(w).edEval->toolTip();
    const QString time = parts(w).edEval->accessibleDescription();
    return time.isEmpty() ? tip : tip.chopped(time.size() + 1);
}

// Pictures in one pixel format, to compare what is on show with a file.
inline QImage asShown(const QPixmap &picture)
{
    return picture.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

inline QImage onShow(const TfZelto &w)
{
    return asShown(parts(w).imCard->picture());
}

inline QImage pictureFile(const QString &path)
{
    return QImage(path).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

inline QImage pictureFile(int number)
{
    return pictureFile(QString::fromStdString(game::PicturePath(number)));
}

inline void showActive(TfZelto &w)
{
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

// A new round on the first card of its sequence (never the target), from a seeded shuffle.
inline void startRound(TfZelto &w, std::uint32_t seed = 5)
{
    QVERIFY(w.Game().Round() == game::TGame::TRound::Idle);
    game::RandSeed(seed);
    nextCard(w);
}

// What the card on show is to the target.
enum class OnShow { Target, SameRank, OtherRank, NotTarget };

inline bool isOnShow(const TfZelto &w, OnShow wanted)
{
    const game::TCard current = w.Game().cCurrent();
    const game::TCard target = w.Game().cTarget();
    switch (wanted) {
    case OnShow::Target:
        return current == target;
    case OnShow::SameRank:
        return current != target && current.Rank == target.Rank;
    case OnShow::OtherRank:
        return current.Rank != target.Rank;
    case OnShow::NotTarget:
        break;
    }
    return current != target;
}

// Ticks, as the pacer would, until such a card is on show.
inline void tickUntil(TfZelto &w, OnShow wanted)
{
    for (int i = 0; i < 2 * game::TDeck::Size && !isOnShow(w, wanted); ++i)
        tick(w);
    QVERIFY(isOnShow(w, wanted));
}
