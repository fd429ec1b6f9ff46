# Each folder under src/ is one floor of the stack and one static library,
# pyrelume_<folder>, that links only the floors below it.
#
# Code includes its headers as "folder/file.h". Were src/ itself on the
# include path, every folder would see every other and nothing would stop an
# include running up the stack. Instead each library gets a root of its own
# in the build tree holding a single link, <folder> -> src/<folder>, as its
# public include directory: a file sees its own floor and the floors its
# library links, and an upward include fails to compile.
#
#   pyrelume_folder_library(<folder> [SOURCES shared...] [X11 files...] [WIN32 files...])
#
# The home's list is chosen here, once, from PYRELUME_PLATFORM. A file whose
# name says it belongs to one home (_win32, or _x11 and _posix) in any other
# list stops the configuration: built for the wrong system it would either
# fail late or, worse, quietly stand in for the right one.
function(pyrelume_folder_library folder)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;X11;WIN32")
    foreach(file IN LISTS arg_SOURCES arg_X11)
        if(file MATCHES "_win32\\.(cpp|h)$")
            message(FATAL_ERROR "src/${folder}: ${file} is Windows code; list it under WIN32")
        endif()
    endforeach()
    foreach(file IN LISTS arg_SOURCES arg_WIN32)
        if(file MATCHES "_(x11|posix)\\.(cpp|h)$")
            message(FATAL_ERROR "src/${folder}: ${file} is X11/POSIX code; list it under X11")
        endif()
    endforeach()
    if(PYRELUME_PLATFORM STREQUAL "x11")
        set(home_sources ${arg_X11})
    else()
        set(home_sources ${arg_WIN32})
    endif()

    set(target pyrelume_${folder})
    add_library(${target} STATIC ${arg_SOURCES} ${home_sources})
    set(root ${CMAKE_BINARY_DIR}/include_roots/${folder})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
    target_include_directories(${target} PUBLIC ${root})
endfunction()
