#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

#include "platform/qt_user_messages.h"

// The real message boxes: each test answers the box once it is up, and
// notes what it showed.
class QtUserMessagesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setApplicationName("PunchCheck"); }
    void informHasOkOnly();
    void emptyTitleIsTheApplications();
    void confirmDefaultsToOk();
    void confirmCancel();

private:
    struct Seen {
        QString title, text;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
        bool modal = false;
    };
    // Answers the next box with `answer` and records what it looked like.
    void answerWith(QMessageBox::StandardButton answer) {
        QTimer::singleShot(0, this, [this, answer] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                QTimer::singleShot(10, this, [this, answer] { answerWith(answer); });
                return;
            }
            seen = {box->windowTitle(), box->text(), box->standardButtons(),
                    box->defaultButton() ? box->standardButton(box->defaultButton()) : QMessageBox::NoButton,
                    box->isModal()};
            box->button(answer)->click();
        });
    }
    Seen seen;
    QtUserMessages messages;
};

void QtUserMessagesTest::informHasOkOnly() {
    answerWith(QMessageBox::Ok);
    messages.Inform("Zero value not accepted !!", "Attention", "");
    QCOMPARE(seen.title, QString("Attention"));
    QCOMPARE(seen.text, QString("Zero value not accepted !!"));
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

QTEST_MAIN(QtUserMessagesTest)
#include "tst_qt_user_messages.moc"
