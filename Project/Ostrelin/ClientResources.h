// Resource numbers of the client's program file.
#pragma once

// The zipped skin (type "ZIPRES") that every window of the client builds its layout from.
#define IDR_CLIENT_SKIN 129
// The program's icon, on every window of the client.
#define IDI_CLIENT_ICON 156
