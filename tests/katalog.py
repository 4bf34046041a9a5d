"""The quiz's questions as the program has them, read from its catalogue's table
(katalog/katalog.cpp): what a window must say is checked against the program's own texts, not
against what the page or a screen reader made of them."""

import ast
import functools
import os
import re

from tests import WURZEL

# One entry of the table: {number, "title", "question", {"option", "option", "option", "option"}, right}.
_EINTRAG = re.compile(r'\{\s*(\d+),\s*("(?:[^"\\]|\\.)*"),\s*((?:"(?:[^"\\]|\\.)*"\s*)+),\s*'
                      r'\{\s*((?:"(?:[^"\\]|\\.)*"\s*,?\s*){4})\},\s*(\d)\s*\}')
_TEXT = re.compile(r'"(?:[^"\\]|\\.)*"')


def _text(literale):
    """C++ string literals side by side, as the compiler joins them."""
    return "".join(ast.literal_eval(t) for t in _TEXT.findall(literale))


@functools.lru_cache(maxsize=None)
def fragen():
    """{title: (question, [four options], the right one's number)}, in the table's order."""
    with open(os.path.join(WURZEL, "katalog", "katalog.cpp"), encoding="utf-8") as f:
        quelle = f.read()
    ergebnis = {}
    for nummer, titel, frage, optionen, richtig in _EINTRAG.findall(quelle):
        ergebnis[_text(titel)] = (_text(frage), [_text(o) for o in _TEXT.findall(optionen)], int(richtig))
        if _text(titel) != f"Frage {nummer}:":
            raise ValueError(f"the catalogue's entry {nummer} is titled {_text(titel)!r}")
    if len(ergebnis) != 12:
        raise ValueError(f"{len(ergebnis)} questions read from the catalogue, not 12")
    return ergebnis
