// Where the windows stand on screens of several sizes (see CMakeLists.txt). PLATZ names what is
// expected on the screen the test runs on:
//   beschrieben  every window stands at its own place
//   verschoben   the windows do not fit there; each moves up just far enough to lie inside
//   zu_klein     the free area is smaller than a window; its top left corner stays on screen

#include "quizfenster.h"
#include "skriptzufall.h"

#include <QScreen>

using namespace quizfenster;

class TestPlatz : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void fenster_data();
    void fenster();
    void weiterUeberallAmSelbenOrt();

private:
    QString m_platz;
};

namespace {

QRect global(const QWidget *w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

} // namespace

void TestPlatz::initTestCase()
{
    vorbereiten();
    m_platz = qEnvironmentVariable("PLATZ");
    QVERIFY2(QStringList({"beschrieben", "verschoben", "zu_klein"}).contains(m_platz), "PLATZ is not set");
}

void TestPlatz::fenster_data()
{
    fensterTabelle(); // "ort": the client area at its own place
}

void TestPlatz::fenster()
{
    QFETCH(QString, name);
    QFETCH(QRect, ort);
    Skriptzufall zufall;
    Fensterverwaltung verwaltung(zufall);
    verwaltung.zeigeStart();
    auto *w = qobject_cast<Fenster *>(fensterNamens(verwaltung, name));
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const QRect flaeche = w->screen()->availableGeometry();
    const QRect rahmen = w->frameGeometry();
    QVERIFY2(rahmen != w->geometry(), "the platform reports no frame: the test would not see it");
    QCOMPARE(w->size(), ort.size()); // nothing is resized

    if (m_platz == QLatin1String("beschrieben")) {
        QCOMPARE(w->geometry(), ort);
    } else if (m_platz == QLatin1String("verschoben")) {
        // Too low at its place: it moves up until its frame touches the bottom of the area.
        QVERIFY(!flaeche.contains(ort.marginsAdded(w->windowHandle()->frameMargins())));
        QVERIFY2(flaeche.contains(rahmen), qPrintable(QDebug::toString(rahmen)));
        QCOMPARE(rahmen.bottom(), flaeche.bottom());
        QCOMPARE(w->geometry().left(), ort.left());
        QVERIFY(flaeche.contains(global(w->SchaltWeiter)));
    } else {
        QCOMPARE(rahmen.topLeft(), flaeche.topLeft());
    }
}

// The button "Weiter >" stands at the same spot on every window that has it, moved or not.
void TestPlatz::weiterUeberallAmSelbenOrt()
{
    if (m_platz != QLatin1String("verschoben"))
        QSKIP("only where the windows are moved");
    Skriptzufall zufall;
    Fensterverwaltung verwaltung(zufall);
    verwaltung.zeigeStart();
    QVERIFY(QTest::qWaitForWindowExposed(verwaltung.start()));
    const QRect start = global(verwaltung.start()->SchaltWeiter);
    verwaltung.VerbergeStart();
    for (int n = 1; n <= katalog::AnzahlFragen; ++n) {
        verwaltung.ZeigeFrage(n);
        QVERIFY(QTest::qWaitForWindowExposed(verwaltung.frage(n)));
        QCOMPARE(global(verwaltung.frage(n)->SchaltWeiter), start);
        verwaltung.VerbergeFrage(n);
    }
}

QTEST_MAIN(TestPlatz)
#include "tst_platz.moc"
