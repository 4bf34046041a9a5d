#include "plattform.h"

#include "aussehen.h"
#include "ergebnistexte.h"
#include "fenster.h"
#include "katalog.h"
#include "quizbericht.h"
#include "seite_web.h"
#include "spielstand.h"
#include "zugang_web.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QPalette>
#include <QResource>
#include <QScreen>
#include <QHash>
#include <QWidget>
#include <QWindow>

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The quiz in a web browser (Qt for WebAssembly). The page (index.html) shows what the
// program cannot: that it is loading, that it failed to start, and that the quiz is over.

namespace {

// The page hears a report once the program has returned to the browser, not from within it:
// what the page does about it (a focus moved, a press handed on) would otherwise call into the
// program while it is halfway through showing a window or walking its windows.
EM_JS(void, seiteMeldenJs, (const char *ereignis, const char *text), {
    const art = UTF8ToString(ereignis);
    const detail = UTF8ToString(text);
    queueMicrotask(() => window.dispatchEvent(new CustomEvent(art, {detail})));
});

// The emblem's pictures for the screen's scale, which the page loaded before it started the
// program and handed to it (programm.js: a Qt resource file): its size, then its bytes copied
// to the program.
EM_JS(int, emblemGroesse, (), {
    const emblem = Module["quizEmblem"];
    return emblem ? emblem.byteLength : 0;
});
EM_JS(void, emblemKopieren, (unsigned char *ziel), {
    HEAPU8.set(new Uint8Array(Module["quizEmblem"]), ziel);
});

// The run that the page kept for the program and handed to it (lernplattform.js: the learning
// platform's suspended attempt, or the tab's own from before a reload): its length, then its
// bytes.
EM_JS(int, standLaenge, (), {
    const stand = Module["quizStand"];
    return typeof stand === "string" ? lengthBytesUTF8(stand) : 0;
});
EM_JS(void, standKopieren, (char *ziel, int groesse), {
    stringToUTF8(Module["quizStand"], ziel, groesse);
});

// The end, once the handler that asked for it has returned to the browser: the windows go, the
// page says that the quiz is over, and the runtime stops.
void quizBeendet(void *)
{
    static bool beendet = false;
    if (std::exchange(beendet, true))
        return;
    for (QWidget *fenster : QApplication::topLevelWidgets())
        fenster->hide();
    seiteMelden("quizende");
    // The runtime ends: the browser calls nothing of it any more. The page (seite/programm.js:
    // quit) lets a clean exit return rather than unwind, so the call does come back here, which
    // the compiler must not take for impossible (emscripten declares it noreturn).
    void (*volatile beenden)(int) = emscripten_force_exit;
    beenden(0);
}

// The windows have a fixed size: no maximize button, as desktop window managers show none for
// them. The native window is made anew on every show. The page learns how large a window is
// with its frame, and where it stands: its desktop is never smaller (buehne.js).
class Fensterrahmen : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *objekt, QEvent *event) override
    {
        // The toolkit's title bar can still maximize a window (after a resize of the page, two
        // clicks on and beside the title bar did): the frame then fills the page while the
        // window's contents keep their size, and the bottom stands beyond it. It goes back.
        if (event->type() == QEvent::WindowStateChange) {
            auto *fenster = qobject_cast<Fenster *>(objekt);
            if (fenster && fenster->isVisible() && (fenster->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
                // Not at once: the toolkit is still changing the state. By then "Weiter >" may
                // have hidden the window, which then stays hidden.
                QMetaObject::invokeMethod(
                    fenster,
                    [fenster] {
                        if (fenster->isVisible())
                            fenster->zeigen();
                    },
                    Qt::QueuedConnection);
            }
        }
        if (event->type() == QEvent::Show && objekt->isWidgetType()) {
            auto *fenster = static_cast<QWidget *>(objekt);
            QWindow *w = fenster->isWindow() ? fenster->windowHandle() : nullptr;
            if (w && fenster->minimumSize() == fenster->maximumSize())
                w->setFlag(Qt::WindowMaximizeButtonHint, false);
            if (w) {
                const QRect r = fenster->frameGeometry();
                seiteMelden("quizfenstergroesse", QByteArray::number(r.width()) + ' ' + QByteArray::number(r.height()) + ' '
                                                      + QByteArray::number(r.x()) + ' ' + QByteArray::number(r.y()));
                m_neu.insert(fenster, ++m_anzeigen);
            }
        }
        // A window shown anew is on the page once the toolkit has put its first picture on the
        // canvas, which it does in the animation frame after the window painted; one frame
        // later the page sees it there (and takes over from its picture of the start window).
        // The page hears which showing of a window it was, counted from the first.
        if (event->type() == QEvent::Paint && m_neu.contains(objekt)) {
            const auto anzeige = static_cast<std::intptr_t>(m_neu.take(objekt));
            emscripten_request_animation_frame(nachDemBild, reinterpret_cast<void *>(anzeige));
        }
        return QObject::eventFilter(objekt, event);
    }

private:
    static EM_BOOL nachDemBild(double, void *anzeige)
    {
        emscripten_request_animation_frame(gezeichnet, anzeige);
        return EM_FALSE;
    }
    static EM_BOOL gezeichnet(double, void *anzeige)
    {
        seiteMelden("quizgezeichnet", QByteArray::number(qint64(reinterpret_cast<std::intptr_t>(anzeige))));
        return EM_FALSE;
    }

    QHash<QObject *, int> m_neu; // windows shown and not yet painted: which showing
    int m_anzeigen = 0;
};

// The page changed its size (a tablet turned, a browser window made smaller, the page zoomed):
// the window shown moves into it again, as far as it must, as when it was shown.
void neuPlatzieren()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *fenster = qobject_cast<Fenster *>(w); fenster && fenster->isVisible())
            fenster->zeigen();
    }
}

// The run's answers and its end go to the page as they happen (lernplattform.js hands them to a
// learning platform, where the page has one), as JSON: the numbers from the quiz control's own
// state, the rate as the evaluation shows it but with a decimal point.
class Seitenbericht final : public Quizbericht
{
public:
    void antwortGebucht(const Buchung &b) override
    {
        seiteMelden("quizantwort", QByteArrayLiteral("{\"frage\":") + QByteArray::number(b.frage)
                    + ",\"gegeben\":" + QByteArray::number(b.gegeben) + ",\"richtig\":" + QByteArray::number(b.richtig) + '}');
    }
    // The program's text of the state (plain words and digits, nothing to escape), the question
    // on screen (0: none) and how many are booked.
    void standGeaendert(const Spielstand &stand) override
    {
        seiteMelden("quizstand", QByteArrayLiteral("{\"stand\":\"") + QByteArray::fromStdString(alsText(stand))
                    + "\",\"frage\":" + QByteArray::number(stand.aufBildschirm.value_or(0))
                    + ",\"gebucht\":" + QByteArray::number(qsizetype(stand.gebucht.size())) + '}');
    }
    void durchlaufFertig(int anzahlRichtig) override
    {
        seiteMelden("quizergebnis", QByteArrayLiteral("{\"richtig\":") + QByteArray::number(anzahlRichtig)
                    + ",\"fragen\":" + QByteArray::number(katalog::AnzahlFragen) + ",\"prozent\":\""
                    + QByteArray::fromStdString(Erfolgsprozent(anzahlRichtig, ".")) + "\"}");
    }
};

} // namespace

// The toolkit brings only DejaVu fonts to the browser; "Arial" is Liberation Sans, with Arial's
// metrics, as on the Linux desktop. The fonts come with the program.
void plattformEinrichten()
{
    for (const char *datei : {":/schriften/LiberationSans-Regular.ttf", ":/schriften/LiberationSans-Bold.ttf"})
        QFontDatabase::addApplicationFont(QLatin1String(datei));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QPalette farben = QGuiApplication::palette();
    // The title bars, which the toolkit draws here itself, show their white text on the highlight.
    farben.setColor(QPalette::Active, QPalette::Highlight, aussehen::Titelleiste);
    QGuiApplication::setPalette(farben);
    qApp->installEventFilter(new Fensterrahmen(qApp));
    if (QScreen *schirm = QGuiApplication::primaryScreen())
        QObject::connect(schirm, &QScreen::availableGeometryChanged, qApp, neuPlatzieren);
    zugangEinrichten();
}

void seiteMelden(const char *ereignis, const QByteArray &text)
{
    seiteMeldenJs(ereignis, text.constData());
}

void meldeStartfehler(const QString &text)
{
    seiteMelden("quizstartfehler", text.toUtf8());
}

bool emblemBereitstellen()
{
    // Registered resources are read in place for as long as the program runs.
    static std::vector<unsigned char> daten(emblemGroesse());
    if (daten.empty())
        return false;
    emblemKopieren(daten.data());
    return QResource::registerResource(daten.data());
}

Quizbericht *quizBericht()
{
    static Seitenbericht bericht;
    return &bericht;
}

std::string gespeicherterStand()
{
    const int laenge = standLaenge();
    if (laenge <= 0)
        return {};
    std::string stand(std::size_t(laenge) + 1, '\0');
    standKopieren(stand.data(), laenge + 1);
    stand.resize(std::size_t(laenge));
    return stand;
}

// A page cannot close itself, and the browser's event loop never returns: "Ende" would leave the
// program standing with its evaluation.
void quizBeenden()
{
    emscripten_async_call(quizBeendet, nullptr, 0);
}
