#pragma once

// Helpers for tests that drive the real windows.

#include "auswertungsfenster.h"
#include "fensterverwaltung.h"
#include "fragefenster.h"
#include "startfenster.h"
#include "steuerelemente.h"

#include <QApplication>
#include <QStyleHints>
#include <QTest>

#include <cmath>

namespace quizfenster {

// Twips, as the windows are laid out, turned into pixels at 96 dpi without the program's own conversion.
inline QRect px(int x, int y, int w, int h)
{
    auto p = [](int t) { return int(std::lround(t / 15.0)); };
    return QRect(QPoint(p(x), p(y)), QPoint(p(x + w) - 1, p(y + h) - 1));
}

// The fourteen windows as rows of a test table: object name, title, and the client area at its
// place on the desktop.
inline void fensterTabelle()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("titel");
    QTest::addColumn<QRect>("ort");
    QTest::newRow("Form1") << "Form1" << "Grundlagen des Webdesigns" << px(4020, 3015, 7905, 5625);
    QTest::newRow("Frage1") << "Frage1" << "Frage 1:" << px(4020, 3015, 7905, 5625);
    for (int n = 2; n <= katalog::AnzahlFragen; ++n)
        QTest::addRow("Frage%d", n) << QStringLiteral("Frage%1").arg(n) << QStringLiteral("Frage %1:").arg(n)
                                    << px(4020, 3105, 7905, 5625);
    QTest::newRow("Auswertung") << "Auswertung" << "Auswertung:" << px(4020, 3105, 7905, 5625);
}

// Where a control stands in its window (the options stand in a group of their own).
inline QRect imFenster(const QWidget *w)
{
    return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
}

// Whether the platform lets a program activate its windows: a Wayland compositor decides that
// itself (the program leaves placing to it for the same reason).
inline bool aktivierbar()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

inline QList<QWidget *> sichtbareFenster()
{
    QList<QWidget *> sichtbar;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible())
            sichtbar << w;
    }
    return sichtbar;
}

// Clicks within the double-click interval of a window's showing are taken as the rest of a
// double click; tests that click fast switch that off.
inline void schnelleKlicks()
{
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(0);
}

// The offscreen platform says on every show that it cannot raise a window; that is all it says
// that the tests do not need.
inline void stillesRaise()
{
    static const QtMessageHandler vorher = qInstallMessageHandler(
        [](QtMsgType art, const QMessageLogContext &kontext, const QString &text) {
            if (!text.contains(QLatin1String("does not support raise()")))
                vorher(art, kontext, text);
        });
}

// The application as the program prepares it, before the first window; and the offscreen
// platform quiet.
inline void vorbereiten()
{
    anwendungEinrichten();
    stillesRaise();
}

// The window of that name ("Form1", "Frage1" … "Frage12", "Auswertung"), shown first if needed.
inline QWidget *fensterNamens(Fensterverwaltung &verwaltung, const QString &name)
{
    if (name == QLatin1String("Form1"))
        return verwaltung.start();
    if (name == QLatin1String("Auswertung")) {
        verwaltung.ZeigeAuswertung();
        return verwaltung.auswertung();
    }
    const int n = name.mid(5).toInt();
    verwaltung.ZeigeFrage(n);
    return verwaltung.frage(n);
}

inline void klicke(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

} // namespace quizfenster
