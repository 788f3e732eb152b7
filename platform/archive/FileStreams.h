// The archive file as the plug-in reads it, and each unpacked file as it writes it.
#pragma once

#include "OwnedHandle.h"
#include "SevenZip.h"

namespace bit7z {

Z7_CLASS_IMP_COM_1(InFileStream, IInStream)
Z7_IFACE_COM7_IMP(ISequentialInStream)
public:
explicit InFileStream(HANDLE file) : file_(file) {}

private:
OwnedHandle file_;
};

Z7_CLASS_IMP_COM_1(OutFileStream, ISequentialOutStream)
public:
explicit OutFileStream(HANDLE file) : file_(file) {}

private:
OwnedHandle file_;
}
;

}  // namespace bit7z
