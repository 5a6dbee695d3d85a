#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>

#include "ui/file_stamp.h"

class QWidget;

namespace punchcheck {

class Form1;

class UserMessages;
class WindowDialogs;

// The window's saved check: which file it came from, whether it has
// changed since, the caption that says so, and New, Open, Save, Save As.
// A check that never came from a file nor was saved is never marked
// changed: it closes without a question, as it always did.
class CheckFiles : public QObject {
    Q_OBJECT
public:
    CheckFiles(QWidget& window, Form1& form, UserMessages& messages, WindowDialogs& dialogs);

    const QString& path() const { return path_; }
    bool modified() const { return modified_; }

    void New();
    void Open();
    // Opens `path` and checks it; on any problem one message names the
    // file and the window stays as it was. True when opened.
    bool OpenFile(const QString& path);
    // Saves over the file the check came from; when another window or
    // program changed it since, only after asking.
    bool Save();
    bool SaveAs();
    // Before the check on screen is replaced or the window closes: true
    // when it may go, after saving it if the user asked to.
    bool MayDiscard();

signals:
    // A note for the status bar about the file (empty: none any more).
    void noteChanged(const QString& note);

private:
    bool WriteTo(const QString& path);
    void SetFile(const QString& path);
    void ShowCaption();
    void MarkModified();
    void FileChangedOnDisk();

    QWidget& window_;
    Form1& form_;
    UserMessages& messages_;
    WindowDialogs& dialogs_;
    QString path_;
    bool modified_ = false;
    // The file as it was when opened or last saved here.
    FileStamp stamp_;
    QFileSystemWatcher watcher_;
};

// The path a file dialog gave, with `suffix` added when it has none. The
// dialog asked before replacing the name it gave, not the one with the
// suffix: an existing file of that name is replaced only after the same
// question. Empty when the user declined.
QString WithSuffixAsked(const QString& chosen, const QString& suffix, const QString& title, UserMessages& messages);

}  // namespace punchcheck
