# Values the programs need that differ between a release and a test or demo build (hosts, page
# addresses, keys). They are cache values baked into one generated header; the defaults here are
# harmless placeholders, and real values are given on the configure line, never kept in the repository.
set(VEMO_SETTINGS_HEADER_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/VemoSettings.h.in ${VEMO_SETTINGS_HEADER_DIR}/VemoSettings.h @ONLY)
add_library(vemo_settings INTERFACE)
target_include_directories(vemo_settings INTERFACE ${VEMO_SETTINGS_HEADER_DIR})
