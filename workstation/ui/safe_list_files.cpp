#include "ui/safe_list_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace racelens::workstation {

namespace {

QString Path(const std::string& path) {
    return QString::fromLocal8Bit(path);
}

std::string Text(const QString& text) {
    return text.toLocal8Bit().toStdString();
}

}  // namespace

ListFileRead SafeListFiles::Read(const std::string& path) {
    ListFileRead read;
    const QFileInfo info(Path(path));
    if (!info.exists()) return read;
    read.status = ListFileRead::Status::kFailed;
    if (info.isDir()) {
        read.reason = "It is a folder, not a file.";
        return read;
    }
    QFile file(Path(path));
    if (!file.open(QIODevice::ReadOnly)) {
        read.reason = Text(file.errorString());
        return read;
    }
    if (file.size() > kLargestFile) {
        read.reason =
            "It is larger than a list can be (" + std::to_string(file.size()) + " bytes).";
        return read;
    }
    const QByteArray bytes = file.read(kLargestFile + 1);
    if (file.error() != QFileDevice::NoError) {
        read.reason = Text(file.errorString());
        return read;
    }
    read.status = ListFileRead::Status::kRead;
    read.bytes = bytes.toStdString();
    return read;
}

std::string SafeListFiles::Write(const std::string& path, const std::string& bytes) {
    QSaveFile file(Path(path));
    // Never write into the old file itself, even where a new one cannot be
    // made beside it.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) return Text(file.errorString());
    const qint64 size = static_cast<qint64>(bytes.size());
    if (file.write(bytes.data(), size) != size) {
        const std::string reason = Text(file.errorString());
        file.cancelWriting();
        return reason.empty() ? "The file could not be written." : reason;
    }
    if (!file.commit()) {
        const std::string reason = Text(file.errorString());
        return reason.empty() ? "The file could not be replaced." : reason;
    }
    return {};
}

bool SafeListFiles::Exists(const std::string& path) {
    return QFileInfo::exists(Path(path));
}

std::vector<std::string> SafeListFiles::FileNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const QString& name : QDir(Path(folder)).entryList(QDir::Files))
        names.push_back(Text(name));
    return names;
}

}  // namespace racelens::workstation
