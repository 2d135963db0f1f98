# What the Windows programs carry besides their code: the icon, rendered from
# the drawing (the largest size kept as PNG, as Windows reads it), and the
# version information, in one resource file a program.
enable_language(RC)

find_program(RSVG_CONVERT rsvg-convert)
find_program(ICOTOOL icotool)
if(NOT RSVG_CONVERT OR NOT ICOTOOL)
    message(FATAL_ERROR "The Windows icon needs rsvg-convert (librsvg2-bin) and icotool (icoutils)")
endif()

set(RACELENS_ICO ${CMAKE_BINARY_DIR}/packaging/racelens.ico)
set(racelens_icon_pngs)
set(racelens_small_pngs)
foreach(size 16 24 32 48 64 256)
    set(png ${CMAKE_BINARY_DIR}/packaging/icon-${size}.png)
    add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
        COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} ${PROJECT_SOURCE_DIR}/packaging/racelens.svg
                -o ${png}
        DEPENDS ${PROJECT_SOURCE_DIR}/packaging/racelens.svg)
    list(APPEND racelens_icon_pngs ${png})
    if(size EQUAL 256)
        set(racelens_large_png ${png})
    else()
        list(APPEND racelens_small_pngs ${png})
    endif()
endforeach()
add_custom_command(OUTPUT ${RACELENS_ICO}
    COMMAND ${ICOTOOL} -c -o ${RACELENS_ICO} ${racelens_small_pngs} -r ${racelens_large_png}
    DEPENDS ${racelens_icon_pngs}
    COMMENT "Making the Windows icon")
add_custom_target(racelens_ico DEPENDS ${RACELENS_ICO})

# racelens_windows_resources(TARGET DESCRIPTION): the icon and the version
# information of one program.
function(racelens_windows_resources target description)
    set(RC_NAME ${target})
    set(RC_DESCRIPTION ${description})
    set(RC_ICON ${RACELENS_ICO})
    set(rc ${CMAKE_BINARY_DIR}/packaging/${target}.rc)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/program.rc.in ${rc} @ONLY)
    target_sources(${target} PRIVATE ${rc})
    set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${RACELENS_ICO})
    add_dependencies(${target} racelens_ico)
endfunction()

# Qt is linked in statically, with the Windows platform plugin only; a
# program that is to run offscreen (the tests, a check of the installed
# program) takes that plugin in too.
function(racelens_import_offscreen target)
    qt_import_plugins(${target} INCLUDE Qt6::QOffscreenIntegrationPlugin)
endfunction()

# The environment of a Qt test under Wine: the offscreen platform reads its
# fonts from one folder, Debian's DejaVu fonts through Wine's drive Z:.
set(RACELENS_WINE_QT_FONTS "QT_QPA_FONTDIR=Z:/usr/share/fonts/truetype/dejavu")
