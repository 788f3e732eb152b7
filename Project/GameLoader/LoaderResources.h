// Resource numbers of the loader's program file.
#pragma once

// The zipped skin (type "ZIPRES") that the loader's windows build their layouts from.
#define IDR_LOADER_SKIN 130
// The loader window's icon.
#define IDI_LOADER_ICON 107
