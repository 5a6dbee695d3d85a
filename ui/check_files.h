#pragma once

#include <QObject>
#include <QString>

class Form1;
class QWidget;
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
    bool Save();
    bool SaveAs();
    // Before the check on screen is replaced or the window closes: true
    // when it may go, after saving it if the user asked to.
    bool MayDiscard();

private:
    bool WriteTo(const QString& path);
    void SetFile(const QString& path);
    void ShowCaption();

    QWidget& window_;
    Form1& form_;
    UserMessages& messages_;
    WindowDialogs& dialogs_;
    QString path_;
    bool modified_ = false;
};
