# TinyXML ships no CMake build; this one makes the static library the programs link.
cmake_minimum_required(VERSION 3.25)
project(tinyxml CXX)
add_library(tinyxml STATIC tinyxml.cpp tinyxmlerror.cpp tinyxmlparser.cpp tinystr.cpp)
# Every consumer must agree on the class layout, so the STL switch is part of the interface.
target_compile_definitions(tinyxml PUBLIC TIXML_USE_STL)
install(TARGETS tinyxml ARCHIVE DESTINATION lib)
install(FILES tinyxml.h tinystr.h DESTINATION include)
