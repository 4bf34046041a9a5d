"""The tests that drive the program from outside, and their helpers: a package, so that every
script finds its helpers without changing Python's path. Run a script from the project's root as
python3 -m tests.NAME (tests.web.NAME in the browsers, tests.windows.NAME under Wine)."""
import argparse
import os
import sys

WURZEL = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def skript(modul, *argumente):
    """The command line that runs one of the project's scripts (tests.web.atspi_browser, say)."""
    return [sys.executable, "-m", modul, *argumente]


def umgebung(env=None):
    """The environment in which such a command finds the project's packages, wherever it runs."""
    env = dict(os.environ if env is None else env)
    env["PYTHONPATH"] = os.pathsep.join(p for p in (WURZEL, env.get("PYTHONPATH")) if p)
    return env


def argumentparser(**art):
    """The argument parser of a script run as python3 -m: its usage names it that way."""
    haupt = getattr(sys.modules["__main__"], "__spec__", None)
    return argparse.ArgumentParser(prog=f"python3 -m {haupt.name}" if haupt else None, **art)
