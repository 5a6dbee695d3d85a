#pragma once

#include <QString>

#include <sys/types.h>

#include <ctime>

namespace punchcheck {

// What tells one version of a file on disk from another: a save by another
// window or program gives a new inode (a whole-file replace), a new size or
// a new modification time.
struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};

    bool operator==(const FileStamp& other) const;
};

FileStamp StampOf(const QString& path);

}  // namespace punchcheck
