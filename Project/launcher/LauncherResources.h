// Resource numbers of the launcher's program file.
#pragma once

// The 7-Zip extract-only plug-in (type "Dll7zxa"), written out beside the launcher before it unpacks.
#define IDR_LAUNCHER_PLUGIN 101
// The zipped skin (type "ZIPRES", "skin.xml" at its root) that the launcher's windows build from.
#define IDR_LAUNCHER_SKIN 102
