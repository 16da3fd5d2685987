// Qt's own dialogs that a clerk meets (the print dialog, its page set-up and
// properties) speak Thai: every caption, label, button, tab and choice of
// theirs is translated, apart from names that stay as they are (paper sizes,
// printers, "PDF").

#include "kit/thaiqt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A word of three Latin letters or more, once names that are not translated
// are taken out.
bool readsEnglish(QString text) {
    text.remove(u'&');
    for (const QString& kept : {u"PDF"_s, u"mm"_s, u"CUPS"_s})
        text.remove(kept);
    static const QRegularExpression word(u"[A-Za-z]{3,}"_s);
    return word.match(text).hasMatch();
}

// The texts of `dialog` that a reader sees, but for the paper sizes and the
// printers, which are names.
QStringList englishTexts(QWidget* dialog) {
    QStringList found;
    const auto check = [&found](const QWidget* w, const QString& text) {
        if (readsEnglish(text))
            found << QString::fromLatin1(w->metaObject()->className()) + u" "_s + w->objectName() + u": "_s +
                         text;
    };
    // The page set-up of a PDF printer (no print queue here) is not set up
    // by Qt and keeps its untranslated title; its contents still count.
    if (qobject_cast<QPrintDialog*>(dialog))
        check(dialog, dialog->windowTitle());
    for (const QLabel* l : dialog->findChildren<QLabel*>())
        check(l, l->text());
    for (const QAbstractButton* b : dialog->findChildren<QAbstractButton*>())
        if (!b->text().isEmpty())
            check(b, b->text());
    for (const QGroupBox* g : dialog->findChildren<QGroupBox*>())
        check(g, g->title());
    for (const QTabWidget* t : dialog->findChildren<QTabWidget*>())
        for (int i = 0; i < t->count(); ++i)
            check(t, t->tabText(i));
    static const QStringList names{u"pageSizeCombo"_s, u"paperSource"_s, u"printers"_s};
    for (const QComboBox* c : dialog->findChildren<QComboBox*>()) {
        if (names.contains(c->objectName()))
            continue;
        for (int i = 0; i < c->count(); ++i)
            check(c, c->itemText(i));
    }
    return found;
}

} // namespace

class ThaiQtTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(mer::kit::installThaiTexts()); }

    void printDialogsSpeakThai() {
        QPrinter printer;
        QPrintDialog print(&printer);
        print.show();
        QPageSetupDialog setup(&printer);
        setup.show();
        QStringList english = englishTexts(&print);
        english << englishTexts(&setup);
        QVERIFY2(english.isEmpty(), qPrintable(english.join(u'\n')));
    }
};

QTEST_MAIN(ThaiQtTest)
#include "test_thaiqt.moc"
