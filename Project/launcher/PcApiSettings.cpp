/*
 * Reads three values from build-configured macros; the time limit keeps its default.
 */
#include "PcApiSettings.h"

#include <VemoSettings.h>

PcApiSettings PcApiSettingsFromBuild()
{
    return {VEMO_PC_API_BASE_URL, VEMO_REQUEST_SIGN_KEY, VEMO_PC_API_CA_FILE};
}
