"""Where the bytes of a WebAssembly program go: the size of each function's code, named by
emscripten's symbol map (the link option --emit-symbol-map writes it beside the .js), summed by
class or library, and the data segments. With two programs, what changed between them, and
with --merkmale what each of Qt's features listed below takes in each.

    python3 -m bench.web.anteile PROGRAM.wasm [--meiste N]
    python3 -m bench.web.anteile BEFORE.wasm AFTER.wasm [--meiste N] [--merkmale]

The symbol map is looked for as PROGRAM.js.symbols beside the .wasm.
"""

import collections
import os
import re
import shutil
import subprocess
import sys

import tests

# Qt's configure features that the quiz does not use, each with the code it brings: the classes
# (or C prefixes) whose functions exist only for it. A feature's share of a program is the size of
# those functions in it.
MERKMALE = {
    "style-stylesheet": r"^(QStyleSheetStyle|QRenderRule|QCss|QStyleSheet)",
    "style-windows": r"^QWindowsStyle",
    "itemviews and models": r"^(QAbstractItemView|QListView|QTreeView|QTableView|QColumnView|QHeaderView|"
                            r"QListWidget|QTreeWidget|QTableWidget|QItemDelegate|QStyledItemDelegate|"
                            r"QAbstractItemDelegate|QItemEditorFactory|QDefaultItemEditorFactory|"
                            r"QAccessibleTable|QAccessibleTree|QAccessibleList|QItemSelection|"
                            r"QAbstractItemModel|QAbstractListModel|QAbstractTableModel|QStandardItem|"
                            r"QFileSystemModel|QStringListModel|QAbstractProxyModel|QSortFilterProxyModel|"
                            r"QIdentityProxyModel|QConcatenateTablesProxyModel|QTransposeProxyModel|"
                            r"QPersistentModelIndex|QModelIndex|QItemSelectionModel|QTableCornerButton)",
    "combobox, completer": r"^(QComboBox|QComboBoxPrivate|QComboMenuDelegate|QComboBoxDelegate|QComboBoxListView|"
                           r"QComboBoxPrivateContainer|QComboBoxPrivateScroller|QCompleter|QCompletionModel|"
                           r"QCompletionEngine|QSortedModelEngine|QUnsortedModelEngine|QFontComboBox|QAccessibleComboBox)",
    "textedit, rich text editing": r"^(QTextEdit|QPlainTextEdit|QPlainTextDocumentLayout|QTextBrowser|QWidgetTextControl|"
                                   r"QTextEditMimeData|QUnicodeControlCharacterMenu|QAccessibleTextEdit|"
                                   r"QAccessiblePlainTextEdit|QSyntaxHighlighter|QInputControl)",
    "texthtmlparser, cssparser": r"^(QTextHtmlParser|QTextHtmlImporter|QTextHtmlExporter|QCss)",
    "textodfwriter": r"^(QTextOdfWriter|QTextDocumentWriter|QZipWriter|QZipReader)",
    "textmarkdown": r"^(QTextMarkdown|md_|QTextDocument::toMarkdown)",
    "filedialog, dirmodel": r"^(QFileDialog|QFileSystemModel|QFileInfoGatherer|QFSCompleter|QFileIconProvider|"
                            r"QAbstractFileIconProvider|QSidebar|QUrlModel|QFileDialogPrivate|QFileSystemWatcher)",
    "colordialog, fontdialog, inputdialog, messagebox, errormessage, progressdialog, wizard":
        r"^(QColorDialog|QColorPicker|QColorLuminancePicker|QColorShower|QColorWell|QColSpinBox|QWellArray|"
        r"QFontDialog|QInputDialog|QMessageBox|QErrorMessage|QProgressDialog|QWizard|QDialogButtonBox|"
        r"QFontListView|QScreenColorPicker)",
    "mainwindow, dockwidget, toolbar, menubar, statusbar, mdiarea": r"^(QMainWindow|QDockWidget|QDockArea|QDockAreaLayout|"
        r"QToolBar|QToolBarArea|QToolBarLayout|QToolBarExtension|QToolBarAreaLayout|QMenuBar|QStatusBar|QMdi|"
        r"QWidgetAnimator|QMainWindowLayout|QMainWindowTabBar|QDockWidgetGroup|QAccessibleMainWindow|QAccessibleDockWidget|"
        r"QAccessibleMdi|QAccessibleMenuBar|QAccessibleToolBox|QToolBox)",
    "menu, action in widgets": r"^(QMenu|QAccessibleMenu|QWidgetAction|QTornOffMenu|QMenuSloppyState)",
    "spinbox, datetimeedit, calendarwidget": r"^(QAbstractSpinBox|QSpinBox|QDoubleSpinBox|QDateTimeEdit|QDateEdit|"
        r"QTimeEdit|QCalendarWidget|QCalendar|QCalendarModel|QCalendarView|QCalendarDelegate|QDateTimeParser|"
        r"QAccessibleAbstractSpinBox|QAccessibleSpinBox|QAccessibleDoubleSpinBox|QCalendarTextNavigator|QPrevNextCalButton|"
        r"QCalToolButton|QCalendarDateValidator|QCalendarDateSectionValidator|QCalendarDaySectionValidator|"
        r"QCalendarMonthSectionValidator|QCalendarYearSectionValidator|QCalendarPopup)",
    "lineedit, validator, keysequenceedit": r"^(QLineEdit|QWidgetLineControl|QLineEditIconButton|QAccessibleLineEdit|"
        r"QValidator|QIntValidator|QDoubleValidator|QRegularExpressionValidator|QKeySequenceEdit)",
    "tabwidget, tabbar, toolbox, stackedwidget, splitter, scrollarea, scrollbar, slider, dial":
        r"^(QTabWidget|QTabBar|QStackedWidget|QSplitter|QSplitterHandle|QScrollArea|QAbstractScrollArea|QScrollBar|"
        r"QAbstractSlider|QSlider|QDial|QAccessibleTabBar|QAccessibleScrollBar|QAccessibleSlider|QAccessibleDial|"
        r"QAccessibleAbstractScrollArea|QAccessibleScrollArea|QAccessibleAbstractSlider|QAccessibleStackedWidget|"
        r"QAccessibleTabButton|QCloseButton|QMovableTabWidget|QTabWidgetPrivate|QStackedLayout)",
    "other widgets: toolbutton, lcdnumber, progressbar, groupbox, splashscreen, sizegrip, rubberband, "
    "commandlinkbutton, checkbox, label for rich text": r"^(QToolButton|QLCDNumber|QProgressBar|QGroupBox|QSplashScreen|"
        r"QSizeGrip|QRubberBand|QCommandLinkButton|QCheckBox|QAccessibleToolButton|QAccessibleLCDNumber|"
        r"QAccessibleProgressBar|QAccessibleGroupBox|QFocusFrame|QKeySequenceEdit|QAccessibleDisplay|QAccessibleCalendar)",
    "graphicsview, graphicseffect": r"^(QGraphics|QPixmapDropShadowFilter|QPixmapBlurFilter|QPixmapColorizeFilter|"
                                    r"QPixmapFilter|QPixmapConvolutionFilter)",
    "undo": r"^(QUndo|QAccessibleUndo)",
    "whatsthis, tooltip, statustip": r"^(QWhatsThis|QWhatsThat|QToolTip|QTipLabel|QStatusTipEvent|QWhatsThisClickedEvent)",
    "gestures": r"^(QGesture|QPanGesture|QPinchGesture|QSwipeGesture|QTapGesture|QTapAndHoldGesture|QPanGestureRecognizer|"
                r"QPinchGestureRecognizer|QSwipeGestureRecognizer|QTapGestureRecognizer|QTapAndHoldGestureRecognizer|"
                r"QFlickGesture|QGestureManager|QGestureRecognizer|QWidgetGestureManager)",
    "effects (menu and tooltip animations)": r"^(QRollEffect|QAlphaWidget|qScrollEffect|qFadeEffect)",
    "image formats gif, ico, bmp, ppm, xbm": r"^(QGifHandler|QIcoHandler|ICOReader|QBmpHandler|qt_read_dib|qt_write_dib|"
                                             r"QPpmHandler|QXbmHandler|LZWDecoder)",
    "jpeg (libjpeg)": r"(jpeg|^jinit|^jcopy|^jdiv|^jround|^jzero|^jsimd|huff|_mcu|^QJpeg|^start_pass|^finish_pass|"
                      r"^prepare_for_|^process_data_|^h2v[12]_|^h1v2_|^rgb_ycc|^ycc_rgb|^grayscale_convert|^null_convert)",
    "movie, picture, pdf": r"^(QMovie|QPicture|QPaintEngine.*Picture|QPdf|QPdfEngine|QPdfWriter|QPagedPaintDevice|"
                           r"QPictureIO|QPicturePaintEngine)",
    "regularexpression (PCRE2)": r"^(QRegularExpression|pcre2_|_pcre2|sljit)",
    "mimetype": r"^(QMimeDatabase|QMimeType|QMimeMagic|QMimeBinaryProvider|QMimeXMLProvider|QMimeProvider|"
                r"QMimeGlob|QMimeTypeParser|QMimeAllGlobPatterns|QMimeTypeXmlTreeParser)",
    "settings": r"^(QSettings|QConfFile|QConfFileSettings)",
    "timezone": r"^(QTimeZone|QUtcTimeZone|QTzTimeZone|QTzTimeZoneCache)",
    "calendars beside the Gregorian": r"^(QHijriCalendar|QIslamicCivilCalendar|QJalaliCalendar|QJulianCalendar|"
                                      r"QMilankovicCalendar|QRomanCalendar)",
    "xmlstream": r"^(QXmlStream|QXmlUtils)",
    "animation, easingcurve": r"^(QAbstractAnimation|QAnimationGroup|QParallelAnimationGroup|QSequentialAnimationGroup|"
                              r"QPauseAnimation|QPropertyAnimation|QVariantAnimation|QEasingCurve|QUnifiedTimer|"
                              r"QAnimationTimer|QAnimationDriver|QDefaultAnimationDriver|QWidgetAnimator|QStyleAnimation|"
                              r"QProgressStyleAnimation|QNumberStyleAnimation|QBlendStyleAnimation|QScrollbarStyleAnimation)",
}


def leb(daten, i):
    """An unsigned LEB128 number at i: (value, index after it)."""
    wert, schub = 0, 0
    while True:
        b = daten[i]
        i += 1
        wert |= (b & 0x7F) << schub
        if b < 0x80:
            return wert, i
        schub += 7


def abschnitte(daten):
    """The sections of a wasm module: (id, start of content, end)."""
    if daten[:4] != b"\0asm":
        raise SystemExit("not a WebAssembly module")
    i = 8
    while i < len(daten):
        art = daten[i]
        groesse, i = leb(daten, i + 1)
        yield art, i, i + groesse
        i += groesse


def importierte_funktionen(daten, start, ende):
    anzahl, i = leb(daten, start)
    funktionen = 0
    for _ in range(anzahl):
        for _ in range(2):  # module and field name
            laenge, i = leb(daten, i)
            i += laenge
        art = daten[i]
        i += 1
        if art == 0:  # function: type index
            _, i = leb(daten, i)
            funktionen += 1
        elif art == 1:  # table: element type, limits
            i += 1
            flags, i = leb(daten, i)
            _, i = leb(daten, i)
            if flags & 1:
                _, i = leb(daten, i)
        elif art == 2:  # memory: limits
            flags, i = leb(daten, i)
            _, i = leb(daten, i)
            if flags & 1:
                _, i = leb(daten, i)
        elif art == 3:  # global: type, mutability
            i += 2
        else:
            i += 1  # tag: attribute, type index
            _, i = leb(daten, i)
    return funktionen


def lesen(wasm):
    """(sizes of the function bodies by function index, sizes of the sections by name)."""
    with open(wasm, "rb") as f:
        daten = f.read()
    namen = {0: "custom", 1: "type", 2: "import", 3: "function", 4: "table", 5: "memory", 6: "global",
             7: "export", 8: "start", 9: "elem", 10: "code", 11: "data", 12: "datacount"}
    importe, koerper, teile = 0, {}, collections.Counter()
    for art, start, ende in abschnitte(daten):
        teile[namen.get(art, str(art))] += ende - start
        if art == 2:
            importe = importierte_funktionen(daten, start, ende)
        elif art == 10:
            anzahl, i = leb(daten, start)
            for n in range(anzahl):
                groesse, j = leb(daten, i)
                koerper[importe + n] = j + groesse - i
                i = j + groesse
    return koerper, teile


def symbole(wasm, datei=None):
    """The function names by index, from the symbol map (by default beside the .wasm)."""
    datei = datei or wasm[:-len(".wasm")] + ".js.symbols"
    if not os.path.exists(datei):
        raise SystemExit(f"no symbol map {datei}: link with --emit-symbol-map")
    roh = {}
    with open(datei) as f:
        for zeile in f:
            index, _, name = zeile.rstrip("\n").partition(":")
            # Names the linker demangled come with their special characters escaped ("\28").
            roh[int(index)] = re.sub(r"\\([0-9a-f]{2})", lambda m: chr(int(m.group(1), 16)), name)
    # Demangled in one call: the names in the order of the indices. The demangler of the LLVM
    # that Debian's emscripten compiles with (llvm-14, which it depends on).
    indizes = sorted(roh)
    entwirrer = shutil.which("llvm-cxxfilt-14") or shutil.which("llvm-cxxfilt")
    if not entwirrer:
        raise SystemExit("llvm-cxxfilt-14 not found: install llvm-14 (tools/install-deps.sh web installs it "
                         "with emscripten)")
    ausgabe = subprocess.run([entwirrer], input="\n".join(roh[i] for i in indizes),
                             capture_output=True, text=True, check=True).stdout.split("\n")
    return dict(zip(indizes, ausgabe))


C_BIBLIOTHEKEN = [("FT_", "FreeType"), ("ft_", "FreeType"), ("tt_", "FreeType"), ("af_", "FreeType"),
                  ("cff_", "FreeType"), ("ps_", "FreeType"), ("t1_", "FreeType"), ("hb_", "HarfBuzz"),
                  ("_hb_", "HarfBuzz"), ("OT::", "HarfBuzz"), ("AAT::", "HarfBuzz"), ("CFF::", "HarfBuzz"),
                  ("png_", "libpng"), ("pcre2_", "QRegularExpression"), ("_pcre2", "QRegularExpression"),
                  ("inflate", "zlib"), ("deflate", "zlib"), ("z_", "zlib"), ("emscripten::", "embind"),
                  ("std::", "C++ library"), ("__", "C and C++ runtime"), ("double_conversion::", "double-conversion")]


def ohne_vorlagen(text):
    """The name without template arguments."""
    aus, tiefe = [], 0
    for z in text:
        if z == "<":
            tiefe += 1
        elif z == ">":
            tiefe = max(0, tiefe - 1)
        elif tiefe == 0:
            aus.append(z)
    return "".join(aus)


def gruppe(name):
    """A function's class, namespace or library."""
    for vorsatz in ("non-virtual thunk to ", "virtual thunk to ", "vtable for ", "typeinfo for "):
        if name.startswith(vorsatz):
            name = name[len(vorsatz):]
    for vorsatz, bibliothek in C_BIBLIOTHEKEN:
        if name.startswith(vorsatz):
            return bibliothek
    kopf = ohne_vorlagen(name.split("(", 1)[0])
    # A return type before the qualified name ("void QFoo::bar").
    kopf = kopf.rsplit(" ", 1)[-1]
    teile = [t for t in kopf.split("::") if t and t != "(anonymous namespace)"]
    if len(teile) <= 1:
        return name.split("(", 1)[0] if "::" not in kopf else teile[0] if teile else name
    # QtPrivate::QFoo... and the like: the class, not the namespace.
    klasse = teile[-2]
    if klasse in ("QtPrivate", "Qt", "QtGlobalStatic") and len(teile) > 2:
        klasse = teile[-3]
    return klasse


def anteile(wasm):
    koerper, teile = lesen(wasm)
    namen = symbole(wasm)
    gruppen = collections.Counter()
    funktionen = collections.Counter()
    for index, groesse in koerper.items():
        name = namen.get(index, f"function {index}")
        gruppen[gruppe(name)] += groesse
        funktionen[name] += groesse
    return gruppen, funktionen, teile


def merkmal_anteil(funktionen, muster):
    ausdruck = re.compile(muster)
    return sum(g for name, g in funktionen.items()
               if ausdruck.search(name.split("(", 1)[0].rsplit(" ", 1)[-1]) or ausdruck.search(name))


def main():
    a = tests.argumentparser()
    a.add_argument("wasm", nargs="+")
    a.add_argument("--meiste", type=int, default=40)
    a.add_argument("--merkmale", action="store_true")
    a = a.parse_args()
    if len(a.wasm) == 1:
        gruppen, funktionen, teile = anteile(a.wasm[0])
        gesamt = os.path.getsize(a.wasm[0])
        print(f"{a.wasm[0]}: {gesamt} bytes; " + ", ".join(f"{n} {g}" for n, g in teile.most_common()))
        for name, groesse in gruppen.most_common(a.meiste):
            print(f"{groesse:10d} {100 * groesse / gesamt:5.1f} %  {name}")
        if a.merkmale:
            for merkmal, muster in MERKMALE.items():
                print(f"{merkmal_anteil(funktionen, muster):10d}  {merkmal}")
        return
    vorher, nachher = (anteile(w) for w in a.wasm[:2])
    gv, gn = (os.path.getsize(w) for w in a.wasm[:2])
    print(f"{'before':>10} {'after':>10} {'change':>10}  what")
    print(f"{gv:10d} {gn:10d} {gn - gv:10d}  the whole file")
    for teil in sorted(set(vorher[2]) | set(nachher[2])):
        print(f"{vorher[2][teil]:10d} {nachher[2][teil]:10d} {nachher[2][teil] - vorher[2][teil]:10d}  section {teil}")
    if a.merkmale:
        print("Qt features (the code of their classes):")
        for merkmal, muster in MERKMALE.items():
            v, n = merkmal_anteil(vorher[1], muster), merkmal_anteil(nachher[1], muster)
            print(f"{v:10d} {n:10d} {n - v:10d}  {merkmal}")
    print("classes and libraries, largest changes first:")
    alle = set(vorher[0]) | set(nachher[0])
    for name in sorted(alle, key=lambda n: -abs(nachher[0][n] - vorher[0][n]))[:a.meiste]:
        print(f"{vorher[0][name]:10d} {nachher[0][name]:10d} {nachher[0][name] - vorher[0][name]:10d}  {name}")


if __name__ == "__main__":
    sys.exit(main())
