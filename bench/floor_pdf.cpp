// The toolkit's floor for the batch's first page: a bare Qt program that
// writes one A4 page into a PDF, as the page program does, with nothing
// behind it: the same platform, resolution and margins, and two lines of
// text in the report's face, plain and bold, so that the writer embeds the
// same two faces.
//   floor_pdf OUT.PDF      writes the page
//   floor_pdf --loaded     returns before the toolkit starts: what loading
//                          Qt's painting alone costs a program
#include <QFont>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cstring>

int main(int argc, char* argv[]) {
    if (argc != 2) return 64;
    if (std::strcmp(argv[1], "--loaded") == 0) return 0;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QPdfWriter pdf(QString::fromLocal8Bit(argv[1]));
    pdf.setResolution(1200);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                  QPageLayout::Millimeter));
    QPainter painter(&pdf);
    QFont font("Liberation Sans");
    font.setPointSizeF(10);
    painter.setFont(font);
    painter.drawText(QPointF(600, 600), "Punching shear check: V = 1.16 > Vc = 0.69 N/mm2  NOT OK");
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QPointF(600, 1000), "Least d that passes: 32.50 cm, Least As: 45.96 cm2/m");
    return painter.end() ? 0 : 1;
}
