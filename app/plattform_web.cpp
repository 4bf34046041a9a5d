#include "plattform.h"

#include "zugang_web.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QResource>
#include <QWidget>
#include <QWindow>

#include <emscripten.h>

#include <utility>
#include <vector>

// The quiz in a web browser (Qt for WebAssembly). The page (app/web/index.html) shows what the
// program cannot: that it is loading, that it failed to start, and that the quiz is over.

namespace {

// Tells the page something: an event on its window, with a text.
EM_JS(void, seiteMeldenJs, (const char *ereignis, const char *text), {
    window.dispatchEvent(new CustomEvent(UTF8ToString(ereignis), {detail: UTF8ToString(text)}));
});

// The emblem's pictures for the screen's scale, which the page loaded before it started the
// program (index.html: a Qt resource file): its size, then its bytes copied to the program.
EM_JS(int, emblemGroesse, (), {
    return window.quizEmblem ? window.quizEmblem.byteLength : 0;
});
EM_JS(void, emblemKopieren, (unsigned char *ziel), {
    HEAPU8.set(new Uint8Array(window.quizEmblem), ziel);
});

void seiteMelden(const char *ereignis, const QString &text = QString())
{
    seiteMeldenJs(ereignis, text.toUtf8().constData());
}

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
    // The runtime ends: the browser calls nothing of it any more. Qt's loader lets a clean exit
    // return rather than unwind, so the call does come back here, which the compiler must not
    // take for impossible (emscripten declares it noreturn).
    void (*volatile beenden)(int) = emscripten_force_exit;
    beenden(0);
}

// The windows have a fixed size: no maximize button, as desktop window managers show none for
// them. The native window is made anew on every show.
class Fensterrahmen : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *objekt, QEvent *event) override
    {
        if (event->type() == QEvent::Show && objekt->isWidgetType()) {
            auto *fenster = static_cast<QWidget *>(objekt);
            QWindow *w = fenster->isWindow() ? fenster->windowHandle() : nullptr;
            if (w && fenster->minimumSize() == fenster->maximumSize())
                w->setFlag(Qt::WindowMaximizeButtonHint, false);
        }
        return QObject::eventFilter(objekt, event);
    }
};

// The toolkit brings only DejaVu fonts to the browser; "Arial" is Liberation Sans, with Arial's
// metrics, as on the Linux desktop. The fonts come with the program.
void einrichten()
{
    for (const char *datei : {":/schriften/LiberationSans-Regular.ttf", ":/schriften/LiberationSans-Bold.ttf"})
        QFontDatabase::addApplicationFont(QLatin1String(datei));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    qApp->installEventFilter(new Fensterrahmen(qApp));
    zugangEinrichten();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(einrichten)

void meldeStartfehler(const QString &text)
{
    seiteMelden("quizstartfehler", text);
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

// A page cannot close itself, and the browser's event loop never returns: "Ende" would leave the
// program standing with its evaluation.
void quizBeenden()
{
    emscripten_async_call(quizBeendet, nullptr, 0);
}
