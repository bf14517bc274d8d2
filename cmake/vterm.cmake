# libvterm built from Debian's source package, for the cross-built tests
# (Debian ships it compiled only for Linux).
enable_language(C)
if(NOT DOORS_VTERM_SOURCE OR NOT EXISTS ${DOORS_VTERM_SOURCE}/src/vterm.c)
  message(FATAL_ERROR "DOORS_VTERM_SOURCE must name libvterm's sources (scripts/ensure-windows-deps prints it)")
endif()
file(GLOB vterm_srcs ${DOORS_VTERM_SOURCE}/src/*.c)
add_library(vterm STATIC ${vterm_srcs})
target_include_directories(vterm PUBLIC ${DOORS_VTERM_SOURCE}/include)
set_target_properties(vterm PROPERTIES C_STANDARD 99)
target_compile_options(vterm PRIVATE -w)
