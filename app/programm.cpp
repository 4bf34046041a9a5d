#include "programm.h"

#include "bildschirme.h"
#include "zufallsquelle.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

// While the application starts, the toolkit's messages are held back: when no display can be
// reached, it would print several lines and abort; the pupil gets one line instead.
std::vector<std::pair<QtMsgType, QString>> zurueckgehalten;

void beimStart(QtMsgType art, const QMessageLogContext &, const QString &text)
{
    if (art == QtFatalMsg) {
        std::fputs("webdesign-quiz: keine grafische Anzeige gefunden - das Quiz braucht eine "
                   "Desktop-Sitzung.\n", stderr);
        std::_Exit(EXIT_FAILURE);
    }
    zurueckgehalten.emplace_back(art, text);
}

} // namespace

int programm(int argc, char *argv[])
{
    // The quiz takes no command line: the toolkit sees only the program's name.
    int qtArgc = argc > 0 ? 1 : 0;
    const QtMessageHandler vorheriger = qInstallMessageHandler(beimStart);
    QApplication app(qtArgc, argv);
    qInstallMessageHandler(vorheriger);
    for (const auto &[art, text] : std::exchange(zurueckgehalten, {}))
        qt_message_output(art, QMessageLogContext(), text);

    QApplication::setApplicationName(QStringLiteral("webdesign-quiz"));
    QGuiApplication::setDesktopFileName(QStringLiteral(QUIZ_APP_ID));

    Uhrzufall zufall;
    Bildschirme bildschirme(zufall);
    bildschirme.zeigeStart();
    return app.exec();
}
