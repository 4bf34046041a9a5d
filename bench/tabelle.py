"""Measures the quiz against a bare Qt window and prints the table. Run through bench/run.sh."""
import json
import os
import statistics
import subprocess
import sys
import time

einmal = '--einmal' in sys.argv
bau = sys.argv[-1]
quiz = f'{bau}/bench/quiz_messung'
leer = f'{bau}/bench/leeres_fenster'
kern = f'{bau}/bench/kern_bench'


def zeiten(befehl, umgebung=None):
    """Seconds from the start of the process to its first paint ("gemalt"), and to its end."""
    anfang = time.perf_counter()
    prozess = subprocess.Popen(befehl, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=umgebung)
    if prozess.stdout.readline().strip() != b'gemalt':
        sys.exit(f'{befehl[0]} did not report its first paint')
    bild = time.perf_counter() - anfang
    if prozess.wait() != 0:
        sys.exit(f'{befehl[0]} failed')
    return bild, time.perf_counter() - anfang


def ausgabe(befehl):
    return subprocess.run(befehl, check=True, capture_output=True, text=True).stdout.split('\n')


# 1. Start-up, as whole processes, alternating so that both see the same machine. run.sh gives
# the programs a D-Bus session, as on a desktop; a second measurement goes without one, where
# the toolkit's accessibility bridge has no bus to ask.
runden, aufwaermen = (1, 0) if einmal else (100, 5)


def startzeiten(umgebung):
    for _ in range(aufwaermen):
        zeiten([quiz, 'start'], umgebung); zeiten([leer], umgebung)
    q, l = [], []
    for _ in range(runden):
        q.append(zeiten([quiz, 'start'], umgebung))
        l.append(zeiten([leer], umgebung))
    return q, l


mit_bus = startzeiten(None)
ohne_bus = startzeiten({k: v for k, v in os.environ.items() if k != 'DBUS_SESSION_BUS_ADDRESS'})

# 2. and 3. Switch latency over whole runs, and the peak memory after them.
erste, spaetere, spitze_quiz = [], [], []
for _ in range(1 if einmal else 10):
    for zeile in ausgabe([quiz, 'lauf']):
        teile = zeile.split()
        if not teile:
            continue
        if teile[0] == 'first_show_ns':
            erste.append(int(teile[1]) / 1e6)
        elif teile[0] == 'later_show_ns':
            spaetere.append(int(teile[1]) / 1e6)
        elif teile[0] == 'peak_kib':
            spitze_quiz.append(int(teile[1]))
spitze_leer = []
for _ in range(1 if einmal else 5):
    spitze_leer += [int(z.split()[1]) for z in ausgabe([leer, 'speicher']) if z.startswith('peak_kib')]

# 4. The core alone.
kern_ns = None
try:
    daten = json.loads(subprocess.run(
        [kern, '--benchmark_format=json'] + (['--benchmark_min_time=0.01'] if einmal else []),
        check=True, capture_output=True, text=True).stdout)
    kern_ns = daten['benchmarks'][0]['real_time']
except FileNotFoundError:
    pass

med = statistics.median
bild = 1000 / 60
# The machine's load drifts; each quiz start is compared with the bare start right after it.
def startzeile(titel, messung, welche, ziel):
    q = [z[welche] for z in messung[0]]
    l = [z[welche] for z in messung[1]]
    return (titel, f'{med(q) * 1000:.1f}', f'{med(l) * 1000:.1f}',
            f'{med([a / b for a, b in zip(q, l)]):.2f} x', ziel)


zeilen = [
    startzeile('start to first paint, median (ms)', mit_bus, 0, '<= 1.15 x'),
    startzeile('start to process end, median (ms)', mit_bus, 1, '<= 1.15 x'),
    startzeile('  without D-Bus: to first paint', ohne_bus, 0, ''),
    startzeile('  without D-Bus: to process end', ohne_bus, 1, ''),
    ('switch, first show, median / worst (ms)', f'{med(erste):.2f} / {max(erste):.2f}', '', '',
     f'< {bild:.1f} ms'),
    ('switch, later show, median / worst (ms)',
     f'{med(spaetere):.2f} / {max(spaetere):.2f}' if spaetere else '-', '', '', f'< {bild:.1f} ms'),
    ('switch, all, median (ms)', f'{med(erste + spaetere):.2f}', '', '', f'< {bild:.1f} ms'),
    ('peak memory, median (MiB)', f'{med(spitze_quiz) / 1024:.1f}', f'{med(spitze_leer) / 1024:.1f}',
     f'{med(spitze_quiz) / med(spitze_leer):.2f} x', '<= 1.5 x'),
    ('core: one whole run (us)', f'{kern_ns / 1000:.2f}' if kern_ns else '-', '', '', ''),
]
kopf = ('measure', 'quiz', 'bare window', 'ratio', 'target')
breiten = [max(len(str(z[i])) for z in zeilen + [kopf]) for i in range(5)]
for z in [kopf] + zeilen:
    print('  '.join(str(w).ljust(b) for w, b in zip(z, breiten)).rstrip())
print(f'(start-up ratios: median of {runden} adjacent pairs, in a D-Bus session as on a desktop, '
      f'then without one; {runden} start-ups each, {len(erste) + len(spaetere)} switches, '
      f'{len(spitze_quiz)} whole runs)')
