// The emblem on screens of several display scales (see CMakeLists.txt), against its vector
// picture.

#include "quizfenster.h"
#include "skriptzufall.h"

#include <QPainter>
#include <QSvgRenderer>

using namespace quizfenster;

class TestEmblem : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { vorbereiten(); }
    void emblemInGeraeteaufloesung();
};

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
void TestEmblem::emblemInGeraeteaufloesung()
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

QTEST_MAIN(TestEmblem)
#include "tst_emblem.moc"
