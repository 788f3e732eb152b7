// The archive layer's main header: the library object, the archive's item list, the extractor, the
// formats and the error type.
#pragma once

#include "bit7zlibrary.hpp"
#include "bitarchiveinfo.hpp"
#include "bitexception.hpp"
#include "bitextractor.hpp"
#include "bitformat.hpp"
