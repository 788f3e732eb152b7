// The engine's counted reference: another name for scoped_refptr, so the two mix freely.
#pragma once

#include "include/base/cef_scoped_refptr.h"

template <class T>
using CefRefPtr = scoped_refptr<T>;
