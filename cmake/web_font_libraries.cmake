# zlib and FreeType for the web edition: the font readers' libraries, built
# for WebAssembly with the Emscripten toolchain of this build from Debian
# bookworm's own source packages. Each tarball is pinned by the SHA-256 that
# Debian lists for it in bookworm (the source package's .dsc, which the
# source index dists/bookworm/main/source/Sources repeats), so a download is
# used only when it is exactly Debian's; plain http is enough with the hash
# checked.
# The tarballs are kept in MARBETA_WEB_DOWNLOAD_DIR, which `make web` puts
# beside its build tree, so that a clean build does not fetch them again.
include(ExternalProject)

set(MARBETA_WEB_DOWNLOAD_DIR "${CMAKE_BINARY_DIR}/downloads" CACHE PATH
    "Where the web edition's downloaded source tarballs are kept")
set(web_prefix ${CMAKE_BINARY_DIR}/web-libraries)
set(web_zlib_library ${web_prefix}/lib/libz.a)
set(web_freetype_library ${web_prefix}/lib/libfreetype.a)
# Small before fast: the libraries only read a font now and then.
set(web_cmake_args
  -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE}
  -DCMAKE_BUILD_TYPE=MinSizeRel
  -DCMAKE_INSTALL_PREFIX=${web_prefix}
  -DBUILD_SHARED_LIBS=OFF)

# zlib through a build of its own (cmake/web_zlib), which makes the static
# library alone.
ExternalProject_Add(web_zlib
  URL http://deb.debian.org/debian/pool/main/z/zlib/zlib_1.2.13.dfsg.orig.tar.bz2
  URL_HASH SHA256=71feb7947e3c00ef125f83b79a4e529bde31171e5babe48b391f06758d1ab0a1
  DOWNLOAD_DIR ${MARBETA_WEB_DOWNLOAD_DIR}
  DOWNLOAD_NO_PROGRESS ON
  DOWNLOAD_EXTRACT_TIMESTAMP ON
  CONFIGURE_COMMAND ${CMAKE_COMMAND} -S ${CMAKE_SOURCE_DIR}/cmake/web_zlib -B <BINARY_DIR>
                    ${web_cmake_args} -DZLIB_SOURCE_DIR=<SOURCE_DIR>
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR>
  INSTALL_COMMAND ${CMAKE_COMMAND} --install <BINARY_DIR>
  BUILD_BYPRODUCTS ${web_zlib_library})

# FreeType with the BDF driver alone (cmake/freetype_modules.h in place of
# its list of modules), its gzip stream through the zlib above, and none of
# its other outside libraries.
ExternalProject_Add(web_freetype
  URL http://deb.debian.org/debian/pool/main/f/freetype/freetype_2.12.1+dfsg.orig.tar.xz
  URL_HASH SHA256=7dedb6b9adf331559daea614a83b8de42a753e685ec8e1c4bdb4529eb880b0d1
  DOWNLOAD_DIR ${MARBETA_WEB_DOWNLOAD_DIR}
  DOWNLOAD_NO_PROGRESS ON
  DOWNLOAD_EXTRACT_TIMESTAMP ON
  DEPENDS web_zlib
  PATCH_COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/cmake/freetype_modules.h
                <SOURCE_DIR>/include/freetype/config/ftmodule.h
  CMAKE_ARGS ${web_cmake_args}
    -DFT_REQUIRE_ZLIB=ON -DZLIB_INCLUDE_DIR=${web_prefix}/include
    -DZLIB_LIBRARY=${web_zlib_library}
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  BUILD_BYPRODUCTS ${web_freetype_library})
# A change to the list of modules patches and builds FreeType again.
ExternalProject_Add_StepDependencies(web_freetype patch ${CMAKE_SOURCE_DIR}/cmake/freetype_modules.h)

# The targets the folders link, as find_package makes them natively. Their
# include directories exist before the libraries are built, as CMake asks.
file(MAKE_DIRECTORY ${web_prefix}/include/freetype2)
add_library(ZLIB::ZLIB STATIC IMPORTED)
set_target_properties(ZLIB::ZLIB PROPERTIES
  IMPORTED_LOCATION ${web_zlib_library}
  INTERFACE_INCLUDE_DIRECTORIES ${web_prefix}/include)
add_dependencies(ZLIB::ZLIB web_zlib)
add_library(Freetype::Freetype STATIC IMPORTED)
set_target_properties(Freetype::Freetype PROPERTIES
  IMPORTED_LOCATION ${web_freetype_library}
  INTERFACE_INCLUDE_DIRECTORIES ${web_prefix}/include/freetype2
  INTERFACE_LINK_LIBRARIES ZLIB::ZLIB)
add_dependencies(Freetype::Freetype web_freetype)
# FreeType and zlib never reach a wait of the page, yet Asyncify would
# instrument each of their functions that calls through a pointer (FreeType's
# drivers and streams), which nearly doubles FreeType's code: the list leaves
# out their functions, zlib's too, as Emscripten takes one list for the
# program.
set(web_asyncify_remove ${CMAKE_SOURCE_DIR}/cmake/web_font_libraries_asyncify_remove.txt)
set_target_properties(Freetype::Freetype PROPERTIES
  INTERFACE_LINK_OPTIONS "-sASYNCIFY_REMOVE=@${web_asyncify_remove}"
  INTERFACE_LINK_DEPENDS ${web_asyncify_remove})
