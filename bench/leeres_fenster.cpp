// The yardstick: a bare Qt Widgets program that shows one empty window of the quiz's size.
// bench/messung.py times it from outside.

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget fenster;
    fenster.setWindowTitle(QStringLiteral("leer"));
    fenster.setGeometry(268, 201, 527, 375);
    fenster.setFixedSize(527, 375);
    fenster.showNormal(); // not full-page where that is the default (in the browser)
    return app.exec();
}
