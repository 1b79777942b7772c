// Output files: only regular files or new names are written, links are followed to their
// targets, a full disk leaves the old file as it was, and a staging folder a killed output left
// behind is removed by the next output into the same folder.
#include "OutputFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>

namespace
{

// A file that cannot be opened yields a marker instead of empty data, so a comparison with empty
// or expected contents fails visibly.
QByteArray contents(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// A failed ASSERT here only returns from this helper; the calling test goes on.
void put(const QString &file, const QByteArray &data)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// Entries of the folder whose names start like a staging folder.
QStringList stagingLeft(const QString &folder)
{
    // Hidden entries are included and the name filter only matches the prefix, so any leftover
    // staging entry is found. An empty list means none remains.
    return QDir(folder).entryList({OutputStagingPrefix() + QLatin1Char('*')},
                                  QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// The process may write no file beyond `bytes` while it lives, as on a disk that is full there.
class TFileSizeLimit
{
  public:
    // SIGXFSZ is ignored before the limit is lowered, so a write past the limit fails with an
    // error instead of the signal ending the process.
    explicit TFileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        // A copy of the old limits, so the hard limit is kept and only the soft limit changes.
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Restores the old limit first, then the old handler, so the signal is never handled by
    // default while the lowered limit is still in force.
    ~TFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

  private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

} // namespace

TEST(OutputFiles, OnlyRegularFilesAndNewNamesAreWrittenAndLinksLeadToTheirTargets)
{
    QTemporaryDir temp;
    const QString old = temp.filePath(QStringLiteral("old.txt"));
    put(old, "old");
    const QString target = temp.filePath(QStringLiteral("target.txt"));
    put(target, "target");
    const QString fifo = temp.filePath(QStringLiteral("fifo"));
    // A named pipe, created with mode 0600, serves as an existing path that is not a regular file.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QDir(temp.path()).mkdir(QStringLiteral("folder")));
    // Creates a symbolic link named name that points at to and returns the link's path. The target
    // may be missing, as with the dangling link, or may be the link itself, as with the loop.
    auto link = [&](const char *name, const QString &to) {
        const QString path = temp.filePath(QLatin1String(name));
        EXPECT_TRUE(QFile::link(to, path));
        return path;
    };
    // Written says whether both writing and appending must succeed. WrittenTo is the file where
    // the data must land; for links that is the final target, not the link.
    const struct {
        const char *Case;
        QString Name;
        bool Written;
        QString WrittenTo; // the file that receives the data
    } cases[] = {
        {"regular file", old, true, old},
        {"new name", temp.filePath(QStringLiteral("new.txt")), true,
         temp.filePath(QStringLiteral("new.txt"))},
        {"link to a file", link("link", target), true, target},
        {"link to a link to a file", link("link2", temp.filePath(QStringLiteral("link"))), true, target},
        {"dangling link", link("dangling", temp.filePath(QStringLiteral("made.txt"))), true,
         temp.filePath(QStringLiteral("made.txt"))},
        {"pipe", fifo, false, {}},
        {"folder", temp.filePath(QStringLiteral("folder")), false, {}},
        {"link to the null device", link("null", QStringLiteral("/dev/null")), false, {}},
        {"link to a pipe", link("tofifo", fifo), false, {}},
        {"link loop", link("loop", temp.filePath(QStringLiteral("loop"))), false, {}},
        {"missing folder", temp.filePath(QStringLiteral("none/new.txt")), false, {}},
    };
    for (const auto &c : cases) {
        // Each name is written first and then appended to, so the append pass sees what the write
        // pass left.
        for (bool append : {false, true}) {
            // Read before the call, so the expected result of appending can be built from the
            // earlier contents.
            const QByteArray before = c.Written ? contents(c.WrittenTo) : QByteArray();
            QString error;
            const bool ok =
                append ? AppendOutputFile(c.Name, "new", &error) : WriteOutputFile(c.Name, "new", &error);
            EXPECT_EQ(ok, c.Written) << c.Case << " " << append << ": " << error.toStdString();
            if (c.Written) {
                // By the time of the append pass, the write pass has created WrittenTo, so before
                // holds "new" and the expected result is "newnew".
                const QByteArray expected =
                    append ? (QFileInfo::exists(c.WrittenTo) ? before : QByteArray()) + "new"
                           : QByteArray("new");
                EXPECT_EQ(contents(c.WrittenTo), append ? expected : QByteArray("new")) << c.Case;
            } else {
                // Each refused name must come with an error text.
                EXPECT_FALSE(error.isEmpty()) << c.Case;
            }
        }
    }
    // Links stay links, and what is not a regular file stays what it was.
    EXPECT_TRUE(QFileInfo(temp.filePath(QStringLiteral("link"))).isSymLink());
    // stat follows links, so these checks look at the pipe and the device themselves, which the
    // refused writes must have left as they were.
    struct stat status {
    };
    ASSERT_EQ(stat(QFile::encodeName(fifo).constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    ASSERT_EQ(stat("/dev/null", &status), 0);
    EXPECT_TRUE(S_ISCHR(status.st_mode));
    EXPECT_TRUE(QFileInfo(temp.filePath(QStringLiteral("folder"))).isDir());
    // Neither a successful nor a refused output may leave a staging folder behind.
    EXPECT_EQ(stagingLeft(temp.path()), QStringList());
}

TEST(OutputFiles, AFullDiskLeavesTheOldFileAsItWas)
{
    QTemporaryDir temp;
    const QString file = temp.filePath(QStringLiteral("report.out"));
    const QByteArray old(1000, 'o');
    put(file, old);
    // The 64 KiB of new data cannot fit under the 16 KiB limit set below; the 1000-byte old file
    // fits.
    const QByteArray large(64 * 1024, 'n');
    QString writeError, appendError;
    bool written = true, appended = true;
    {
        // The limit lasts only for this scope, so the checks below can read the file without it.
        const TFileSizeLimit limit(16 * 1024);
        written = WriteOutputFile(file, large, &writeError);
        appended = AppendOutputFile(file, large, &appendError);
    }
    EXPECT_FALSE(written);
    EXPECT_FALSE(writeError.isEmpty());
    EXPECT_FALSE(appended);
    EXPECT_FALSE(appendError.isEmpty());
    EXPECT_EQ(contents(file), old);
    // Only the original file may remain: no partial copy and no staging folder.
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("report.out")});
}

TEST(OutputFiles, SeveralFilesAppearTogetherOrNotAtAll)
{
    QTemporaryDir temp;
    const QString first = temp.filePath(QStringLiteral("page.1"));
    const QString second = temp.filePath(QStringLiteral("page.2"));
    const QString inFolder = temp.filePath(QStringLiteral("pictures/one.png"));
    put(first, "old 1");
    put(second, "old 2");
    {
        // A file that is never written: nothing is put in place.
        TOutputFiles output;
        QString error;
        // Add returns the file's position in the output, which Write takes as its first argument.
        ASSERT_EQ(output.Add(first, &error), 0);
        ASSERT_EQ(output.Add(second, &error), 1);
        ASSERT_TRUE(output.Write(0, "new 1", &error));
        // Commit fails because file 1 was never written. File 0, which was written, is not put in
        // place either.
        EXPECT_FALSE(output.Commit(&error));
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_EQ(contents(first), "old 1");
    EXPECT_EQ(contents(second), "old 2");
    {
        TOutputFiles output;
        QString error;
        ASSERT_EQ(output.Add(first, &error), 0);
        ASSERT_EQ(output.Add(second, &error), 1);
        // A folder that does not exist yet is made when the files are put in place.
        EXPECT_EQ(output.Add(inFolder, &error), -1);
        ASSERT_EQ(output.Add(inFolder, &error, true), 2) << error.toStdString();
        // Add does not create the folder; only Commit makes it.
        EXPECT_FALSE(QFileInfo::exists(temp.filePath(QStringLiteral("pictures"))));
        for (int file = 0; file < 3; ++file)
            ASSERT_TRUE(output.Write(file, "new " + QByteArray::number(file), &error));
        ASSERT_TRUE(output.Commit(&error)) << error.toStdString();
    }
    EXPECT_EQ(contents(first), "new 0");
    EXPECT_EQ(contents(second), "new 1");
    EXPECT_EQ(contents(inFolder), "new 2");
    EXPECT_EQ(stagingLeft(temp.path()), QStringList());
}

TEST(OutputFiles, StagingFoldersThatAKilledOutputLeftAreRemovedLater)
{
    QTemporaryDir temp;
    // Makes a folder with the staging prefix, puts a partly written file in it, and moves its
    // access and modification times back by ageSeconds through utimes.
    auto staging = [&](const char *suffix, int ageSeconds) {
        const QString folder = temp.filePath(OutputStagingPrefix() + QLatin1String(suffix));
        EXPECT_TRUE(QDir().mkdir(folder));
        put(folder + QStringLiteral("/0"), "half a report");
        timeval times[2]{};
        gettimeofday(&times[0], nullptr);
        times[0].tv_sec -= ageSeconds;
        // The modification time is set equal to the access time.
        times[1] = times[0];
        EXPECT_EQ(utimes(QFile::encodeName(folder).constData(), times), 0);
        return folder;
    };
    // An hour-old staging folder must be removed, while one that was just made must be kept.
    const QString old = staging("abc123", 3600);
    // Perhaps an output of another program still under way.
    const QString young = staging("def456", 0);
    // Not one of ours: the name differs.
    const QString other = temp.filePath(QStringLiteral(".plenmark-output-mine"));
    ASSERT_TRUE(QDir().mkdir(other));
    QString error;
    // One ordinary write into the same folder is what triggers the removal.
    ASSERT_TRUE(WriteOutputFile(temp.filePath(QStringLiteral("report.pdf")), "pdf", &error));
    EXPECT_FALSE(QFileInfo::exists(old));
    EXPECT_TRUE(QFileInfo::exists(young));
    EXPECT_TRUE(QFileInfo::exists(other));
}
