/*
 * Shows a code's design basis as HTML in a window of its own. The HTML refers to the case pictures
 * by name, and the window adds an image to its document under each case's name. Both take the name
 * from DesignBasisPictureName, which keeps them in step.
 */
#include "ui/design_basis.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "calc/case_table.h"
#include "report/design_basis.h"
#include "ui/case_pictures.h"

namespace punchcheck {

namespace {

constexpr int PictureScale = 4;

}  // namespace

QString DesignBasisPictureName(int caseIdx) { return QString("case-%1.png").arg(caseIdx + 1); }

QImage DesignBasisPicture(int caseIdx) {
    const int size = CasePictureSize * PictureScale;
    // The fast transformation takes the nearest pixel, so a pixel becomes a plain 4 by 4 block;
    // smoothing would blur its edges.
    return CasePicture(caseIdx).scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QString DesignBasisHtml(const CodeChoice& choice) {
    const BasisPictures pictures{[](int caseIdx) { return DesignBasisPictureName(caseIdx).toStdString(); },
                                 CasePictureSize * PictureScale};
    return QString::fromStdString(BasisHtml(CodeBasis(choice.code()), pictures));
}

QDialog* ShowDesignBasis(QWidget* parent, const CodeChoice& choice) {
    auto* dialog = new QDialog(parent);
    dialog->setObjectName("DesignBasisDialog");
    // Qt deletes the dialog once it closes, so the returned pointer must not be used after that.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle("Design basis");
    auto* text = new QTextBrowser(dialog);
    text->setObjectName("DesignBasisText");
    for (int i = 0; i < CaseCount; ++i) {
        // Added before the text is set, so that the names can be resolved when the document needs
        // them.
        text->document()->addResource(QTextDocument::ImageResource, QUrl(DesignBasisPictureName(i)),
                                      DesignBasisPicture(i));
    }
    text->setHtml(DesignBasisHtml(choice));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::close);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(text);
    layout->addWidget(buttons);
    dialog->resize(760, 640);
    dialog->show();
    return dialog;
}

}  // namespace punchcheck
