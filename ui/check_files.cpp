#include "ui/check_files.h"

#include <QDir>
#include <QFileInfo>
#include <QWidget>

#include "calc/design_data.h"
#include "platform/user_messages.h"
#include "ui/form1.h"
#include "ui/recent_files.h"
#include "ui/saved_check.h"
#include "ui/window_dialogs.h"

namespace {

const char* const WindowCaption = "Check of punching shear";

// A new check: the start values of a new window.
SavedCheck StartCheck() { return SavedCheckOf(punchcheck::DesignData{}); }

QString WithSuffix(const QString& path) {
    return QFileInfo(path).suffix().isEmpty() ? path + "." + SavedCheckSuffix : path;
}

}  // namespace

CheckFiles::CheckFiles(QWidget& window, Form1& form, UserMessages& messages, WindowDialogs& dialogs)
    : window_(window), form_(form), messages_(messages), dialogs_(dialogs) {
    connect(&form_, &Form1::edited, this, [this] {
        if (path_.isEmpty() || modified_) return;
        modified_ = true;
        window_.setWindowModified(true);
    });
    ShowCaption();
}

void CheckFiles::ShowCaption() {
    window_.setWindowTitle(path_.isEmpty() ? QString(WindowCaption)
                                           : QFileInfo(path_).fileName() + "[*] \u2014 " + WindowCaption);
    window_.setWindowModified(modified_);
}

void CheckFiles::SetFile(const QString& path) {
    path_ = path;
    modified_ = false;
    if (!path.isEmpty()) AddRecentFile(path);
    ShowCaption();
}

void CheckFiles::New() {
    if (!MayDiscard()) return;
    form_.Load(StartCheck());
    SetFile({});
}

void CheckFiles::Open() {
    if (!MayDiscard()) return;
    const QString path = dialogs_.ChooseOpenPath(&window_, path_.isEmpty() ? QDir::homePath() : QFileInfo(path_).path());
    if (!path.isEmpty()) OpenFile(path);
}

bool CheckFiles::OpenFile(const QString& path) {
    const auto read = ReadSavedCheckFile(path);
    if (const auto* problem = std::get_if<QString>(&read)) {
        messages_.Inform(problem->toStdString(), "Open Check", "");
        return false;
    }
    form_.Load(std::get<SavedCheck>(read));
    SetFile(path);
    return true;
}

bool CheckFiles::Save() { return path_.isEmpty() ? SaveAs() : WriteTo(path_); }

bool CheckFiles::SaveAs() {
    const QString suggested = path_.isEmpty() ? QDir::home().filePath(QString("check.") + SavedCheckSuffix) : path_;
    const QString path = dialogs_.ChooseSavePath(&window_, suggested);
    return !path.isEmpty() && WriteTo(WithSuffix(path));
}

bool CheckFiles::WriteTo(const QString& path) {
    const QString reason = WriteSavedCheckFile(path, form_.CurrentCheck());
    if (!reason.isEmpty()) {
        messages_.Inform(QString("Cannot save \"%1\": %2.").arg(QDir::toNativeSeparators(path), reason).toStdString(),
                         "Save Check", "");
        return false;
    }
    SetFile(path);
    return true;
}

bool CheckFiles::MayDiscard() {
    if (!modified_) return true;
    const QString question = QString("The check \"%1\" has changed. Save the changes?").arg(QFileInfo(path_).fileName());
    switch (messages_.AskSave(question.toStdString(), "Save Check")) {
    case UserMessages::SaveAnswer::Save: return Save();
    case UserMessages::SaveAnswer::Discard: return true;
    case UserMessages::SaveAnswer::Cancel: return false;
    }
    return false;
}
