# Values the programs need that differ between a release and a test or demo build (hosts, page
# addresses, keys). They are cache values baked into one generated header; the defaults here are
# harmless placeholders, and real values are given on the configure line, never kept in the repository.
set(VEMO_SETTINGS_HEADER_DIR ${CMAKE_BINARY_DIR}/generated)
# The launcher's publisher PC API: its base address (scheme and host, no trailing slash), the
# 32-character key that signs its requests, and a CA file for https (empty: the system's store).
set(VEMO_PC_API_BASE_URL "https://pc-api.publisher.invalid" CACHE STRING "Launcher: publisher PC API base address")
set(VEMO_REQUEST_SIGN_KEY "placeholder-sign-key-00000000000" CACHE STRING "Launcher: request signing key")
set(VEMO_PC_API_CA_FILE "" CACHE STRING "Launcher: CA file for the PC API (Windows path)")
# Values baked into C string literals: backslashes of Windows paths and quotes escaped.
foreach(setting VEMO_PC_API_BASE_URL VEMO_REQUEST_SIGN_KEY VEMO_PC_API_CA_FILE)
  string(REPLACE "\\" "\\\\" ${setting}_C "${${setting}}")
  string(REPLACE "\"" "\\\"" ${setting}_C "${${setting}_C}")
endforeach()
# The launcher's package download: how long it waits for a connection, and for the answer that names the
# package's size (a silent server must not hold the download forever).
set(VEMO_DOWNLOAD_CONNECT_TIMEOUT_S 15 CACHE STRING "Launcher: seconds to wait for a download connection")
set(VEMO_DOWNLOAD_PROBE_TIMEOUT_S 60 CACHE STRING "Launcher: seconds to wait for the package's size")
configure_file(${CMAKE_CURRENT_LIST_DIR}/VemoSettings.h.in ${VEMO_SETTINGS_HEADER_DIR}/VemoSettings.h @ONLY)
add_library(vemo_settings INTERFACE)
target_include_directories(vemo_settings INTERFACE ${VEMO_SETTINGS_HEADER_DIR})
