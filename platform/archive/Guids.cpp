// The one place where the interface identifiers of 7-Zip's headers are defined.
#include <windows.h>
#include <objbase.h>
#include <oleauto.h>

#include "Common/MyInitGuid.h"

#include "SevenZip.h"
