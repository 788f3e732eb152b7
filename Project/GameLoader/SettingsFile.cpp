/*
 * Keeps two text values, a window id and a login source, as child elements of a small XML file in
 * a folder under local application data. A write loads the whole file, or starts a new one rooted
 * at "settings", replaces or adds the one element, and then saves through a temporary file that is
 * moved over the old one. A read loads the file and takes the element's first text child, decoding
 * it from UTF-8. Paths stay wide throughout, and GetCorvaneFolder makes the folder when it is
 * needed.
 */
#include "SettingsFile.h"

#include "LoaderCommon.h"
#include "Logger.h"
#include "OwnedFile.h"

#include <windows.h>

#include <cstdio>
#include <io.h>
#include <tinyxml.h>

namespace {

const char kWindowId[] = "qzwindowid";
const char kLoginSource[] = "loginsource";

bool Exists(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Through the wide path, so a user folder outside the ANSI code page works too.
bool Load(const std::wstring& path, TiXmlDocument& document)
{
    // A file that cannot be opened fails the load before LoadFile is tried.
    const OwnedFile file(_wfopen(path.c_str(), L"rb"));
    return file && document.LoadFile(file.get());
}

// Written beside the file and put in its place whole: a crash or a full disk must never leave an
// empty or cut file, which no later start could read or replace.
bool Save(const std::wstring& path, const TiXmlDocument& document)
{
    // For example, "setting.xml" is first written as "setting.xml.new". The "w" open empties any
    // copy left over from an earlier failed save.
    const std::wstring temporary = path + L".new";
    OwnedFile file(_wfopen(temporary.c_str(), L"w"));
    if (!file)
        return false;
    // fflush empties the C buffer and _commit asks the system to put the data on disk. Only then
    // is the file moved, so the move never publishes data that was not written.
    bool saved = document.SaveFile(file.get()) && fflush(file.get()) == 0 && _commit(_fileno(file.get())) == 0;
    // A failure while closing also counts as a failed save, and the file has to be closed before
    // it can be moved.
    saved = file.Close() && saved;
    // With MOVEFILE_WRITE_THROUGH the call returns only after the move is done on disk.
    saved = saved && MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!saved)
        DeleteFileW(temporary.c_str());
    return saved;
}

TiXmlElement* FirstChildNamed(TiXmlElement* root, const char* name)
{
    // Only direct children are searched, and the first match wins. Later elements with the same
    // name are never read or changed.
    for (TiXmlElement* child = root->FirstChildElement(); child; child = child->NextSiblingElement())
        if (child->ValueStr() == name)
            return child;
    return nullptr;
}

// The root of a new file is "settings"; an existing file keeps its own first element as the root.
bool WriteElement(const std::wstring& path, const char* name, const std::wstring& value)
{
    // An empty path, meaning there is no settings folder, fails before any file is made.
    if (path.empty())
        return false;
    TiXmlDocument document;
    TiXmlElement* root = nullptr;
    if (!Exists(path)) {
        root = new TiXmlElement("settings");
        document.LinkEndChild(root);
    } else {
        if (!Load(path, document))
            return false;
        root = document.RootElement();
        // A file that parses but has no element is refused rather than rewritten.
        if (!root)
            return false;
    }
    TiXmlElement* element = FirstChildNamed(root, name);
    if (element) {
        // Clear drops all of the element's old children, so the new text becomes its only content.
        element->Clear();
    } else {
        element = new TiXmlElement(name);
        root->LinkEndChild(element);
    }
    // Stored as UTF-8, which ReadElement decodes.
    element->LinkEndChild(new TiXmlText(WideToUtf8(value)));
    return Save(path, document);
}

// The file holds UTF-8, as written above.
bool ReadElement(const std::wstring& path, const char* name, std::wstring& value)
{
    TiXmlDocument document;
    if (!Load(path, document))
        return false;
    TiXmlElement* root = document.RootElement();
    TiXmlElement* element = root ? FirstChildNamed(root, name) : nullptr;
    if (!element)
        return false;
    const TiXmlNode* first = element->FirstChild();
    // An empty element has no text child. The read still succeeds, and `value` keeps whatever it
    // held before.
    if (first && first->ToText())
        value = MultiByteToWide(first->ValueStr(), CP_UTF8);
    return true;
}

}  // namespace

std::wstring MakeCorvaneFolder(const std::wstring& localAppData)
{
    if (localAppData.empty())
        return std::wstring();
    const std::wstring folder = localAppData + L"\\Corvane";
    // CreateDirectoryW's result is not checked. The path is returned either way, and a later file
    // operation fails if the folder is missing.
    if (!Exists(folder))
        CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

std::wstring GetCorvaneFolder()
{
    const std::wstring folder = MakeCorvaneFolder(GetLocalAppDataDir());
    // This is a function-level static: the missing folder is logged on the first such call only,
    // although every call asks the shell again.
    static bool reported = false;
    if (folder.empty() && !reported) {
        reported = true;
        VEMO_LOG(0, L"the local application-data folder is unknown: no settings file, no log folder of our own");
    }
    return folder;
}

std::wstring GetSettingsFilePath()
{
    const std::wstring folder = GetCorvaneFolder();
    return folder.empty() ? std::wstring() : folder + L"\\setting.xml";
}

bool WriteWindowId(const std::wstring& path, const std::wstring& value)
{
    return WriteElement(path, kWindowId, value);
}

bool WriteLoginSource(const std::wstring& path, const std::wstring& value)
{
    return WriteElement(path, kLoginSource, value);
}

bool ReadWindowId(const std::wstring& path, std::wstring& value)
{
    return ReadElement(path, kWindowId, value);
}

bool ReadLoginSource(const std::wstring& path, std::wstring& value)
{
    return ReadElement(path, kLoginSource, value);
}
