#include <QFile>
#include <QtTest>

#include <string>

#include "calc/code_choices.h"
#include "calc/failure.h"
#include "calc/input_table.h"
#include "report/basis_section.h"
#include "report/design_basis.h"

using namespace punchcheck;

// The README's and the man page's design basis are the engineer's
// reference: each is the one scripts/design-basis writes from the check's
// own texts and tables, byte for byte. The markups each write what the
// neutral text says, and nothing their readers would take for markup.
class ReadmeTest : public QObject {
    Q_OBJECT
private slots:
    void copyIsWritten_data();
    void copyIsWritten();
    void markupSaysTheText_data();
    void markupSaysTheText();
    void caseTableHasPicturesInHelpAlone();
    void inputsAreTheTableOfInputs();
};

namespace {

std::string Read(const char* path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().toStdString();
}

// A text's lines, so that a failure names the first line that differs.
QStringList Lines(const std::string& text) { return QString::fromStdString(text).split('\n'); }

}  // namespace

void ReadmeTest::copyIsWritten_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("markup");
    QTest::newRow("README.md, Markdown") << QString(PUNCHCHECK_README) << int(BasisFile::Markdown);
    QTest::newRow("punchcheck.1, roff") << QString(PUNCHCHECK_MAN_PAGE) << int(BasisFile::Roff);
}

void ReadmeTest::copyIsWritten() {
    QFETCH(QString, path);
    QFETCH(int, markup);
    const std::string file = Read(qPrintable(path));
    QVERIFY2(!file.empty(), qPrintable(path));
    std::string written;
    try {
        written = WithDesignBasis(file, static_cast<BasisFile>(markup));
    } catch (const Failure& failure) {
        QFAIL(failure.what());
    }
    // Run scripts/design-basis and review its diff where this fails.
    QCOMPARE(Lines(file), Lines(written));
    QCOMPARE(file.size(), written.size());
}

void ReadmeTest::markupSaysTheText_data() {
    QTest::addColumn<int>("part");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("markdown");
    QTest::addColumn<QString>("roff");
    const QString minusAtWrap = "A rule as wide as a README line, to see where the wrap may fall: the stress V - Vc.";
    QTest::newRow("raised text, symbols and HTML's own characters")
        << int(BasisPart::Paragraph) << QString("(fcu/25)^(1/3) <= \u03c0 \u221afck & \"x\" 2.25d\u00b2")
        << QString("<p>(fcu/25)<sup>1/3</sup> &lt;= &pi; &radic;fck &amp; &quot;x&quot; 2.25d\u00b2</p>\n")
        << QString("(fcu/25)^(1/3) <= \u03c0 \u221afck & \"x\" 2.25d\u00b2\n")
        << QString(".PP\n(fcu/25)^(1/3) <= \\[u03C0] \\[u221A]fck & \"x\" 2.25d\\[u00B2]\n");
    // Markdown would read a line that begins "- Vc" as a list item.
    QTest::newRow("a minus where the line would break")
        << int(BasisPart::Paragraph) << minusAtWrap << QString("<p>%1</p>\n").arg(minusAtWrap)
        << QString("A rule as wide as a README line, to see where the wrap may fall: the stress\nV - Vc.\n")
        << QString(".PP\nA rule as wide as a README line, to see where the wrap may fall: the stress V\n\\- Vc.\n");
    QTest::newRow("Markdown's and roff's own characters")
        << int(BasisPart::Paragraph) << QString("a*b `c` d|e \\f")
        << QString("<p>a*b `c` d|e \\f</p>\n") << QString("a\\*b \\`c\\` d\\|e \\\\f\n")
        << QString(".PP\na*b `c` d|e \\ef\n");
    // Roff takes a line that begins with a point for a request.
    QTest::newRow("a point that begins a roff line")
        << int(BasisPart::Paragraph)
        << QString("Words enough to fill one whole roff line of seventy-nine characters, and then .5 d.")
        << QString("<p>Words enough to fill one whole roff line of seventy-nine characters, and then .5 d.</p>\n")
        << QString("Words enough to fill one whole roff line of seventy-nine characters, and\nthen .5 d.\n")
        << QString(".PP\nWords enough to fill one whole roff line of seventy\\-nine characters, and then\n\\&.5 d.\n");
    QTest::newRow("heading") << int(BasisPart::Heading) << QString("Face") << QString("<h3>Face</h3>\n")
                             << QString("#### Face\n") << QString(".PP\n\\fBFace\\fR\n.br\n");
    QTest::newRow("title") << int(BasisPart::Title) << QString("BS 8110") << QString("<h2>BS 8110</h2>\n")
                           << QString("### BS 8110\n") << QString(".SS BS 8110\n");
}

void ReadmeTest::markupSaysTheText() {
    QFETCH(int, part);
    QFETCH(QString, text);
    QFETCH(QString, html);
    QFETCH(QString, markdown);
    QFETCH(QString, roff);
    const BasisBlocks basis{{static_cast<BasisPart>(part), text.toStdString(), {}, {}}};
    QCOMPARE(QString::fromStdString(BasisHtml(basis, {})), html);
    QCOMPARE(QString::fromStdString(BasisMarkdown(basis)), markdown);
    QCOMPARE(QString::fromStdString(BasisRoff(basis)), roff);
}

// Help's table of cases shows each case's picture after its number; the
// README's and the man page's give the same rows without.
void ReadmeTest::caseTableHasPicturesInHelpAlone() {
    BasisBlock table{BasisPart::Table, {}, {}, {{"Case", "K"}, {"1", "1.15"}, {"2", "1.25"}}, true};
    const BasisBlocks basis{table};
    const BasisPictures pictures{[](int caseIdx) { return "case-" + std::to_string(caseIdx + 1) + ".png"; }, 96};
    QCOMPARE(QString::fromStdString(BasisHtml(basis, pictures)),
             QString("<table border=\"1\" cellpadding=\"4\" cellspacing=\"0\">\n"
                     "<tr><th>Case</th><th>Picture</th><th>K</th></tr>\n"
                     "<tr><td>1</td><td><img src=\"case-1.png\" width=\"96\" height=\"96\"></td><td>1.15</td></tr>\n"
                     "<tr><td>2</td><td><img src=\"case-2.png\" width=\"96\" height=\"96\"></td><td>1.25</td></tr>\n"
                     "</table>\n"));
    QCOMPARE(QString::fromStdString(BasisMarkdown(basis)),
             QString("| Case | K |\n| --- | --- |\n| 1 | 1.15 |\n| 2 | 1.25 |\n"));
    QCOMPARE(QString::fromStdString(BasisRoff(basis)), QString(".TP\n\\fB1\\fR\nK: 1.15\n.TP\n\\fB2\\fR\nK: 1.25\n"));
}

namespace {

// The design basis's table of inputs: its rows' first cells, and the cells
// of the row of `key`.
const BasisBlock* InputsTable(const BasisBlocks& basis) {
    for (const BasisBlock& block : basis) {
        if (block.part == BasisPart::Table && !block.rows.empty() && block.rows[0].at(0) == "Input") return &block;
    }
    return nullptr;
}

QStringList FirstCells(const BasisBlock& table) {
    QStringList cells;
    for (std::size_t i = 1; i < table.rows.size(); ++i) cells << QString::fromStdString(table.rows[i][0]);
    return cells;
}

}  // namespace

// The inputs the design basis lists are the table of inputs', with their
// units: every one in the text of every code, with the codes that leave
// it out; in one code's Help, only those it uses.
void ReadmeTest::inputsAreTheTableOfInputs() {
    QStringList keys;
    for (const InputRow& row : InputTable) keys << row.key;
    const BasisBlocks every = EveryCodeBasis();
    const BasisBlock* all = InputsTable(every);
    QVERIFY(all != nullptr);
    QCOMPARE(FirstCells(*all), keys);
    const auto rowOf = [](const BasisBlock& table, const char* key) {
        for (const auto& row : table.rows) {
            if (row[0] == key) return QStringList{QString::fromStdString(row[1]), QString::fromStdString(row.back())};
        }
        return QStringList{};
    };
    QCOMPARE(rowOf(*all, "Q"), (QStringList{"tons", "-"}));
    // Each element's own: W is a footing's ground pressure under every
    // code, a pad's sides a footing's alone, and EN 1992-1-1's footing
    // takes no links, and so no Fy.
    QCOMPARE(rowOf(*all, "W"), (QStringList{"ton/m2", "EN 1992-1-1; EN 1992-1-1, UK National Annex; ACI 318-19 (slab)"}));
    QCOMPARE(rowOf(*all, "Lx"), (QStringList{"cm", "every code (slab)"}));
    QCOMPARE(rowOf(*all, "Fy"), (QStringList{"N/mm2", "EN 1992-1-1; EN 1992-1-1, UK National Annex (footing)"}));

    // A code's own table lists every input it uses for either element.
    const BasisBlocks own = CodeBasis(DefaultCode().code());
    QCOMPARE(FirstCells(*InputsTable(own)), keys);
    const BasisBlocks en = CodeBasis(CodeWithKey("en1992")->code());
    QCOMPARE(FirstCells(*InputsTable(en)), keys);
}

QTEST_APPLESS_MAIN(ReadmeTest)
#include "tst_readme.moc"
