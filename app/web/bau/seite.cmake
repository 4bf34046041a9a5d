# The web folder's page (seite/index.html) and what it loads of its own (seite/: its modules and
# its style sheet, WEB_SEITE_DATEIEN), for the quiz's folder, the learning platforms' packages
# and the benchmark's bare window.
#
# web_vorlage(VORLAGE): the template, index.html configured with the caller's PROGRAMM,
# EMBLEM_SKALEN (a list), APP_KOPF, SCORM and SICHERHEIT (a policy for a page served without the
# site's headers, or empty), the build's own parts left for later.
# web_seite(VORLAGE AUSGABE PROGRAM-TARGET [STARTFENSTER]): the build writes AUSGABE from it
# (seite_schreiben.cmake) once the program, and the picture of its start window
# (startbild.py's startfenster.json) where there is one, are there.
set(WEB_SEITE_ORDNER ${CMAKE_CURRENT_LIST_DIR}/../seite)
set(WEB_SEITE_SCHREIBEN ${CMAKE_CURRENT_LIST_DIR}/seite_schreiben.cmake)
# The page's modules: start.js, its one entry, and those it imports. Those of the first look,
# which start.js imports itself and which ask for the start window's picture, are asked for with
# the page (modulepreload); the rest once they have run, so that the picture does not wait for a
# connection behind them (a browser opens six to a server over HTTP/1.1).
set(WEB_SEITE_ERSTE anfang.js anzeige.js fehler.js)
set(WEB_SEITE_MODULE start.js ${WEB_SEITE_ERSTE} seite.js programm.js vorschau.js buehne.js zugang.js
    lernplattform.js scorm.js ohne-netz.js)
set(WEB_SEITE_NAMEN ${WEB_SEITE_MODULE} seite.css)
list(TRANSFORM WEB_SEITE_NAMEN PREPEND ${WEB_SEITE_ORDNER}/ OUTPUT_VARIABLE WEB_SEITE_DATEIEN)

# The policy of the site's own headers (server/Caddyfile), for a page whose server sends none:
# all but frame-ancestors, which a page cannot set itself.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/../server/Caddyfile WEB_CSP REGEX "header Content-Security-Policy ")
# (file(STRINGS) writes the policy's semicolons as a list's, escaped.)
string(REPLACE "\\;" ";" WEB_CSP "${WEB_CSP}")
string(REGEX REPLACE ".*Content-Security-Policy \"([^\"]*)\".*" "\\1" WEB_CSP "${WEB_CSP}")
string(REGEX REPLACE "; frame-ancestors [^;]*" "" WEB_CSP_SEITE "${WEB_CSP}")

function(web_vorlage vorlage)
    string(JOIN " " EMBLEM_SKALEN ${EMBLEM_SKALEN})
    set(MODULE)
    foreach(modul ${WEB_SEITE_ERSTE})
        string(APPEND MODULE "<link rel=\"modulepreload\" href=\"${modul}\">\n")
    endforeach()
    foreach(spaeter DATEIEN STARTBILD STARTBILD_KOPF ZUGANG ZUGANG_TEXTE)
        set(${spaeter} @${spaeter}@)
    endforeach()
    configure_file(${WEB_SEITE_ORDNER}/index.html ${vorlage} @ONLY)
endfunction()

function(web_seite vorlage ausgabe programm)
    set(start)
    if(ARGC GREATER 3)
        set(start -DSTARTFENSTER=${ARGV3})
    endif()
    string(JOIN "," dateien ${WEB_SEITE_DATEIEN} $<TARGET_FILE:${programm}> $<TARGET_FILE_DIR:${programm}>/${programm}.wasm)
    add_custom_command(OUTPUT ${ausgabe}
        COMMAND ${CMAKE_COMMAND} -DVORLAGE=${vorlage} -DAUSGABE=${ausgabe} -DDATEIEN=${dateien} ${start}
                -P ${WEB_SEITE_SCHREIBEN}
        DEPENDS ${vorlage} ${programm} ${WEB_SEITE_DATEIEN} ${ARGV3} ${WEB_SEITE_SCHREIBEN}
        VERBATIM)
endfunction()
