/*
 * Joins a line edit and two arrow buttons into a number field whose only store of the value is the
 * text itself. Arrow signals and the Up and Down keys meet in Step, which reads the text through
 * Value, adds the increment, clamps the sum and writes it back through SetValue. Losing the focus
 * leads to BringIntoRange instead. Both rely on ParseWhole, but differ on text that is no number:
 * Step starts from the minimum, BringIntoRange leaves it alone.
 */
#include "ui/controls/spin_edit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>

#include <algorithm>
#include <cstdint>

#include "ui/controls/arrow_button.h"

namespace {
constexpr int kArrowWidth = 16;
// The cap for parsed numbers: far beyond int, yet ten times it plus a digit still fits a long
// long, so a text of any length is read without overflow.
constexpr long long kSaturation = 1'000'000'000'000LL;
} // namespace

// The text part: refuses characters that cannot belong to a number, steps on Up and Down,
// and brings the value into range when the focus leaves.
class SpinEdit::TextPart : public QLineEdit {
public:
    explicit TextPart(SpinEdit* owner) : QLineEdit(owner), owner_(owner) {}

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
            owner_->Step(event->key() == Qt::Key_Up ? 1 : -1);
            return;
        }
        const bool shortcut = event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut) ||
                              event->matches(QKeySequence::Paste) || event->matches(QKeySequence::SelectAll) ||
                              event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo);
        const QString text = event->text();
        const bool typing = !text.isEmpty() && text.at(0).isPrint();
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        // Backspace, Delete and the like carry no printable text and go on to the line edit. Enter
        // is tested as well: its control character is not in the allowed set, so it beeps, and
        // accept() keeps it from going on to the parent.
        if (!shortcut && (typing || enter) && !Allowed(text)) {
            QApplication::beep();
            event->accept();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }

    void focusOutEvent(QFocusEvent* event) override
    {
        // A popup menu (the field's own right-click menu) or another window takes the focus
        // only for a while and gives it back here: the text stays until the focus really
        // moves on to another control.
        const bool forAWhile = event->reason() == Qt::PopupFocusReason ||
                               event->reason() == Qt::ActiveWindowFocusReason;
        if (!forAWhile)
            owner_->BringIntoRange();
        QLineEdit::focusOutEvent(event);
    }

private:
    static bool Allowed(const QString& text)
    {
        if (text.size() != 1)
            return false;
        const QChar c = text.at(0);
        // Where the separator is a comma, "1,5" can be typed, but ParseWhole refuses it and
        // Value() then gives the minimum.
        const QString separator = QLocale().decimalPoint();
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('+') || c == QLatin1Char('-') ||
               separator == QString(c);
    }

    SpinEdit* owner_;
};

SpinEdit::SpinEdit(QWidget* parent, const QRect& geometry, int minValue, int maxValue, int increment, int value)
    : QWidget(parent), minValue_(minValue), maxValue_(maxValue), increment_(increment), edit_(new TextPart(this)),
      up_(new ArrowButton(Qt::UpArrow, this)), down_(new ArrowButton(Qt::DownArrow, this))
{
    setGeometry(geometry);
    const int w = geometry.width(), h = geometry.height();
    edit_->setGeometry(0, 0, w - kArrowWidth, h);
    up_->setGeometry(w - kArrowWidth, 0, kArrowWidth, h / 2);
    // The lower arrow takes the odd pixel: a height of 21 is split into 10 and 11.
    down_->setGeometry(w - kArrowWidth, h / 2, kArrowWidth, h - h / 2);
    setFocusProxy(edit_);
    SetValue(value);
    for (ArrowButton* arrow : {up_, down_}) {
        connect(arrow, &ArrowButton::Pressed, this, [this] { edit_->setFocus(Qt::MouseFocusReason); });
        connect(arrow, &ArrowButton::Stepped, this, [this, arrow] { Step(arrow == up_ ? 1 : -1); });
    }
}

bool SpinEdit::ParseWhole(const QString& text, long long& number)
{
    int i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        negative = text.at(i++) == QLatin1Char('-');
    // An empty text, blanks alone or a bare sign is no number; on every failure `number` keeps the
    // caller's value.
    if (i == text.size())
        return false;
    long long value = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        value = std::min(kSaturation, value * 10 + (c.unicode() - '0'));
    }
    number = negative ? -value : value;
    return true;
}

int SpinEdit::Value() const
{
    long long number = 0;
    if (!ParseWhole(edit_->text(), number))
        return minValue_;
    // Limited to int, not to the field's range: with a maximum of 100, a typed 250 reads as 250
    // until a step or the loss of focus corrects it.
    return int(std::clamp<long long>(number, INT32_MIN, INT32_MAX));
}

void SpinEdit::SetValue(int value)
{
    // Not clamped here: callers that need the range kept must clamp first, as Step does.
    edit_->setText(QString::number(value));
}

QString SpinEdit::Text() const
{
    return edit_->text();
}

void SpinEdit::Step(int direction)
{
    // The sum is formed in long long because it could overflow an int near its limits. With a
    // range of 0 to 100 and an increment of 10, a step up from 95 gives 105, which is written as
    // 100.
    const long long next = static_cast<long long>(Value()) + static_cast<long long>(direction) * increment_;
    SetValue(int(std::clamp<long long>(next, minValue_, maxValue_)));
}

void SpinEdit::BringIntoRange()
{
    long long number = 0;
    if (!ParseWhole(edit_->text(), number))
        return;
    // A number within the range is not rewritten, so "+7" stays as typed.
    if (number < minValue_)
        SetValue(minValue_);
    else if (number > maxValue_)
        SetValue(maxValue_);
}

QLineEdit* SpinEdit::Edit() const
{
    return edit_;
}
