/*
 * Takes a file's stamp from a single stat call and compares two stamps field by field.
 */
#include "ui/file_stamp.h"

#include <QFile>

#include <sys/stat.h>

namespace punchcheck {

bool FileStamp::operator==(const FileStamp& other) const {
    return exists == other.exists && device == other.device && inode == other.inode && size == other.size &&
           modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
}

FileStamp StampOf(const QString& path) {
    struct stat info {};
    // Any failure, not only a missing file, gives the default stamp, and two of those compare
    // equal.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) return {};
    return {true, info.st_dev, info.st_ino, info.st_size, info.st_mtim};
}

}  // namespace punchcheck
