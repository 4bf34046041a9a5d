# web_app(FOLDER VARIABLE FILE...): the web folder as an app, which schools put on tablets and
# Chromebooks as an icon and which works without a network once it has been loaded
# (docs/browser.md): its manifest, the program's icon at the sizes they ask for, and the service
# worker that keeps the given files of the folder and these (offline.js, written by
# offline.cmake). VARIABLE gets the files it adds. Renders with the build machine's svgbild
# (QUIZ_SVGBILD).
#
# The icons: the program's own, round on transparent corners, at 192 and 512 pixels; and "voll",
# the square filled with the program's navy (aussehen::Navy, the manifest's theme colour), for
# systems that cut an icon to a shape of their own (the manifest's "maskable": 82 % puts the
# disc inside the middle circle that every such shape keeps, 80 % of the side) and for the
# iPad's home screen, which would put a transparent icon on black.
#
# WEB_APP_KOPF: what the head of the folder's page (index.html: @APP_KOPF@) links for the app.
set(WEB_APP_KOPF [=[<link rel="manifest" href="manifest.webmanifest">
<meta name="theme-color" content="#000080">
<link rel="apple-touch-icon" href="programm-voll-180.png">
<meta name="mobile-web-app-capable" content="yes">
<meta name="apple-mobile-web-app-capable" content="yes">
<meta name="apple-mobile-web-app-title" content="Webdesign-Quiz">]=])
function(web_app ordner variable)
    if(NOT QUIZ_SVGBILD)
        message(FATAL_ERROR "The web folder's icons need the build machine's svgbild: -DQUIZ_SVGBILD=/path/to/svgbild")
    endif()
    set(hier ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
    set(svg ${hier}/../../../assets/programm.svg)
    set(neu)
    foreach(bild 192 512 voll-180 voll-512)
        string(REGEX MATCH "[0-9]+$" seite ${bild})
        set(grund)
        if(bild MATCHES "^voll-")
            set(grund "#000080" 82)
        endif()
        add_custom_command(OUTPUT ${ordner}/programm-${bild}.png
            COMMAND ${CMAKE_COMMAND} -E make_directory ${ordner}
            COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
                    ${QUIZ_SVGBILD} ${svg} ${ordner}/programm-${bild}.png ${seite} ${seite} ${grund}
            DEPENDS ${svg} ${QUIZ_SVGBILD}
            VERBATIM)
        list(APPEND neu ${ordner}/programm-${bild}.png)
    endforeach()
    add_custom_command(OUTPUT ${ordner}/manifest.webmanifest
        COMMAND ${CMAKE_COMMAND} -E copy ${hier}/manifest.webmanifest ${ordner}/manifest.webmanifest
        DEPENDS ${hier}/manifest.webmanifest
        VERBATIM)
    list(APPEND neu ${ordner}/manifest.webmanifest)

    set(dateien ${ARGN} ${neu})
    set(namen)
    foreach(datei ${dateien})
        get_filename_component(name ${datei} NAME)
        list(APPEND namen ${name})
    endforeach()
    string(JOIN "," liste ${namen})
    add_custom_command(OUTPUT ${ordner}/offline.js
        COMMAND ${CMAKE_COMMAND} -DORDNER=${ordner} -DDATEIEN=${liste} -P ${hier}/offline.cmake
        DEPENDS ${dateien} ${hier}/offline.js ${hier}/offline.cmake
        COMMENT "The web folder's service worker: ${ordner}/offline.js"
        VERBATIM)
    set(${variable} ${neu} ${ordner}/offline.js PARENT_SCOPE)
endfunction()
