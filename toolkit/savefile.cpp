// SPDX-License-Identifier: GPL-3.0-or-later
#include "savefile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QSaveFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace toolkit {

namespace {
SaveFileChooser &chooser()
{
    static SaveFileChooser current;
    return current;
}

// Why the path may not be saved to, or an empty text when it is a regular file, a link to one, or
// nothing yet. Looks at the path itself first, so that a link to a device is not taken for a file.
QString refusal(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info{};
    if (::lstat(name.constData(), &info) != 0)
        return errno == ENOENT ? QString() : qt_error_string(errno);
    if (S_ISLNK(info.st_mode) && ::stat(name.constData(), &info) != 0)
        return errno == ENOENT ? QCoreApplication::translate("SaveFile", "It is a link to a file that is not there")
                               : qt_error_string(errno);
    if (S_ISREG(info.st_mode))
        return QString();
    if (S_ISDIR(info.st_mode))
        return QCoreApplication::translate("SaveFile", "It is a folder");
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))
        return QCoreApplication::translate("SaveFile", "It is a device, not a file");
    if (S_ISFIFO(info.st_mode))
        return QCoreApplication::translate("SaveFile", "It is a named pipe, not a file");
    if (S_ISSOCK(info.st_mode))
        return QCoreApplication::translate("SaveFile", "It is a socket, not a file");
    return QCoreApplication::translate("SaveFile", "It is not a regular file");
}
} // namespace

QString ChooseSaveFile(QWidget *parent, const QString &caption, const QString &suggested, const QString &filter)
{
    if (chooser())
        return chooser()(parent, caption, suggested, filter);
    return QFileDialog::getSaveFileName(parent, caption, suggested, filter);
}

SaveFileChooser SetSaveFileChooser(SaveFileChooser replacement)
{
    return std::exchange(chooser(), std::move(replacement));
}

QString WriteWholeFile(const QString &path, const QByteArray &bytes)
{
    if (QString why = refusal(path); !why.isEmpty())
        return why;
    // No direct-write fallback: writing in place could leave half a file. Unbuffered, the bytes go
    // straight to the new file, so every failure is seen with its own reason.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    const auto failed = [&file](const QString &why) {
        file.cancelWriting();
        return why;
    };
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t written = ::write(file.handle(), bytes.constData() + done, std::size_t(bytes.size() - done));
        if (written > 0)
            done += written;
        else if (written == 0 || errno != EINTR)
            return failed(qt_error_string(written == 0 ? EIO : errno));
    }
    // QSaveFile syncs before it renames but ignores a failure there; a late write error (EIO,
    // ENOSPC on some file systems) shows only here.
    if (::fsync(file.handle()) != 0)
        return failed(qt_error_string(errno));
    // The path may have changed while the bytes were written.
    if (QString why = refusal(path); !why.isEmpty())
        return failed(why);
    if (!file.commit())
        return file.errorString();
    return QString();
}

} // namespace toolkit
