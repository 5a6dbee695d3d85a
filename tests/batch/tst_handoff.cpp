#include <QtTest>

#include <stdexcept>
#include <thread>
#include <vector>

#include "batch/handoff.h"

using namespace punchcheck;

namespace {

constexpr int Block = static_cast<int>(Handoff<int>::BlockItems);

bool MachineHasTwoCores() { return std::thread::hardware_concurrency() > 1; }

}  // namespace

class HandoffTest : public QObject {
    Q_OBJECT
private slots:
    void everyItemTakenInOrder_data();
    void everyItemTakenInOrder();
    void takingStopsWhenTakeFails();
    void failureInTheTakerComesBackAtFinish();
    void endsCleanlyWithoutFinish();
};

void HandoffTest::everyItemTakenInOrder_data() {
    QTest::addColumn<int>("items");
    QTest::addColumn<bool>("mayUseThread");
    QTest::addColumn<bool>("secondThread");
    const bool two = MachineHasTwoCores();
    QTest::newRow("none") << 0 << true << false;
    QTest::newRow("one") << 1 << true << false;
    QTest::newRow("one short of a block") << Block - 1 << true << false;
    QTest::newRow("one block") << Block << true << two;
    QTest::newRow("one past a block") << Block + 1 << true << two;
    QTest::newRow("many blocks, the last part-filled") << 9 * Block + 7 << true << two;
    QTest::newRow("many blocks, no thread allowed") << 9 * Block + 7 << false << false;
}

void HandoffTest::everyItemTakenInOrder() {
    QFETCH(int, items);
    QFETCH(bool, mayUseThread);
    QFETCH(bool, secondThread);
    const std::thread::id maker = std::this_thread::get_id();
    std::vector<int> taken;
    bool takenElsewhere = false;
    Handoff<int> handoff(
        [&](const int& item) {
            taken.push_back(item);
            takenElsewhere = takenElsewhere || std::this_thread::get_id() != maker;
            return true;
        },
        mayUseThread);
    for (int i = 0; i < items; ++i) {
        handoff.Next() = i;
        handoff.Push();
    }
    handoff.Finish();
    QCOMPARE(int(taken.size()), items);
    for (int i = 0; i < items; ++i) QCOMPARE(taken[std::size_t(i)], i);
    QCOMPARE(takenElsewhere, secondThread);
    QVERIFY(!handoff.Stopped());
}

// The output failed at one item: nothing after it is taken, and the maker
// is told to stop instead of making the rest.
void HandoffTest::takingStopsWhenTakeFails() {
    const int failAt = 2 * Block + 5;
    std::vector<int> taken;
    Handoff<int> handoff(
        [&](const int& item) {
            taken.push_back(item);
            return item != failAt;
        },
        true);
    int made = 0;
    for (; made < 50 * Block && !handoff.Stopped(); ++made) {
        handoff.Next() = made;
        handoff.Push();
    }
    handoff.Finish();
    QVERIFY(handoff.Stopped());
    QCOMPARE(taken.back(), failAt);
    QCOMPARE(int(taken.size()), failAt + 1);
    QVERIFY2(made < 50 * Block, qPrintable(QString::number(made)));
}

void HandoffTest::failureInTheTakerComesBackAtFinish() {
    Handoff<int> handoff(
        [](const int& item) {
            if (item == Block + 3) throw std::runtime_error("out of memory");
            return true;
        },
        true);
    for (int i = 0; i < 4 * Block && !handoff.Stopped(); ++i) {
        handoff.Next() = i;
        handoff.Push();
    }
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, handoff.Finish());
}

// The maker stopped by an exception of its own: the handoff is destroyed
// with blocks still handed, and must not wait for ever.
void HandoffTest::endsCleanlyWithoutFinish() {
    int taken = 0;
    {
        Handoff<int> handoff(
            [&](const int&) {
                ++taken;
                return true;
            },
            true);
        for (int i = 0; i < 3 * Block + 10; ++i) {
            handoff.Next() = i;
            handoff.Push();
        }
    }
    // Whole blocks handed are taken; the part-filled one was never handed.
    QCOMPARE(taken, 3 * Block);
}

QTEST_GUILESS_MAIN(HandoffTest)
#include "tst_handoff.moc"
