/*
 * Opens real message boxes through QtUserMessages and checks both what they show and what the call
 * returns. Such a call blocks until its box is closed, so a test first queues the answer on a
 * timer and then makes the call. The timer fires in the box's own event loop, copies the box's
 * looks into `seen` and clicks a button, after which the test goes on and compares.
 */
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

#include "platform/qt_user_messages.h"

using namespace punchcheck;

// The real message boxes: each test answers the box once it is up, and
// notes what it showed.
class QtUserMessagesTest : public QObject {
    Q_OBJECT
private slots:
    // Gives the application a known name, which emptyTitleIsTheApplications expects as the title.
    void initTestCase() { QApplication::setApplicationName("PunchCheck"); }
    void informHasOkOnly();
    void emptyTitleIsTheApplications();
    void confirmDefaultsToOk();
    void confirmCancel();
    void replaceDefaultsToNo_data();
    void replaceDefaultsToNo();
    void changedOnDiskDefaultsToCancel_data();
    void changedOnDiskDefaultsToCancel();

private:
    struct Seen {
        QString title, text, informative;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
        bool modal = false;
    };
    // Answers the next box with `answer` and records what it looked like.
    void answerWith(QMessageBox::StandardButton answer) {
        // A zero timer fires only once an event loop runs, which here is the one of the box opened
        // after this call returns.
        QTimer::singleShot(0, this, [this, answer] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // No message box is up yet, or another kind of modal widget is, so it looks again
            // after 10 ms.
            if (!box) {
                QTimer::singleShot(10, this, [this, answer] { answerWith(answer); });
                return;
            }
            // Copied before the click, since the box closes on it and may be gone by the time the
            // test compares.
            seen = {box->windowTitle(), box->text(), box->informativeText(), box->standardButtons(),
                    box->defaultButton() ? box->standardButton(box->defaultButton()) : QMessageBox::NoButton,
                    box->isModal()};
            // `answer` has to be one of the box's standard buttons, as button() returns null for
            // others.
            box->button(answer)->click();
        });
    }
    // Answers the next box by the button named `name` (or its Cancel).
    void answerByName(const QString& name) {
        // Works as answerWith does, but reaches buttons that have no StandardButton value, which
        // are found by their object name.
        QTimer::singleShot(0, this, [this, name] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                QTimer::singleShot(10, this, [this, name] { answerByName(name); });
                return;
            }
            seen = {box->windowTitle(), box->text(), box->informativeText(), box->standardButtons(),
                    box->defaultButton() ? box->standardButton(box->defaultButton()) : QMessageBox::NoButton,
                    box->isModal()};
            auto* button = name == "Cancel" ? box->button(QMessageBox::Cancel) : box->findChild<QPushButton*>(name);
            // If no button has that name the box is rejected, so that the blocked call returns and
            // the test can reach its comparisons.
            if (button) button->click(); else box->reject();
        });
    }
    // Shared by all tests and overwritten by each answered box, so it is to be read only after the
    // call under test has returned.
    Seen seen;
    QtUserMessages messages;
};

void QtUserMessagesTest::informHasOkOnly() {
    answerWith(QMessageBox::Ok);
    messages.Inform("Zero value not accepted !!", "Attention", "W = 0 ton/m2");
    QCOMPARE(seen.title, QString("Attention"));
    QCOMPARE(seen.text, QString("Zero value not accepted !!"));
    // The third text stands under the first, seen at once.
    QCOMPARE(seen.informative, QString("W = 0 ton/m2"));
    // Compares the whole set, so an additional button fails as well as a missing one.
    QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(seen.modal);
}

void QtUserMessagesTest::emptyTitleIsTheApplications() {
    answerWith(QMessageBox::Ok);
    messages.Inform("There was a problem printing to your printer.", "", "");
    QCOMPARE(seen.title, QString("PunchCheck"));
}

void QtUserMessagesTest::confirmDefaultsToOk() {
    answerWith(QMessageBox::Ok);
    QVERIFY(messages.Confirm("Please Confirm printing...", "Print report"));
    QCOMPARE(seen.title, QString("Print report"));
    QCOMPARE(seen.buttons, QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(seen.defaultButton, QMessageBox::Ok);
}

void QtUserMessagesTest::confirmCancel() {
    answerWith(QMessageBox::Cancel);
    QVERIFY(!messages.Confirm("Please Confirm printing...", "Print report"));
}

void QtUserMessagesTest::replaceDefaultsToNo_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("replace");
    QTest::newRow("yes") << int(QMessageBox::Yes) << true;
    QTest::newRow("no") << int(QMessageBox::No) << false;
}

void QtUserMessagesTest::replaceDefaultsToNo() {
    QFETCH(int, answer);
    QFETCH(bool, replace);
    answerWith(QMessageBox::StandardButton(answer));
    // The row's answer is what gets clicked. The default button is checked apart from it, in both
    // rows, from what was noted before the click.
    QCOMPARE(messages.AskReplace("floor3.punchcheck already exists.\nDo you want to replace it?", "Save Check As"),
             replace);
    QCOMPARE(seen.buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(seen.defaultButton, QMessageBox::No);
    QVERIFY(seen.modal);
}

void QtUserMessagesTest::changedOnDiskDefaultsToCancel_data() {
    // Holds object names, except for "Cancel", which answerByName takes as the standard button.
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("answer");
    QTest::newRow("overwrite") << "OverwriteButton" << int(UserMessages::ChangedAnswer::Overwrite);
    QTest::newRow("save as") << "SaveAsButton" << int(UserMessages::ChangedAnswer::SaveAs);
    QTest::newRow("cancel") << "Cancel" << int(UserMessages::ChangedAnswer::Cancel);
}

void QtUserMessagesTest::changedOnDiskDefaultsToCancel() {
    QFETCH(QString, button);
    QFETCH(int, answer);
    answerByName(button);
    QCOMPARE(int(messages.AskChangedOnDisk("changed on disk", "Save Check")), answer);
    QCOMPARE(seen.title, QString("Save Check"));
    // If Overwrite or Save As were the default, `seen` would hold NoButton, as neither is a
    // standard button, and this would fail.
    QCOMPARE(seen.defaultButton, QMessageBox::Cancel);
    QVERIFY(seen.modal);
}

// Message boxes are widgets and need a full QApplication, which QTEST_MAIN creates when Qt Widgets
// is in use.
QTEST_MAIN(QtUserMessagesTest)
#include "tst_qt_user_messages.moc"
