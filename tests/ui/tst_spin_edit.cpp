// The numeric size field: reading, leaving, stepping, typing.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include "ui/controls/arrow_button.h"
#include "ui/controls/spin_edit.h"

// Records the reasons of the focus-outs that a widget receives.
struct FocusOutSpy : QObject {
    // In order of arrival. The tests compare the whole list, so a second focus-out fails them as
    // surely as a wrong reason.
    QList<Qt::FocusReason> reasons;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut)
            reasons << static_cast<QFocusEvent*>(event)->reason();
        // Lets the event go on to the watched edit, so the field's own handling of the focus-out
        // still runs.
        return false;
    }
};

// Drives a real SpinEdit in a shown, active window. The rows of each _data function run one at a
// time, each between its own init and cleanup, so no text, focus or held button carries over from
// one row to the next.
class SpinEditTest : public QObject {
    Q_OBJECT
    QWidget* window = nullptr;
    // Children of the window, like the button below: deleting the window deletes them.
    SpinEdit* field = nullptr;
    QPushButton* other = nullptr;

private slots:
    void init()
    {
        window = new QWidget;
        // The expected values in the tests rest on these numbers: a range of 4 to 84 and a step of
        // 4.
        field = new SpinEdit(window, QRect(10, 10, 49, 22), 4, 84, 4, 84);
        other = new QPushButton(QStringLiteral("other"), window);
        // Clear of the field, which ends at x = 59. The pointer tests use this button's centre as
        // a place off the arrow.
        other->move(100, 10);
        window->show();
        window->activateWindow();
        // A widget has the focus only while its window is active, so the focus checks would fail
        // if a test began earlier.
        QVERIFY(QTest::qWaitForWindowActive(window));
    }
    void cleanup() { delete window; }

    void readsTheTextAsAWholeNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("plain") << "84" << 84;
        QTest::newRow("leading blanks") << "  12" << 12;
        QTest::newRow("plus sign") << "+8" << 8;
        // Reading and clamping are separate: Value() may lie outside the range as long as the
        // field has not been left or stepped.
        QTest::newRow("minus sign, not clamped by reading") << "-4" << -4;
        QTest::newRow("above the range, not clamped by reading") << "100" << 100;
        QTest::newRow("empty reads as minimum") << "" << 4;
        QTest::newRow("letters") << "abc" << 4;
        // Blanks are accepted in front of the number but not behind it: "  12" reads as 12, "12 "
        // as the minimum.
        QTest::newRow("trailing blank") << "12 " << 4;
        QTest::newRow("decimal") << "1.5" << 4;
        QTest::newRow("sign alone") << "-" << 4;
        QTest::newRow("hexadecimal is not accepted") << "0x10" << 4;
    }
    void readsTheTextAsAWholeNumber()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        // setText does not pass through the key filter, so the rows can hold texts that typing
        // would refuse.
        field->Edit()->setText(text);
        QCOMPARE(field->Value(), value);
        // Reading must not rewrite the field, even when the text is no number and the minimum is
        // returned for it.
        QCOMPARE(field->Text(), text);
    }

    void leavingBringsNumbersIntoRangeAndLeavesOtherTexts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        QTest::newRow("above") << "100"
                               << "84";
        // Too large for a 32-bit int, yet it must still count as a number above the range and not
        // be left standing like "abc".
        QTest::newRow("far above") << "99999999999999"
                                   << "84";
        QTest::newRow("below") << "-3"
                               << "4";
        QTest::newRow("zero") << "0"
                              << "4";
        // Steps from 4 give 8 and then 12, so 10 is off them. Leaving only brings the number into
        // range and does not round it.
        QTest::newRow("in range off the step") << "10"
                                               << "10";
        QTest::newRow("not a number") << "abc"
                                      << "abc";
        QTest::newRow("empty") << ""
                               << "";
    }
    void leavingBringsNumbersIntoRangeAndLeavesOtherTexts()
    {
        QFETCH(QString, typed);
        QFETCH(QString, after);
        // The clamping hangs on the focus-out, so the edit must really have the focus before the
        // other button takes it.
        field->Edit()->setFocus();
        QTRY_VERIFY(field->Edit()->hasFocus());
        field->Edit()->setText(typed);
        other->setFocus();
        QTRY_VERIFY(!field->Edit()->hasFocus());
        QCOMPARE(field->Text(), after);
    }

    void stepsClampAndWriteBack_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QString>("after");
        // The step is added first and the sum then clamped: 82 + 4 = 86 becomes 84.
        QTest::newRow("82 up") << "82" << true << "84";
        QTest::newRow("84 up") << "84" << true << "84";
        QTest::newRow("empty down") << "" << false << "4";
        QTest::newRow("6 down") << "6" << false << "4";
        QTest::newRow("10 up") << "10" << true << "14";
        // A text that is no number steps from the minimum it reads as: 4 + 4 = 8.
        QTest::newRow("letters up") << "x" << true << "8";
        // Clamped after the step and not before: -100 + 4 = -96 becomes 4. Clamping first would
        // give 8.
        QTest::newRow("far below up") << "-100" << true << "4";
    }
    void stepsClampAndWriteBack()
    {
        QFETCH(QString, text);
        QFETCH(bool, up);
        QFETCH(QString, after);
        // By the arrow button, clicked and released over it ...
        field->Edit()->setText(text);
        ArrowButton* arrow = up ? field->UpButton() : field->DownButton();
        QTest::mouseClick(arrow, Qt::LeftButton);
        QCOMPARE(field->Text(), after);
        // Clicking the arrow leaves the focus in the edit, so the user can type on at once.
        QVERIFY(field->Edit()->hasFocus());
        // ... and by the key.
        field->Edit()->setText(text);
        // The text was set anew, so the key starts from the same value as the click and must come
        // to the same result.
        QTest::keyClick(field->Edit(), up ? Qt::Key_Up : Qt::Key_Down);
        QCOMPARE(field->Text(), after);
    }

    void arrowsReactToTheLeftButtonReleasedOverThem()
    {
        field->Edit()->setText(QStringLiteral("40"));
        QTest::mouseClick(field->UpButton(), Qt::RightButton);
        QCOMPARE(field->Text(), QStringLiteral("40"));
        QTest::mousePress(field->UpButton(), Qt::LeftButton);
        // The point is relative to the arrow and lies outside it. No wait comes between press and
        // release, so a repeat has no time to step and only the release could.
        QTest::mouseRelease(field->UpButton(), Qt::LeftButton, {}, QPoint(-20, -20));
        QCOMPARE(field->Text(), QStringLiteral("40"));
    }

    void heldArrowRepeatsAfter400msThenEvery100ms()
    {
        field->Edit()->setText(QStringLiteral("4"));
        QSignalSpy steps(field->UpButton(), &ArrowButton::Stepped);
        QTest::mousePress(field->UpButton(), Qt::LeftButton);
        QTest::qWait(300);
        QCOMPARE(steps.count(), 0);
        QTest::qWait(700); // about one second held: the first repeat and several more
        const int held = int(steps.count());
        // At one second the beats from 400 to 1000 ms make about seven steps. The wide bounds
        // allow for late timers on a busy machine.
        QVERIFY2(held >= 2 && held <= 10, qPrintable(QString::number(held)));
        QTest::mouseRelease(field->UpButton(), Qt::LeftButton);
        // The release over the arrow adds a step of its own to the repeats.
        QCOMPARE(steps.count(), held + 1);
        // With 7 repeats the value is 4 + 4 * 8 = 36. Even the 10 allowed above give 48, so the
        // clamp at 84 never hides a step.
        QCOMPARE(field->Value(), 4 + 4 * (held + 1));
        // Longer than two repeat intervals: a timer still running after the release would show
        // here.
        QTest::qWait(250);
        QCOMPARE(steps.count(), held + 1);
    }

    // Another control taking the focus clamps at once; a popup menu or another window only
    // borrows it, and the field clamps when the focus later moves on.
    void focusMovingOnClampsBorrowedFocusDoesNot_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("clampsAtOnce");
        QTest::newRow("Tab") << "tab" << true;
        QTest::newRow("Shift+Tab") << "backtab" << true;
        QTest::newRow("click on another control") << "click" << true;
        QTest::newRow("its own right-click menu") << "menu" << false;
        QTest::newRow("another window") << "window" << false;
    }
    void focusMovingOnClampsBorrowedFocusDoesNot()
    {
        QFETCH(QString, how);
        QFETCH(bool, clampsAtOnce);
        // Events sent to the native window take the way of real input, so Qt itself picks the
        // widget and moves the focus. Sent straight to a widget they would skip that. Positions
        // must then be in the window's coordinates.
        QWindow* handle = window->windowHandle();
        const QPoint inField = field->Edit()->mapTo(window, field->Edit()->rect().center());
        field->Edit()->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(field->Edit()->hasFocus());
        field->Edit()->setText(QStringLiteral("100"));
        FocusOutSpy focusOuts;
        // Installed once the edit has the focus, so the list holds only what the action below
        // causes.
        field->Edit()->installEventFilter(&focusOuts);

        if (how == QLatin1String("tab")) {
            QTest::keyClick(handle, Qt::Key_Tab);
        } else if (how == QLatin1String("backtab")) {
            QTest::keyClick(handle, Qt::Key_Backtab, Qt::ShiftModifier);
        } else if (how == QLatin1String("click")) {
            QTest::mouseClick(handle, Qt::LeftButton, {}, other->mapTo(window, other->rect().center()));
        } else if (how == QLatin1String("menu")) {
            QTest::mouseClick(handle, Qt::RightButton, {}, inField);
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            // The menu takes the focus with a reason of its own. The field tells a borrowed focus
            // from a lost one while still showing 100.
            QCOMPARE(focusOuts.reasons, QList<Qt::FocusReason>{Qt::PopupFocusReason});
            QCOMPARE(field->Text(), QStringLiteral("100"));
            menu->close();
        } else {
            // Lives only in this block. Its window is gone before the field's window is activated
            // again below.
            QWidget elsewhere;
            elsewhere.setGeometry(300, 300, 100, 40);
            elsewhere.show();
            elsewhere.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
            QCOMPARE(focusOuts.reasons, QList<Qt::FocusReason>{Qt::ActiveWindowFocusReason});
            QCOMPARE(field->Text(), QStringLiteral("100"));
        }
        // Exactly one focus-out and the text already clamped. The borrowed cases go on below.
        if (clampsAtOnce) {
            QCOMPARE(focusOuts.reasons.size(), 1);
            QVERIFY(!field->Edit()->hasFocus());
            QCOMPARE(field->Text(), QStringLiteral("84"));
            return;
        }
        // The focus comes back to the edit with 100 untouched. The Tab that follows is a real
        // leaving and must still clamp, so the earlier focus-out may not have used up the check.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTRY_VERIFY(field->Edit()->hasFocus());
        QCOMPARE(field->Text(), QStringLiteral("100"));
        QTest::keyClick(handle, Qt::Key_Tab);
        QVERIFY(other->hasFocus());
        QCOMPARE(field->Text(), QStringLiteral("84"));
    }

    // Held, the arrow is down only while the pointer is over it: off it, it draws raised and
    // adds no steps; back over it, the repeats go on; released off it, no step.
    void heldArrowIsDownOnlyUnderThePointer()
    {
        field->Edit()->setText(QStringLiteral("4"));
        ArrowButton* up = field->UpButton();
        QWindow* handle = window->windowHandle();
        const QPoint over = up->mapTo(window, up->rect().center());
        const QPoint off = other->mapTo(window, other->rect().center());
        // Taken before the press, as the reference for how the arrow looks when it is up.
        const QImage raised = up->grab().toImage();
        QSignalSpy steps(up, &ArrowButton::Stepped);

        QTest::mousePress(handle, Qt::LeftButton, {}, over);
        QVERIFY(up->grab().toImage() != raised);
        // The button is still held, so Qt keeps sending the moves to the arrow although the
        // pointer is over another widget.
        QTest::mouseMove(handle, off);
        QCOMPARE(up->grab().toImage(), raised);
        // Well past the time of the first repeat: steps would have come by now if the pointer's
        // place did not matter.
        QTest::qWait(ArrowButton::kFirstRepeatMs + 300);
        QCOMPARE(steps.count(), 0);

        QTest::mouseMove(handle, over);
        QVERIFY(up->grab().toImage() != raised);
        QTRY_VERIFY_WITH_TIMEOUT(steps.count() >= 2, 3000);

        QTest::mouseMove(handle, off);
        const auto paused = steps.count();
        QTest::qWait(4 * ArrowButton::kRepeatMs);
        QCOMPARE(steps.count(), paused);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, off);
        QCOMPARE(steps.count(), paused);
        // The value agrees with the signals: after 2 steps it is 4 + 4 * 2 = 12. The release off
        // the arrow added nothing.
        QCOMPARE(field->Value(), 4 + 4 * int(paused));
        QCOMPARE(up->grab().toImage(), raised);
    }

    // The repeats keep the beat of the press: 400 ms after it, then every 100 ms. Off the
    // arrow, the beats that fall are skipped; back over it, the next beat steps, with no new
    // first delay counted from the return.
    void heldArrowKeepsTheBeatOfThePressWhenThePointerComesBack_data()
    {
        QTest::addColumn<int>("leaveAt");
        QTest::addColumn<int>("backAt");
        QTest::addColumn<int>("beat"); // the first beat after the return, from the press
        // The step is due 200 ms after the return. A delay begun anew would put it at 600.
        QTest::newRow("back before the first repeat") << 100 << 200 << 400;
        // The beats at 400, 500 and 600 are missed and not made up for. The next is 700, while a
        // new delay would end at 1050.
        QTest::newRow("back after missed repeats") << 50 << 650 << 700;
    }
    void heldArrowKeepsTheBeatOfThePressWhenThePointerComesBack()
    {
        QFETCH(int, leaveAt);
        QFETCH(int, backAt);
        QFETCH(int, beat);
        field->Edit()->setText(QStringLiteral("4"));
        ArrowButton* up = field->UpButton();
        QWindow* handle = window->windowHandle();
        const QPoint over = up->mapTo(window, up->rect().center());
        const QPoint off = other->mapTo(window, other->rect().center());
        QElapsedTimer sincePress;
        QList<qint64> steps; // when each step came, from the press
        connect(up, &ArrowButton::Stepped, this, [&] { steps << sincePress.elapsed(); });

        // Started before the press, so a measured time is never shorter than the real time since
        // the press.
        sincePress.start();
        QTest::mousePress(handle, Qt::LeftButton, {}, over);
        // Each wait is worked out from the time already elapsed, so the delays of the earlier
        // calls do not add up.
        QTest::qWait(int(leaveAt - sincePress.elapsed()));
        QTest::mouseMove(handle, off);
        const auto beforeLeaving = steps.size();
        QTest::qWait(int(backAt - sincePress.elapsed()));
        QCOMPARE(steps.size(), beforeLeaving); // none while off
        // The real moment of the return, which may be later than backAt. The upper bound below
        // counts from it.
        const qint64 back = sincePress.elapsed();
        QTest::mouseMove(handle, over);
        QTRY_VERIFY_WITH_TIMEOUT(steps.size() > beforeLeaving, 3000);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, off);
        // The connected lambda refers to local variables of this function.
        up->disconnect(this);

        // Counting from zero, the number of steps before leaving is the index of the first one
        // after the return.
        const qint64 firstBack = steps.at(beforeLeaving);
        // Never ahead of the beat; and well before a new first delay from the return would end.
        QVERIFY2(firstBack >= beat - 10 && firstBack < back + ArrowButton::kFirstRepeatMs * 3 / 4,
                 qPrintable(QStringLiteral("back at %1 ms, stepped at %2 ms").arg(back).arg(firstBack)));
    }

    void typingAcceptsOnlyWhatANumberNeeds_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        // Each key is judged by itself; the text as a whole need not be a number.
        QTest::newRow("digits and signs") << "+-12"
                                          << "+-12";
        QTest::newRow("letters refused") << "1a2b"
                                         << "12";
        // Typing is stricter than reading, which accepts leading blanks.
        QTest::newRow("blank refused") << "1 2"
                                       << "12";
        QTest::newRow("symbols refused") << "$7%"
                                         << "7";
    }
    void typingAcceptsOnlyWhatANumberNeeds()
    {
        QFETCH(QString, keys);
        QFETCH(QString, text);
        field->Edit()->clear();
        field->Edit()->setFocus();
        // Sent one key at a time, so each passes the filter that setText and insert go round.
        QTest::keyClicks(field->Edit(), keys);
        QCOMPARE(field->Text(), text);
    }

    void enterIsRefusedAndPasteBringsAnyText()
    {
        field->Edit()->setText(QStringLiteral("12"));
        QSignalSpy returns(field->Edit(), &QLineEdit::returnPressed);
        QTest::keyClick(field->Edit(), Qt::Key_Return);
        // The key is stopped before the line edit acts on it, so its signal never comes.
        QCOMPARE(returns.count(), 0);
        field->Edit()->selectAll();
        // Stands in for a paste: it replaces the selection without any key press, so the filter
        // does not see it.
        field->Edit()->insert(QStringLiteral("x y"));
        QCOMPARE(field->Text(), QStringLiteral("x y"));
        // Editing keys pass the filter, and they work on a text that could not have been typed.
        QTest::keyClick(field->Edit(), Qt::Key_Backspace);
        QCOMPARE(field->Text(), QStringLiteral("x "));
    }
};

// Makes the QApplication that the widgets need, then runs the slots.
QTEST_MAIN(SpinEditTest)
#include "tst_spin_edit.moc"
