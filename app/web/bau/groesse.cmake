# In the browser every byte of the program goes over the network to each pupil: its own code is
# compiled for size, and its link optimises it together with the C and C++ runtime (link-time
# optimisation), for size. Full link-time optimisation, not thin: Debian's emscripten brings its
# system libraries prebuilt for that one only. Its linker (LLVM 14) may give a virtual function
# that only bitcode defines a wrong type, which the program meets at run time as "null
# function"; it warns when it does, and the warning fails the link. The bare window of the
# browser benchmark is built the same way (bench/web/).
foreach(sprache C CXX)
    string(REGEX REPLACE "-O[0-3sz]" "-Oz" CMAKE_${sprache}_FLAGS_RELEASE "${CMAKE_${sprache}_FLAGS_RELEASE}")
endforeach()
add_compile_options(-flto)
add_link_options(-flto -Oz -Wl,--fatal-warnings)
