#pragma once

// What the window tests share: the program's own application class, and message boxes that
// are recorded instead of waiting for a click.

#include "gameapplication.h"
#include "messages.h"

#include <QTest>
#include <vector>

struct ShownMessage {
    MessageKind kind;
    QString caption;
    QString text;
};

// Records every box while it lives; `during` runs while a box is "open".
class RecordedMessages {
public:
    RecordedMessages()
    {
        previous =
            SetMessagePresenter([this](QWidget *, MessageKind kind, const QString &caption, const QString &text) {
                ++open;
                maxOpen = std::max(maxOpen, open);
                shown.push_back({kind, caption, text});
                if (during)
                    during();
                --open;
            });
    }
    ~RecordedMessages() { SetMessagePresenter(std::move(previous)); }
    RecordedMessages(const RecordedMessages &) = delete;
    RecordedMessages &operator=(const RecordedMessages &) = delete;

    std::vector<ShownMessage> shown;
    std::function<void()> during;
    int open = 0;
    int maxOpen = 0;

private:
    MessagePresenter previous;
};

// Runs a test object under the program's application class, which previews typed keys.
#define ZELTO_WINDOW_TEST_MAIN(TestObject)                                                                             \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        GameApplication app(argc, argv);                                                                               \
        TestObject test;                                                                                               \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// A working directory of its own with a copy of the card pictures, to break and mend them.
class ScratchFolder {
public:
    explicit ScratchFolder(bool withPictures = true) : home(QDir::currentPath())
    {
        const QString source = home + QStringLiteral("/cmagedeck");
        QDir(dir.path()).mkdir(QStringLiteral("cmagedeck"));
        if (withPictures)
            for (const QString &name : QDir(source).entryList({QStringLiteral("*.png")}, QDir::Files))
                QFile::copy(source + u'/' + name, picture(name));
        QDir::setCurrent(dir.path());
    }
    ~ScratchFolder() { QDir::setCurrent(home); }
    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;

    QString path() const { return dir.path(); }
    QString picture(const QString &name) const { return dir.path() + QStringLiteral("/cmagedeck/") + name; }
    QString picture(int number) const { return picture(QString::number(number) + QStringLiteral(".png")); }

    // Hides a picture; restore() puts it back.
    void remove(int number) { QFile::rename(picture(number), picture(number) + QStringLiteral(".away")); }
    void restore(int number) { QFile::rename(picture(number) + QStringLiteral(".away"), picture(number)); }

private:
    QString home;
    QTemporaryDir dir;
};
