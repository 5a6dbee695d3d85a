#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

// A CUPS scheduler of the test's own: its configuration, spool and socket
// in a temporary folder, reached through CUPS_SERVER, with HOME pointed at
// an empty folder so that no user's printer choice is read. The machine's
// own print service and printers are never touched. Its one queue is raw
// and writes every job whole into a file of its own (job-N.out), and the
// number of copies asked for beside it (job-N.copies), through a backend
// that lives in the temporary folder too.
class PrivateCupsScheduler {
public:
    static constexpr const char* QueueName = "punchcheck-test";

    PrivateCupsScheduler() : oldServer_(qgetenv("CUPS_SERVER")), oldHome_(qgetenv("HOME")) {
        if (!dir_.isValid()) return;
        const QString root = dir_.path();
        for (const char* sub : {"spool", "cache", "state", "log", "tmp", "home", "out", "serverbin/backend"}) {
            QDir(root).mkpath(sub);
        }
        QFile::setPermissions(root + "/out", QFileDevice::Permissions(0x7777));
        QFile::setPermissions(root + "/tmp", QFileDevice::Permissions(0x7777));
        // The scheduler runs backends through its own helper programs.
        QFile::link("/usr/lib/cups/daemon", root + "/serverbin/daemon");
        Write(root + "/serverbin/backend/pdfout",
              "#!/bin/sh\n"
              "if [ $# -eq 0 ]; then echo 'direct pdfout \"Unknown\" \"Jobs into files\"'; exit 0; fi\n"
              "dir=${DEVICE_URI#pdfout:}\n"
              "if [ $# -ge 6 ]; then cat \"$6\"; else cat; fi > \"$dir/job-$1.out\" || exit 1\n"
              "echo \"$4\" > \"$dir/job-$1.copies\"\n");
        QFile::setPermissions(root + "/serverbin/backend/pdfout",
                              QFileDevice::Permissions(0x7755));
        Write(root + "/cupsd.conf",
              "Listen " + socket() + "\n"
              "LogLevel warn\nBrowsing No\nDefaultAuthType None\n"
              "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
              "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
              "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n");
        Write(root + "/cups-files.conf",
              "ServerRoot " + root + "\nServerBin " + root + "/serverbin\n"
              "RequestRoot " + root + "/spool\nCacheDir " + root + "/cache\nStateDir " + root + "/state\n"
              "TempDir " + root + "/tmp\nErrorLog " + root + "/log/error_log\n"
              "AccessLog " + root + "/log/access_log\nPageLog " + root + "/log/page_log\n");

        qputenv("CUPS_SERVER", socket().toLocal8Bit());
        qputenv("HOME", (root + "/home").toLocal8Bit());
        Start();
    }

    ~PrivateCupsScheduler() {
        Stop();
        Restore("CUPS_SERVER", oldServer_);
        Restore("HOME", oldHome_);
    }

    // Starts the scheduler (again, after Stop) with its queues as they were;
    // true once it answers.
    bool Start() {
        const QString root = dir_.path();
        cupsd_.setProgram("/usr/sbin/cupsd");
        cupsd_.setArguments({"-f", "-c", root + "/cupsd.conf", "-s", root + "/cups-files.conf"});
        cupsd_.setWorkingDirectory(root);
        cupsd_.setProcessChannelMode(QProcess::MergedChannels);
        cupsd_.start();
        if (!cupsd_.waitForStarted(10000)) return false;
        // lpstat -r succeeds also when it finds no scheduler: its words tell.
        for (int i = 0; i < 100 && !running_; ++i) {
            QProcess lpstat;
            lpstat.start("lpstat", {"-r"});
            lpstat.waitForFinished(10000);
            running_ = lpstat.readAllStandardOutput().trimmed() == "scheduler is running";
            if (!running_) QThread::msleep(100);
        }
        return running_;
    }

    // Ends the scheduler, as when the print service is stopped.
    void Stop() {
        if (cupsd_.state() == QProcess::NotRunning) return;
        cupsd_.terminate();
        if (!cupsd_.waitForFinished(10000)) cupsd_.kill();
        cupsd_.waitForFinished(5000);
        running_ = false;
    }

    bool running() const { return running_; }
    // Where the scheduler keeps the jobs it has taken, documents included.
    QString spoolDir() const { return dir_.path() + "/spool"; }
    QString socket() const { return dir_.path() + "/cups.sock"; }
    QString errorLog() const {
        QFile log(dir_.path() + "/log/error_log");
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }

    // Adds the raw queue and makes it this scheduler's default printer.
    bool AddDefaultQueue() {
        return Run("lpadmin", {"-p", QueueName, "-E", "-v", "pdfout:" + dir_.path() + "/out", "-m", "raw"}) == 0 &&
               Run("lpadmin", {"-d", QueueName}) == 0;
    }

    // The files of the jobs that came out, oldest first.
    QStringList Jobs() const {
        QStringList files;
        const QDir out(dir_.path() + "/out");
        for (const QString& name : out.entryList({"job-*.out"}, QDir::Files, QDir::Name)) {
            files << out.filePath(name);
        }
        return files;
    }

    // The copies the scheduler asked the backend for, for a file of Jobs().
    static int CopiesOf(const QString& job) {
        QFile file(QString(job).replace(".out", ".copies"));
        return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toInt() : 0;
    }

    // Jobs the scheduler has finished with, as lpstat lists them.
    int CompletedJobCount() const {
        QProcess lpstat;
        lpstat.start("lpstat", {"-W", "completed", "-o", QueueName});
        lpstat.waitForFinished(10000);
        return QString::fromUtf8(lpstat.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts).size();
    }

    // Every job the scheduler lists, pending, held or finished, as
    // `lpstat -W all -o` prints them.
    QStringList ListedJobs() const {
        QProcess lpstat;
        lpstat.start("lpstat", {"-W", "all", "-o"});
        lpstat.waitForFinished(10000);
        return QString::fromUtf8(lpstat.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    }

    static int Run(const QString& program, const QStringList& args) {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(program, args);
        if (!p.waitForFinished(20000)) return -1;
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

private:
    static void Write(const QString& path, const QString& text) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) file.write(text.toUtf8());
    }
    static void Restore(const char* name, const QByteArray& value) {
        if (value.isNull()) qunsetenv(name);
        else qputenv(name, value);
    }

    QTemporaryDir dir_;
    QByteArray oldServer_, oldHome_;
    QProcess cupsd_;
    bool running_ = false;
};
