#pragma once

#include <string>

namespace punchcheck {

// Modal message boxes as the user sees them. An empty title means the
// application's own title. Tests answer them with a fake, so that no test
// ever waits on a dialog.
class UserMessages {
public:
    enum class SaveAnswer { Save, Discard, Cancel };
    enum class ChangedAnswer { Overwrite, SaveAs, Cancel };

    virtual ~UserMessages() = default;
    // A box with the text, the title and an OK button only. A non-empty
    // `detail` is the box's informative text, shown under the text: what
    // went wrong, in the words of the service that failed, or the inputs
    // at fault, so that the user learns what to fix.
    virtual void Inform(const std::string& text, const std::string& title, const std::string& detail) = 0;
    // A box with OK (the default) and Cancel; true when the answer is OK.
    virtual bool Confirm(const std::string& text, const std::string& title) = 0;
    // A box with Save (the default), Discard and Cancel, asked before
    // changes not yet saved would be lost.
    virtual SaveAnswer AskSave(const std::string& text, const std::string& title) = 0;
    // A box with Yes and No (the default), asked before an existing file is
    // replaced; true when the answer is Yes.
    virtual bool AskReplace(const std::string& text, const std::string& title) = 0;
    // A box with Overwrite, Save As... and Cancel (the default), asked
    // before saving over a file that changed on disk since it was opened
    // or last saved here.
    virtual ChangedAnswer AskChangedOnDisk(const std::string& text, const std::string& title) = 0;
};

}  // namespace punchcheck
