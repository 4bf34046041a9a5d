// The yardstick: a bare Qt Widgets program that shows one empty window of the quiz's size, says
// "gemalt" on standard output after its first paint and ends. With the argument "speicher" it
// prints its peak resident set instead.

#include "messhilfe.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    const bool speicher = argc > 1 && qstrcmp(argv[1], "speicher") == 0;
    QApplication app(argc, argv);
    QWidget fenster;
    fenster.setWindowTitle(QStringLiteral("leer"));
    fenster.setGeometry(268, 201, 527, 375);
    fenster.setFixedSize(527, 375);
    bench::nachErstemBild(&fenster, [speicher] {
        if (speicher)
            std::printf("peak_kib %ld\n", bench::spitzenspeicherKiB());
        else
            bench::gemalt();
        QCoreApplication::exit(0);
    });
    fenster.show();
    return app.exec();
}
