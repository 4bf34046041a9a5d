# The program on Windows: a GUI program with its icon and version information, and its installer
# package.

# quiz_msi(FILE VERSION): the Windows installer package of the program as FILE in the build
# folder, with that version (major.minor.patch). Each package gets a product code of its own; the
# upgrade code never changes, so that a package replaces any of the same or an older version.
function(quiz_msi datei version)
    string(REPLACE "." ";" teile ${version})
    list(GET teile 2 patch)
    math(EXPR patch "${patch} + 1")
    list(POP_BACK teile)
    list(APPEND teile ${patch})
    # The first version above this one: wixl 0.101 cannot make a maximum inclusive.
    string(JOIN "." QUIZ_MSI_VERSION_DANACH ${teile})
    set(QUIZ_MSI_VERSION ${version})
    set(msi_dir ${CMAKE_CURRENT_BINARY_DIR}/${datei}.d)
    set(vorlage ${PROJECT_SOURCE_DIR}/app/windows/webdesign-quiz.wxs.in)
    configure_file(${vorlage} ${msi_dir}/webdesign-quiz.wxs @ONLY)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${datei}
        COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:webdesign-quiz> ${PROJECT_SOURCE_DIR}/assets/programm.ico ${msi_dir}
        COMMAND ${WIXL} -a x64 -o ${CMAKE_BINARY_DIR}/${datei} webdesign-quiz.wxs
        WORKING_DIRECTORY ${msi_dir}
        DEPENDS webdesign-quiz ${vorlage} ${PROJECT_SOURCE_DIR}/assets/programm.ico
        VERBATIM)
endfunction()

configure_file(${CMAKE_CURRENT_LIST_DIR}/webdesign-quiz.rc.in webdesign-quiz.rc @ONLY)
target_sources(webdesign-quiz PRIVATE ${CMAKE_CURRENT_LIST_DIR}/plattform_windows.cpp
               ${CMAKE_CURRENT_BINARY_DIR}/webdesign-quiz.rc)
set_target_properties(webdesign-quiz PROPERTIES WIN32_EXECUTABLE ON)
target_link_options(webdesign-quiz PRIVATE $<$<CONFIG:Release>:-s>)

find_program(WIXL wixl REQUIRED)
quiz_msi(webdesign-quiz.msi ${PROJECT_VERSION})
add_custom_target(msi ALL DEPENDS ${CMAKE_BINARY_DIR}/webdesign-quiz.msi)
