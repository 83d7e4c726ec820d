#include "ui/About.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QUrl>
#include <QWindow>

#include <algorithm>

#include "ui/Unit1.h"
#include "ui/controls/default_button.h"
#include "ui/window_fonts.h"

TAboutBox* AboutBox = nullptr;

const char* const TAboutBox::kDeveloperSite = "http://velkor.example";

namespace {

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QPoint position)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->move(position);
    label->setAutoFillBackground(true); // opaque, in the panel's colour
    label->setFocusPolicy(Qt::NoFocus);
    label->adjustSize();
    return label;
}

// The title bar shows no icon. An empty icon of its own keeps the dialog from taking the main
// window's; but X11 window managers (openbox among them) draw the owner's icon on a transient
// window that sets none, so there only a fully transparent icon leaves the title bar blank.
QIcon NoIcon()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return QIcon();
    QPixmap blank(16, 16);
    blank.fill(Qt::transparent);
    return QIcon(blank);
}

} // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent)
{
    AboutBox = this;
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(302, 247);
    setFont(WindowFont());
    setModal(true);
    setWindowIcon(NoIcon());

    OKButton = new DefaultButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(111, 212, 75, 25);
    OKButton->setFocusPolicy(Qt::StrongFocus);

    // Outer bevel lowered, inner bevel raised, one pixel each: the etched box.
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(8, 8, 281, 201);
    Panel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Panel1->setLineWidth(1);
    Panel1->setMidLineWidth(0);
    Panel1->setFocusPolicy(Qt::NoFocus);

    // The logo is drawn at its own size at the top left: the 65 x 65 control shows a
    // one-pixel strip of the panel at its right and bottom.
    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(8, 8, 65, 65);
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setPixmap(QPixmap(QStringLiteral(":/rastrel/logo.bmp")));

    Label1 = MakeLabel(Panel1, "Label1", QStringLiteral("Имя продукта"), {80, 8});
    Label6 = MakeLabel(Panel1, "Label6", QStringLiteral("Rastrel"), {160, 8});
    Label7 = MakeLabel(Panel1, "Label7", QStringLiteral("1.001"), {160, 32});
    Label8 = MakeLabel(Panel1, "Label8", QStringLiteral("Velkor"), {160, 48});
    Label3 = MakeLabel(Panel1, "Label3", QStringLiteral("Автор"), {80, 48});
    Label2 = MakeLabel(Panel1, "Label2", QStringLiteral("Версия"), {80, 32});
    Label4 = MakeLabel(Panel1, "Label4", QStringLiteral("Сайт разработчика"), {8, 160});
    Label5 = MakeLabel(Panel1, "Label5", QStringLiteral("Обратная связь"), {8, 176});
    Label9 = MakeLabel(Panel1, "Label9", QString::fromLatin1(kDeveloperSite), {152, 160});
    QFont link = font();
    link.setUnderline(true);
    Label9->setFont(link);
    QPalette linkPalette = Label9->palette();
    linkPalette.setColor(QPalette::WindowText, Qt::blue);
    Label9->setPalette(linkPalette);
    Label9->setCursor(Qt::PointingHandCursor);
    Label9->adjustSize();
    Label9->installEventFilter(this);
    Label10 = MakeLabel(Panel1, "Label10", QStringLiteral("через сайт"), {160, 176});
    Label11 = MakeLabel(Panel1, "Label11",
                        QStringLiteral("Программа для подготовки изображений для графических дисплеев, размером "
                                       "кратным 4х8, максимальным разрешение 84х48."),
                        {8, 92});
    Label11->setWordWrap(true);
    Label11->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label11->setFixedSize(257, 45);
    Label12 = MakeLabel(Panel1, "Label12", QStringLiteral("Назначение программы:"), {8, 80});
    Label13 =
        MakeLabel(Panel1, "Label13", QStringLiteral("Программа создавалась для  дисплея от nokia3310."), {8, 132});

    connect(OKButton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);
    OKButton->setFocus();
}

void TAboutBox::OKButtonClick()
{
    close();
}

void TAboutBox::Label9Click()
{
    QDesktopServices::openUrl(QUrl(Label9->text()));
}

bool TAboutBox::eventFilter(QObject* watched, QEvent* event)
{
    // Mapped and framed: the first showing centred again with the dialog's own frame.
    if (framing_ && watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()) {
        framing_ = false;
        windowHandle()->removeEventFilter(this);
        CentreOverMainWindow(windowHandle()->frameMargins());
    }
    // A click on the link is a left press and a release over it. A double click's second
    // press arrives as a press followed by a double-click event: it starts no second click.
    if (watched == Label9) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton)
                return true;
            if (event->type() == QEvent::MouseButtonPress) {
                linkPressed_ = true;
            } else if (event->type() == QEvent::MouseButtonDblClick) {
                linkPressed_ = false;
            } else {
                const bool click = linkPressed_ && Label9->rect().contains(mouse->position().toPoint());
                linkPressed_ = false;
                if (click)
                    Label9Click();
            }
            return true;
        }
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TAboutBox::keyPressEvent(QKeyEvent* event)
{
    // There is no cancel button: Escape leaves the dialog open. Enter with Shift, Ctrl or Alt
    // presses no button either.
    if ((event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) || IsModifiedEnter(event)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TAboutBox::showEvent(QShowEvent* event)
{
    OfferOnlyTheCloseButton();
    // Centred over the main window the first time; later showings keep the last place.
    if (!placed_ && Form1) {
        placed_ = true;
        // The window manager frames the dialog only once it is mapped: until then the main
        // window's frame stands in for its own, and the first exposure puts it right.
        const QWindow* main = Form1->windowHandle();
        CentreOverMainWindow(main ? main->frameMargins() : QMargins());
        framing_ = true;
        windowHandle()->installEventFilter(this);
    }
    OKButton->setFocus();
    QDialog::showEvent(event);
}

void TAboutBox::hideEvent(QHideEvent* event)
{
    // Closed before it was ever exposed: the next showing keeps its place all the same.
    framing_ = false;
    QDialog::hideEvent(event);
}

void TAboutBox::OfferOnlyTheCloseButton()
{
    // Some X11 window managers (openbox among them) give every dialog a minimise button,
    // whatever its hints ask for, and leave it off a toolbar window: that type comes first,
    // the dialog type after it for the others. The type belongs to the native window, which
    // is made anew for each showing.
    setAttribute(Qt::WA_X11NetWmWindowTypeToolBar, false);
    setAttribute(Qt::WA_X11NetWmWindowTypeToolBar, true);
}

QPoint TAboutBox::CentredOver(const QRect& owner, QSize outerSize)
{
    return {std::max(0, owner.left() + (owner.width() - outerSize.width()) / 2),
            std::max(0, owner.top() + (owner.height() - outerSize.height()) / 2)};
}

void TAboutBox::CentreOverMainWindow(const QMargins& frame)
{
    const QWindow* main = Form1->windowHandle();
    const QRect owner = main ? main->frameGeometry() : Form1->frameGeometry();
    const QPoint outer = CentredOver(owner, size().grownBy(frame));
    // The client area's place: the window manager keeps it and puts the frame round it.
    setGeometry(QRect(outer + QPoint(frame.left(), frame.top()), size()));
}
