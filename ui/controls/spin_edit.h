#pragma once

#include <QLineEdit>
#include <QWidget>

class ArrowButton;

// A numeric field: a one-line text with up and down arrow buttons at its right edge.
// The value is the text read as a decimal whole number (leading blanks and a sign allowed);
// any other text reads as the minimum and is left as typed. Leaving the field for another
// control brings an out-of-range number to the nearest bound (a popup menu or another window
// borrowing the focus does not); the arrows and the Up and Down keys step, bring the result
// into range and write it back.
class SpinEdit : public QWidget {
    Q_OBJECT
public:
    SpinEdit(QWidget* parent, const QRect& geometry, int minValue, int maxValue, int increment, int value);

    int Value() const;
    void SetValue(int value);
    QString Text() const;
    QLineEdit* Edit() const;
    ArrowButton* UpButton() const { return up_; }
    ArrowButton* DownButton() const { return down_; }

    // Reads a text as the field does: true and the number (saturated far outside any range)
    // for a decimal whole number, false otherwise.
    static bool ParseWhole(const QString& text, long long& number);

private:
    class TextPart;
    void Step(int direction);
    void BringIntoRange();

    int minValue_;
    int maxValue_;
    int increment_;
    TextPart* edit_;
    ArrowButton* up_;
    ArrowButton* down_;
};
