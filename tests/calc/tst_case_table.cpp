#include <QtTest>

#include <array>
#include <bit>
#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <limits>
#include <random>
#include <string_view>
#include <utility>
#include <vector>

#include "approved_output.h"
#include "calc/case_table.h"
#include "std_string_compare.h"

using namespace punchcheck;

namespace {

// A formula text of the design basis, "(a + 3d)(b + 1.5d) + 2.25d²",
// evaluated as it is written: products before sums, each from left to
// right, a number or a letter after another a product, d² as d d. Its steps
// are kept in the order of evaluation, so that evaluating is quick.
class FormulaText {
public:
    explicit FormulaText(const char* text) : text_(text), at_(text) {
        Sum();
        if (*at_ != '\0') Fail();
    }
    // Empty when the whole text was read.
    const QString& Problem() const { return problem_; }
    double At(double a, double b, double d) const {
        std::vector<double> stack;
        for (const Step& step : steps_) {
            switch (step.kind) {
            case Step::Number: stack.push_back(step.number); break;
            case Step::A: stack.push_back(a); break;
            case Step::B: stack.push_back(b); break;
            case Step::D: stack.push_back(d); break;
            case Step::Times:
            case Step::Plus: {
                const double right = stack.back();
                stack.pop_back();
                stack.back() = step.kind == Step::Times ? stack.back() * right : stack.back() + right;
                break;
            }
            }
        }
        return stack.empty() ? std::nan("") : stack.back();
    }

private:
    struct Step {
        enum Kind { Number, A, B, D, Times, Plus } kind;
        double number = 0;
    };
    void Skip() {
        while (*at_ == ' ') ++at_;
    }
    void Sum() {
        Product();
        for (Skip(); *at_ == '+'; Skip()) {
            ++at_;
            Product();
            steps_.push_back({Step::Plus});
        }
    }
    void Product() {
        if (!Factor()) return Fail();
        while (Factor()) steps_.push_back({Step::Times});
    }
    // One number, letter (d² as d d) or bracket; false when none stands here.
    bool Factor() {
        static constexpr std::string_view squared = "\u00B2";
        Skip();
        if (std::isdigit(static_cast<unsigned char>(*at_))) {
            char* end = nullptr;
            steps_.push_back({Step::Number, std::strtod(at_, &end)});
            at_ = end;
        } else if (*at_ == 'a' || *at_ == 'b' || *at_ == 'd') {
            const Step letter{*at_ == 'a' ? Step::A : *at_ == 'b' ? Step::B : Step::D};
            steps_.push_back(letter);
            ++at_;
            if (std::string_view(at_).starts_with(squared)) {
                steps_.insert(steps_.end(), {letter, {Step::Times}});
                at_ += squared.size();
            }
        } else if (*at_ == '(') {
            ++at_;
            Sum();
            Skip();
            if (*at_ != ')') {
                Fail();
                return false;
            }
            ++at_;
        } else {
            return false;
        }
        return true;
    }
    void Fail() {
        if (!problem_.isEmpty()) return;
        problem_ = QString("\"%1\" cannot be read at \"%2\"").arg(QString::fromUtf8(text_), QString::fromUtf8(at_));
    }

    const char* text_;
    const char* at_;
    std::vector<Step> steps_;
    QString problem_;
};

// Floats at the edges of what a float holds (signed zeros, the smallest
// subnormal, the largest, infinities, a NaN, the last whole numbers a
// float holds exactly) and ordinary sizes in cm, every one with every one.
std::vector<std::array<float, 3>> EdgeTriples() {
    constexpr float inf = std::numeric_limits<float>::infinity();
    const std::vector<float> values = {0.0f, -0.0f, std::numeric_limits<float>::denorm_min(),
                                       -std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::min(),
                                       1e-30f, 0.1f, 0.3f, 1 / 3.0f, 1, std::nextafter(1.0f, 2.0f), 1.5f, 17, 17.46f,
                                       20, 40, 40.01f, 99.99f, 1234.567f, 16777215, 16777216, 1e20f,
                                       std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(), -17,
                                       inf, -inf, std::numeric_limits<float>::quiet_NaN()};
    std::vector<std::array<float, 3>> triples;
    for (float a : values) {
        for (float b : values) {
            for (float d : values) triples.push_back({a, b, d});
        }
    }
    return triples;
}

// Random floats, seeded: half from any bit pattern (every size and every
// last bit), half of the sizes a column and a slab have.
std::vector<std::array<float, 3>> RandomTriples() {
    std::mt19937 random(20240617);
    std::uniform_real_distribution<float> cm(0, 1000);
    std::vector<std::array<float, 3>> triples;
    for (int i = 0; i < 100000; ++i) {
        std::array<float, 3> t{};
        for (float& v : t) v = i % 2 == 0 ? std::bit_cast<float>(static_cast<std::uint32_t>(random())) : cm(random);
        triples.push_back(t);
    }
    return triples;
}

// The same double to the bit; a NaN matches any NaN, since which of two
// NaN operands' bits a sum keeps is the compiler's choice (and the check
// stops on a value that is not finite).
bool SameDouble(double x, double y) {
    return (std::isnan(x) && std::isnan(y)) || std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(y);
}

}  // namespace

class CaseTableTest : public QObject {
    Q_OBJECT
private slots:
    void rowsWithStartValues_data();
    void rowsWithStartValues();
    void criticalPerimeterIsItsFormulaText_data();
    void criticalPerimeterIsItsFormulaText();
    void rowsAsApproved();
    void loadedFaces_data();
    void loadedFaces();
    void caseElevenIsCaseTenTurned_data();
    void caseElevenIsCaseTenTurned();
    void circularColumnUsesTheSquareRows();
    void indexOutsideTheTableGivesNoPerimeter();
    void pictureNumbersAndCaptions();
};

// Perimeter u (cm), enclosed area Ac (cm2) and factor of every case for the
// start values a = 40, b = 20, d = 17; and u and Ac of the perimeter at
// x = 10 cm from the faces, worked by hand: sides of a + 2x and b + 2x round
// the column, a + x or b + x where one end stops at a free edge, and
// a + x + 40 or b + x + 40 where it runs on to the edge 40 cm off.
void CaseTableTest::rowsWithStartValues_data() {
    QTest::addColumn<int>("caseIdx");
    QTest::addColumn<double>("u");
    QTest::addColumn<double>("area");
    QTest::addColumn<double>("factor");
    QTest::addColumn<double>("uAt10");
    QTest::addColumn<double>("areaAt10");
    QTest::newRow("case 1 interior") << 0 << 324.0 << 91 * 71.0 << 1.15 << 200.0 << 60 * 40.0;
    QTest::newRow("case 2 free edge left") << 1 << 182.0 << 91 * 45.5 << 1.25 << 120.0 << 60 * 30.0;
    QTest::newRow("case 3 free edge top") << 2 << 202.0 << 65.5 * 71 << 1.25 << 140.0 << 50 * 40.0;
    QTest::newRow("case 4 corner") << 3 << 111.0 << 65.5 * 45.5 << 1.25 << 80.0 << 50 * 30.0;
    QTest::newRow("case 5 opening beside the left face") << 4 << 233.0 << 91 * 45.5 + 2.25 * 289 << 1.25 << 140.0
                                                         << 60 * 30 + 100.0;
    QTest::newRow("case 6 opening above the top face") << 5 << 253.0 << 65.5 * 71 + 2.25 * 289 << 1.25 << 160.0
                                                       << 50 * 40 + 100.0;
    QTest::newRow("case 7 re-entrant corner") << 6 << 273.0 << 65.5 * 71 + 25.5 * 45.5 << 1.25 << 180.0
                                              << 50 * 40 + 10 * 30.0;
    QTest::newRow("case 8 edges left and top") << 7 << 162.0 << 2830.5 << 1.25 << 100.0 << 10 * 80.0;
    QTest::newRow("case 9 edges top and left") << 8 << 162.0 << 2830.5 << 1.25 << 100.0 << 10 * 80.0;
    QTest::newRow("case 10 edge 40 cm left") << 9 << 262.0 << 91 * 85.5 << 1.15 << 200.0 << 60 * 70.0;
    QTest::newRow("case 11 edge 40 cm above") << 10 << 282.0 << 105.5 * 71 << 1.15 << 220.0 << 90 * 40.0;
}

void CaseTableTest::rowsWithStartValues() {
    QFETCH(int, caseIdx);
    QFETCH(double, u);
    QFETCH(double, area);
    QFETCH(double, factor);
    QFETCH(double, uAt10);
    QFETCH(double, areaAt10);
    const CaseRow& row = CaseTable[caseIdx];
    QCOMPARE(row.Perimeter(40, 20, 17), u);
    QCOMPARE(row.Area(40, 20, 17), area);
    QCOMPARE(row.Factor, factor);
    QCOMPARE(row.PerimeterAt(40, 20, 10), uAt10);
    QCOMPARE(row.AreaAt(40, 20, 10), areaAt10);

    DesignData data;
    data.CaseIdx = static_cast<std::int16_t>(caseIdx);
    QCOMPARE(double(PerimeterOf(data)), double(static_cast<float>(10 * u)));
}

void CaseTableTest::criticalPerimeterIsItsFormulaText_data() {
    QTest::addColumn<int>("caseIdx");
    for (int i = 0; i < CaseCount; ++i) QTest::newRow(qPrintable(QString("case %1").arg(i + 1))) << i;
}

// For every float a, b and d tried, u and Ac at 1.5 d are to the bit what
// the formula texts of the design basis give, written with d, so that the
// basis says how every number is made and no result of the check moves.
void CaseTableTest::criticalPerimeterIsItsFormulaText() {
    QFETCH(int, caseIdx);
    const CaseRow& row = CaseTable[caseIdx];
    const FormulaText perimeter(row.PerimeterFormula), area(row.AreaFormula);
    QCOMPARE(perimeter.Problem(), QString());
    QCOMPARE(area.Problem(), QString());
    static const std::vector<std::array<float, 3>> edges = EdgeTriples(), randoms = RandomTriples();
    for (const auto* triples : {&edges, &randoms}) {
        for (const auto& [a, b, d] : *triples) {
            const double u = row.Perimeter(a, b, d), ac = row.Area(a, b, d);
            const double uText = perimeter.At(a, b, d), acText = area.At(a, b, d);
            if (SameDouble(u, uText) && SameDouble(ac, acText)) continue;
            QFAIL(qPrintable(QString("a = %1, b = %2, d = %3: u %4 against %5 of \"%6\", Ac %7 against %8 of \"%9\"")
                                 .arg(a, 0, 'g', 9).arg(b, 0, 'g', 9).arg(d, 0, 'g', 9)
                                 .arg(u, 0, 'g', 17).arg(uText, 0, 'g', 17).arg(QString::fromUtf8(row.PerimeterFormula))
                                 .arg(ac, 0, 'g', 17).arg(acText, 0, 'g', 17).arg(QString::fromUtf8(row.AreaFormula))));
        }
    }
}

// What the table gives, approved: u and Ac of each case at several
// distances x from the faces for a few columns (the start values', turned,
// square, wall-like, odd sizes), with the case's own values. Every number
// is written in the fewest digits that read back as the same double.
void CaseTableTest::rowsAsApproved() {
    const auto number = [](double value) {
        std::array<char, 32> text{};
        const auto end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
        return QString::fromLatin1(text.data(), end - text.data());
    };
    const std::vector<std::pair<double, double>> columns = {{40, 20}, {20, 40}, {30, 30}, {150, 30}, {17.25, 33.3}};
    // At the faces, 10 cm off, 1.5 d for d = 17 (the start values) and for a
    // float d = 17.46, and farther out.
    const std::vector<double> distances = {0, 10, CriticalDistance(17), CriticalDistance(17.46f), 40, 102.5};
    QString table = "u (cm) and Ac (cm2) of each case's perimeter at x (cm) from the column faces, a and b in cm;\n"
                    "u0 (cm) is the length of the loaded faces.\n";
    for (int caseIdx = 0; caseIdx < CaseCount; ++caseIdx) {
        const CaseRow& row = CaseTable[caseIdx];
        const LoadedFaces& faces = row.Loaded;
        QStringList loaded;
        for (const auto& [face, name] : {std::pair{faces.Left, "left"}, {faces.Top, "top"}, {faces.Right, "right"},
                                         {faces.Bottom, "bottom"}}) {
            if (face) loaded << name;
        }
        table += QString("\n%1: %2\n  K %3; loaded faces: %4; clear of its edge: %5\n  u = %6; Ac = %7\n")
                     .arg(Text(CaseCaption(caseIdx)), QString::fromUtf8(row.Position), number(row.Factor),
                          loaded.join(", "), row.ClearOfEdge ? "yes" : "no", QString::fromUtf8(row.PerimeterFormula),
                          QString::fromUtf8(row.AreaFormula));
        table += QString("%1%2%3%4%5%6\n").arg("a", 8).arg("b", 8).arg("u0", 8).arg("x", 20).arg("u", 20).arg("Ac", 22);
        for (const auto& [a, b] : columns) {
            for (const double x : distances) {
                table += QString("%1%2%3%4%5%6\n")
                             .arg(number(a), 8).arg(number(b), 8).arg(number(row.LoadedFaceLength(a, b)), 8)
                             .arg(number(x), 20).arg(number(row.PerimeterAt(a, b, x)), 20)
                             .arg(number(row.AreaAt(a, b, x)), 22);
            }
        }
    }
    COMPARE_APPROVED("calc/case_table.txt", table.toUtf8());
}

// The faces that carry load, as L T R B, whether the column stands clear
// of its free edge, its place and the sides a free edge runs beside. Where
// the perimeter meets the edges, u0 is the perimeter drawn at the faces
// themselves, u at x = 0; where it stands clear, every face carries load.
void CaseTableTest::loadedFaces_data() {
    QTest::addColumn<int>("caseIdx");
    QTest::addColumn<QString>("faces");
    QTest::addColumn<bool>("clearOfTheEdge");
    QTest::addColumn<int>("place");
    QTest::addColumn<QString>("edgeSides");
    constexpr int interior = int(ColumnPlace::Interior), edge = int(ColumnPlace::Edge),
                  corner = int(ColumnPlace::Corner), irregular = int(ColumnPlace::Irregular);
    QTest::newRow("case 1 interior") << 0 << "LTRB" << false << interior << "";
    QTest::newRow("case 2 free edge left") << 1 << "TRB" << false << edge << "L";
    QTest::newRow("case 3 free edge top") << 2 << "LRB" << false << edge << "T";
    QTest::newRow("case 4 corner") << 3 << "RB" << false << corner << "LT";
    QTest::newRow("case 5 opening beside the left face") << 4 << "TRB" << false << irregular << "";
    QTest::newRow("case 6 opening above the top face") << 5 << "LRB" << false << irregular << "";
    QTest::newRow("case 7 re-entrant corner") << 6 << "LTRB" << false << irregular << "";
    QTest::newRow("case 8 edges left and top") << 7 << "RB" << false << irregular << "LT";
    QTest::newRow("case 9 edges top and left") << 8 << "RB" << false << irregular << "LT";
    QTest::newRow("case 10 edge 40 cm left") << 9 << "LTRB" << true << edge << "L";
    QTest::newRow("case 11 edge 40 cm above") << 10 << "LTRB" << true << edge << "T";
}

void CaseTableTest::loadedFaces() {
    QFETCH(int, caseIdx);
    QFETCH(QString, faces);
    QFETCH(bool, clearOfTheEdge);
    QFETCH(int, place);
    QFETCH(QString, edgeSides);
    const CaseRow& row = CaseTable[caseIdx];
    QString loaded;
    if (row.Loaded.Left) loaded += 'L';
    if (row.Loaded.Top) loaded += 'T';
    if (row.Loaded.Right) loaded += 'R';
    if (row.Loaded.Bottom) loaded += 'B';
    QCOMPARE(loaded, faces);
    QCOMPARE(row.ClearOfEdge, clearOfTheEdge);
    QCOMPARE(int(row.Place), place);
    QString sides;
    if (row.Edges.Left) sides += 'L';
    if (row.Edges.Top) sides += 'T';
    QCOMPARE(sides, edgeSides);
    for (const auto& [a, b] : {std::pair{40.0, 20.0}, {20.0, 40.0}, {30.0, 30.0}, {17.25, 0.5}}) {
        const double u0 = clearOfTheEdge ? 2 * a + 2 * b : row.PerimeterAt(a, b, 0);
        QCOMPARE(row.LoadedFaceLength(a, b), u0);
    }
}

// Case 11's edge lies beyond the top face as case 10's lies beyond the left
// one: a column turned a quarter, a and b swapped, is the same column, and
// its perimeter and area at every x must be too, to the bit.
void CaseTableTest::caseElevenIsCaseTenTurned_data() {
    QTest::addColumn<double>("a");  // case 10's; case 11's b
    QTest::addColumn<double>("b");  // case 10's; case 11's a
    QTest::newRow("square") << 40.0 << 40.0;
    QTest::newRow("the start values' column") << 40.0 << 20.0;
    QTest::newRow("wall-like, long side away from the edge") << 30.0 << 150.0;
    QTest::newRow("wall-like, long side along the edge") << 150.0 << 30.0;
    QTest::newRow("odd sizes") << 17.25 << 33.3;
}

void CaseTableTest::caseElevenIsCaseTenTurned() {
    QFETCH(double, a);
    QFETCH(double, b);
    const CaseRow &ten = CaseTable[9], &eleven = CaseTable[10];
    const auto same = [](const char* what, double x, double turned, double own) {
        if (SameDouble(turned, own)) return true;
        qWarning("%s at x = %g: case 11 %.17g, case 10 %.17g", what, x, turned, own);
        return false;
    };
    for (int step = 0; step <= 1000; ++step) {
        const double x = 0.25 * step;  // every 2.5 mm out to 2.5 m
        QVERIFY(same("u", x, eleven.PerimeterAt(b, a, x), ten.PerimeterAt(a, b, x)));
        QVERIFY(same("Ac", x, eleven.AreaAt(b, a, x), ten.AreaAt(a, b, x)));
    }
    QCOMPARE(eleven.LoadedFaceLength(b, a), ten.LoadedFaceLength(a, b));
}

void CaseTableTest::circularColumnUsesTheSquareRows() {
    // D = 40: the perimeter of a 40 x 40 square column, 4 D + 12 d.
    DesignData data;
    data.Circular = true;
    data.b = data.a;
    QCOMPARE(double(PerimeterOf(data)), 3640.0);
}

void CaseTableTest::indexOutsideTheTableGivesNoPerimeter() {
    for (std::int16_t idx : {std::int16_t(-1), std::int16_t(11), std::int16_t(32767)}) {
        DesignData data;
        data.CaseIdx = idx;
        QCOMPARE(double(PerimeterOf(data)), 0.0);
    }
}

void CaseTableTest::pictureNumbersAndCaptions() {
    QCOMPARE(PictureNumber(0, false), 0);
    QCOMPARE(PictureNumber(10, false), 10);
    QCOMPARE(PictureNumber(0, true), 11);
    QCOMPARE(PictureNumber(10, true), 21);
    QCOMPARE(PictureCount, 2 * CaseCount);
    for (int number = 0; number < PictureCount; ++number) {
        QCOMPARE(PictureNumber(PictureCase(number), PictureIsCircular(number)), number);
    }
    QCOMPARE(Text(CaseCaption(0)), QString("Case 1"));
    QCOMPARE(Text(CaseCaption(10)), QString("Case 11"));
}

QTEST_APPLESS_MAIN(CaseTableTest)
#include "tst_case_table.moc"
