# Installs the build into a fresh folder and checks what lands there; validates the desktop
# entry and the metainfo with the desktop's own tools when they are installed.
# Called as: cmake -DBAU=<build dir> -DZIEL=<empty dir> -DAPP_ID=<id> -P installation.cmake
file(REMOVE_RECURSE ${ZIEL})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BAU} --prefix ${ZIEL}
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE fehler)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "install failed: ${fehler}")
endif()

set(erwartet
    bin/webdesign-quiz
    share/applications/${APP_ID}.desktop
    share/metainfo/${APP_ID}.metainfo.xml
    share/icons/hicolor/32x32/apps/${APP_ID}.png
    share/icons/hicolor/scalable/apps/${APP_ID}.svg)
foreach(datei IN LISTS erwartet)
    if(NOT EXISTS ${ZIEL}/${datei})
        message(FATAL_ERROR "not installed: ${datei}")
    endif()
endforeach()

file(READ ${ZIEL}/share/applications/${APP_ID}.desktop eintrag)
foreach(zeile "Name=Grundlagen des Webdesigns" "Exec=webdesign-quiz" "Icon=${APP_ID}" "Categories=Education;")
    string(FIND "${eintrag}" "${zeile}" stelle)
    if(stelle EQUAL -1)
        message(FATAL_ERROR "desktop entry lacks '${zeile}'")
    endif()
endforeach()

# The 32 x 32 icon really is 32 x 32 (PNG header: width and height at bytes 16 to 23).
file(READ ${ZIEL}/share/icons/hicolor/32x32/apps/${APP_ID}.png kopf LIMIT 24 HEX)
string(SUBSTRING "${kopf}" 32 16 masse)
if(NOT masse STREQUAL "0000002000000020")
    message(FATAL_ERROR "32x32 icon has header ${masse}")
endif()

find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
if(DESKTOP_FILE_VALIDATE)
    execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${ZIEL}/share/applications/${APP_ID}.desktop
                    RESULT_VARIABLE rc OUTPUT_VARIABLE aus ERROR_VARIABLE aus)
    if(NOT rc EQUAL 0 OR NOT aus STREQUAL "")
        message(FATAL_ERROR "desktop-file-validate: ${aus}")
    endif()
    message(STATUS "desktop-file-validate: ok")
endif()
find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
    # --strict: any error, warning or info fails; pedantic hints do not.
    execute_process(COMMAND ${APPSTREAMCLI} validate --no-net --strict ${ZIEL}/share/metainfo/${APP_ID}.metainfo.xml
                    RESULT_VARIABLE rc OUTPUT_VARIABLE aus ERROR_VARIABLE aus)
    if(rc EQUAL 0)
        message(STATUS "appstreamcli validate: ok")
    else()
        # AppStream 1.0 asks for the developer element; AppStream before it (0.16 on Debian 12)
        # does not know it yet and reports it as an unknown tag, as an info. That one report,
        # alone, passes.
        string(REGEX MATCHALL "\n[EWI]: [^\n]*" befunde "\n${aus}")
        list(LENGTH befunde alle)
        list(FILTER befunde EXCLUDE REGEX "^\nI: [^:]+:[0-9]+: unknown-tag developer$")
        if(NOT alle EQUAL 1 OR befunde)
            message(FATAL_ERROR "appstreamcli validate: ${aus}")
        endif()
        message(STATUS "appstreamcli validate: ok (this AppStream predates the developer element)")
    endif()
endif()
