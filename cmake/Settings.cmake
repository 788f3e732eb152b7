# Values the programs need that differ between a release and a test or demo build (hosts, page
# addresses, keys). They are cache values baked into one generated header; the defaults here are
# harmless placeholders, and real values are given on the configure line, never kept in the repository.
set(VEMO_SETTINGS_HEADER_DIR ${CMAKE_BINARY_DIR}/generated)

# A test build talks to the loopback stand-ins (tests/stand-ins) on fixed ports, so that the programs
# themselves, not only the test programs, reach them. The ports start at a base taken from the build
# folder's path: two checkouts (or two build folders) running their tests at once do not meet. The
# range stays below Linux's ephemeral ports, which the tests' own servers use.
if(VEMO_BUILD_TESTS)
  string(SHA256 build_folder_hash "${CMAKE_BINARY_DIR}")
  string(SUBSTRING "${build_folder_hash}" 0 6 build_folder_hash)
  math(EXPR port_base_default "20000 + (0x${build_folder_hash} % 2550) * 5")
  set(VEMO_TEST_PORT_BASE ${port_base_default} CACHE STRING "Tests: first of the stand-ins' five loopback ports")
  math(EXPR VEMO_TEST_PUBLISHER_PORT "${VEMO_TEST_PORT_BASE}")
  math(EXPR VEMO_TEST_PAGES_PORT "${VEMO_TEST_PORT_BASE} + 1")
  math(EXPR VEMO_TEST_PACKAGE_HOST_PORT "${VEMO_TEST_PORT_BASE} + 2")
  set(VEMO_TEST_PORTS VEMO_TEST_PUBLISHER_PORT VEMO_TEST_PAGES_PORT VEMO_TEST_PACKAGE_HOST_PORT)
endif()

# vemo_setting(NAME RELEASE_DEFAULT TEST_DEFAULT DOC): a cache value whose default is the harmless
# placeholder in a release build and the stand-in's value in a test build. A value that is still a
# default (the placeholder, or what this function chose last time) follows the current default, so a
# build folder configured before keeps no stale address; a value given on the configure line stays.
function(vemo_setting name release_default test_default doc)
  set(default "${release_default}")
  if(VEMO_BUILD_TESTS)
    set(default "${test_default}")
  endif()
  if(NOT DEFINED CACHE{${name}} OR "$CACHE{${name}}" STREQUAL "${release_default}"
     OR "$CACHE{${name}}" STREQUAL "$CACHE{${name}_DEFAULT}")
    set(${name} "${default}" CACHE STRING "${doc}" FORCE)
  endif()
  set(${name}_DEFAULT "${default}" CACHE INTERNAL "the default ${name} last had")
endfunction()
# The launcher's publisher PC API: its base address (scheme and host, no trailing slash), the
# 32-character key that signs its requests, and a CA file for https (empty: the system's store).
vemo_setting(VEMO_PC_API_BASE_URL "https://pc-api.publisher.invalid" "http://127.0.0.1:${VEMO_TEST_PUBLISHER_PORT}"
  "Launcher: publisher PC API base address")
vemo_setting(VEMO_REQUEST_SIGN_KEY "placeholder-sign-key-00000000000" "vemoland-stand-in-signing-key-32"
  "Launcher: request signing key")
set(VEMO_PC_API_CA_FILE "" CACHE STRING "Launcher: CA file for the PC API (Windows path)")
# The web game client's statistics beacon: the service's host (reached over https), the AES-128 key
# of the MAC field, the AES-128 key that opens the enciphered signing secret and extra-data keys,
# the signing secret enciphered under it (96 hex digits) and extra-data keys 1 to 9 (64 hex digits
# each, enciphered the same way). And a CA file for the client's HTTP GET (empty: the system's store).
set(VEMO_STATISTICS_HOST "statistics.vemoland.invalid" CACHE STRING "Client: statistics service host")
set(VEMO_BEACON_MAC_KEY "mac-key-00000000" CACHE STRING "Client: beacon MAC field key (16 characters)")
set(VEMO_BEACON_TABLE_KEY "table-key-000000" CACHE STRING "Client: beacon key-table key (16 characters)")
set(VEMO_BEACON_SIGNING_SECRET
  "8F25A563F8CEBB14ECFD6FFCAE79CC5E05317B32960DF505CE1ED22264067BA5D3AFCA41D979E3560EB0B498B820E519"
  CACHE STRING "Client: beacon signing secret, enciphered")
set(VEMO_BEACON_KEY_TABLE
  "D00B9A423DB4522A5C0F0C4AC2B853A9BD5F26AB60136B0E1EBD77C904DFF0BD"
  "6F0ED91DF2B261FA7A16FCEC4ABEA5097EE5BF36750E71BB5B3AEDC9E056E57D"
  "2A5D39F3EB64AE67242F41EBAA7A4AEF2EB05209A22D1113C2E39679F11C1D08"
  "9BFD68423C879157596A226E9D382F242C27A35BA0670D3DEA8E42DED9D05267"
  "6010818E5AC7A9A5A622078674E8802B81C02AC9C42144660C15A0EE1020C322"
  "F48C48EF2897DC69A52E1F5B2E8D9A4842B5608BE79A24D7F4DBF608D2EE553C"
  "C8D345CA35F62A086C44393D0635DE59F3D366655749600DBDDDA492A4508243"
  "48C3BF84CC287CA9FEDC06D9CB2293CD701F1BCFADE32881FA3EE16CE8DF5D45"
  "87DC02B9413A6C1B33003061CD286987861781203D29383478AEC249AFFDC119"
  CACHE STRING "Client: beacon extra-data keys 1 to 9, enciphered (a list)")
set(VEMO_HTTP_CA_FILE "" CACHE STRING "Client: CA file for its HTTP GET (Windows path)")
# The web game client's pages on the game centre's hosts: the sign-in page its window shows, and the
# two pages (service help, update) that it opens in the user's browser when asked.
# In a test build all three are on the stand-in site (tests/stand-ins/game-centre-site).
set(pages "http://127.0.0.1:${VEMO_TEST_PAGES_PORT}")
vemo_setting(VEMO_LOGIN_PAGE_URL "https://webgame.corvane.invalid/Zarnclient/index-v2.html?gid=1322&channel_id=40022"
  "${pages}/Zarnclient/index-v2.html?gid=1322&channel_id=40022" "Client: sign-in page address")
vemo_setting(VEMO_SERVICE_HELP_URL "https://www.corvane.invalid/service/help.html" "${pages}/service/help.html"
  "Client: service help page address")
vemo_setting(VEMO_UPDATE_PAGE_URL "https://www.corvane.invalid/client/update.html" "${pages}/client/update.html"
  "Client: update page address")
include(BeaconSettingsCheck)
vemo_check_beacon_settings("${VEMO_BEACON_MAC_KEY}" "${VEMO_BEACON_TABLE_KEY}" "${VEMO_BEACON_SIGNING_SECRET}"
  "${VEMO_BEACON_KEY_TABLE}")
# The classic game loader's game page: the host of the game centre's web-game site (reached over
# https; with a port when it is not 443), and a CA file for that page (empty: the system's store).
# A test build finds the stand-in game page on loopback instead, on a port of its own (two checkouts
# testing at once must not meet there), trusted through the test CA that the tests' servers use.
set(vemo_game_page_host "webgame.corvane.invalid")
set(vemo_game_page_ca_file "")
if(VEMO_BUILD_TESTS)
  string(MD5 vemo_build_hash "${CMAKE_BINARY_DIR}")
  string(SUBSTRING "${vemo_build_hash}" 0 4 vemo_build_hash)
  math(EXPR VEMO_TEST_GAME_PAGE_PORT "20000 + 0x${vemo_build_hash} % 20000")
  set(VEMO_TEST_TLS_DIR ${CMAKE_BINARY_DIR}/test-tls)
  set(vemo_game_page_host "localhost:${VEMO_TEST_GAME_PAGE_PORT}")
  string(REPLACE "/" "\\" vemo_game_page_ca_file "Z:${VEMO_TEST_TLS_DIR}/vemoland-test-ca.pem")
endif()
set(VEMO_GAME_PAGE_HOST "${vemo_game_page_host}" CACHE STRING "Loader: game page host")
set(VEMO_GAME_PAGE_CA_FILE "${vemo_game_page_ca_file}" CACHE STRING "Loader: CA file for the game page (Windows path)")
# Hex digits only, so the list becomes a C initializer as it stands.
list(JOIN VEMO_BEACON_KEY_TABLE "\", \"" VEMO_BEACON_KEY_TABLE_C)
# The browser module: the sign-in service's OAuth page (the one pop-up the browser opens), the
# 18-character salt of the page's signing call, the hosts whose pages may use the bridge to the
# client (a list; by default the hosts of the client's page addresses), and a CA file for https
# pages (empty: the system's store).
set(VEMO_OAUTH_SIGNIN_URL "https://signin.vemoland.invalid/v3/web/oauth_signin" CACHE STRING "Browser: OAuth sign-in page")
set(VEMO_BRIDGE_SIGN_SALT "placeholder-salt.." CACHE STRING "Browser: salt of the page signing call (18 characters)")
set(VEMO_BRIDGE_ALLOWED_HOSTS "" CACHE STRING "Browser: hosts whose pages may call the client (list; empty: the client's page hosts)")
set(vemo_bridge_hosts ${VEMO_BRIDGE_ALLOWED_HOSTS})
if(NOT vemo_bridge_hosts)
  foreach(page ${VEMO_LOGIN_PAGE_URL} ${VEMO_SERVICE_HELP_URL} ${VEMO_UPDATE_PAGE_URL})
    string(REGEX REPLACE "^[a-zA-Z]+://([^/:?#]+).*$" "\\1" host "${page}")
    list(APPEND vemo_bridge_hosts ${host})
  endforeach()
  list(REMOVE_DUPLICATES vemo_bridge_hosts)
endif()
set(VEMO_BROWSER_CA_FILE "" CACHE STRING "Browser: CA file for https pages (Windows path)")
string(LENGTH "${VEMO_BRIDGE_SIGN_SALT}" vemo_salt_length)
if(NOT vemo_salt_length EQUAL 18)
  message(FATAL_ERROR "VEMO_BRIDGE_SIGN_SALT must be 18 characters long")
endif()
list(JOIN vemo_bridge_hosts ";" VEMO_BRIDGE_ALLOWED_HOSTS_TEXT)
# Web origins ("http://host:port", separated by ";") whose pages may talk to the launcher's local
# WebSocket; none by default, so no page in the player's browser can drive or end the launcher. A game
# whose own page sends the origin "null" needs "null" listed here; every page can send that origin
# (a sandboxed frame, a data: address), so list it only for such a game.
set(VEMO_WEBSOCKET_ALLOWED_ORIGINS "" CACHE STRING "Launcher: web origins allowed on its local WebSocket")
# Values baked into C string literals: backslashes of Windows paths and quotes escaped.
foreach(setting VEMO_PC_API_BASE_URL VEMO_REQUEST_SIGN_KEY VEMO_PC_API_CA_FILE VEMO_WEBSOCKET_ALLOWED_ORIGINS
        VEMO_STATISTICS_HOST VEMO_BEACON_MAC_KEY VEMO_BEACON_TABLE_KEY VEMO_BEACON_SIGNING_SECRET VEMO_HTTP_CA_FILE
        VEMO_LOGIN_PAGE_URL VEMO_SERVICE_HELP_URL VEMO_UPDATE_PAGE_URL
        VEMO_OAUTH_SIGNIN_URL VEMO_BRIDGE_SIGN_SALT VEMO_BRIDGE_ALLOWED_HOSTS_TEXT VEMO_BROWSER_CA_FILE
        VEMO_GAME_PAGE_HOST VEMO_GAME_PAGE_CA_FILE)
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

# The stand-ins' ports for the tests: a header for test programs, and KEY=value lines that scripts
# source and that every test gets in its environment.
if(VEMO_BUILD_TESTS)
  set(port_lines "")
  set(port_defines "")
  foreach(port IN LISTS VEMO_TEST_PORTS)
    string(APPEND port_lines "${port}=${${port}}\n")
    string(APPEND port_defines "#define ${port} ${${port}}\n")
  endforeach()
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/test_ports.env CONTENT "${port_lines}")
  string(CONCAT port_header
    "// Generated by CMake (cmake/Settings.cmake): the loopback ports of the stand-ins for this build.\n"
    "#pragma once\n\n${port_defines}")
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/generated/test/VemoTestPorts.h CONTENT "${port_header}")
  add_library(vemo_test_ports INTERFACE)
  target_include_directories(vemo_test_ports INTERFACE ${CMAKE_BINARY_DIR}/generated/test)
endif()
