# lernplattform_paket(VERSION VARIABLE FILE...): the quiz as a SCORM package of that version
# (1.2 or 2004) for a learning platform, which takes it as a zip with imsmanifest.xml at its root:
# build-folder/webdesign-quiz-scorm12.zip (or -scorm2004.zip), made from the folder beside it
# (scorm12/). It holds the given files of the web folder and the page made for it: no app, no
# worker (one kept under a platform's upload path would go on serving an old upload), no
# compressed copies (platforms serve the files themselves), and the page speaks that version
# alone. VARIABLE gets the zip. Needs seite.cmake and the start window's picture (WEB_STARTFENSTER).
function(lernplattform_paket fassung variable)
    set(hier ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
    string(REPLACE "." "" name scorm${fassung})
    set(ordner ${CMAKE_BINARY_DIR}/${name})
    set(zip ${CMAKE_BINARY_DIR}/webdesign-quiz-${name}.zip)

    set(APP_KOPF "")
    set(SCORM ${fassung})
    # Served by the platform, without the site's headers: the page carries its policy itself.
    set(SICHERHEIT "<meta http-equiv=\"Content-Security-Policy\" content=\"${WEB_CSP_SEITE}\">\n")
    web_vorlage(${CMAKE_CURRENT_BINARY_DIR}/${name}/index.html.in)
    web_seite(${CMAKE_CURRENT_BINARY_DIR}/${name}/index.html.in ${CMAKE_CURRENT_BINARY_DIR}/${name}/index.html
              webdesign-quiz ${WEB_STARTFENSTER})
    set(namen index.html)
    set(dateien)
    foreach(datei ${ARGN})
        get_filename_component(dateiname ${datei} NAME)
        if(NOT dateiname STREQUAL "index.html")
            list(APPEND namen ${dateiname})
            list(APPEND dateien ${datei})
        endif()
    endforeach()
    # Every file of the package listed in its manifest, by its path inside the package.
    set(DATEIEN)
    foreach(dateiname ${namen})
        string(APPEND DATEIEN "\n      <file href=\"${dateiname}\"/>")
    endforeach()
    configure_file(${hier}/imsmanifest-${name}.xml ${CMAKE_CURRENT_BINARY_DIR}/${name}/imsmanifest.xml @ONLY)

    list(TRANSFORM namen PREPEND ${ordner}/ OUTPUT_VARIABLE kopien)
    add_custom_command(OUTPUT ${kopien} ${ordner}/imsmanifest.xml
        COMMAND ${CMAKE_COMMAND} -E make_directory ${ordner}
        COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_BINARY_DIR}/${name}/index.html
                ${CMAKE_CURRENT_BINARY_DIR}/${name}/imsmanifest.xml ${dateien} ${ordner}
        DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/${name}/index.html ${CMAKE_CURRENT_BINARY_DIR}/${name}/imsmanifest.xml
                ${dateien}
        VERBATIM)
    # The zip of these files alone, the manifest first, with the build's files' times.
    add_custom_command(OUTPUT ${zip}
        COMMAND ${CMAKE_COMMAND} -E rm -f ${zip}
        COMMAND ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip imsmanifest.xml ${namen}
        WORKING_DIRECTORY ${ordner}
        DEPENDS ${kopien} ${ordner}/imsmanifest.xml
        COMMENT "The SCORM ${fassung} package: ${zip}"
        VERBATIM)
    set(${variable} ${zip} PARENT_SCOPE)
endfunction()
