# web_komprimiert(VARIABLE FOLDER FILE...): beside each named file of the web folder, the same
# compressed as web servers send it to a browser that accepts it (docs/browser.md shows how): Brotli at
# its best, which browsers take over HTTPS and from localhost, and gzip by zopfli, a few per cent
# smaller than gzip -9, for plain HTTP. VARIABLE gets the files it makes.
find_program(BROTLI brotli REQUIRED)
find_program(ZOPFLI zopfli REQUIRED)
function(web_komprimiert variable ordner)
    set(komprimiert)
    foreach(datei ${ARGN})
        add_custom_command(OUTPUT ${ordner}/${datei}.br
            COMMAND ${BROTLI} --best --force --output=${ordner}/${datei}.br ${ordner}/${datei}
            DEPENDS ${ordner}/${datei}
            VERBATIM)
        add_custom_command(OUTPUT ${ordner}/${datei}.gz
            COMMAND ${ZOPFLI} --i5 ${ordner}/${datei}
            DEPENDS ${ordner}/${datei}
            VERBATIM)
        list(APPEND komprimiert ${ordner}/${datei}.br ${ordner}/${datei}.gz)
    endforeach()
    set(${variable} ${komprimiert} PARENT_SCOPE)
endfunction()
