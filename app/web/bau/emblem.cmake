# web_emblem(FOLDER VARIABLE): the emblem's pictures in FOLDER, one resource file per scale
# (emblem-PERCENT.rcc, QUIZ_EMBLEM_SKALEN), read by the program under ":/emblem" as on the desktop;
# the page loads the one of the screen. VARIABLE gets the files.
function(web_emblem ordner variable)
    set(rcc)
    foreach(prozent ${QUIZ_EMBLEM_SKALEN})
        set(qrc ${CMAKE_CURRENT_BINARY_DIR}/emblem-${prozent}.qrc)
        set(dateien)
        foreach(png ${QUIZ_EMBLEM_${prozent}})
            get_filename_component(name ${png} NAME)
            string(APPEND dateien "<file alias=\"${name}\">${png}</file>")
        endforeach()
        file(WRITE ${qrc} "<RCC><qresource prefix=\"/emblem\">${dateien}</qresource></RCC>\n")
        add_custom_command(OUTPUT ${ordner}/emblem-${prozent}.rcc
            COMMAND ${CMAKE_COMMAND} -E make_directory ${ordner}
            COMMAND Qt6::rcc --binary --no-compress -o ${ordner}/emblem-${prozent}.rcc ${qrc}
            DEPENDS ${QUIZ_EMBLEM_${prozent}} emblem_bilder ${qrc}
            VERBATIM)
        list(APPEND rcc ${ordner}/emblem-${prozent}.rcc)
    endforeach()
    set(${variable} ${rcc} PARENT_SCOPE)
endfunction()
