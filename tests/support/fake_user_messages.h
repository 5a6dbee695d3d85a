/*
 * Stands in for the program's message boxes in a test. Each override appends one record to `shown`
 * and returns the answer the test set beforehand, so nothing waits for a user. Records keep the
 * order of the calls and are not cleared here, so a later step of a test has to count on from the
 * earlier ones.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/user_messages.h"

namespace punchcheck {

// Answers every message box at once and remembers what it was shown.
class FakeUserMessages : public UserMessages {
public:
    struct Shown {
        std::string kind;  // "inform", "confirm", "ask-save", "ask-replace" or "ask-changed"
        std::string text;
        std::string title;
        // Filled by Inform alone; the question boxes leave it empty.
        std::string detail;
    };
    std::vector<Shown> shown;
    // Answers stay in force for every later call until the test sets them again.
    bool confirmAnswer = true;
    SaveAnswer saveAnswer = SaveAnswer::Cancel;
    bool replaceAnswer = false;
    ChangedAnswer changedAnswer = ChangedAnswer::Cancel;

    void Inform(const std::string& text, const std::string& title, const std::string& detail) override {
        shown.push_back({"inform", text, title, detail});
    }
    bool Confirm(const std::string& text, const std::string& title) override {
        shown.push_back({"confirm", text, title, {}});
        return confirmAnswer;
    }
    SaveAnswer AskSave(const std::string& text, const std::string& title) override {
        shown.push_back({"ask-save", text, title, {}});
        return saveAnswer;
    }
    bool AskReplace(const std::string& text, const std::string& title) override {
        shown.push_back({"ask-replace", text, title, {}});
        return replaceAnswer;
    }
    ChangedAnswer AskChangedOnDisk(const std::string& text, const std::string& title) override {
        shown.push_back({"ask-changed", text, title, {}});
        return changedAnswer;
    }
};

}  // namespace punchcheck
