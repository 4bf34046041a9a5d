#include "plattform.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QStyleHints>
#include <QWidget>
#include <QWindow>

#include <emscripten.h>
#include <emscripten/bind.h>

#include <string>
#include <utility>

// The quiz in a web browser (Qt for WebAssembly). The page (app/web/index.html) shows what the
// program cannot: that it is loading, that it failed to start, and that the quiz is over.

namespace {

// How often a window was shown, for the tests: a question shown again right after it was left
// unanswered is the same window, shown anew.
int anzeigen = 0;

// Tells the page something: an event on its window, with a text.
EM_JS(void, seiteMeldenJs, (const char *ereignis, const char *text), {
    window.dispatchEvent(new CustomEvent(UTF8ToString(ereignis), {detail: UTF8ToString(text)}));
});

void seiteMelden(const char *ereignis, const QString &text = QString())
{
    seiteMeldenJs(ereignis, text.toUtf8().constData());
}

// "Ende" ends the program, but the browser's event loop never ends, so the program would stay
// standing with its evaluation. When the evaluation's button has ended the run, the windows go,
// the page says that the quiz is over, and the runtime stops.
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

// Once the program's handler has returned: after the end was asked for, the toolkit's event
// loop handles no more events of its own, queued ones included; the browser's still runs.
void nachDemEnde()
{
    emscripten_async_call(quizBeendet, nullptr, 0);
}

// Watches the windows as they come and go.
class Beobachter : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *objekt, QEvent *event) override
    {
        auto *fenster = objekt->isWidgetType() ? static_cast<QWidget *>(objekt) : nullptr;
        if (!fenster || !fenster->isWindow())
            return QObject::eventFilter(objekt, event);
        if (event->type() == QEvent::Show) {
            ++anzeigen;
            // The windows have a fixed size: no maximize button, as desktop window managers
            // show none for them. The native window is made anew on every show.
            if (QWindow *w = fenster->windowHandle(); w && fenster->minimumSize() == fenster->maximumSize())
                w->setFlag(Qt::WindowMaximizeButtonHint, false);
            // The evaluation ties its button to the end of the program before it is first
            // shown; this comes after it.
            if (fenster->objectName() == QLatin1String("Auswertung") && !m_verbunden) {
                m_verbunden = true;
                connect(fenster, SIGNAL(weiter()), this, SLOT(beendet()));
            }
        }
        // A window closed through its frame ends the program, as on the desktop.
        if (event->type() == QEvent::Close)
            nachDemEnde();
        return QObject::eventFilter(objekt, event);
    }

private slots:
    void beendet() { nachDemEnde(); }

private:
    bool m_verbunden = false;
};

// The toolkit brings only DejaVu fonts to the browser; "Arial" is Liberation Sans, with Arial's
// metrics, as on the Linux desktop. The fonts come with the program.
void einrichten()
{
    for (const char *datei : {":/schriften/LiberationSans-Regular.ttf", ":/schriften/LiberationSans-Bold.ttf"})
        QFontDatabase::addApplicationFont(QLatin1String(datei));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    qApp->installEventFilter(new Beobachter(qApp));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(einrichten)

void meldeStartfehler(const QString &text)
{
    seiteMelden("quizstartfehler", text);
}

// For the tests in the browser, which have no accessibility tree to read (Qt 6.4 has none for
// WebAssembly): a read-only report of the visible windows (name, title, client area and frame in
// page pixels, the control with the focus) and of the evaluation's two texts. Nothing in it can
// change the program.
std::string quizZustand()
{
    auto rechteck = [](const QRect &r) { return QJsonArray{r.x(), r.y(), r.width(), r.height()}; };
    QJsonArray sichtbar;
    QJsonObject texte;
    for (QWidget *fenster : QApplication::topLevelWidgets()) {
        for (const char *name : {"AusgabeErfolg", "AusgabeProzent"}) {
            if (const auto *label = fenster->findChild<QLabel *>(QLatin1String(name)))
                texte[QLatin1String(name)] = label->text();
        }
        if (!fenster->isVisible())
            continue;
        QJsonObject f{{"name", fenster->objectName()},
                      {"titel", fenster->windowTitle()},
                      {"innen", rechteck(fenster->geometry())},
                      {"rahmen", rechteck(fenster->frameGeometry())},
                      {"vollbild", fenster->isFullScreen() || fenster->isMaximized()}};
        if (const QWidget *fokus = fenster->focusWidget())
            f[QStringLiteral("fokus")] = fokus->objectName();
        sichtbar.append(f);
    }
    const QJsonObject zustand{{"sichtbar", sichtbar}, {"texte", texte}, {"anzeigen", anzeigen},
                              {"doppelklickMs", QGuiApplication::styleHints()->mouseDoubleClickInterval()},
                              {"pixelverhaeltnis", qApp->devicePixelRatio()}};
    return QJsonDocument(zustand).toJson(QJsonDocument::Compact).toStdString();
}

EMSCRIPTEN_BINDINGS(webdesign_quiz)
{
    emscripten::function("quizZustand", &quizZustand);
}

#include "plattform_web.moc"
