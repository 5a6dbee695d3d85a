#pragma once

#include <QHash>
#include <QWidget>

#include <array>
#include <cstddef>
#include <functional>
#include <optional>

#include "calc/code_choices.h"
#include "calc/design_data.h"
#include "calc/passing_sizes.h"
#include "calc/check_outcome.h"
#include "platform/user_messages.h"
#include "report/print_report.h"
#include "ui/case_pictures.h"
#include "ui/saved_check.h"

class QLabel;
class QLineEdit;

namespace punchcheck {

class PictureView;

// The main window. It owns the inputs for the whole run, keeps them and
// the boxes in step, runs the check on the user's actions and shows its
// outcome. The verdict it shows always belongs to the inputs on screen: an
// edit or a stopped check takes it away until the next check reaches one.
class Form1 : public QWidget {
    Q_OBJECT
public:
    // `openPrinter` opens the printer that "&Print" writes the report to.
    Form1(UserMessages& messages, punchcheck::PrinterOpener openPrinter, QWidget* parent = nullptr);

    const punchcheck::DesignData& record() const { return data_; }
    // The inputs of the verdict on screen: none while there is none.
    const std::optional<punchcheck::DesignData>& verdictInputs() const { return checked_; }

    // The design code the window checks to; choosing one checks again.
    const punchcheck::CodeChoice& code() const { return *code_; }
    void ChooseCode(const punchcheck::CodeChoice& choice);
    // The results on screen: those of the last check, where it reached its
    // verdict; none after a stop, which empties their boxes, or before the
    // first check.
    std::optional<punchcheck::CheckResults> shownResults() const;

    // Writes a page of the inputs, their check's results and the least
    // depth and steel that pass.
    using PageWriter = std::function<void(const punchcheck::DesignData& inputs, const punchcheck::CheckOutcome& outcome,
                                          const punchcheck::PassingSizes& sizes)>;
    // Every page the window gives, printed, previewed or saved, runs the
    // check first as "&Calc" does, and is written only when that check
    // reaches its verdict. True when the page was handed to `write`.
    bool ProducePage(const PageWriter& write);

    // What a saved check keeps of the window, and the window set from one
    // and checked.
    SavedCheck CurrentCheck() const;
    void Load(const SavedCheck& check);

signals:
    // The user changed an input, a tick, the case or a bar count.
    void edited();
    // A check of `inputs` reached its verdict: what the further checks
    // show until the verdict goes.
    void verdictShown(const punchcheck::DesignData& inputs, const punchcheck::CheckOutcome& outcome,
                      const punchcheck::PassingSizes& sizes);
    // The design code changed, by the user or by an opened check.
    void codeChanged(const punchcheck::CodeChoice& choice);
    // The verdict on screen went: an edit, or a check that stopped.
    void verdictCleared();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using Reader = std::function<void(double value)>;

    void BuildControls();
    void DescribeForScreenReaders();
    void ConnectEvents();
    void ConnectInput(const char* name, const Reader& reader);

    // The check and what the user sees of it. The inputs are first rounded
    // as their boxes show them (two decimals) and checked so; then the
    // boxes, and the verdict, or for a stop the boxes emptied of every
    // result but the perimeter and the stop's message box.
    punchcheck::CheckOutcome Check();
    // Outcome and inputs to boxes, every input with two decimals: exactly
    // the values the record holds.
    void ShowResults(const punchcheck::CheckOutcome& outcome);
    std::string ResultText(std::size_t box, const punchcheck::CheckOutcome& outcome) const;
    // Case picture and caption.
    void ShowCase();
    // The result labels and the case factor's caption of the chosen code.
    void ShowCodeWords();
    void SetCode(const punchcheck::CodeChoice& choice);
    // Greys the inputs the chosen code does not use, each saying why.
    void ShowUsedInputs();
    void ShowVerdict(const punchcheck::CheckOutcome& outcome);
    void ClearVerdict();
    void FirstCheck();
    void Refresh();

    void CaseStep(int value);
    void ResetCase();
    void CircularToggle(bool ticked);
    void SteelFromBarsClicked();
    void ResetBars();
    void PrintClicked();

    template <typename T>
    T* Control(const char* name) const;

    punchcheck::DesignData data_;
    // The last check, where it reached its verdict: the results on screen.
    std::optional<punchcheck::CheckOutcome> shown_;
    // The least depth and steel that pass, for the last check's inputs.
    punchcheck::PassingSizes sizes_;
    std::optional<punchcheck::DesignData> checked_;
    const punchcheck::CodeChoice* code_ = &punchcheck::DefaultCode();
    // The last rectangular side b, kept while the section is circular.
    float savedB_ = 0;
    UserMessages& messages_;
    punchcheck::PrinterOpener openPrinter_;
    bool activated_ = false;
    bool caseCaptionPressed_ = false;
    std::array<QImage, CasePictureCount> pictures_;
    QHash<QString, QWidget*> controls_;
};

}  // namespace punchcheck
