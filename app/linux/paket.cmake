# Read by cpack before it packs (CPACK_PROJECT_CONFIG_FILE). The .deb's library dependencies come
# from dpkg-shlibdeps, in the package names of the release it is built on, and cpack finds the
# programs to ask it about with file; without them cpack would quietly make a package that names
# none of those libraries, or stop deep in its own script.
if(CPACK_GENERATOR STREQUAL "DEB")
    find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
    find_program(FILE_PROGRAMM file)
    if(NOT DPKG_SHLIBDEPS OR NOT FILE_PROGRAMM)
        message(FATAL_ERROR "cpack: the .deb takes its dependencies from dpkg-shlibdeps and file; install dpkg-dev and file")
    endif()
endif()
