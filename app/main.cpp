#include "bildschirme.h"
#include "zufallsquelle.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// While the application starts, the toolkit's messages are held back: when no display can be
// reached, it would print several lines and abort; the pupil gets one line instead.
std::vector<std::pair<QtMsgType, QString>> zurueckgehalten;
QtMessageHandler vorheriger = nullptr;

void beimStart(QtMsgType art, const QMessageLogContext &kontext, const QString &text)
{
    if (art == QtFatalMsg) {
        std::fputs("webdesign-quiz: keine grafische Anzeige gefunden - das Quiz braucht eine "
                   "Desktop-Sitzung.\n", stderr);
        std::_Exit(EXIT_FAILURE);
    }
    Q_UNUSED(kontext);
    zurueckgehalten.emplace_back(art, text);
}

} // namespace

int main(int argc, char *argv[])
{
    // The quiz takes no command line: the toolkit sees only the program's name.
    int qtArgc = argc > 0 ? 1 : 0;
    vorheriger = qInstallMessageHandler(beimStart);
    QApplication app(qtArgc, argv);
    qInstallMessageHandler(vorheriger);
    for (const auto &[art, text] : zurueckgehalten)
        qt_message_output(art, QMessageLogContext(), text);
    zurueckgehalten.clear();

    QApplication::setApplicationName(QStringLiteral("webdesign-quiz"));
    QGuiApplication::setDesktopFileName(QStringLiteral("webdesign-quiz"));

    Uhrzufall zufall;
    Bildschirme bildschirme(zufall);
    bildschirme.zeigeStart();
    return app.exec();
}
