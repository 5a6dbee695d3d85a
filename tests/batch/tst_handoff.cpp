/*
 * Plays the maker for a Handoff: fills the slot from Next, calls Push, and ends with Finish, while
 * callbacks record what is taken, in what order and on which thread. Item counts are built from
 * the block size, because blocks are what gets handed over and the edges lie there. Other cases
 * have a callback refuse an item or throw, or leave out Finish. The callbacks write to plain
 * locals, perhaps from another thread, so the tests read these only once Finish has ended or the
 * handoff is destroyed.
 */
#include <QtTest>

#include <stdexcept>
#include <thread>
#include <vector>

#include "batch/handoff.h"

using namespace punchcheck;

namespace {

constexpr int Block = static_cast<int>(Handoff<int>::BlockItems);

// hardware_concurrency may return 0 when the count is unknown; that counts as a single core here.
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
    void everyItemPreparedBeforeItIsTaken_data();
    void everyItemPreparedBeforeItIsTaken();
    void failureInAPreparerComesBackAtFinish();
};

void HandoffTest::everyItemTakenInOrder_data() {
    QTest::addColumn<int>("items");
    QTest::addColumn<bool>("mayUseThread");
    QTest::addColumn<bool>("secondThread");
    const bool two = MachineHasTwoCores();
    QTest::newRow("none") << 0 << true << false;
    QTest::newRow("one") << 1 << true << false;
    // With no block filled, all items are expected on the maker's own thread although a second is
    // allowed. One item more, in the next row, and a second thread is expected if the machine has
    // two cores.
    QTest::newRow("one short of a block") << Block - 1 << true << false;
    QTest::newRow("one block") << Block << true << two;
    QTest::newRow("one past a block") << Block + 1 << true << two;
    // Nine whole blocks and 7 items over; the 7 never fill a block, so they test that Finish hands
    // on the remainder.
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
            // Latches: one item taken off the maker's thread is enough to make it true for the
            // whole run.
            takenElsewhere = takenElsewhere || std::this_thread::get_id() != maker;
            return true;
        },
        mayUseThread);
    for (int i = 0; i < items; ++i) {
        handoff.Next() = i;
        handoff.Push();
    }
    handoff.Finish();
    // Checked before the loop below, so that a short vector ends the test instead of being indexed
    // past its end.
    QCOMPARE(int(taken.size()), items);
    for (int i = 0; i < items; ++i) QCOMPARE(taken[std::size_t(i)], i);
    QCOMPARE(takenElsewhere, secondThread);
    QVERIFY(!handoff.Stopped());
}

// The output failed at one item: nothing after it is taken, and the maker
// is told to stop instead of making the rest.
void HandoffTest::takingStopsWhenTakeFails() {
    // The sixth item of the third block, so the refusal comes with items of the same block still
    // waiting behind it.
    const int failAt = 2 * Block + 5;
    std::vector<int> taken;
    Handoff<int> handoff(
        [&](const int& item) {
            taken.push_back(item);
            return item != failAt;
        },
        true);
    int made = 0;
    // The bound ends the loop even if Stopped never turns true; the last check then fails, as made
    // has reached 50 * Block.
    for (; made < 50 * Block && !handoff.Stopped(); ++made) {
        handoff.Next() = made;
        handoff.Push();
    }
    handoff.Finish();
    QVERIFY(handoff.Stopped());
    QCOMPARE(taken.back(), failAt);
    // The refused item is recorded before false is returned, so items 0 to failAt make failAt + 1.
    QCOMPARE(int(taken.size()), failAt + 1);
    // The maker may run ahead of the taker by an amount that varies, so only an upper bound is
    // checked.
    QVERIFY2(made < 50 * Block, qPrintable(QString::number(made)));
}

void HandoffTest::failureInTheTakerComesBackAtFinish() {
    Handoff<int> handoff(
        [](const int& item) {
            // Thrown in the second block, possibly on another thread; Finish must raise it again
            // on the maker's.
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
        // The inner scope destroys the handoff before taken is read; the destructor has to see the
        // three whole blocks through and drop the 10 items left.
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

void HandoffTest::everyItemPreparedBeforeItIsTaken_data() {
    QTest::addColumn<int>("items");
    QTest::addColumn<bool>("mayUseThread");
    QTest::addColumn<unsigned>("preparers");
    QTest::newRow("one, one preparer") << 1 << true << 1u;
    QTest::newRow("one, more preparers than items") << 1 << true << 4u;
    QTest::newRow("one short of a block, three preparers") << Block - 1 << true << 3u;
    QTest::newRow("many blocks, one preparer") << 9 * Block + 7 << true << 1u;
    QTest::newRow("many blocks, three preparers") << 9 * Block + 7 << true << 3u;
    // Without threads the preparing must still be done, whatever number of preparers is asked for.
    QTest::newRow("many blocks, no thread allowed, three preparers") << 9 * Block + 7 << false << 3u;
}

// Each item is readied once, before it is taken, and the items are still
// taken in order, whichever thread readied them.
void HandoffTest::everyItemPreparedBeforeItIsTaken() {
    QFETCH(int, items);
    QFETCH(bool, mayUseThread);
    QFETCH(unsigned, preparers);
    struct Item {
        int value = 0;
        // No square is -1, so an item that was never prepared cannot pass for a ready one.
        int square = -1;  // the preparing's work
        int prepared = 0;
    };
    std::vector<int> taken;
    bool allReady = true;
    Handoff<Item> handoff(
        [&](const Item& item) {
            taken.push_back(item.value);
            // A count of exactly 1 catches an item prepared twice as well as one skipped.
            allReady = allReady && item.prepared == 1 && item.square == item.value * item.value;
            return true;
        },
        mayUseThread,
        [](Item& item) {
            item.square = item.value * item.value;
            ++item.prepared;
        },
        preparers);
    for (int i = 0; i < items; ++i) {
        // The remainder keeps the square within an int: 39999 squared is 1599920001, below
        // 2147483647. Assigning a whole Item also resets square and prepared, whatever the slot
        // held before.
        handoff.Next() = Item{i % 40000, -1, 0};
        handoff.Push();
    }
    handoff.Finish();
    QCOMPARE(int(taken.size()), items);
    for (int i = 0; i < items; ++i) QCOMPARE(taken[std::size_t(i)], i % 40000);
    QVERIFY(allReady);
}

void HandoffTest::failureInAPreparerComesBackAtFinish() {
    // With several preparers, later blocks may be ready before the failing one, and must still not
    // be taken.
    for (const unsigned preparers : {1u, 3u}) {
        int takenAfter = 0;
        Handoff<int> handoff(
            [&](const int& item) {
                // Adds 1 for an item numbered above 2 * Block, which lies beyond the second block,
                // where the preparer throws.
                takenAfter += item > 2 * Block;
                return true;
            },
            true,
            [](int& item) {
                if (item == Block + 3) throw std::runtime_error("out of memory");
            },
            preparers);
        // Six blocks leave four after the failing one, enough for a wrongly taken item to show if
        // the maker is not stopped sooner.
        for (int i = 0; i < 6 * Block && !handoff.Stopped(); ++i) {
            handoff.Next() = i;
            handoff.Push();
        }
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, handoff.Finish());
        // The block that failed is not taken, nor any after it.
        QCOMPARE(takenAfter, 0);
    }
}

QTEST_GUILESS_MAIN(HandoffTest)
#include "tst_handoff.moc"
