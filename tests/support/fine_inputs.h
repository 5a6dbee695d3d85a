#pragma once

#include <QRandomGenerator>
#include <QString>

#include <cmath>

namespace punchcheck {

// A value from `low` (a whole number) up to `high`, typed with three or
// four decimals, the last of them not 0: finer than the two decimals any
// box shows, so that the check must round it first.
inline QString FineDecimal(QRandomGenerator& random, int low, int high) {
    const int decimals = 3 + static_cast<int>(random.bounded(2));
    const auto scale = static_cast<qint64>(std::pow(10, decimals));
    qint64 steps = random.bounded(static_cast<qint64>(high - low) * scale);
    if (steps % 10 == 0) ++steps;
    return QString::number(low + static_cast<double>(steps) / static_cast<double>(scale), 'f', decimals);
}

// A column whose every input is typed more finely than its box shows:
// strengths, loads, depth, steel and sides of real slabs, any case and
// section, the factor or not.
struct FineColumn {
    QString Fcu, Fy, W, Q, d, As, a, b;
    int caseNumber;
    bool circular, factor;
};

inline FineColumn RandomFineColumn(QRandomGenerator& random) {
    FineColumn c;
    c.Fcu = FineDecimal(random, 20, 50);
    c.Fy = FineDecimal(random, 250, 500);
    c.W = FineDecimal(random, 1, 4);
    c.Q = FineDecimal(random, 5, 120);
    c.d = FineDecimal(random, 12, 40);
    c.As = FineDecimal(random, 2, 25);
    c.a = FineDecimal(random, 20, 80);
    c.b = FineDecimal(random, 20, 80);
    c.caseNumber = 1 + static_cast<int>(random.bounded(11));
    c.circular = random.bounded(4) == 0;
    c.factor = random.bounded(2) == 1;
    return c;
}

}  // namespace punchcheck
