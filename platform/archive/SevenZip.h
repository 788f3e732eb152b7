// 7-Zip's interface headers, with the COM declarations they expect and a lean windows.h leaves out.
#pragma once

#include <windows.h>
#include <objbase.h>
#include <oleauto.h>

#include "Common/MyCom.h"
#include "7zip/Archive/IArchive.h"
#include "7zip/IStream.h"
