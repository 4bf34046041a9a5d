# The program on Linux and other Unix desktops, installed like any desktop application: the
# program, its menu entry, its icon, and the description that software centres show. The .deb
# (cpack) takes them from here; linux/paket.cmake checks what it needs before it packs.
target_sources(webdesign-quiz PRIVATE ${CMAKE_CURRENT_LIST_DIR}/plattform_linux.cpp)

install(TARGETS webdesign-quiz RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${QUIZ_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${CMAKE_CURRENT_LIST_DIR}/${QUIZ_APP_ID}.metainfo.xml.in ${QUIZ_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${QUIZ_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(groesse 16 32 64)
    install(FILES ${PROJECT_SOURCE_DIR}/assets/programm-${groesse}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${groesse}x${groesse}/apps RENAME ${QUIZ_APP_ID}.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/assets/programm.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${QUIZ_APP_ID}.svg)
