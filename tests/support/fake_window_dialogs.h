#pragma once

#include <QString>
#include <QStringList>

#include "platform/qt_printer.h"
#include "recording_printer.h"
#include "ui/window_dialogs.h"

namespace punchcheck {

// Answers the window's choosers at once, as set, and remembers which were
// asked. The preview is painted onto a recorder that the test reads.
class FakeWindowDialogs : public WindowDialogs {
public:
    QStringList asked;
    punchcheck::PrinterOpener chosenPrinter;  // empty: the print dialog is cancelled
    QString pdfPath, savePath, openPath;      // empty: the file dialog is cancelled
    RecordingPrinter preview;
    QString printTitle;
    PreviewEnd previewEnd = PreviewEnd::Closed;  // how the user leaves a preview that painted

    punchcheck::PrinterOpener ChoosePrinter(QWidget*, const QString& title) override {
        asked << "print";
        printTitle = title;
        return chosenPrinter;
    }
    PreviewEnd Preview(QWidget*, const std::function<void(Printer&)>& paint) override {
        asked << "preview";
        try {
            paint(preview);
        } catch (const PrinterError&) {
            return PreviewEnd::Failed;
        }
        return previewEnd;
    }
    QString ChoosePdfPath(QWidget*, const QString&) override { return Answer("pdf", pdfPath); }
    QString ChooseSavePath(QWidget*, const QString&) override { return Answer("save", savePath); }
    QString ChooseOpenPath(QWidget*, const QString&) override { return Answer("open", openPath); }
    // The PDF is written for real, by the print device the library holds.
    std::unique_ptr<Printer> OpenPdfExport(const QString& path, const QString& title) override {
        return QtPrinter::OpenPdfExport(path, title);
    }

private:
    QString Answer(const char* kind, const QString& path) {
        asked << kind;
        return path;
    }
};

}  // namespace punchcheck
