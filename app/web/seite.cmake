# The web folder's page, written from its template (index.html configured): with the program's
# size and SHA-256, and where there is a picture of the start window (startbild.py's startfenster.json), its
# place and the window's counterpart for screen readers, which the page shows until the program
# runs (vorschau.js).
#
# Included, it defines web_vorlage(VORLAGE): the template, index.html beside this script
# configured with the caller's PROGRAMM, EMBLEM_SKALEN, APP_KOPF and SCORM, and the build's own
# parts left for later; and web_seite(VORLAGE AUSGABE PROGRAM-TARGET [STARTFENSTER]): the build
# writes AUSGABE from it once the program and the picture are there. Run as a script, it writes it:
#   cmake -DVORLAGE=FILE -DAUSGABE=FILE -DPROGRAMM=FILE.wasm [-DSTARTFENSTER=FILE.json] -P seite.cmake
if(NOT CMAKE_SCRIPT_MODE_FILE)
    set(WEB_SEITE_SKRIPT ${CMAKE_CURRENT_LIST_FILE})
    set(WEB_SEITE_HTML ${CMAKE_CURRENT_LIST_DIR}/index.html)
    function(web_vorlage vorlage)
        foreach(spaeter PROGRAMM_BYTES PROGRAMM_SHA256 STARTBILD ZUGANG ZUGANG_TEXTE)
            set(${spaeter} @${spaeter}@)
        endforeach()
        configure_file(${WEB_SEITE_HTML} ${vorlage} @ONLY)
    endfunction()
    function(web_seite vorlage ausgabe programm)
        set(start)
        if(ARGC GREATER 3)
            set(start -DSTARTFENSTER=${ARGV3})
        endif()
        add_custom_command(OUTPUT ${ausgabe}
            COMMAND ${CMAKE_COMMAND} -DVORLAGE=${vorlage} -DAUSGABE=${ausgabe}
                    -DPROGRAMM=$<TARGET_FILE_DIR:${programm}>/${programm}.wasm ${start} -P ${WEB_SEITE_SKRIPT}
            DEPENDS ${vorlage} ${programm} ${ARGV3} ${WEB_SEITE_SKRIPT}
            VERBATIM)
    endfunction()
    return()
endif()
if(NOT VORLAGE OR NOT AUSGABE OR NOT PROGRAMM)
    message(FATAL_ERROR "usage: cmake -DVORLAGE=FILE -DAUSGABE=FILE -DPROGRAMM=FILE.wasm [-DSTARTFENSTER=FILE.json] -P seite.cmake")
endif()
file(READ ${VORLAGE} seite)
file(SIZE ${PROGRAMM} bytes)
file(SHA256 ${PROGRAMM} hash)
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
    set(startbild "{\"rahmen\": ${rahmen}, \"knopf\": ${knopf}, \"skalen\": ${skalen}, \"pixel\": ${pixel}}")
    set(zugang "<div id=\"vorab-zugang\">${zugang}</div>")
endif()
# Replaced as text: the counterpart holds the program's own texts, which a configure step could
# take for variables.
string(REPLACE "@PROGRAMM_BYTES@" "${bytes}" seite "${seite}")
string(REPLACE "@PROGRAMM_SHA256@" "${hash}" seite "${seite}")
string(REPLACE "@STARTBILD@" "${startbild}" seite "${seite}")
string(REPLACE "@ZUGANG_TEXTE@" "${texte}" seite "${seite}")
string(REPLACE "@ZUGANG@" "${zugang}" seite "${seite}")
file(WRITE ${AUSGABE} "${seite}")
