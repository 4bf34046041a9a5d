#include "zugang_web.h"

#include "fenster.h"
#include "seite_web.h"
#include "steuerelemente.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <emscripten.h>
#include <emscripten/bind.h>

#include <string>
#include <utility>

// The windows for screen readers in the browser. Qt 6.4 for WebAssembly draws them into a canvas
// and has no accessibility backend, so the page keeps a counterpart of native HTML elements over
// the canvas (app/web/seite/zugang.js), made from the same accessibility interfaces that the
// desktop offers to screen readers: the bridge walks them and hands the page what it finds, and
// the page's actions come back to them.
//
// QAccessible stays inactive here (no platform accessibility), so no update event reaches a
// handler. The bridge reads the tree anew whenever something may have changed: a window shown,
// hidden or moved, the focus moved, an input event handled, an action done. The tree is small;
// a walk costs microseconds, and an unchanged tree is not sent again.

namespace {

// Qt's roles as the page builds them; a role not listed has its children stand in its place.
const char *art(QAccessible::Role rolle)
{
    switch (rolle) {
    case QAccessible::Window:
    case QAccessible::Dialog:
        return "fenster";
    case QAccessible::StaticText:
        return "text";
    case QAccessible::PushButton:
        return "knopf";
    case QAccessible::RadioButton:
        return "option";
    case QAccessible::Grouping:
        return "gruppe";
    case QAccessible::Graphic:
        return "bild";
    default:
        return nullptr;
    }
}


class Zugang : public QObject
{
public:
    Zugang()
        : QObject(qApp)
    {
        qApp->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, &Zugang::planen);
    }

    // Called by the page: what the pupil did to a control of the counterpart. The page hears
    // back in any case, even where nothing changed: a browser checks a radio button of its own
    // accord, which only the program's state may do.
    void handeln(QAccessible::Id id, const std::string &aktion)
    {
        m_gesendet.clear();
        QAccessibleInterface *iface = QAccessible::accessibleInterface(id);
        if (!iface || !iface->isValid() || iface->state().invisible || iface->state().disabled) {
            planen();
            return;
        }
        if (aktion == "tab" || aktion == "zuruecktab") {
            tab(aktion == "tab");
        } else if (aktion == "vorab") {
            // A window's button pressed on the page's picture of it, before the program ran.
            auto *knopf = qobject_cast<QWidget *>(iface->object());
            auto *fenster = knopf ? qobject_cast<Fenster *>(knopf->window()) : nullptr;
            if (fenster && knopf == fenster->SchaltWeiter)
                fenster->vorabGedrueckt();
        } else if (QAccessibleActionInterface *aktionen = iface->actionInterface()) {
            const QStringList namen = aktionen->actionNames();
            auto tun = [&](const QString &name) {
                if (namen.contains(name))
                    aktionen->doAction(name);
            };
            // As a click does: the control takes the focus, then it is pressed or chosen.
            tun(QAccessibleActionInterface::setFocusAction());
            if (aktion == "druecken")
                tun(QAccessibleActionInterface::pressAction());
            else if (aktion == "waehlen" && !iface->state().checked)
                tun(QAccessibleActionInterface::toggleAction());
        }
        planen();
    }

protected:
    bool eventFilter(QObject *objekt, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Move:
        case QEvent::Resize:
            if (objekt->isWidgetType() && static_cast<QWidget *>(objekt)->isWindow()) {
                // A window shown anew is a new window for the screen reader, even the one that
                // was just hidden: it is announced again.
                if (event->type() == QEvent::Show)
                    m_gezeigt[objekt] = ++m_anzeigen;
                planen();
            }
            break;
        case QEvent::MouseButtonRelease:
        case QEvent::TouchEnd:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            planen();
            break;
        default:
            break;
        }
        return QObject::eventFilter(objekt, event);
    }

private:
    // Once the toolkit has handled what is underway: many changes make one walk.
    void planen()
    {
        if (!m_geplant) {
            m_geplant = true;
            QMetaObject::invokeMethod(this, &Zugang::abgleichen, Qt::QueuedConnection);
        }
    }

    void abgleichen()
    {
        m_geplant = false;
        QJsonArray fenster;
        QAccessible::Id fokus = 0;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (!w->isVisible())
                continue;
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
            if (!iface)
                continue;
            const QPoint ursprung = w->screen() ? w->screen()->geometry().topLeft() : QPoint();
            QJsonArray knoten;
            sammeln(iface, ursprung, knoten, fokus);
            for (const auto &k : std::as_const(knoten)) {
                QJsonObject f = k.toObject();
                f[QStringLiteral("anzeige")] = m_gezeigt.value(w);
                fenster.append(f);
            }
        }
        const QByteArray baum = QJsonDocument(QJsonObject{{"fenster", fenster}, {"fokus", qint64(fokus)}})
                                    .toJson(QJsonDocument::Compact);
        if (baum != m_gesendet) {
            m_gesendet = baum;
            seiteMelden("quizzugang", baum);
        }
    }

    // The node of iface for the page, appended to liste; a node of a role the page does not
    // build gives its children instead.
    void sammeln(QAccessibleInterface *iface, QPoint ursprung, QJsonArray &liste, QAccessible::Id &fokus)
    {
        const QAccessible::State zustand = iface->state();
        if (zustand.invisible)
            return;
        QJsonArray kinder;
        for (int i = 0; i < iface->childCount(); ++i) {
            if (QAccessibleInterface *kind = iface->child(i))
                sammeln(kind, ursprung, kinder, fokus);
        }
        const char *a = art(iface->role());
        if (!a) {
            for (const auto &k : std::as_const(kinder))
                liste.append(k);
            return;
        }
        const QAccessible::Id id = QAccessible::uniqueId(iface);
        if (zustand.focused)
            fokus = id;
        const QRect r = iface->rect().translated(-ursprung);
        QJsonObject k{{"id", qint64(id)},
                      {"art", QLatin1String(a)},
                      {"name", iface->text(QAccessible::Name)},
                      {"ort", QJsonArray{r.x(), r.y(), r.width(), r.height()}}};
        if (const QString beschreibung = iface->text(QAccessible::Description); !beschreibung.isEmpty())
            k[QStringLiteral("beschreibung")] = beschreibung;
        if (zustand.checkable)
            k[QStringLiteral("gewaehlt")] = bool(zustand.checked);
        if (zustand.disabled)
            k[QStringLiteral("gesperrt")] = true;
        if (!kinder.isEmpty())
            k[QStringLiteral("kinder")] = kinder;
        liste.append(k);
    }

    // Tab and Shift+Tab from the counterpart move the focus along the program's own focus order.
    static void tab(bool vor)
    {
        QWidget *ziel = QApplication::focusWidget();
        if (!ziel)
            return;
        QKeyEvent druck(QEvent::KeyPress, vor ? Qt::Key_Tab : Qt::Key_Backtab,
                        vor ? Qt::NoModifier : Qt::ShiftModifier);
        QCoreApplication::sendEvent(ziel, &druck);
    }

    QHash<QObject *, int> m_gezeigt; // the windows' latest showing
    int m_anzeigen = 0;
    bool m_geplant = false;
    QByteArray m_gesendet;
};

QPointer<Zugang> zugang;

void zugangHandeln(unsigned id, std::string aktion)
{
    if (zugang)
        zugang->handeln(QAccessible::Id(id), aktion);
}

} // namespace

void zugangEinrichten()
{
    zugang = new Zugang;
}

EMSCRIPTEN_BINDINGS(webdesign_quiz_zugang)
{
    emscripten::function("zugangHandeln", &zugangHandeln);
}
