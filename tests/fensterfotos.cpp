// Takes a picture of each kind of window from the real windows: run it on a real display
// (tools/fensterfotos.sh starts one). Usage: fensterfotos OUTPUT_DIR

#include "quizfenster.h"
#include "skriptzufall.h"

#include <QDir>
#include <QScreen>

using namespace quizfenster;

namespace {

// The window's picture as the screen shows it, once two grabs in a row agree: the window
// server draws a window some time after it is exposed.
bool foto(QWidget *fenster, const QString &datei)
{
    if (!QTest::qWaitForWindowExposed(fenster))
        return false;
    const QRect ausschnitt = fenster->frameGeometry().adjusted(-12, -12, 12, 12);
    const auto grab = [&] {
        return fenster->screen()->grabWindow(0, ausschnitt.x(), ausschnitt.y(), ausschnitt.width(), ausschnitt.height())
            .toImage();
    };
    QImage vorher = grab();
    for (int versuch = 0; versuch < 100; ++versuch) {
        QTest::qWait(50);
        QImage bild = grab();
        if (bild == vorher)
            return bild.save(datei);
        vorher = std::move(bild);
    }
    qCritical("%s: the window's picture did not settle within 5 s", qPrintable(datei));
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 2) {
        qCritical("usage: fensterfotos OUTPUT_DIR");
        return 2;
    }
    const QDir ziel(QString::fromLocal8Bit(argv[1]));
    anwendungEinrichten();
    schnelleKlicks();

    // A run that meets question 7 and question 12 first and answers seven right.
    Skriptzufall zufall{Skriptzufall::fuer(7), Skriptzufall::fuer(12)};
    Fensterverwaltung verwaltung(zufall);
    verwaltung.zeigeStart();
    bool gut = foto(verwaltung.start(), ziel.filePath(QStringLiteral("start.png")));
    klicke(verwaltung.start()->SchaltWeiter);

    auto *frage7 = verwaltung.frage(7);
    klicke(frage7->Antwort[0]);
    gut &= foto(frage7, ziel.filePath(QStringLiteral("frage7.png")));
    klicke(frage7->SchaltWeiter);

    auto *frage12 = verwaltung.frage(12);
    gut &= foto(frage12, ziel.filePath(QStringLiteral("frage12.png")));
    const QString antworten = QStringLiteral("rrrfrfrfrfrf");
    for (int n : {12, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11})
        zufall.dazuFrage(n);
    zufall.dazuFrage(1); // spare: answering 12 draws the first open one
    for (int n : {12, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11}) {
        auto *frage = verwaltung.frage(n);
        if (!frage || !frage->isVisible())
            continue;
        const int richtig = katalog::eintrag(n).richtig;
        klicke(frage->Antwort[(antworten[n - 1] == 'r' ? richtig : richtig % 4 + 1) - 1]);
        klicke(frage->SchaltWeiter);
    }
    if (!verwaltung.auswertung()) {
        qCritical("the run did not reach the evaluation");
        return 1;
    }
    gut &= foto(verwaltung.auswertung(), ziel.filePath(QStringLiteral("auswertung.png")));
    return gut ? 0 : 1;
}
