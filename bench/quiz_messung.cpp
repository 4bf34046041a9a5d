// The real quiz, started through the program's own start code, measured from inside:
//   quiz_messung start   says "gemalt" after the first paint of the start screen and ends (time
//                        it from outside)
//   quiz_messung lauf    takes a whole run by clicking "Weiter >", and prints for every switch
//                        the time from the click to the next window painted, then the peak
//                        resident set with all fourteen windows created

#include "fenster.h"
#include "fragebildschirm.h"
#include "programm.h"
#include "messhilfe.h"
#include "steuerelemente.h"
#include "auswertungsbildschirm.h"
#include "bildschirme.h"
#include "startbildschirm.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStyleHints>

#include <set>

namespace {

Fenster *sichtbaresFenster()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible())
            return qobject_cast<Fenster *>(w);
    }
    return nullptr;
}

class Lauf
{
public:
    explicit Lauf(Bildschirme &bildschirme) : m_bildschirme(bildschirme) { }

    void klick()
    {
        Fenster *fenster = sichtbaresFenster();
        if (auto *frage = qobject_cast<Fragebildschirm *>(fenster)) {
            // Every other question is left unanswered at first, so that some screens are shown
            // a second time.
            const bool ueberspringen = frage->nummer % 2 == 0 && m_uebersprungen.insert(frage->nummer).second;
            if (!ueberspringen)
                frage->Antwort[0]->setChecked(true);
        }
        m_uhr.start();
        fenster->SchaltWeiter->click();
        Fenster *naechstes = sichtbaresFenster();
        const bool neu = m_gesehen.insert(naechstes).second;
        bench::nachErstemBild(naechstes, [this, naechstes, neu] {
            std::printf("%s %lld %s\n", neu ? "first_show_ns" : "later_show_ns",
                        static_cast<long long>(m_uhr.nsecsElapsed()), qPrintable(naechstes->windowTitle()));
            if (naechstes == m_bildschirme.auswertung()) {
                std::printf("peak_kib %ld\n", bench::spitzenspeicherKiB());
                QCoreApplication::exit(0);
            } else {
                klick();
            }
        });
    }

    std::set<QWidget *> m_gesehen;

private:
    Bildschirme &m_bildschirme;
    QElapsedTimer m_uhr;
    std::set<int> m_uebersprungen;
};

} // namespace

int main(int argc, char *argv[])
{
    const QByteArray modus = argc > 1 ? QByteArray(argv[1]) : QByteArray("start");
    std::unique_ptr<Lauf> lauf;
    return programm(argc, argv, [&](Bildschirme &bildschirme) {
        if (modus == "lauf") {
            // Clicks come from the program here, not from a pupil's double click.
            QGuiApplication::styleHints()->setMouseDoubleClickInterval(0);
            lauf = std::make_unique<Lauf>(bildschirme);
            lauf->m_gesehen.insert(bildschirme.start());
            bench::nachErstemBild(bildschirme.start(), [&] { lauf->klick(); });
        } else {
            bench::nachErstemBild(bildschirme.start(), [] {
                bench::gemalt();
                QCoreApplication::exit(0);
            });
        }
    });
}
