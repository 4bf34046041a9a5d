// Runs under several environments (see CMakeLists.txt): locales and display scales.

#include "quizfenster.h"
#include "skriptzufall.h"

#include <QLabel>
#include <QImageReader>
#include <QPainter>
#include <QStyle>

using namespace quizfenster;

class TestUmgebung : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { stillesRaise(); }
    void erfolgsquote();
    void textePassenInIhreKaesten();
    void emblemInGeraeteaufloesung();
};

// ERWARTETE_QUOTE holds the rate that seven right answers must show in this environment.
void TestUmgebung::erfolgsquote()
{
    const QString erwartet = qEnvironmentVariable("ERWARTETE_QUOTE");
    if (erwartet.isEmpty())
        QSKIP("this environment sets no expected rate");
    Bilder bilder;
    Auswertungsbildschirm auswertung(7, bilder, Twips());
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

// On a high-resolution screen the emblem is drawn from the vector picture at the screen's own
// resolution, not scaled up from a small one.
void TestUmgebung::emblemInGeraeteaufloesung()
{
    Skriptzufall zufall;
    Fensterverwaltung verwaltung(zufall);
    QWidget *emblem = verwaltung.start()->findChild<QWidget *>(QStringLiteral("Image1"));
    const QImage gemalt = emblem->grab().toImage();
    const QSize geraet = (QSizeF(emblem->size()) * emblem->devicePixelRatioF()).toSize();
    QCOMPARE(gemalt.size(), geraet);

    QImageReader leser(QStringLiteral(":/bilder/emblem.svg"), "svg");
    leser.setScaledSize(geraet);
    QImage vektor(geraet, QImage::Format_ARGB32_Premultiplied);
    vektor.fill(Qt::white);
    QPainter(&vektor).drawImage(0, 0, leser.read());
    const QImage verglichen = gemalt.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int abweichend = 0;
    for (int y = 0; y < geraet.height(); ++y) {
        for (int x = 0; x < geraet.width(); ++x) {
            const QColor a = verglichen.pixelColor(x, y), b = vektor.pixelColor(x, y);
            abweichend += qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) > 24;
        }
    }
    QVERIFY2(abweichend < geraet.width() * geraet.height() / 100, qPrintable(QString::number(abweichend)));
}

QTEST_MAIN(TestUmgebung)
#include "tst_umgebung.moc"
