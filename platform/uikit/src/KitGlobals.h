// The kit's process-wide state: the resource instance, path and zip, and every window's manager.
#pragma once

#include "uikit/UIManager.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ZipArchive.h"

namespace DuiLib {
namespace detail {

struct Globals {
    std::mutex lock;
    HINSTANCE instance = nullptr;
    HINSTANCE resourceDll = nullptr;
    std::wstring resourcePath;
    std::shared_ptr<ZipArchive> zip;
    std::wstring zipName;
    bool zipCached = false;
    std::map<std::wstring, std::shared_ptr<ZipArchive>> resourceZips;  // by module, id and type
    std::vector<CPaintManagerUI*> managers;
};

Globals& G();

}  // namespace detail
}  // namespace DuiLib
