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

# The test hook of plattform_web.cpp is an embind function; the page is our own, not Qt's.
target_link_options(webdesign-quiz PRIVATE --bind)

set(site ${CMAKE_BINARY_DIR}/site)
add_custom_command(TARGET webdesign-quiz POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${site}
    COMMAND ${CMAKE_COMMAND} -E copy
            ${CMAKE_CURRENT_SOURCE_DIR}/web/index.html
            ${CMAKE_CURRENT_BINARY_DIR}/qtloader.js
            $<TARGET_FILE_DIR:webdesign-quiz>/webdesign-quiz.js
            $<TARGET_FILE_DIR:webdesign-quiz>/webdesign-quiz.wasm
            ${PROJECT_SOURCE_DIR}/assets/programm-32.png
            ${site}
    VERBATIM)
