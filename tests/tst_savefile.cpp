// SPDX-License-Identifier: GPL-3.0-or-later
#include "savefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <fcntl.h>
#include <linux/fs.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
// The file systems this test mounts live in a mount namespace of its own, made private, so they
// are never seen outside the test and vanish with it. Empty when that could not be had.
QString mountBase;
// True only when "/" itself was made private. The SystemDevice target mounts over /dev/full,
// outside any scratch folder, and asks for this first so that the mount cannot reach the rest of
// the system.
bool rootIsPrivate = false;

bool writeProcFile(const char *path, const QByteArray &text)
{
    QFile file(QString::fromLatin1(path));
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// Runs before any thread starts: a process with threads may not take a mount namespace of its own.
void enterPrivateMounts()
{
    // Tried first because it keeps the user's own ids; it succeeds only for a process with mount
    // rights.
    bool own = ::unshare(CLONE_NEWNS) == 0;
    if (!own && ::geteuid() != 0) {
        // Not root: a user namespace in which this user is root may mount a tmpfs.
        const uid_t uid = ::geteuid();
        // Both ids are read before the unshare: in a new user namespace they read as an overflow
        // id until the maps are written, and the maps need the ids from outside.
        const gid_t gid = ::getegid();
        // The order matters: a process without privileges may write gid_map only after setgroups
        // is denied. A map line such as "0 1000 1" makes outside id 1000 the inside id 0, for a
        // range of one id.
        own = ::unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0 && writeProcFile("/proc/self/setgroups", "deny") &&
              writeProcFile("/proc/self/uid_map", QByteArray("0 ") + QByteArray::number(uid) + " 1") &&
              writeProcFile("/proc/self/gid_map", QByteArray("0 ") + QByteArray::number(gid) + " 1");
    }
    // mountBase stays empty, so tmpfs() refuses and the targets that need a mount are skipped; the
    // others run in the ordinary temporary folder.
    if (!own)
        return;
    // The first of these that is a mount point, made private with all below it (in a chroot, "/"
    // is no mount point, its /dev/shm is).
    const QString temp = QDir::tempPath();
    for (const QString &base : {QStringLiteral("/"), temp, QStringLiteral("/dev/shm")}) {
        // Only the propagation changes here, so source, type and data are null. The call fails for
        // a path that is no mount point, and the loop goes on to the next.
        if (::mount(nullptr, QFile::encodeName(base).constData(), nullptr, MS_REC | MS_PRIVATE, nullptr) == 0) {
            rootIsPrivate = base == QLatin1String("/");
            mountBase = base == QLatin1String("/") ? temp : base;
            return;
        }
    }
}

// What stands at the path before the save. Scratch::make() builds each one, and the data table
// pairs it with the reason expected, if any.
enum class Target {
    NewFile,
    OldFile,
    LinkToFile,
    Folder,
    Pipe,
    Socket,
    Device,
    SystemDevice,
    LinkToDevice,
    DanglingLink,
    MissingFolder,
    ReadOnlyFolder,
    OldFileOnReadOnly,
    FullFileSystem,
    RenameRefused,
};

// Differs from the new bytes within the first line, so even a partly overwritten file shows up in
// a snapshot.
const QByteArray OldBytes = "Round,Player\r\n1,Ann\r\n";

// What a path is, to show that a refused save left it as it was.
struct Snapshot {
    // 0 when nothing is there, as no file type has these bits all clear. A path missing both
    // before and after the save therefore compares equal.
    mode_t type = 0;
    dev_t device = 0;
    QByteArray bytes; // of a regular file, through a link

    bool operator==(const Snapshot &) const = default;
};

// Uses lstat for the type, so a link counts as a link: a save that replaced it by a regular file
// would be seen, while the bytes are still read through it.
Snapshot snapshot(const QString &path)
{
    Snapshot s;
    struct stat info{};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return s;
    s.type = info.st_mode & S_IFMT;
    s.device = info.st_rdev;
    QFile file(path);
    // The isFile() test comes first because opening a pipe to read waits for a writer, and reading
    // a device like /dev/full never comes to an end.
    if (QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly))
        s.bytes = file.readAll();
    return s;
}

// Found by QCOMPARE to print a mismatch. QTest frees the text with delete[], hence qstrdup. The
// type is in octal, so a regular file reads "type 0100000".
char *toString(const Snapshot &s)
{
    return qstrdup(QByteArray("type 0" + QByteArray::number(s.type, 8) + ", " + s.bytes).constData());
}

// Hidden and System are needed to see dot files, pipes, sockets and dangling links; without them a
// leftover temporary file could go unnoticed. Sorted by name, so two listings can be compared
// directly.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// QVERIFY for a function that returns a path.
#define QVERIFY_RETURN(condition)                                                                                      \
    do {                                                                                                               \
        if (!QTest::qVerify(static_cast<bool>(condition), #condition, "", __FILE__, __LINE__))                         \
            return QString();                                                                                          \
    } while (false)

// A scratch folder with the target in it; what it mounted or flagged is undone when it goes.
class Scratch {
public:
    Scratch() : dir(QDir(mountBase.isEmpty() ? QDir::tempPath() : mountBase).filePath("tst_savefile-XXXXXX")) {}
    // This body runs before the members are destroyed, so the flag is cleared and the mounts are
    // gone by the time QTemporaryDir removes the folder. An append-only folder would refuse to
    // have its files removed.
    ~Scratch()
    {
        if (!appendOnly.isEmpty())
            setAppendOnly(appendOnly, false);
        // Last mounted goes first, and MNT_DETACH takes a mount off even while something still
        // uses it.
        for (auto it = mounts.rbegin(); it != mounts.rend(); ++it)
            ::umount2(QFile::encodeName(*it).constData(), MNT_DETACH);
    }
    Scratch(const Scratch &) = delete;
    Scratch &operator=(const Scratch &) = delete;

    // The path to save to, or empty with skip saying why this machine cannot make the target.
    QString make(Target target, QString &skip)
    {
        const QString folder = dir.path();
        const auto path = [&](const char *name) { return QDir(folder).filePath(QString::fromLatin1(name)); };
        // An empty path with skip set means skipped; an empty path without it means that a
        // QVERIFY_RETURN failed, which the test then stops on.
        const auto fail = [&](const QString &why) {
            skip = why;
            return QString();
        };
        switch (target) {
        case Target::NewFile:
            return path("stops.csv");
        case Target::OldFile:
            return old(path("stops.csv"));
        case Target::LinkToFile:
            old(path("kept.csv"));
            // The link text is relative, so it resolves in the link's own folder, to the kept.csv
            // just written.
            return link("kept.csv", path("stops.csv"));
        case Target::Folder:
            QDir(folder).mkdir(QStringLiteral("stops.csv"));
            return path("stops.csv");
        case Target::Pipe:
            QVERIFY_RETURN(::mkfifo(QFile::encodeName(path("stops.csv")).constData(), 0644) == 0);
            return path("stops.csv");
        case Target::Socket:
            return socket(path("stops.csv"));
        case Target::Device:
        // Root of a user namespace may not make device nodes, so both of these rows are skipped
        // there.
        case Target::LinkToDevice:
            // A private twin of /dev/full.
            if (::mknod(QFile::encodeName(path("full")).constData(), S_IFCHR | 0666, makedev(1, 7)) != 0)
                return fail(QStringLiteral("no device node may be made here: %1").arg(qt_error_string(errno)));
            return target == Target::Device ? path("full") : link("full", path("stops.csv"));
        case Target::SystemDevice:
            // The system's own node, behind a read-only bind of itself: were it not refused, no
            // rename could replace it.
            if (!rootIsPrivate || !bind("/dev/full"))
                return fail(QStringLiteral("/dev/full cannot be shielded here by a private read-only bind"));
            return QStringLiteral("/dev/full");
        case Target::DanglingLink:
            return link("gone.csv", path("stops.csv"));
        case Target::MissingFolder:
            return path("gone/stops.csv");
        case Target::ReadOnlyFolder:
        case Target::OldFileOnReadOnly:
            if (!tmpfs(path("ro"), 64 * 1024))
                return fail(QStringLiteral("no file system may be mounted here"));
            // Written before the remount, as nothing can be made in the folder afterwards.
            // ReadOnlyFolder then asks for a name that is not there, OldFileOnReadOnly for this
            // file.
            old(path("ro/old.csv"));
            if (!remountReadOnly(path("ro")))
                return fail(QStringLiteral("no file system may be remounted read-only here"));
            return target == Target::ReadOnlyFolder ? path("ro/stops.csv") : path("ro/old.csv");
        case Target::FullFileSystem:
            // Room for the old file but not the new one: 16384 bytes against 21 + 65536 = 65557,
            // so the save runs out of space while writing.
            if (!tmpfs(path("small"), 16 * 1024))
                return fail(QStringLiteral("no file system may be mounted here"));
            return old(path("small/stops.csv"));
        case Target::RenameRefused:
            // Files may be made in an append-only folder, but no name there may be replaced.
            QDir(folder).mkdir(QStringLiteral("locked"));
            old(path("locked/stops.csv"));
            if (!setAppendOnly(path("locked"), true))
                return fail(
                    QStringLiteral("this file system takes no append-only flag: %1").arg(qt_error_string(errno)));
            // Set only once the flag is on, so the destructor clears nothing that was never set.
            appendOnly = path("locked");
            return path("locked/stops.csv");
        }
        return QString();
    }

private:
    QString old(const QString &path)
    {
        QFile file(path);
        QVERIFY_RETURN(file.open(QIODevice::WriteOnly) && file.write(OldBytes) == OldBytes.size());
        return path;
    }

    QString link(const char *to, const QString &path)
    {
        QVERIFY_RETURN(::symlink(to, QFile::encodeName(path).constData()) == 0);
        return path;
    }

    QString socket(const QString &path)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        // The strict comparison leaves room for the terminating zero that the zeroed address
        // supplies; a longer name would overflow the copy below.
        QVERIFY_RETURN(std::size_t(name.size()) < sizeof address.sun_path);
        std::copy(name.begin(), name.end(), address.sun_path);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        // Binding makes the socket's node in the folder, and the node stays after the descriptor
        // is closed. The result is checked only after the close, since a failed check returns at
        // once.
        const bool bound = ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
        ::close(fd);
        QVERIFY_RETURN(bound);
        return path;
    }

    bool tmpfs(const QString &at, int bytes)
    {
        // Without a private namespace nothing is mounted at all, as the mount would be seen by the
        // whole system.
        if (mountBase.isEmpty() || !QDir().mkpath(at))
            return false;
        const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0755";
        if (::mount("tst_savefile", QFile::encodeName(at).constData(), "tmpfs", 0, options.constData()) != 0)
            return false;
        mounts.push_back(at);
        return true;
    }

    static bool remountReadOnly(const QString &at)
    {
        // Without MS_BIND this makes the file system itself read-only, not just one mount of it.
        return ::mount(nullptr, QFile::encodeName(at).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

    bool bind(const char *path)
    {
        if (::mount(path, path, nullptr, MS_BIND, nullptr) != 0)
            return false;
        // Noted before the remount, so the destructor takes the bind off even if the next step
        // fails.
        mounts.push_back(QString::fromLatin1(path));
        // A second call is needed because the first bind ignores the read-only flag. With MS_BIND
        // only this mount becomes read-only, not the file system beneath it.
        return ::mount(nullptr, path, nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    }

    static bool setAppendOnly(const QString &folder, bool on)
    {
        const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            // The other flags just read are written back unchanged; only the append-only bit is
            // switched.
            flags = on ? flags | FS_APPEND_FL : flags & ~FS_APPEND_FL;
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        // make() puts errno into its skip message, and close() could overwrite it.
        const int error = errno;
        ::close(fd);
        errno = error;
        return done;
    }

    QTemporaryDir dir;
    std::vector<QString> mounts;
    QString appendOnly;
};
} // namespace

Q_DECLARE_METATYPE(Target)

class TestSaveFile : public QObject {
    Q_OBJECT

private slots:
    void savedWholeOrRefusedUntouched_data();
    void savedWholeOrRefusedUntouched();
};

// The reasons are parts of messages, some in the save's own words and some in the system's error
// text; an empty one means that the save must succeed.
void TestSaveFile::savedWholeOrRefusedUntouched_data()
{
    QTest::addColumn<Target>("target");
    QTest::addColumn<QString>("reason"); // empty: saved

    QTest::newRow("new file") << Target::NewFile << "";
    QTest::newRow("old file") << Target::OldFile << "";
    QTest::newRow("link to a file") << Target::LinkToFile << "";
    QTest::newRow("folder") << Target::Folder << "It is a folder";
    QTest::newRow("named pipe") << Target::Pipe << "It is a named pipe, not a file";
    QTest::newRow("socket") << Target::Socket << "It is a socket, not a file";
    QTest::newRow("device node") << Target::Device << "It is a device, not a file";
    QTest::newRow("/dev/full") << Target::SystemDevice << "It is a device, not a file";
    QTest::newRow("link to a device") << Target::LinkToDevice << "It is a device, not a file";
    QTest::newRow("link to nothing") << Target::DanglingLink << "It is a link to a file that is not there";
    QTest::newRow("missing folder") << Target::MissingFolder << "No such file or directory";
    QTest::newRow("read-only folder") << Target::ReadOnlyFolder << "Read-only file system";
    QTest::newRow("old file, read-only") << Target::OldFileOnReadOnly << "is not writable";
    QTest::newRow("full file system") << Target::FullFileSystem << "No space left on device";
    QTest::newRow("rename refused") << Target::RenameRefused << "Operation not permitted";
}

void TestSaveFile::savedWholeOrRefusedUntouched()
{
    QFETCH(Target, target);
    QFETCH(QString, reason);
    Scratch scratch;
    QString skip;
    const QString path = scratch.make(target, skip);
    if (!skip.isEmpty())
        QSKIP(qPrintable(skip));
    QVERIFY(!path.isEmpty());
    const QString folder = QFileInfo(path).absolutePath();
    // Taken after make(), so the target and helpers such as kept.csv are already counted.
    const QStringList before = entries(folder);
    const Snapshot old = snapshot(path);

    // More than the small file system holds.
    const QByteArray bytes = QByteArray("Round,Player number\r\n") + QByteArray(64 * 1024, 'x');
    const QString why = toolkit::WriteWholeFile(path, bytes);

    if (reason.isEmpty()) {
        QCOMPARE(why, QString());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), bytes);
        // A save through a link must leave the link in place and change the file it points to; the
        // read above followed the link to those bytes.
        QCOMPARE(snapshot(path).type, target == Target::LinkToFile ? mode_t(S_IFLNK) : mode_t(S_IFREG));
    } else {
        QVERIFY2(why.contains(reason), qPrintable(why));
        QCOMPARE(snapshot(path), old);
    }
    // Nothing left behind beside it, but the new file. (An append-only folder lets nobody remove
    // the file that could not take the name.)
    if (folder != QLatin1String("/dev") && target != Target::RenameRefused) {
        // For NewFile the folder was empty before, so appending the name cannot upset the sorted
        // order.
        QStringList after = before;
        if (target == Target::NewFile)
            after.append(QFileInfo(path).fileName());
        QCOMPARE(entries(folder), after);
    }
}

// Written out in place of QTEST_MAIN, which would create the application before the namespace
// could be taken.
int main(int argc, char **argv)
{
    enterPrivateMounts();
    QCoreApplication app(argc, argv);
    TestSaveFile test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_savefile.moc"
