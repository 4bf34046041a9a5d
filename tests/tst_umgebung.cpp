// Runs under several environments (see CMakeLists.txt): locales, font resolutions and display
// scales.

#include "quizfenster.h"
#include "skriptzufall.h"

#include <QLabel>
#include <QStyle>

using namespace quizfenster;

class TestUmgebung : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { vorbereiten(); }
    void erfolgsquote();
    void textePassenInIhreKaesten();
};

// ERWARTETE_QUOTE holds the rate that seven right answers must show in this environment.
void TestUmgebung::erfolgsquote()
{
    const QString erwartet = qEnvironmentVariable("ERWARTETE_QUOTE");
    if (erwartet.isEmpty())
        QSKIP("this environment sets no expected rate");
    Bilder bilder;
    Auswertungsfenster auswertung(7, bilder, Twips());
    QCOMPARE(auswertung.AusgabeProzent->text(), erwartet);
    QCOMPARE(auswertung.AusgabeErfolg->text(), QStringLiteral("Sie haben von 12 Fragen 7 richtig beantwortet!"));
}

// Whatever the font DPI and scale factor, no text runs out of its box.
void TestUmgebung::textePassenInIhreKaesten()
{
    Skriptzufall zufall;
    Fensterverwaltung verwaltung(zufall);
    QList<QWidget *> fenster{verwaltung.start()};
    for (int n = 1; n <= katalog::AnzahlFragen; ++n) {
        verwaltung.ZeigeFrage(n);
        fenster << verwaltung.frage(n);
    }
    verwaltung.ZeigeAuswertung();
    fenster << verwaltung.auswertung();

    auto passt = [](const QWidget *w, const QRect &kasten, const QString &text) {
        const QRect noetig = w->fontMetrics().boundingRect(kasten, Qt::TextWordWrap, text);
        return noetig.width() <= kasten.width() && noetig.height() <= kasten.height();
    };
    for (QWidget *f : fenster) {
        for (auto *label : f->findChildren<QLabel *>()) {
            QVERIFY2(passt(label, label->contentsRect(), label->text()),
                     qPrintable(f->windowTitle() + ' ' + label->objectName()));
        }
        for (auto *option : f->findChildren<Option *>()) {
            const int indikator = option->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, option)
                                  + option->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, option);
            QVERIFY2(passt(option, option->rect().adjusted(indikator, 0, 0, 0), option->text()),
                     qPrintable(f->windowTitle() + ' ' + option->objectName()));
        }
        auto *knopf = f->findChild<Bildknopf *>();
        QVERIFY(knopf->fontMetrics().horizontalAdvance(knopf->text()) < knopf->width() - 8);
        QVERIFY(knopf->fontMetrics().height() + 16 <= knopf->height());
    }
}

QTEST_MAIN(TestUmgebung)
#include "tst_umgebung.moc"
