#pragma once

#include <QHash>
#include <QWidget>

#include <array>
#include <functional>

#include "calc/design_data.h"
#include "calc/punching_check.h"
#include "platform/user_messages.h"
#include "report/print_report.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QScrollBar;
class PictureView;

// The main window. It owns the one design record for the whole run, keeps
// it and the boxes in step, and runs the check on the user's actions.
class Form1 : public QWidget, private CheckDisplay {
    Q_OBJECT
public:
    // `openPrinter` opens the printer that "&Print" writes the report to.
    Form1(UserMessages& messages, PrinterOpener openPrinter, QWidget* parent = nullptr);

    const DesignData& record() const { return data_; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void ConnectEvents();
    void ConnectInput(const char* name, const std::function<void(const QString&)>& reader);

    // Record to boxes; every input box is read back, so that afterwards the
    // record holds exactly what the boxes show.
    void ShowResults();
    // Case picture and caption.
    void ShowCase();
    void FirstCheck();
    void Check();
    void Refresh();

    void CaseStep(int value);
    void ResetCase();
    void CircularToggle(bool ticked);
    void FactorClicked(bool ticked);
    void SteelFromBarsClicked();
    void ResetBars();
    void WriteBox(QLineEdit* box, const std::string& text);

    // The window's side of the check.
    void ShowPerimeter(const std::string& text) override;
    void ZeroValueStop() override;
    void OutOfRangeStop() override;
    void ShowVerdict(const std::string& verdict) override;

    template <typename T>
    T* Control(const char* name) const;

    DesignData data_;
    UserMessages& messages_;
    PrinterOpener openPrinter_;
    bool activated_ = false;
    std::array<QImage, 22> pictures_;
    QHash<QString, QWidget*> controls_;
    QHash<QLineEdit*, std::function<void(const QString&)>> readers_;
};
