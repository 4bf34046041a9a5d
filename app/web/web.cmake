# The quiz for the browser (Qt for WebAssembly): the program, its page and what the page loads,
# gathered in build-folder/site, ready to copy to any static web server; and beside it the
# packages for learning platforms. What is where (README.md): the program's own side here, the
# page in seite/, the build's steps in bau/, the folder as an app in app/, the packages in
# lernplattform/, the server's settings in server/.

# The browser's own side of the program: the page's reports, and the bridge that keeps the
# page's counterpart of the windows for screen readers.
target_sources(webdesign-quiz PRIVATE ${CMAKE_CURRENT_LIST_DIR}/plattform_web.cpp ${CMAKE_CURRENT_LIST_DIR}/seite_web.h
               ${CMAKE_CURRENT_LIST_DIR}/zugang_web.h ${CMAKE_CURRENT_LIST_DIR}/zugang_web.cpp)
include(${CMAKE_CURRENT_LIST_DIR}/bau/schriften.cmake)
web_schriften(webdesign-quiz)
# The page calls the accessibility bridge (zugang_web.cpp) through embind; the page is our own,
# not Qt's, and so is the way it loads the program (bau/laufzeit.cmake).
target_link_options(webdesign-quiz PRIVATE --bind)
include(${CMAKE_CURRENT_LIST_DIR}/bau/laufzeit.cmake)
web_laufzeit(webdesign-quiz)
# The names of the program's functions, in a map beside it (for bench/web/anteile.py; the map
# is not part of the site). The program is built for size (bau/groesse.cmake).
target_link_options(webdesign-quiz PRIVATE --emit-symbol-map)

# The folder is a build result of its own, made by the target "site" alone: any of its sources
# changed, the page, its modules, the icon or the program, and it is made anew; and it holds what
# the build makes and nothing else (bau/aufraeumen.cmake). The program is its .js and .wasm,
# which every link writes together; the build knows the .js. The page knows the emblem's scales
# (anfang.js loads the one of the screen). The folder is an app (app/app.cmake) and speaks to a
# learning platform of either SCORM version that it finds above it (lernplattform.js).
set(site ${CMAKE_BINARY_DIR}/site)
set(PROGRAMM webdesign-quiz)
set(EMBLEM_SKALEN ${QUIZ_EMBLEM_SKALEN})
include(${CMAKE_CURRENT_LIST_DIR}/bau/seite.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/app/app.cmake)
set(APP_KOPF ${WEB_APP_KOPF})
set(SCORM "2004 1.2")
set(SICHERHEIT "") # the server sends the policy (server/Caddyfile)
web_vorlage(${CMAKE_CURRENT_BINARY_DIR}/index.html.in)
set(quellen ${WEB_SEITE_DATEIEN} ${PROJECT_SOURCE_DIR}/assets/programm-32.png)
set(inhalt)
foreach(datei ${WEB_SEITE_NAMEN} programm-32.png webdesign-quiz.js webdesign-quiz.wasm)
    list(APPEND inhalt ${site}/${datei})
endforeach()
add_custom_command(OUTPUT ${inhalt}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${site}
    COMMAND ${CMAKE_COMMAND} -E copy ${quellen}
            $<TARGET_FILE:webdesign-quiz> $<TARGET_FILE_DIR:webdesign-quiz>/webdesign-quiz.wasm ${site}
    DEPENDS webdesign-quiz ${quellen}
    COMMENT "The web folder: ${site}"
    VERBATIM)
include(${CMAKE_CURRENT_LIST_DIR}/bau/emblem.cmake)
web_emblem(${site} emblem)
list(APPEND inhalt ${emblem})

# The start window's pictures (bau/startbild.cmake), then the page with them.
include(${CMAKE_CURRENT_LIST_DIR}/bau/startbild.cmake)
web_startbild(${site} bilder ${CMAKE_CURRENT_BINARY_DIR}/index.html.in webdesign-quiz ${inhalt})
web_seite(${CMAKE_CURRENT_BINARY_DIR}/index.html.in ${site}/index.html webdesign-quiz ${WEB_STARTFENSTER})
list(APPEND inhalt ${site}/index.html ${bilder})

# The quiz for learning platforms: a SCORM package of each version beside the folder, holding
# the files above but the page's own (lernplattform/lernplattform.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/lernplattform/lernplattform.cmake)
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
include(${CMAKE_CURRENT_LIST_DIR}/bau/komprimieren.cmake)
web_komprimiert(komprimiert ${site} index.html ${WEB_SEITE_NAMEN} webdesign-quiz.js webdesign-quiz.wasm offline.js)
list(APPEND inhalt ${komprimiert})

# The folder serves itself compressed, with Debian's caddy: "caddy run" inside it (docs/browser.md).
add_custom_command(OUTPUT ${site}/Caddyfile
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_LIST_DIR}/server/Caddyfile ${site}/Caddyfile
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/server/Caddyfile
    VERBATIM)
list(APPEND inhalt ${site}/Caddyfile)

string(JOIN "," dateien ${inhalt})
add_custom_target(site ALL
    COMMAND ${CMAKE_COMMAND} -DORDNER=${site} -DDATEIEN=${dateien} -P ${CMAKE_CURRENT_LIST_DIR}/bau/aufraeumen.cmake
    DEPENDS ${inhalt}
    COMMENT "The web folder, its files alone: ${site}"
    VERBATIM)
