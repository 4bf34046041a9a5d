# Writes the web folder's page from its template (seite.cmake: web_vorlage): with the size and
# SHA-256 of each of the given files, which the page loads, and where there is a picture of the
# start window (startbild.py's startfenster.json), its place and the window's counterpart for
# screen readers, which the page shows until the program runs (vorschau.js).
#   cmake -DVORLAGE=FILE -DAUSGABE=FILE -DDATEIEN=FILE,FILE,... [-DSTARTFENSTER=FILE.json] -P seite_schreiben.cmake
if(NOT VORLAGE OR NOT AUSGABE OR NOT DATEIEN)
    message(FATAL_ERROR "usage: cmake -DVORLAGE=FILE -DAUSGABE=FILE -DDATEIEN=FILE,... [-DSTARTFENSTER=FILE.json] -P seite_schreiben.cmake")
endif()
cmake_minimum_required(VERSION 3.25)
file(READ ${VORLAGE} seite)
string(REPLACE "," ";" dateien "${DATEIEN}")
set(liste)
foreach(datei ${dateien})
    get_filename_component(name ${datei} NAME)
    file(SIZE ${datei} bytes)
    file(SHA256 ${datei} hash)
    list(APPEND liste "${name}:${bytes}:${hash}")
endforeach()
string(JOIN " " liste ${liste})
set(startbild null)
set(zugang "")
set(texte "")
if(STARTFENSTER)
    file(READ ${STARTFENSTER} json)
    string(JSON rahmen GET "${json}" rahmen)
    string(JSON knopf GET "${json}" knopf)
    string(JSON skalen GET "${json}" skalen)
    string(JSON zugang GET "${json}" zugang)
    string(JSON texte GET "${json}" texte)
    string(JSON pixel GET "${json}" pixel)
    # In an attribute in single quotes: numbers alone, no quote of that kind, and no blank.
    set(startbild "{\"rahmen\":${rahmen},\"knopf\":${knopf},\"skalen\":${skalen},\"pixel\":${pixel}}")
    string(REGEX REPLACE "[ \n]+" "" startbild "${startbild}")
    set(zugang "<div id=\"vorab-zugang\">${zugang}</div>")
endif()
# Replaced as text: the counterpart holds the program's own texts, which a configure step could
# take for variables.
string(REPLACE "@DATEIEN@" "${liste}" seite "${seite}")
string(REPLACE "@STARTBILD@" "${startbild}" seite "${seite}")
string(REPLACE "@ZUGANG_TEXTE@" "${texte}" seite "${seite}")
string(REPLACE "@ZUGANG@" "${zugang}" seite "${seite}")
file(WRITE ${AUSGABE} "${seite}")
