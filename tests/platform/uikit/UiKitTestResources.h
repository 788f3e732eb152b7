// Resource numbers of the window kit's test program, besides the programs' skins at their own numbers.
#pragma once

// The kit's own test skin (type "ZIPRES").
#define IDR_TEST_SKIN 200
// A "ZIPRES" resource whose bytes are not a zip archive.
#define IDR_DAMAGED_SKIN 201
// An icon (the client's).
#define IDI_TEST_ICON 202
