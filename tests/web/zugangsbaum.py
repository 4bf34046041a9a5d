"""The page's accessibility tree as Chromium gives it to screen readers, read through its DevTools
protocol (Accessibility.getFullAXTree): the quiz's windows as dialogs, with their controls.

A node here is (role, name, description, states, children): nodes that Chromium leaves out of
what screen readers see (ignored, or mere containers) give their children instead, and a
paragraph with its one text is one node "text".
"""
import re

WEGLASSEN = {"generic", "none", "InlineTextBox", "LineBreak"}


class Knoten:
    def __init__(self, rolle, name, beschreibung, zustand, kinder, dom):
        self.rolle, self.name, self.beschreibung = rolle, name, beschreibung
        self.zustand, self.kinder, self.dom = zustand, kinder, dom

    def alle(self):
        yield self
        for k in self.kinder:
            yield from k.alle()

    def zeilen(self, tiefe=0):
        zustand = " ".join(z for z in ("checked" if self.zustand.get("checked") == "true" else "",
                                       "focused" if self.zustand.get("focused") else "") if z)
        zeile = "  " * tiefe + f"{self.rolle} {self.name!r}"
        if self.beschreibung:
            zeile += f" — {self.beschreibung!r}"
        if self.rolle == "radio" and not zustand:
            zustand = "not checked"
        if zustand:
            zeile += f" [{zustand}]"
        return [zeile] + [z for k in self.kinder for z in k.zeilen(tiefe + 1)]


def _wert(knoten, feld):
    return (knoten.get(feld) or {}).get("value", "")


def lesen(browser):
    """The whole tree of the page, from its root."""
    roh = browser.cdp("Accessibility.getFullAXTree")["nodes"]
    nach_id = {k["nodeId"]: k for k in roh}

    def bauen(k):
        kinder = []
        for i in k.get("childIds", []):
            if i in nach_id:
                kinder += bauen(nach_id[i])
        rolle = _wert(k, "role")
        if k.get("ignored") or rolle in WEGLASSEN:
            return kinder
        if rolle == "StaticText":
            rolle, kinder = "text", []
        name = _wert(k, "name")
        if rolle == "paragraph" and len(kinder) == 1 and kinder[0].rolle == "text":
            rolle, name, kinder = "text", kinder[0].name, []
        if rolle == "button" and [(c.rolle, c.name) for c in kinder] == [("text", name)]:
            kinder = []  # its name, said once
        zustand = {}
        for p in k.get("properties", []):
            wert = p["value"]
            verweise = wert.get("relatedNodes")
            zustand[p["name"]] = [v.get("backendDOMNodeId") for v in verweise] if verweise else wert.get("value")
        return [Knoten(rolle, name, _wert(k, "description"), zustand, kinder, k.get("backendDOMNodeId"))]

    wurzel = [k for k in roh if "parentId" not in k]
    return bauen(wurzel[0])[0]


def fenster(baum):
    return [k for k in baum.alle() if k.rolle == "dialog"]


def glatt(text):
    return re.sub(r"\s+", " ", text).strip()


def pruefe(fenster_knoten, titel, beschreibung, texte, knopf, optionen=None, bild=None):
    """Checks one window's dialog: its name and description, its button, texts, emblem, and
    (for a question) one radio group "Antworten" of four named radio buttons; the focus on the
    button. Returns what differs, or None."""
    d = fenster_knoten
    kinder = [(k.rolle, k.name) for k in d.kinder]
    falsch = []
    if d.name != titel or glatt(d.beschreibung) != glatt(beschreibung):
        falsch.append(f"dialog {d.name!r} — {d.beschreibung!r}, expected {titel!r} — {beschreibung!r}")
    if ("button", knopf) not in kinder:
        falsch.append(f"no button {knopf!r}")
    for text in texte:
        if ("text", text) not in kinder:
            falsch.append(f"no text {text!r}")
    if bild and not any(k.rolle == "image" and k.name == bild and k.beschreibung for k in d.kinder):
        falsch.append(f"no described image {bild!r}")
    gruppen = [k for k in d.kinder if k.rolle == "radiogroup"]
    if optionen is None:
        if gruppen:
            falsch.append("a radio group where there are no options")
    elif len(gruppen) != 1 or gruppen[0].name != "Antworten":
        falsch.append(f"not one radio group 'Antworten': {[g.name for g in gruppen]}")
    else:
        knoepfe = [(k.rolle, k.name, k.zustand.get("checked")) for k in gruppen[0].kinder]
        soll = [("radio", name, "true" if an else "false") for name, an in optionen]
        if knoepfe != soll:
            falsch.append(f"options {knoepfe}, expected {soll}")
    return "; ".join(falsch) or None


def fokus(baum):
    """Where a screen reader has its focus: the node with the keyboard focus or, where that
    names an active descendant (the canvas names the control with the program's focus), that
    one. Its role and name, and the dialog it is in; None outside the windows."""
    fokussiert = [k for k in baum.alle() if k.zustand.get("focused")]  # the page, then what is in it
    if not fokussiert:
        return None
    fokussiert = fokussiert[-1]
    aktiv = fokussiert.zustand.get("activedescendant")
    if aktiv:
        fokussiert = next((k for k in baum.alle() if k.dom == aktiv[0]), None)
    for d in fenster(baum):
        if fokussiert in list(d.alle()):
            return d.name, fokussiert.rolle, fokussiert.name
    return None
