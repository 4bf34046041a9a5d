// Runs under several environments (see CMakeLists.txt): locales and display scales.

#include "quizfenster.h"
#include "skriptzufall.h"

#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QSvgRenderer>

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

namespace {

QImage aufWeiss(const QImage &bild, QSize groesse)
{
    QImage weiss(groesse, QImage::Format_ARGB32_Premultiplied);
    weiss.fill(Qt::white);
    QPainter(&weiss).drawImage(QRect(QPoint(), groesse), bild);
    return weiss;
}

QImage vektorBild(QSize groesse)
{
    QSvgRenderer svg(QStringLiteral(QUIZ_EMBLEM_SVG));
    QImage bild(groesse, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    QPainter maler(&bild);
    svg.render(&maler, QRectF(bild.rect()));
    return bild;
}

// How many pixels differ visibly.
int abweichend(const QImage &a, const QImage &b)
{
    int anzahl = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            anzahl += qAbs(p.red() - q.red()) + qAbs(p.green() - q.green()) + qAbs(p.blue() - q.blue()) > 24;
        }
    }
    return anzahl;
}

} // namespace

// On a high-resolution screen the emblem is drawn at the screen's own resolution, as the vector
// picture gives it: at the usual display scales exactly, at any other clearly sharper than the
// picture of 100 % scaled up.
void TestUmgebung::emblemInGeraeteaufloesung()
{
    Skriptzufall zufall;
    Fensterverwaltung verwaltung(zufall);
    QWidget *emblem = verwaltung.start()->findChild<QWidget *>(QStringLiteral("Image1"));
    const QImage gemalt = emblem->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QSize geraet = (QSizeF(emblem->size()) * emblem->devicePixelRatioF()).toSize();
    QCOMPARE(gemalt.size(), geraet);

    const QImage vektor = aufWeiss(vektorBild(geraet), geraet);
    const int unscharf = abweichend(aufWeiss(vektorBild(emblem->size()).scaled(geraet, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), geraet), vektor);
    const int wir = abweichend(gemalt, vektor);
    qInfo("%d x %d: %d pixels differ, %d scaled up", geraet.width(), geraet.height(), wir, unscharf);
    if (qEnvironmentVariableIsSet("EMBLEM_ZWISCHENGROESSE"))
        QVERIFY2(wir < unscharf / 2, qPrintable(QString::number(wir)));
    else
        QVERIFY2(wir < geraet.width() * geraet.height() / 100, qPrintable(QString::number(wir)));
}

QTEST_MAIN(TestUmgebung)
#include "tst_umgebung.moc"
