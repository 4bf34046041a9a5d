# web_startbild(FOLDER VARIABLE TEMPLATE PROGRAM-TARGET FILE...): the start window as the program
# draws it, at each of the emblem's scales, for the page to show while the program loads:
# photographed at build time in headless Chromium (startbild.py) from a page written from
# TEMPLATE that has no such picture, loading the given files of the folder. The pictures are
# copied into FOLDER; VARIABLE gets them, and WEB_STARTFENSTER (set in the caller's scope) the
# file with their place and the window's counterpart, for the page (seite.cmake: web_seite).
find_program(QUIZ_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
set(WEB_STARTBILD_WERKZEUG ${CMAKE_CURRENT_LIST_DIR}/startbild.py ${CMAKE_CURRENT_LIST_DIR}/werkzeug.py
    ${CMAKE_CURRENT_LIST_DIR}/mitschrift.js ${CMAKE_CURRENT_LIST_DIR}/../server/Caddyfile)
function(web_startbild ordner variable vorlage programm)
    set(startbild ${CMAKE_CURRENT_BINARY_DIR}/startbild)
    web_seite(${vorlage} ${startbild}/seite/index.html ${programm})
    string(JOIN "," skalen ${QUIZ_EMBLEM_SKALEN})
    set(bilder)
    set(kopien)
    foreach(prozent ${QUIZ_EMBLEM_SKALEN})
        foreach(name start-${prozent}.webp start-knopf-${prozent}.webp)
            list(APPEND bilder ${startbild}/${name})
            list(APPEND kopien ${ordner}/${name})
        endforeach()
    endforeach()
    # The project's root on the path: the script imports the build's tools from app/web/bau.
    add_custom_command(OUTPUT ${bilder} ${startbild}/startfenster.json
        COMMAND ${CMAKE_COMMAND} -E env PYTHONPATH=${PROJECT_SOURCE_DIR}
                ${QUIZ_PYTHON} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/startbild.py ${startbild} ${skalen}
                ${startbild}/seite/index.html ${ARGN}
        DEPENDS ${WEB_STARTBILD_WERKZEUG} ${startbild}/seite/index.html ${ARGN}
        COMMENT "The start window's pictures: ${startbild}"
        VERBATIM)
    add_custom_command(OUTPUT ${kopien}
        COMMAND ${CMAKE_COMMAND} -E copy ${bilder} ${ordner}
        DEPENDS ${bilder}
        VERBATIM)
    set(${variable} ${kopien} PARENT_SCOPE)
    set(WEB_STARTFENSTER ${startbild}/startfenster.json PARENT_SCOPE)
endfunction()
