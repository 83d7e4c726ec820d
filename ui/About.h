#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

// The About dialog: product, version, author, purpose and a link to the developer's site.
// Created hidden at start-up, shown modally as often as the user likes.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    static const char* const kDeveloperSite;

    explicit TAboutBox(QWidget* parent = nullptr);

public slots:
    void OKButtonClick();
    void Label9Click();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public:
    QPushButton* OKButton;
    QFrame* Panel1;
    QLabel* Image1;
    QLabel* Label1;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label8;
    QLabel* Label3;
    QLabel* Label2;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label9;
    QLabel* Label10;
    QLabel* Label11;
    QLabel* Label12;
    QLabel* Label13;

    // The outer top-left that centres a window of `outerSize` over `owner` (both with their
    // frames, in screen coordinates): halves truncated toward zero, never left of or above 0.
    static QPoint CentredOver(const QRect& owner, QSize outerSize);

private:
    // Places the dialog, framed by `frame`, over the main window.
    void CentreOverMainWindow(const QMargins& frame);
    void OfferOnlyTheCloseButton();

    bool placed_ = false;
    bool framing_ = false;     // placed once, waiting for the window manager's frame
    bool linkPressed_ = false; // a left press on the link waits for its release
};

// The one About dialog, alive from start-up to the end of the program.
extern TAboutBox* AboutBox;
