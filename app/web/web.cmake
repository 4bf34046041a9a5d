# The quiz for the browser (Qt for WebAssembly): the program, its page and what the page loads,
# gathered in build-folder/site, ready to copy to any static web server.

# The browser's own side of the program: the page's reports, and the bridge that keeps the
# page's counterpart of the windows for screen readers.
target_sources(webdesign-quiz PRIVATE ${CMAKE_CURRENT_LIST_DIR}/plattform_web.cpp ${CMAKE_CURRENT_LIST_DIR}/seite_web.h
               ${CMAKE_CURRENT_LIST_DIR}/zugang_web.h ${CMAKE_CURRENT_LIST_DIR}/zugang_web.cpp)

# Qt brings only Bitstream Vera to the browser: "Arial" is Liberation Sans, as on the Linux desktop
# (Arial's metrics; a wider face would clip the texts). Debian's fonts-liberation2 has them. The
# quiz's texts are fixed and German: of each face come only the characters of German texts (Basic
# Latin, Latin-1, general punctuation, the euro sign), with their outlines, hinting, kerning and
# names unchanged, 45 KB instead of 400.
find_program(PYFTSUBSET pyftsubset REQUIRED)
set(liberation /usr/share/fonts/truetype/liberation2)
set(schriften)
foreach(schnitt Regular Bold)
    set(schrift ${CMAKE_CURRENT_BINARY_DIR}/schriften/LiberationSans-${schnitt}.ttf)
    add_custom_command(OUTPUT ${schrift}
        COMMAND ${PYFTSUBSET} ${liberation}/LiberationSans-${schnitt}.ttf
                --unicodes=U+0020-007E,U+00A0-00FF,U+2010-2027,U+2030-203A,U+20AC
                --layout-features=* --name-IDs=* --name-languages=* --name-legacy --legacy-kern
                --notdef-outline --recommended-glyphs --no-prune-unicode-ranges
                --output-file=${schrift}
        DEPENDS ${liberation}/LiberationSans-${schnitt}.ttf
        VERBATIM)
    set_source_files_properties(${schrift} PROPERTIES QT_RESOURCE_ALIAS LiberationSans-${schnitt}.ttf)
    list(APPEND schriften ${schrift})
endforeach()
qt_add_resources(webdesign-quiz schriften PREFIX /schriften FILES ${schriften})

# The page calls the accessibility bridge (zugang_web.cpp) through embind; the page is our own,
# not Qt's.
target_link_options(webdesign-quiz PRIVATE --bind)

# The names of the program's functions, in a map beside it (for bench/web/anteile.py; the map
# is not part of the site). The program is built for size (groesse.cmake).
target_link_options(webdesign-quiz PRIVATE --emit-symbol-map)

# The folder is a build result of its own, made by the target "site" alone: any of its sources
# changed, the page, its scripts, the icon, Qt's loader or the program, and it is made anew; and
# it holds what the build makes and nothing else (aufraeumen.cmake). The program is its .js and
# .wasm, which every link writes together; the build knows the .js.
set(site ${CMAKE_BINARY_DIR}/site)
# The page knows the emblem's scales (index.html loads the one of the screen). The folder is an
# app (app.cmake) and speaks to a learning platform of either SCORM version that it finds above
# it (lernplattform.js).
string(JOIN ", " EMBLEM_SKALEN ${QUIZ_EMBLEM_SKALEN})
set(PROGRAMM webdesign-quiz)
include(${CMAKE_CURRENT_LIST_DIR}/app.cmake)
set(APP_KOPF ${WEB_APP_KOPF})
set(SCORM "2004 1.2")
include(${CMAKE_CURRENT_LIST_DIR}/seite.cmake)
web_vorlage(${CMAKE_CURRENT_BINARY_DIR}/index.html.in)
set(quellen
    ${CMAKE_CURRENT_LIST_DIR}/buehne.js
    ${CMAKE_CURRENT_LIST_DIR}/vorschau.js
    ${CMAKE_CURRENT_LIST_DIR}/zugang.js
    ${CMAKE_CURRENT_LIST_DIR}/lernplattform.js
    ${PROJECT_SOURCE_DIR}/assets/programm-32.png
    ${CMAKE_CURRENT_BINARY_DIR}/qtloader.js)
set(inhalt)
foreach(datei buehne.js vorschau.js zugang.js lernplattform.js programm-32.png qtloader.js webdesign-quiz.js webdesign-quiz.wasm)
    list(APPEND inhalt ${site}/${datei})
endforeach()
add_custom_command(OUTPUT ${inhalt}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${site}
    COMMAND ${CMAKE_COMMAND} -E copy ${quellen}
            $<TARGET_FILE:webdesign-quiz> $<TARGET_FILE_DIR:webdesign-quiz>/webdesign-quiz.wasm ${site}
    DEPENDS webdesign-quiz ${quellen}
    COMMENT "The web folder: ${site}"
    VERBATIM)

# The emblem's pictures, one resource file per scale (emblem-PERCENT.rcc), read by the program
# under ":/emblem" as on the desktop.
foreach(prozent ${QUIZ_EMBLEM_SKALEN})
    set(qrc ${CMAKE_CURRENT_BINARY_DIR}/emblem-${prozent}.qrc)
    set(dateien)
    foreach(png ${QUIZ_EMBLEM_${prozent}})
        get_filename_component(name ${png} NAME)
        string(APPEND dateien "<file alias=\"${name}\">${png}</file>")
    endforeach()
    file(WRITE ${qrc} "<RCC><qresource prefix=\"/emblem\">${dateien}</qresource></RCC>\n")
    add_custom_command(OUTPUT ${site}/emblem-${prozent}.rcc
        COMMAND ${CMAKE_COMMAND} -E make_directory ${site}
        COMMAND Qt6::rcc --binary --no-compress -o ${site}/emblem-${prozent}.rcc ${qrc}
        DEPENDS ${QUIZ_EMBLEM_${prozent}} emblem_bilder ${qrc}
        VERBATIM)
    list(APPEND inhalt ${site}/emblem-${prozent}.rcc)
endforeach()

# The start window as the program draws it, at each of the emblem's scales, for the page to show
# while the program loads: photographed at build time in headless Chromium from a page that has
# no such picture (startbild.py). The page then gets its place and counterpart.
find_program(QUIZ_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
set(startbild ${CMAKE_CURRENT_BINARY_DIR}/startbild)
web_seite(${CMAKE_CURRENT_BINARY_DIR}/index.html.in ${startbild}/seite/index.html webdesign-quiz)
string(JOIN "," skalen ${QUIZ_EMBLEM_SKALEN})
set(bilder)
foreach(prozent ${QUIZ_EMBLEM_SKALEN})
    list(APPEND bilder ${startbild}/start-${prozent}.webp ${startbild}/start-knopf-${prozent}.webp)
endforeach()
set(kopien)
foreach(bild ${bilder})
    get_filename_component(name ${bild} NAME)
    list(APPEND kopien ${site}/${name})
endforeach()
add_custom_command(OUTPUT ${bilder} ${startbild}/startfenster.json
    COMMAND ${CMAKE_COMMAND} -E env PYTHONPATH=${PROJECT_SOURCE_DIR}
            ${QUIZ_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/startbild.py ${startbild} ${skalen} ${startbild}/seite/index.html ${inhalt}
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/startbild.py ${PROJECT_SOURCE_DIR}/tests/web/seite.py ${startbild}/seite/index.html
            ${inhalt}
    COMMENT "The start window's pictures: ${startbild}"
    VERBATIM)
add_custom_command(OUTPUT ${kopien}
    COMMAND ${CMAKE_COMMAND} -E copy ${bilder} ${site}
    DEPENDS ${bilder}
    VERBATIM)
set(WEB_STARTFENSTER ${startbild}/startfenster.json)
web_seite(${CMAKE_CURRENT_BINARY_DIR}/index.html.in ${site}/index.html webdesign-quiz ${WEB_STARTFENSTER})
list(APPEND inhalt ${site}/index.html ${kopien})

# The quiz for learning platforms: a SCORM package of each version beside the folder, holding
# the files above but the page's own (lernplattform.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/lernplattform.cmake)
set(pakete)
foreach(fassung 1.2 2004)
    lernplattform_paket(${fassung} paket ${inhalt})
    list(APPEND pakete ${paket})
endforeach()
add_custom_target(lernplattform ALL DEPENDS ${pakete} COMMENT "The SCORM packages: ${pakete}")

# Installable, and working without a network once loaded: the manifest, its icons and the
# service worker, which keeps all of the above.
web_app(${site} app ${inhalt})
list(APPEND inhalt ${app})

# Beside its large files, the same compressed.
include(${CMAKE_CURRENT_LIST_DIR}/komprimieren.cmake)
web_komprimiert(komprimiert ${site} index.html buehne.js vorschau.js zugang.js lernplattform.js qtloader.js webdesign-quiz.js
                webdesign-quiz.wasm offline.js)
list(APPEND inhalt ${komprimiert})

# The folder serves itself compressed, with Debian's caddy: "caddy run" inside it (docs/browser.md).
add_custom_command(OUTPUT ${site}/Caddyfile
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_LIST_DIR}/Caddyfile ${site}/Caddyfile
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/Caddyfile
    VERBATIM)
list(APPEND inhalt ${site}/Caddyfile)

string(JOIN "," dateien ${inhalt})
add_custom_target(site ALL
    COMMAND ${CMAKE_COMMAND} -DORDNER=${site} -DDATEIEN=${dateien} -P ${CMAKE_CURRENT_LIST_DIR}/aufraeumen.cmake
    DEPENDS ${inhalt}
    COMMENT "The web folder, its files alone: ${site}"
    VERBATIM)
