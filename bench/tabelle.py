"""Measures the quiz against a bare Qt window and prints the table. Run through bench/run.sh."""
import json
import statistics
import subprocess
import sys
import time

einmal = '--einmal' in sys.argv
bau = sys.argv[-1]
quiz = f'{bau}/bench/quiz_messung'
leer = f'{bau}/bench/leeres_fenster'
kern = f'{bau}/bench/kern_bench'


def dauer(befehl):
    anfang = time.perf_counter()
    subprocess.run(befehl, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.perf_counter() - anfang


def ausgabe(befehl):
    return subprocess.run(befehl, check=True, capture_output=True, text=True).stdout.split('\n')


# 1. Start-up, as whole processes, alternating so that both see the same machine.
runden, aufwaermen = (1, 0) if einmal else (100, 5)
for _ in range(aufwaermen):
    dauer([quiz, 'start']); dauer([leer])
start_quiz, start_leer = [], []
for _ in range(runden):
    start_quiz.append(dauer([quiz, 'start']))
    start_leer.append(dauer([leer]))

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
verhaeltnis = med([q / l for q, l in zip(start_quiz, start_leer)])
zeilen = [
    ('start-up, median (ms)', f'{med(start_quiz) * 1000:.1f}', f'{med(start_leer) * 1000:.1f}',
     f'{verhaeltnis:.2f} x', '<= 1.15 x'),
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
print(f'(start-up ratio: median of {runden} adjacent pairs; {runden} start-ups each, {len(erste) + len(spaetere)} switches, '
      f'{len(spitze_quiz)} whole runs)')
