// The toolkit's own menus and dialogs follow the system's language; the program's captions
// stay as they are.
#include "window_fixture.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>

#include "ui/toolkit_translations.h"

namespace {

// One Cyrillic letter is enough, so "&" and Latin parts do not matter. An empty text gives false,
// which makes a missing entry or label fail the test.
bool HasCyrillic(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.script() == QChar::Script_Cyrillic; });
}

// The first entry of a line edit's right-click menu without its shortcut: "&Undo" in English.
QString FirstContextMenuEntry()
{
    // Made anew for each call, so its texts come from the translations installed at that moment.
    QLineEdit edit;
    // The caller owns the menu. Declared after the edit, it is destroyed before it.
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    return menu->actions().isEmpty() ? QString()
                                     : menu->actions().constFirst()->text().section(QLatin1Char('\t'), 0, 0);
}

QString FileDialogLabel(const char* name)
{
    QFileDialog dialog;
    // The system's own dialog has no Qt labels to find.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto* label = dialog.findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QString();
}

} // namespace

class TranslationsTest : public QObject {
    Q_OBJECT
private slots:
    // The translations belong to the application and outlast a test. Back to English, the next one
    // can again expect "&Undo".
    void cleanup() { InstallToolkitTranslations(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void russianSystemGetsTheToolkitsRussianTexts()
    {
        QCOMPARE(FirstContextMenuEntry(), QStringLiteral("&Undo"));
        QVERIFY(InstallToolkitTranslations(QLocale(QLocale::Russian, QLocale::Russia)));
        const QString undo = FirstContextMenuEntry();
        QVERIFY2(HasCyrillic(undo), qPrintable(undo));
        const QString lookIn = FileDialogLabel("lookInLabel");
        QVERIFY2(HasCyrillic(lookIn), qPrintable(lookIn));
    }

    void anotherLanguageReplacesTheEarlierOne()
    {
        QVERIFY(InstallToolkitTranslations(QLocale(QLocale::Russian, QLocale::Russia)));
        InstallToolkitTranslations(QLocale(QLocale::German, QLocale::Germany));
        // The exact text shows that no Russian entry is left in front of the German one.
        QCOMPARE(FirstContextMenuEntry(), QStringLiteral("&Rückgängig"));
        InstallToolkitTranslations(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(FirstContextMenuEntry(), QStringLiteral("&Undo"));
    }

    void ownCaptionsDoNotChange()
    {
        QVERIFY(InstallToolkitTranslations(QLocale(QLocale::Russian, QLocale::Russia)));
        // Built after the installation, so a caption open to translation would already show it.
        Windows w;
        QCOMPARE(w.form->Button5->text(), QStringLiteral("Выход"));
        QCOMPARE(w.about->OKButton->text(), QStringLiteral("OK"));
        QCOMPARE(w.about->windowTitle(), QStringLiteral("About"));
    }
};

QTEST_MAIN(TranslationsTest)
#include "tst_translations.moc"
