// The list files on disk: whole reads, writes that replace the old file in
// one step, and what is left when a save fails or is killed half-way. The
// saves that must fail or be killed run in a child: this program again,
// started with --write-list.
#include "ui/safe_list_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

#include "small_disk.h"
#include "temp_folder.h"

using namespace racelens;
using namespace racelens::workstation;
namespace fs = std::filesystem;

namespace {

constexpr uid_t kNobody = 65534;

std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Put(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The child: --write-list PATH SIZE [nobody|again]. Writes SIZE bytes "B"
// to PATH as a list file, once, or again and again until killed; prints the
// failure's reason. As root, "nobody" first gives up root's rights, for
// which no folder is read-only.
int WriteListChild(int argc, char** argv) {
    if (argc < 4) return 2;
    const std::string path = argv[2];
    const std::string bytes(std::stoul(argv[3]), 'B');
    const std::string how = argc > 4 ? argv[4] : "";
    if (how == "nobody" && getuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0))
        return 3;
    SafeListFiles files;
    std::cout << "writing" << std::endl;
    do {
        const std::string reason = files.Write(path, bytes);
        if (!reason.empty()) {
            std::cout << reason << std::endl;
            return 1;
        }
    } while (how == "again");
    return 0;
}

// The child: --full-disk FOLDER SIZE. On a small disk of its own over
// FOLDER, with History.Lst holding "OLD" and the rest filled, saves SIZE
// bytes "B" as the history list; prints the failure's reason, then the
// file's content and the names in the folder, one a line.
int FullDiskChild(int argc, char** argv) {
    if (argc < 4) return 2;
    const std::string folder = argv[2];
    if (const std::optional<std::string> problem =
            racelens::testing::MountSmallDisk(folder, 64 * 1024)) {
        std::cout << *problem << std::endl;
        return racelens::testing::kNoSmallDisk;
    }
    const std::string path = folder + "/History.Lst";
    Put(path, "OLD\r\n");
    if (const std::optional<std::string> problem = racelens::testing::FillDisk(folder, "filler")) {
        std::cout << *problem << std::endl;
        return racelens::testing::kNoSmallDisk;
    }
    std::cout << SafeListFiles().Write(path, std::string(std::stoul(argv[3]), 'B')) << "\n";
    std::cout << Contents(path) << "\n";
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    for (const std::string& name : names)
        std::cout << name << "\n";
    return 0;
}

}  // namespace

class SafeListFilesTest : public QObject {
    Q_OBJECT

  private slots:
    void readsWholeFilesAndTellsWhatFailed();
    void aWriteReplacesTheWholeFile();
    void aSaveIntoAReadOnlyFolderKeepsTheOldFile();
    void aKilledSaveLeavesAWholeFile();
    void aSaveOnAFullDiskKeepsTheOldFile();
    void linksDevicesAndFifosAreNeitherReadNorWritten();
    void fileNamesAreThePlainFiles();

  private:
    static QProcess* Child(const QStringList& arguments) {
        auto* child = new QProcess;
        child->start(QCoreApplication::applicationFilePath(),
                     QStringList{"--write-list"} + arguments);
        return child;
    }
};

void SafeListFilesTest::readsWholeFilesAndTellsWhatFailed() {
    racelens::testing::TempFolder folder;
    SafeListFiles files;
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
        ListFileRead::Status status;
        std::string bytes;
    };
    const Case cases[] = {
        {"a missing file", [](const std::string&) {}, ListFileRead::Status::kMissing, ""},
        {"a file", [](const std::string& p) { Put(p, "ALPHA\r\nBRAVO\r\n"); },
         ListFileRead::Status::kRead, "ALPHA\r\nBRAVO\r\n"},
        {"an empty file", [](const std::string& p) { Put(p, ""); }, ListFileRead::Status::kRead,
         ""},
        {"a folder in its place", [](const std::string& p) { fs::create_directory(p); },
         ListFileRead::Status::kFailed, ""},
        {"a file larger than a list can be",
         [](const std::string& p) { Put(p, std::string(SafeListFiles::kLargestFile + 1, 'A')); },
         ListFileRead::Status::kFailed, ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string path = folder.path() + "List" + std::to_string(n++) + ".Lst";
        c.make(path);
        const ListFileRead read = files.Read(path);
        QVERIFY2(read.status == c.status, c.what);
        QCOMPARE(read.bytes, c.bytes);
        QVERIFY2(read.reason.empty() == (c.status != ListFileRead::Status::kFailed), c.what);
    }
}

void SafeListFilesTest::aWriteReplacesTheWholeFile() {
    racelens::testing::TempFolder folder;
    const std::string path = folder.path() + "History.Lst";
    Put(path, std::string(500, 'O'));
    SafeListFiles files;
    QCOMPARE(files.Write(path, "SHORT\r\n"), std::string());
    QCOMPARE(Contents(path), std::string("SHORT\r\n"));
    QVERIFY(files.Exists(path));
    QVERIFY(!files.Exists(folder.path() + "Other.Lst"));
    // Nothing else is left beside it.
    QCOMPARE(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

void SafeListFilesTest::aSaveIntoAReadOnlyFolderKeepsTheOldFile() {
    racelens::testing::TempFolder root;
    const std::string folder = root.path() + "Resources";
    fs::create_directory(folder);
    const std::string path = folder + "/History.Lst";
    Put(path, "OLD\r\n");
    // The file itself may be written; the folder may not.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::group_write | fs::perms::others_read |
                              fs::perms::others_write);
    fs::permissions(root.path(), fs::perms::owner_all | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read |
                                     fs::perms::others_exec);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    std::unique_ptr<QProcess> child(Child({QString::fromStdString(path), "100", "nobody"}));
    QVERIFY(child->waitForFinished(30000));
    const QString output = QString::fromLocal8Bit(child->readAllStandardOutput());
    fs::permissions(folder, fs::perms::owner_all);
    QCOMPARE(child->exitCode(), 1);
    QVERIFY2(output.contains("ermission denied"), qPrintable(output));
    QCOMPARE(Contents(path), std::string("OLD\r\n"));
}

void SafeListFilesTest::aKilledSaveLeavesAWholeFile() {
    racelens::testing::TempFolder folder;
    const std::string path = folder.path() + "History.Lst";
    const std::string old = "OLD\r\n";
    Put(path, old);
    constexpr size_t kSize = 32 << 20;
    for (int delay : {0, 20, 150}) {
        std::unique_ptr<QProcess> child(
            Child({QString::fromStdString(path), QString::number(kSize), "again"}));
        QVERIFY(child->waitForReadyRead(30000));  // "writing"
        QTest::qWait(delay);
        child->kill();
        QVERIFY(child->waitForFinished(30000));
        const std::string now = Contents(path);
        // The old list, or the new one whole; never part of either.
        QVERIFY2(now == old || now == std::string(kSize, 'B'),
                 qPrintable(QString("%1 bytes after %2 ms").arg(now.size()).arg(delay)));
    }
}

void SafeListFilesTest::aSaveOnAFullDiskKeepsTheOldFile() {
    struct Case {
        const char* what;
        size_t size;
    };
    // A list smaller than the system's cache fails only when it is synced.
    const Case cases[] = {{"a short list", 100}, {"a list larger than the disk", 200 * 1024}};
    for (const Case& c : cases) {
        racelens::testing::TempFolder root;
        const std::string folder = root.path() + "disk";
        fs::create_directory(folder);
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {"--full-disk", QString::fromStdString(folder), QString::number(c.size)});
        QVERIFY(child.waitForFinished(30000));
        const QString output = QString::fromLocal8Bit(child.readAllStandardOutput());
        if (child.exitCode() == racelens::testing::kNoSmallDisk)
            QSKIP(qPrintable("no small disk of the test's own: " + output));
        QCOMPARE(child.exitCode(), 0);
        const QStringList lines = output.split('\n');
        QVERIFY2(lines.size() >= 4, qPrintable(output));
        QVERIFY2(lines[0].contains("No space left on device"), c.what);
        // The old list whole, and no temporary file beside it.
        QCOMPARE(lines[1] + "\n" + lines[2], QString("OLD\r\n"));
        QCOMPARE(lines.mid(3), (QStringList{"History.Lst", "filler", ""}));
    }
}

void SafeListFilesTest::linksDevicesAndFifosAreNeitherReadNorWritten() {
    racelens::testing::TempFolder folder;
    racelens::testing::TempFolder elsewhere;
    const std::string other = elsewhere.path() + "passwd";
    Put(other, "another user's file\n");
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
        fs::file_type type;  // what stays in the list's place
    };
    const Case cases[] = {
        {"a link to a file in another folder",
         [&](const std::string& p) { fs::create_symlink(other, p); }, fs::file_type::symlink},
        {"a link to a device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); },
         fs::file_type::symlink},
        {"a FIFO", [](const std::string& p) { QCOMPARE(::mkfifo(p.c_str(), 0600), 0); },
         fs::file_type::fifo},
        {"a link to a FIFO",
         [&](const std::string& p) {
             const std::string fifo = elsewhere.path() + "fifo";
             if (!fs::exists(fifo)) QCOMPARE(::mkfifo(fifo.c_str(), 0600), 0);
             fs::create_symlink(fifo, p);
         },
         fs::file_type::symlink},
    };
    SafeListFiles files;
    int n = 0;
    for (const Case& c : cases) {
        const std::string path = folder.path() + "List" + std::to_string(n++) + ".Lst";
        c.make(path);
        // A FIFO held open at both ends, so that a read that waits for a
        // writer goes on and shows what it made of it.
        const int held = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        const ListFileRead read = files.Read(path);
        if (held >= 0) ::close(held);
        QVERIFY2(read.status == ListFileRead::Status::kFailed, c.what);
        QVERIFY2(!read.reason.empty(), c.what);
        const std::string reason = files.Write(path, "NEW\r\n");
        QVERIFY2(!reason.empty(), c.what);
        QCOMPARE(fs::symlink_status(path).type(), c.type);
    }
    QCOMPARE(Contents(other), std::string("another user's file\n"));
    QCOMPARE(fs::status("/dev/zero").type(), fs::file_type::character);
    // Nothing but the cases' own entries was left in the folder.
    QCOMPARE(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), n);
}

void SafeListFilesTest::fileNamesAreThePlainFiles() {
    racelens::testing::TempFolder folder;
    Put(folder.path() + "History.Lst", "");
    Put(folder.path() + "Spring.Lst", "");
    fs::create_directory(folder.path() + "Folder.Lst");
    fs::create_symlink(folder.path() + "Spring.Lst", folder.path() + "Link.Lst");
    QCOMPARE(::mkfifo((folder.path() + "Pipe.Lst").c_str(), 0600), 0);
    SafeListFiles files;
    std::vector<std::string> names = files.FileNames(folder.path());
    std::sort(names.begin(), names.end());
    QCOMPARE(names, (std::vector<std::string>{"History.Lst", "Spring.Lst"}));
}

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--write-list") return WriteListChild(argc, argv);
    if (argc > 1 && std::string(argv[1]) == "--full-disk") return FullDiskChild(argc, argv);
    QCoreApplication application(argc, argv);
    SafeListFilesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "safe_list_files_test.moc"
