# The quiz for the browser (Qt for WebAssembly): the program, its page and what the page loads,
# gathered in build-folder/site, ready to copy to any static web server.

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

# The test hook of plattform_web.cpp is an embind function; the page is our own, not Qt's.
target_link_options(webdesign-quiz PRIVATE --bind)

# The names of the program's functions, in a map beside it (for bench/web/anteile.py; the map
# is not part of the site). The program is built for size (groesse.cmake).
target_link_options(webdesign-quiz PRIVATE --emit-symbol-map)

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
    BYPRODUCTS ${site}/index.html ${site}/qtloader.js ${site}/webdesign-quiz.js ${site}/webdesign-quiz.wasm
    VERBATIM)

# Beside its large files, the same compressed.
include(${CMAKE_CURRENT_SOURCE_DIR}/web/komprimieren.cmake)
web_komprimiert(site-komprimiert ${site} index.html qtloader.js webdesign-quiz.js webdesign-quiz.wasm)

# The folder serves itself compressed, with Debian's caddy: "caddy run" inside it (docs/browser.md).
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/web/Caddyfile ${site}/Caddyfile COPYONLY)
