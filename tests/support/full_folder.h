#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>

// A small file system mounted over a folder for the life of a test, and
// taken away however the test ends. Filled up at once, or after the test
// has put what it needs there. Mounting needs root; mounted() says whether
// it worked.
class FullFolder {
public:
    enum class When { Now, Later };
    explicit FullFolder(const QString& path, When fill = When::Now) : path_(path) {
        mounted_ = QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=64k", "tmpfs", path}) == 0;
        if (mounted_ && fill == When::Now) Fill();
    }
    ~FullFolder() {
        if (mounted_) QProcess::execute("umount", {"-l", path_});
    }
    FullFolder(const FullFolder&) = delete;
    FullFolder& operator=(const FullFolder&) = delete;
    bool mounted() const { return mounted_; }

    // Writes until the file system has no room left.
    void Fill() {
        QFile filler(path_ + "/filler");
        if (!filler.open(QIODevice::WriteOnly)) return;
        const QByteArray block(1024, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }

private:
    QString path_;
    bool mounted_ = false;
};
