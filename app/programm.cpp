#include "programm.h"

#include "fensterverwaltung.h"
#include "plattform.h"
#include "steuerelemente.h"
#include "zufallsquelle.h"

#include <QApplication>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

// While the application starts, the toolkit's messages are held back. When it cannot reach a
// display it prints several lines and aborts; the pupil gets one line instead. Any other fatal
// start-up error is printed as the toolkit wrote it, with what it said before.
std::vector<QString> zurueckgehalten;
bool keineAnzeige = false;

bool sagtKeineAnzeige(const QMessageLogContext &kontext, const QString &text)
{
    return (qstrcmp(kontext.category, "qt.qpa.xcb") == 0
            && text.startsWith(QLatin1String("could not connect to display")))
        || text.startsWith(QLatin1String("Failed to create wl_display"));
}

void beimStart(QtMsgType art, const QMessageLogContext &kontext, const QString &text)
{
    keineAnzeige = keineAnzeige || sagtKeineAnzeige(kontext, text);
    if (art != QtFatalMsg) {
        zurueckgehalten.push_back(qFormatLogMessage(art, kontext, text));
        return;
    }
    QString meldung;
    if (keineAnzeige) {
        meldung = QStringLiteral("webdesign-quiz: keine grafische Anzeige gefunden - das Quiz "
                                 "braucht eine Desktop-Sitzung.");
    } else {
        zurueckgehalten.push_back(qFormatLogMessage(art, kontext, text));
        meldung = QStringList(zurueckgehalten.begin(), zurueckgehalten.end()).join(u'\n');
    }
    std::fprintf(stderr, "%s\n", qPrintable(meldung));
    meldeStartfehler(meldung);
    std::_Exit(EXIT_FAILURE);
}

} // namespace

int programm(int argc, char *argv[])
{
    // The quiz takes no command line: the toolkit sees only the program's name.
    int qtArgc = argc > 0 ? 1 : 0;
    const QtMessageHandler vorheriger = qInstallMessageHandler(beimStart);
    QApplication app(qtArgc, argv);
    qInstallMessageHandler(vorheriger);
    // Started after all: what was held back goes out as it would have.
    for (const auto &gehalten : std::exchange(zurueckgehalten, {}))
        std::fprintf(stderr, "%s\n", qPrintable(gehalten));

    QApplication::setApplicationName(QStringLiteral("webdesign-quiz"));
    QGuiApplication::setDesktopFileName(QStringLiteral(QUIZ_APP_ID));
    plattformEinrichten();
    anwendungEinrichten();
    if (!emblemBereitstellen()) {
        const QString meldung = QStringLiteral("Die Bilder des Quiz fehlen.");
        std::fprintf(stderr, "webdesign-quiz: %s\n", qPrintable(meldung));
        meldeStartfehler(meldung);
        return EXIT_FAILURE;
    }

    Uhrzufall zufall;
    Fensterverwaltung verwaltung(zufall, quizBeenden, quizBericht());
    if (!verwaltung.fortsetzen(gespeicherterStand()))
        verwaltung.zeigeStart();
    return app.exec();
}
