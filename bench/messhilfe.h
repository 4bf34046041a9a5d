#pragma once

#include <QFile>
#include <QWidget>

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

namespace bench {

// Peak resident set of this process in KiB, from /proc.
inline long spitzenspeicherKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &zeile : status.readAll().split('\n')) {
        if (zeile.startsWith("VmHWM:"))
            return zeile.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// Tells the process that times this one from outside that the first paint is done.
inline void gemalt()
{
    std::puts("gemalt");
    std::fflush(stdout);
}

// Calls `danach` once the window has been painted for the first time (the whole window: its
// children paint in the same pass, and the call comes after it).
template<typename F>
void nachErstemBild(QWidget *fenster, F danach)
{
    struct Filter : QObject {
        F danach;
        explicit Filter(F f, QObject *eltern) : QObject(eltern), danach(std::move(f)) { }
        bool eventFilter(QObject *objekt, QEvent *event) override
        {
            if (event->type() == QEvent::Paint) {
                objekt->removeEventFilter(this);
                QTimer::singleShot(0, objekt, [f = danach] { f(); });
                deleteLater();
            }
            return false;
        }
    };
    fenster->installEventFilter(new Filter(std::move(danach), fenster));
}

} // namespace bench
