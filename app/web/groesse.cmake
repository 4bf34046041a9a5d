# In the browser every byte of the program goes over the network to each pupil: its own code is
# compiled for size, and its link optimises it together with the toolkit's (built as bitcode for
# that, tools/qt-cross.sh), for size. Full link-time optimisation, not thin: Debian's emscripten
# brings its system libraries prebuilt for that one only. The bare window of the browser
# benchmark is built the same way (bench/web/).
foreach(sprache C CXX)
    string(REGEX REPLACE "-O[0-3sz]" "-Oz" CMAKE_${sprache}_FLAGS_RELEASE "${CMAKE_${sprache}_FLAGS_RELEASE}")
endforeach()
add_compile_options(-flto)
add_link_options(-flto -Oz)
