# web_schriften(TARGET): the fonts of the program in the browser, as a resource under :/schriften.
# Qt brings only Bitstream Vera to the browser: "Arial" is Liberation Sans, as on the Linux desktop
# (Arial's metrics; a wider face would clip the texts). Debian's fonts-liberation2 has them. The
# quiz's texts are fixed and German: of each face come only the characters of German texts (Basic
# Latin, Latin-1, general punctuation, the euro sign), with their outlines, hinting, kerning and
# names unchanged, 45 KB instead of 400.
find_program(PYFTSUBSET pyftsubset REQUIRED)
function(web_schriften ziel)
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
    qt_add_resources(${ziel} schriften PREFIX /schriften FILES ${schriften})
endfunction()
