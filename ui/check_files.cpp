/*
 * Ties the check on screen to a file on disk and guards both against being lost unasked. Opening
 * and saving both end in SetFile, which resets the path, the modified mark, the disk stamp and the
 * watcher together, so these four always describe the same file. Edits in the form set the mark,
 * and New and Open go through MayDiscard before they replace the check. Save compares the file's
 * present stamp with the stored one, so a change made elsewhere is asked about before it is
 * overwritten.
 */
#include "ui/check_files.h"

#include <QDir>
#include <QFileInfo>
#include <QWidget>

#include "calc/design_data.h"
#include "calc/failure.h"
#include "platform/user_messages.h"
#include "ui/form1.h"
#include "ui/recent_files.h"
#include "ui/saved_check.h"
#include "ui/window_dialogs.h"

namespace punchcheck {

namespace {

const char* const WindowCaption = "Check of punching shear";

// A new check: the start values of a new window.
SavedCheck StartCheck() { return SavedCheckOf(punchcheck::DesignData{}); }

QString Named(const QString& path) { return QFileInfo(path).fileName(); }

}  // namespace

QString WithSuffixAsked(const QString& chosen, const QString& suffix, const QString& title, UserMessages& messages) {
    // A cancelled dialog's empty path passes through, and so does a name with any suffix:
    // "slab.v2" counts as having the suffix "v2" and gets nothing added.
    if (chosen.isEmpty() || !QFileInfo(chosen).suffix().isEmpty()) return chosen;
    QString path = chosen + "." + suffix;
    if (!QFileInfo::exists(path)) return path;
    // The words of the file dialog's own question.
    const QString question = QString("%1 already exists.\nDo you want to replace it?").arg(Named(path));
    return messages.AskReplace(question.toStdString(), title.toStdString()) ? path : QString();
}

CheckFiles::CheckFiles(QWidget& window, Form1& form, UserMessages& messages, WindowDialogs& dialogs)
    : window_(window), form_(form), messages_(messages), dialogs_(dialogs) {
    connect(&form_, &Form1::edited, this, [this] {
        if (!path_.isEmpty()) MarkModified();
    });
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &CheckFiles::FileChangedOnDisk);
    ShowCaption();
}

void CheckFiles::ShowCaption() {
    // Qt shows "[*]" as the modified mark only while windowModified is set. The caption without a
    // file needs no such place, since modified_ stays false while path_ is empty.
    window_.setWindowTitle(path_.isEmpty() ? QString(WindowCaption) : Named(path_) + "[*] \u2014 " + WindowCaption);
    window_.setWindowModified(modified_);
}

void CheckFiles::MarkModified() {
    if (modified_) return;
    modified_ = true;
    window_.setWindowModified(true);
}

void CheckFiles::SetFile(const QString& path) {
    path_ = path;
    modified_ = false;
    stamp_ = path.isEmpty() ? FileStamp{} : StampOf(path);
    // Only the current file is watched, and Qt warns when removePaths is given an empty list.
    if (!watcher_.files().isEmpty()) watcher_.removePaths(watcher_.files());
    if (!path.isEmpty()) {
        watcher_.addPath(path);
        AddRecentFile(path);
    }
    ShowCaption();
    // Clears the note about the previous file, so a note about the new one must be emitted after
    // SetFile.
    emit noteChanged({});
}

void CheckFiles::FileChangedOnDisk() {
    if (path_.isEmpty()) return;
    // A file replaced whole (as every save here replaces it) is no longer
    // watched under its name: watch the new one.
    if (!watcher_.files().contains(path_) && QFileInfo::exists(path_)) watcher_.addPath(path_);
    // A save from this window also triggers the watcher, but SetFile has by then stored the new
    // stamp, so no note appears.
    if (StampOf(path_) == stamp_) return;
    emit noteChanged(QString("\"%1\" was changed on disk by another window or program.").arg(Named(path_)));
}

void CheckFiles::New() {
    if (!MayDiscard()) return;
    form_.Load(StartCheck());
    SetFile({});
}

void CheckFiles::Open() {
    // Discard followed by a cancelled file dialog leaves the check and its modified mark as they
    // were.
    if (!MayDiscard()) return;
    const QString path = dialogs_.ChooseOpenPath(&window_, path_.isEmpty() ? QDir::homePath() : QFileInfo(path_).path());
    if (!path.isEmpty()) OpenFile(path);
}

bool CheckFiles::OpenFile(const QString& path) {
    SavedCheck check;
    try {
        // Read into a local first, so a failure leaves the form, path and stamp untouched.
        check = ReadSavedCheckFile(path);
    } catch (const Failure& e) {
        messages_.Inform(e.what(), "Open Check", "");
        return false;
    }
    form_.Load(check);
    // After Load, so that a mark set by an edited signal during loading is cleared.
    SetFile(path);
    // The record holds floats, and the boxes show two decimals of them: a
    // value the file gives more finely than either has changed (17.456 to
    // 17.46, 1e-300 to 0, 123456789012 to 123456790528), and says so.
    if (!(form_.CurrentCheck() == check)) {
        MarkModified();
        emit noteChanged(QString("Values of \"%1\" were rounded as the window holds and shows them (two decimals); "
                                 "the file keeps its own until it is saved.").arg(Named(path)));
    }
    return true;
}

bool CheckFiles::Save() {
    if (path_.isEmpty()) return SaveAs();
    if (!(StampOf(path_) == stamp_)) {
        const QString question =
            QString("\"%1\" has changed on disk since it was opened or last saved here, by another window or "
                    "program. Saving now replaces those changes.").arg(Named(path_));
        switch (messages_.AskChangedOnDisk(question.toStdString(), "Save Check")) {
        case UserMessages::ChangedAnswer::Overwrite: break;
        case UserMessages::ChangedAnswer::SaveAs: return SaveAs();
        case UserMessages::ChangedAnswer::Cancel: return false;
        }
    }
    return WriteTo(path_);
}

bool CheckFiles::SaveAs() {
    const QString suggested = path_.isEmpty() ? QDir::home().filePath(QString("check.") + SavedCheckSuffix) : path_;
    const QString path =
        WithSuffixAsked(dialogs_.ChooseSavePath(&window_, suggested), SavedCheckSuffix, "Save Check As", messages_);
    // False on a cancelled dialog, a declined replacement or a failed write, which MayDiscard
    // passes on to keep the check on screen.
    return !path.isEmpty() && WriteTo(path);
}

bool CheckFiles::WriteTo(const QString& path) {
    try {
        WriteSavedCheckFile(path, form_.CurrentCheck());
    } catch (const Failure& e) {
        messages_.Inform(QString("Cannot save \"%1\": %2.").arg(QDir::toNativeSeparators(path), QString::fromStdString(e.what())).toStdString(),
                         "Save Check", "");
        return false;
    }
    // Only after a successful write: the stamp must be the new file's, and a failed save must keep
    // the old path and the modified mark.
    SetFile(path);
    return true;
}

bool CheckFiles::MayDiscard() {
    if (!modified_) return true;
    const QString question = QString("The check \"%1\" has changed. Save the changes?").arg(Named(path_));
    switch (messages_.AskSave(question.toStdString(), "Save Check")) {
    case UserMessages::SaveAnswer::Save: return Save();
    case UserMessages::SaveAnswer::Discard: return true;
    case UserMessages::SaveAnswer::Cancel: return false;
    }
    return false;
}

}  // namespace punchcheck
