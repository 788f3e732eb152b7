# Imported targets for the libraries built by tools/deps.sh into VEMO_DEPS.
if(NOT VEMO_DEPS OR NOT EXISTS "${VEMO_DEPS}/.complete")
  message(FATAL_ERROR "VEMO_DEPS must name a finished dependency prefix (run tools/deps.sh)")
endif()

find_package(GTest CONFIG REQUIRED)
find_package(jsoncpp CONFIG REQUIRED)

add_library(dep_openssl INTERFACE)
target_include_directories(dep_openssl SYSTEM INTERFACE ${VEMO_DEPS}/include)
target_link_libraries(dep_openssl INTERFACE
  ${VEMO_DEPS}/lib/libssl.a ${VEMO_DEPS}/lib/libcrypto.a ws2_32 crypt32 advapi32 user32)

# An imported library rather than a bare file, so every link line puts OpenSSL after libcurl even
# when another library brought OpenSSL in earlier.
add_library(dep_libcurl STATIC IMPORTED)
set_target_properties(dep_libcurl PROPERTIES IMPORTED_LOCATION ${VEMO_DEPS}/lib/libcurl.a
  INTERFACE_LINK_LIBRARIES "dep_openssl;bcrypt;crypt32;ws2_32")
add_library(dep_curl INTERFACE)
target_compile_definitions(dep_curl INTERFACE CURL_STATICLIB)
target_link_libraries(dep_curl INTERFACE dep_libcurl)

add_library(dep_jsoncpp INTERFACE)
target_link_libraries(dep_jsoncpp INTERFACE jsoncpp_static)

add_library(dep_tinyxml INTERFACE)
target_compile_definitions(dep_tinyxml INTERFACE TIXML_USE_STL)
target_include_directories(dep_tinyxml SYSTEM INTERFACE ${VEMO_DEPS}/include)
target_link_libraries(dep_tinyxml INTERFACE ${VEMO_DEPS}/lib/libtinyxml.a)

# Header-only libraries come through a folder of links: the host's /usr/include holds glibc.
get_filename_component(VEMO_HEADER_ONLY "${VEMO_DEPS}/../include-hdronly" ABSOLUTE)
add_library(dep_rapidjson INTERFACE)
target_include_directories(dep_rapidjson SYSTEM INTERFACE ${VEMO_HEADER_ONLY})

add_library(dep_websocketpp INTERFACE)
target_include_directories(dep_websocketpp SYSTEM INTERFACE ${VEMO_HEADER_ONLY})
# WebSocket++ refuses <thread> under mingw unless told; the posix thread model makes it safe.
target_compile_definitions(dep_websocketpp INTERFACE ASIO_STANDALONE _WEBSOCKETPP_CPP11_STL_ _WEBSOCKETPP_CPP11_THREAD_)
target_link_libraries(dep_websocketpp INTERFACE ws2_32 mswsock)

# 7-Zip's interface headers, used in place in its source tree, and its extract-only plug-in.
add_library(dep_7zip_headers INTERFACE)
target_include_directories(dep_7zip_headers SYSTEM INTERFACE ${VEMO_DEPS}/include/7zip-cpp)
set(VEMO_7ZIP_PLUGIN ${VEMO_DEPS}/bin/7zxa.dll CACHE INTERNAL "7-Zip extract-only plug-in")
