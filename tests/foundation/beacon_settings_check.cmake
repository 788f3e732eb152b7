# The configure-time check of the beacon settings against good and broken values: cmake -P this
# file. Each case runs the check in a cmake of its own (a refused value ends that cmake), through
# this same file with CHECK_ONE set.
cmake_minimum_required(VERSION 3.25)
if(CHECK_ONE)
  include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/BeaconSettingsCheck.cmake)
  string(REPLACE "," ";" keys "${KEYS}")
  vemo_check_beacon_settings("${MAC}" "${TABLE}" "${SECRET}" "${keys}")
  return()
endif()

# expect_check(NAME EXPECTED MAC_KEY TABLE_KEY SECRET KEYS): EXPECTED is a piece of the refusal,
# or "" when the values are accepted; KEYS separated by commas.
function(expect_check name expected mac_key table_key secret keys)
  execute_process(COMMAND ${CMAKE_COMMAND} -DCHECK_ONE=1 -DMAC=${mac_key} -DTABLE=${table_key}
                          -DSECRET=${secret} -DKEYS=${keys} -P ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
                  RESULT_VARIABLE result ERROR_VARIABLE said)
  string(REGEX REPLACE "[ \n]+" " " said "${said}")
  if(expected STREQUAL "" AND NOT result EQUAL 0)
    message(SEND_ERROR "${name}: refused: ${said}")
  elseif(NOT expected STREQUAL "" AND (result EQUAL 0 OR NOT said MATCHES "${expected}"))
    message(SEND_ERROR "${name}: expected \"${expected}\", got (${result}) ${said}")
  endif()
endfunction()

set(mac "mac-key-00000000")
set(table "table-key-000000")
string(REPEAT "0123456789abcdef" 6 secret)
string(REPEAT "89ABCDEF" 8 key)
string(REPEAT "${key}," 8 keys)
string(APPEND keys "${key}")

expect_check("good values" "" ${mac} ${table} ${secret} ${keys})
expect_check("mac key of 15" "VEMO_BEACON_MAC_KEY must be 16 characters.*the one given has 15"
             mac-key-0000000 ${table} ${secret} ${keys})
expect_check("table key of 17" "VEMO_BEACON_TABLE_KEY must be 16 characters.*the one given has 17"
             ${mac} table-key-0000000 ${secret} ${keys})
expect_check("secret of 97 digits" "VEMO_BEACON_SIGNING_SECRET must be 96 hex digits; the one given has 97"
             ${mac} ${table} ${secret}0 ${keys})
expect_check("secret not hex" "VEMO_BEACON_SIGNING_SECRET must be 96 hex digits; the one given holds other"
             ${mac} ${table} x${secret} ${keys})
expect_check("eight extra-data keys" "VEMO_BEACON_KEY_TABLE must list 9 extra-data keys"
             ${mac} ${table} ${secret} ${key},${key},${key},${key},${key},${key},${key},${key})
expect_check("extra-data key not hex" "VEMO_BEACON_KEY_TABLE key 9 must be 64 hex digits"
             ${mac} ${table} ${secret} ${keys}x)
