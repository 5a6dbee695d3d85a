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
#include "ui/window_state.h"

class QLabel;
class QLineEdit;

namespace punchcheck {

class OwnFactorInput;
class PictureView;

// The main window. It owns the window's state for the whole run, writes
// each user action into it, runs the check on the user's actions and draws
// its widgets from the state. The verdict it shows always belongs to the inputs on screen: an
// edit or a stopped check takes it away until the next check reaches one.
class Form1 : public QWidget {
    Q_OBJECT
public:
    // `openPrinter` opens the printer that "&Print" writes the report to.
    Form1(UserMessages& messages, punchcheck::PrinterOpener openPrinter, QWidget* parent = nullptr);

    // All the window holds: what every widget shows is drawn from it.
    const punchcheck::WindowState& state() const { return state_; }
    const punchcheck::DesignData& record() const { return state_.inputs(); }
    // The inputs of the verdict on screen: none while there is none.
    const std::optional<punchcheck::DesignData>& verdictInputs() const { return state_.verdictInputs(); }
    // The element's choice and the pad's sides, for the window to place
    // beside the form; hidden until it does.
    QWidget* elementInputs() const { return elementInputs_; }

    // The design code the window checks to; choosing one checks again.
    const punchcheck::CodeChoice& code() const { return state_.code(); }
    void ChooseCode(const punchcheck::CodeChoice& choice);
    // The unit system the boxes and labels show; choosing one converts the
    // boxes and checks again.
    const punchcheck::UnitSystem& units() const { return state_.units(); }
    void ChooseUnits(const punchcheck::UnitSystem& system);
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

    // The own factor's box and its line, which stand in the panel beside
    // the form (MainWindow places them there); hidden until placed.
    punchcheck::OwnFactorInput& ownFactorInput() { return *ownFactor_; }

    // What a saved check keeps of the window, and the window set from one
    // and checked.
    SavedCheck CurrentCheck() const;
    void Load(const SavedCheck& check);

signals:
    // The user changed an input, a tick, the case or a bar count.
    void edited();
    // A check of `inputs` reached its verdict: what the further checks
    // show, in the window's units, until the verdict goes.
    void verdictShown(const punchcheck::DesignData& inputs, const punchcheck::CheckOutcome& outcome,
                      const punchcheck::PassingSizes& sizes, const punchcheck::UnitSystem& units);
    // The design code changed, by the user or by an opened check.
    void codeChanged(const punchcheck::CodeChoice& choice);
    // The unit system changed, by the user or by an opened check.
    void unitsChanged(const punchcheck::UnitSystem& system);
    // The verdict on screen went: an edit, or a check that stopped.
    void verdictCleared();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void DescribeForScreenReaders();
    void ConnectEvents();
    void ConnectOwnFactor();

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
    // The column's shape: a circular column's diameter named D, and b,
    // which follows it, with no box.
    void ShowShape();
    // The bar counts and their readings.
    void ShowBars();
    // The result labels and the case factor's caption of the chosen code.
    void ShowCodeWords();
    // Every unit label, and the strength's symbol, of the chosen system and code.
    void ShowUnits();
    void SetCode(const punchcheck::CodeChoice& choice);
    // Greys the inputs the chosen code does not use, each saying why.
    void ShowUsedInputs();
    // The element's button, what W stands for, and the code's words and
    // inputs for it.
    void ShowElement();
    void ShowVerdict();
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

    punchcheck::WindowState state_;
    UserMessages& messages_;
    punchcheck::PrinterOpener openPrinter_;
    bool activated_ = false;
    bool caseCaptionPressed_ = false;
    std::array<QImage, CasePictureCount> pictures_;
    QHash<QString, QWidget*> controls_;
    punchcheck::OwnFactorInput* ownFactor_;
    QWidget* elementInputs_ = nullptr;
};

}  // namespace punchcheck
