"""Walks the quiz's accessibility tree over AT-SPI, as a screen reader sees it.

Run by atspi.sh inside a D-Bus session with the accessibility bus and the program started.
Checks the start screen, presses "Weiter" through the accessibility interface and checks the
question screen that comes up."""
import os
import sys
import time

import pyatspi


def laeuft(pid):
    """Whether the process still runs (an ended one stays a zombie until it is waited for)."""
    try:
        with open(f'/proc/{pid}/stat') as stat:
            return stat.read().rpartition(')')[2].split()[0] not in ('Z', 'X')
    except FileNotFoundError:
        return False


def quiz_anwendung():
    quiz = int(sys.argv[1]) if len(sys.argv) > 1 else None
    for _ in range(200):
        if quiz is not None and not laeuft(quiz):
            sys.exit('the quiz ended before it appeared on the accessibility bus')
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop[i]
            if app is not None and app.name == 'webdesign-quiz':
                return app
        time.sleep(0.1)
    sys.exit('the quiz did not appear on the accessibility bus')


def knoten(acc):
    """Every node below acc, depth first."""
    for i in range(acc.childCount):
        kind = acc[i]
        if kind is None:
            continue
        yield kind
        yield from knoten(kind)


def sichtbares_fenster(app, titel_anfang):
    for _ in range(100):
        for i in range(app.childCount):
            fenster = app[i]
            if fenster is not None and fenster.name.startswith(titel_anfang) \
                    and fenster.getState().contains(pyatspi.STATE_SHOWING):
                return fenster
        time.sleep(0.1)
    sys.exit(f'no visible window titled "{titel_anfang}…"')


def beschreibe(fenster):
    return [(k.getRoleName(), k.name) for k in knoten(fenster)]


def pruefe(bedingung, was):
    if not bedingung:
        sys.exit('FAIL: ' + was)
    print('ok:', was)


app = quiz_anwendung()
start = sichtbares_fenster(app, 'Grundlagen des Webdesigns')
baum = beschreibe(start)
print('start screen:', baum)
pruefe(('push button', 'Weiter') in baum, 'start screen has the button "Weiter"')
pruefe(('label', 'Webdesign') in baum and ('label', 'Grundlagen - Theorie') in baum, 'start screen reads its title')
bilder = [k for k in knoten(start) if k.getRoleName() in ('image', 'icon')]
pruefe(len(bilder) == 1 and bilder[0].name == 'Emblem' and bilder[0].description, 'the emblem is a described picture')
pruefe(not any(rolle in ('filler', 'panel') for rolle, _ in baum), 'nothing nameless is announced')

knopf = next(k for k in knoten(start) if k.getRoleName() == 'push button')
time.sleep(0.6)  # a press right after a window shows is taken as the rest of a double click
aktion = knopf.queryAction()
aktion.doAction(next(i for i in range(aktion.nActions) if aktion.getName(i).lower() == 'press'))

frage = sichtbares_fenster(app, 'Frage ')
baum = beschreibe(frage)
print(frage.name, baum)
pruefe(sum(1 for rolle, _ in baum if rolle == 'radio button') == 4, 'the question offers four options')
pruefe(any(rolle == 'label' and name.endswith('?') for rolle, name in baum), 'the question reads its prompt')
pruefe(('push button', 'Weiter') in baum, 'the question has the button "Weiter"')
print('accessibility tree as expected')
