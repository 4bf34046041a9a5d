# The quiz for the browser (Qt for WebAssembly): the program, its page and what the page loads,
# gathered in build-folder/site, ready to copy to any static web server.

# Qt brings only DejaVu fonts to the browser: "Arial" is Liberation Sans, as on the Linux desktop
# (Arial's metrics; a wider face would clip the texts). Debian's fonts-liberation2 has them.
set(liberation /usr/share/fonts/truetype/liberation2)
foreach(schnitt Regular Bold)
    set_source_files_properties(${liberation}/LiberationSans-${schnitt}.ttf
        PROPERTIES QT_RESOURCE_ALIAS LiberationSans-${schnitt}.ttf)
endforeach()
qt_add_resources(webdesign-quiz schriften PREFIX /schriften FILES
    ${liberation}/LiberationSans-Regular.ttf ${liberation}/LiberationSans-Bold.ttf)

# The page calls the accessibility bridge (zugang_web.cpp) through embind; the page is our own,
# not Qt's.
target_link_options(webdesign-quiz PRIVATE --bind)

# The folder is a build result of its own: any of its sources changed, the page, the script of
# the accessibility counterpart, the icon, Qt's loader or the program, and it is made anew. The
# program is its .js and .wasm, which every link writes together; the build knows the .js.
set(site ${CMAKE_BINARY_DIR}/site)
set(quellen
    ${CMAKE_CURRENT_SOURCE_DIR}/web/index.html
    ${CMAKE_CURRENT_SOURCE_DIR}/web/zugang.js
    ${PROJECT_SOURCE_DIR}/assets/programm-32.png
    ${CMAKE_CURRENT_BINARY_DIR}/qtloader.js)
set(inhalt)
foreach(datei index.html zugang.js programm-32.png qtloader.js webdesign-quiz.js webdesign-quiz.wasm)
    list(APPEND inhalt ${site}/${datei})
endforeach()
add_custom_command(OUTPUT ${inhalt}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${site}
    COMMAND ${CMAKE_COMMAND} -E copy ${quellen}
            $<TARGET_FILE:webdesign-quiz> $<TARGET_FILE_DIR:webdesign-quiz>/webdesign-quiz.wasm ${site}
    DEPENDS webdesign-quiz ${quellen}
    COMMENT "The web folder: ${site}"
    VERBATIM)
add_custom_target(site ALL DEPENDS ${inhalt})
