/*
 * Drives one native window per manager object: it lays out a tree of controls, paints it through a
 * 32-bit back buffer, turns mouse, keyboard and timer messages into control events, and hands
 * notifications to registered notifiers. A process-wide Globals block, guarded by its mutex, holds
 * the instance handles, the resource path, the current resource zip and the list of managers that
 * TranslateMessage searches for pre-filters. MessageHandler serves the window once Init has
 * recorded its handle; AttachDialog installs a root and posts registered kit messages, so window
 * init, async notifications, layered repaints and deferred deletion run later from the message
 * loop. Thread-local state tells the drawing helpers when a layered window paints, so fills and
 * text also write alpha.
 */
#include "uikit/UIManager.h"

#include <objidl.h>
#include <gdiplus.h>
#include <shlwapi.h>
#include <commctrl.h>

#include <algorithm>
#include <deque>
#include <map>
#include <mutex>
#include <set>

#include "Render.h"
#include "Util.h"
#include "ZipArchive.h"
#include "uikit/UIShadow.h"

namespace DuiLib {

using namespace detail;

// ======================================================================== process-wide state

namespace {

// Process-wide state shared by every manager; each read or write of its fields in this file takes
// lock first. zip is the current resource archive, resourceZips caches archives parsed from module
// resources so a repeat request reuses them, and managers lists each manager registered by Init
// until its destructor removes it.
struct Globals {
  std::mutex lock;
  HINSTANCE instance = nullptr;
  HINSTANCE resourceDll = nullptr;
  CDuiString resourcePath;
  std::shared_ptr<ZipArchive> zip;
  CDuiString zipName;
  bool zipCached = false;
  std::map<std::wstring, std::shared_ptr<ZipArchive>> resourceZips;  // by module, id and type
  std::vector<CPaintManagerUI*> managers;
};

// Returns the single Globals instance, created on the first call; function-local static
// initialisation makes that first call thread-safe.
Globals& G() {
  static Globals* g = new Globals();  // never destroyed: windows may outlive static destruction
  return *g;
}

// A registered message id is the same for the same name everywhere in the system, and each getter
// below caches its id in a function static on the first call.
UINT KitMessage(const wchar_t* name) { return ::RegisterWindowMessageW(name); }
UINT MsgWindowInit() {
  static UINT m = KitMessage(L"uikit.windowinit");
  return m;
}
UINT MsgAsyncNotify() {
  static UINT m = KitMessage(L"uikit.asyncnotify");
  return m;
}
UINT MsgCleanup() {
  static UINT m = KitMessage(L"uikit.cleanup");
  return m;
}
UINT MsgLayeredPaint() {
  static UINT m = KitMessage(L"uikit.layeredpaint");
  return m;
}

// Set while a layered window paints: fills and texts must then write their alpha too (plain GDI
// leaves the alpha byte of a 32-bit bitmap at 0, which a layered window shows as see-through).
thread_local bool t_layeredPaint = false;
// The back buffer being painted (always a top-down 32-bit DIB section), for the layered text.
thread_local DWORD* t_bufferBits = nullptr;
// Row length and row count of t_bufferBits in pixels; DrawTextLayered stops writing at these
// bounds.
thread_local int t_bufferWidth = 0;
thread_local int t_bufferHeight = 0;

// Absolute means a drive letter and colon ("C:...") or two leading backslashes; anything else,
// including a single leading backslash, is treated as relative and resolved against the resource
// path or looked up in a zip.
bool IsAbsolutePath(const std::wstring& p) {
  return (p.size() > 1 && p[1] == L':') || (p.size() > 1 && p[0] == L'\\' && p[1] == L'\\');
}

// Reads a whole file into data; false when the file cannot be opened, its size cannot be read, or
// it is 1 GiB (1LL << 30) or larger.
bool ReadDiskFile(const std::wstring& path, std::string& data) {
  HANDLE h = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size = {};
  // The size limit also keeps the byte count within the DWORD passed to ReadFile; an empty file
  // succeeds with empty data without calling ReadFile, so &data[0] is never taken on an empty
  // string.
  bool ok = ::GetFileSizeEx(h, &size) && size.QuadPart < (1LL << 30);
  if (ok) {
    data.assign(static_cast<size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    ok = data.empty() || (::ReadFile(h, &data[0], static_cast<DWORD>(data.size()), &read, nullptr) &&
                          read == data.size());
  }
  ::CloseHandle(h);
  return ok;
}

// Starts GDI+ once per process, on the first image decode; the token is not kept, so nothing here
// shuts GDI+ down, and a failed start is only logged.
void EnsureGdiplus() {
  static std::once_flag once;
  std::call_once(once, [] {
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) UILog(L"GDI+ does not start");
  });
}

}  // namespace

// ======================================================================== drawing helpers

namespace detail {

// Fills rc with an ARGB colour; a zero alpha or an empty rectangle draws nothing. An opaque colour
// outside layered painting uses a plain brush; otherwise one premultiplied pixel is stretched over
// rc with per-pixel alpha blending, which both blends translucent colours and writes the alpha
// byte a layered window needs.
void FillColor(HDC hDC, const RECT& rc, DWORD argb) {
  BYTE a = static_cast<BYTE>(argb >> 24);
  if (a == 0 || rc.right <= rc.left || rc.bottom <= rc.top) return;
  BYTE r = static_cast<BYTE>(argb >> 16), g = static_cast<BYTE>(argb >> 8), b = static_cast<BYTE>(argb);
  if (a == 0xFF && !t_layeredPaint) {
    HBRUSH br = ::CreateSolidBrush(RGB(r, g, b));
    ::FillRect(hDC, &rc, br);
    ::DeleteObject(br);
    return;
  }
  BITMAPINFO bmi = {};
  bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bmi.bmiHeader.biWidth = 1;
  bmi.bmiHeader.biHeight = 1;
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  bmi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bmp = ::CreateDIBSection(hDC, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bmp) return;
  // Channels are premultiplied by alpha, as AC_SRC_ALPHA blending expects: 0x80FF0000 gives a =
  // 128 and r = 255 * 128 / 255 = 128, so px = 0x80800000.
  DWORD px = (static_cast<DWORD>(a) << 24) | (static_cast<DWORD>(r * a / 255) << 16) |
             (static_cast<DWORD>(g * a / 255) << 8) | static_cast<DWORD>(b * a / 255);
  *static_cast<DWORD*>(bits) = px;
  HDC mem = ::CreateCompatibleDC(hDC);
  HGDIOBJ old = ::SelectObject(mem, bmp);
  BLENDFUNCTION bf = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  ::GdiAlphaBlend(hDC, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, mem, 0, 0, 1, 1, bf);
  ::SelectObject(mem, old);
  ::DeleteDC(mem);
  ::DeleteObject(bmp);
}

// Draws a border of widths sz inside rc as up to four fills. Left and right take the full height
// while top and bottom are cut between them, so no corner pixel is filled twice, which would
// darken a translucent colour.
void DrawBorder(HDC hDC, const RECT& rc, const RECT& sz, DWORD argb) {
  if (sz.left > 0) FillColor(hDC, RECT{rc.left, rc.top, rc.left + sz.left, rc.bottom}, argb);
  if (sz.top > 0) FillColor(hDC, RECT{rc.left + sz.left, rc.top, rc.right - sz.right, rc.top + sz.top}, argb);
  if (sz.right > 0) FillColor(hDC, RECT{rc.right - sz.right, rc.top, rc.right, rc.bottom}, argb);
  if (sz.bottom > 0)
    FillColor(hDC, RECT{rc.left + sz.left, rc.bottom - sz.bottom, rc.right - sz.right, rc.bottom}, argb);
}

namespace {
// Layered painting: the text is drawn white on black into a bitmap of its own, whose brightness is
// then the text's coverage, blended in the text colour (with alpha) into the target bitmap.
void DrawTextLayered(HDC hDC, HFONT hFont, const RECT& rc, const std::wstring& text, DWORD argb, UINT style) {
  RECT clip = {};
  // Only the part of rc inside the clip box is blended; when nothing of rc is visible there is
  // nothing to do.
  if (::GetClipBox(hDC, &clip) == ERROR) return;
  RECT area;
  if (!::IntersectRect(&area, &rc, &clip)) return;
  // Without the back buffer published by Paint there are no target pixels to blend into.
  if (!t_bufferBits) return;
  const int tw = t_bufferWidth, th = t_bufferHeight;
  const int w = rc.right - rc.left, h = rc.bottom - rc.top;
  BITMAPINFO bmi = {};
  bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bmi.bmiHeader.biWidth = w;
  // A negative height gives a top-down bitmap, so text pixel (x, y) is src[y * w + x], the same
  // layout as the back buffer.
  bmi.bmiHeader.biHeight = -h;
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  bmi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC mem = ::CreateCompatibleDC(hDC);
  HBITMAP bmp = ::CreateDIBSection(mem, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bmp) {
    ::DeleteDC(mem);
    return;
  }
  HGDIOBJ oldBmp = ::SelectObject(mem, bmp);
  HGDIOBJ oldFont = ::SelectObject(mem, hFont);
  ::SetBkMode(mem, TRANSPARENT);
  ::SetTextColor(mem, RGB(255, 255, 255));
  RECT r = {0, 0, w, h};
  ::DrawTextW(mem, text.c_str(), static_cast<int>(text.size()), &r, style | DT_NOPREFIX);
  ::GdiFlush();
  const DWORD cr = (argb >> 16) & 0xFF, cg = (argb >> 8) & 0xFF, cb = argb & 0xFF;
  const auto* src = static_cast<const DWORD*>(bits);
  DWORD* dst = t_bufferBits;
  // x and y are back-buffer coordinates inside both the clip intersection and the buffer; (x -
  // rc.left, y - rc.top) is the matching text pixel, which lies inside the w by h bitmap because
  // area lies inside rc.
  for (int y = area.top; y < area.bottom && y < th; ++y) {
    if (y < 0) continue;
    DWORD* row = dst + static_cast<size_t>(y) * tw;
    for (int x = area.left; x < area.right && x < tw; ++x) {
      if (x < 0) continue;
      DWORD s = src[(y - rc.top) * w + (x - rc.left)];
      // Coverage is the brightest channel, since ClearType can light the three channels
      // differently: s = 0x00402080 gives cov = 0x80 = 128.
      DWORD cov = std::max({(s >> 16) & 0xFF, (s >> 8) & 0xFF, s & 0xFF});
      if (cov == 0) continue;
      DWORD d = row[x], inv = 255 - cov;
      // Source-over onto a premultiplied target: each result is colour * cov + target * (255 -
      // cov), divided by 255. With cov = 128 over a transparent pixel (d = 0), a = 128 and red =
      // cr * 128 / 255.
      DWORD a = cov + (((d >> 24) & 0xFF) * inv) / 255;
      DWORD rr = (cr * cov + ((d >> 16) & 0xFF) * inv) / 255;
      DWORD gg = (cg * cov + ((d >> 8) & 0xFF) * inv) / 255;
      DWORD bb = (cb * cov + (d & 0xFF) * inv) / 255;
      row[x] = (a << 24) | (rr << 16) | (gg << 8) | bb;
    }
  }
  ::SelectObject(mem, oldFont);
  ::SelectObject(mem, oldBmp);
  ::DeleteObject(bmp);
  ::DeleteDC(mem);
}
}  // namespace

// Draws text in the manager's font number font, or the stock GUI font without a manager. Outside
// layered painting only the colour's RGB is used, on a transparent background; DT_NOPREFIX is
// always added so an ampersand shows as itself.
void DrawTextIn(HDC hDC, CPaintManagerUI* pManager, const RECT& rc, const std::wstring& text, DWORD argb, int font,
                UINT style) {
  if (text.empty() || rc.right <= rc.left || rc.bottom <= rc.top) return;
  HFONT hFont = pManager ? pManager->GetFont(font) : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
  if (t_layeredPaint) {
    DrawTextLayered(hDC, hFont, rc, text, argb, style);
    return;
  }
  HGDIOBJ old = ::SelectObject(hDC, hFont);
  ::SetBkMode(hDC, TRANSPARENT);
  ::SetTextColor(hDC, RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF));
  RECT r = rc;
  ::DrawTextW(hDC, text.c_str(), static_cast<int>(text.size()), &r, style | DT_NOPREFIX);
  ::SelectObject(hDC, old);
}

}  // namespace detail

// ======================================================================== per-window state

struct CPaintManagerUI::ImageInfo {
  // A decoded image held as a top-down, premultiplied 32-bit DIB section ready for GdiAlphaBlend;
  // the images cache owns it and the destructor deletes the bitmap.
  HBITMAP hBitmap = nullptr;
  int width = 0;
  int height = 0;
};

// Per-window state behind m. focus, hover and click are plain pointers into the root's tree;
// ReapObjects clears them for a control that is reaped.
struct CPaintManagerUI::Impl {
  HWND hWnd = nullptr;
  CControlUI* root = nullptr;
  CControlUI* focus = nullptr;
  CControlUI* hover = nullptr;
  CControlUI* click = nullptr;
  // updateNeeded means the layout must run before the next paint; layingOut blocks re-entrant
  // layout and per-control invalidation while the root's SetPos runs.
  bool updateNeeded = true;
  bool layingOut = false;
  bool windowInitSent = false;
  bool mouseTracking = false;
  POINT lastMouse = {0, 0};

  SIZE initSize = {0, 0};
  SIZE minInfo = {0, 0};
  SIZE maxInfo = {0, 0};
  RECT sizeBox = {0, 0, 0, 0};
  RECT caption = {0, 0, 0, 0};
  SIZE roundCorner = {0, 0};
  bool bkTrans = false;
  int opacity = 255;
  bool layered = false;
  // layeredPosted and cleanupPosted keep at most one layered-paint and one cleanup message queued;
  // the message's handler clears its flag, and a failed post leaves it clear so the next request
  // posts again.
  bool layeredPosted = false;
  bool shadow = false;
  CDuiString shadowImage;
  int shadowSize = 0;
  RECT shadowCorner = {0, 0, 0, 0};

  std::vector<TFontInfo> fonts;
  // Maps a font id to an index in fonts; fonts is never shrunk here, so stored indices stay in
  // range.
  std::map<int, size_t> fontIds;
  TFontInfo defaultFont;
  DWORD defaultTextColor = 0xFF000000;
  // Keyed by the lower-cased control name.
  std::map<std::wstring, std::wstring> defaultAttributes;

  std::vector<INotifyUI*> notifiers;
  std::vector<IMessageFilterUI*> preFilters;
  std::vector<IMessageFilterUI*> filters;
  // Filled by SendNotify when asked to deliver later; each posted async message takes one entry
  // from the front.
  std::deque<TNotifyUI> asyncNotify;
  // Controls already detached from the tree, deleted when the cleanup message arrives or by the
  // destructor.
  std::vector<CControlUI*> delayedCleanup;
  bool cleanupPosted = false;

  // Maps a control's own timer id to the window timer id given to ::SetTimer, so different
  // controls may use the same id.
  struct Timer {
    CControlUI* control;
    UINT id;
    UINT_PTR localId;
  };
  std::vector<Timer> timers;
  // Window timer ids are taken by pre-increment from here, the first being 0x7FFF0001, and none is
  // reused.
  UINT_PTR nextTimer = 0x7FFF0000;

  std::shared_ptr<ZipArchive> windowZip;  // the resource zip when the layout was attached
  std::map<std::wstring, std::unique_ptr<ImageInfo>> images;
  // Lower-cased names that failed to load, decode or convert; GetImage does not try them again.
  std::set<std::wstring> missingImages;

  // The back buffer: a memory DC holding a top-down 32-bit DIB section of memSize, kept between
  // paints and recreated when the client size changes; memOld is the DC's own bitmap, put back
  // before deletion.
  HDC memDC = nullptr;
  HBITMAP memBmp = nullptr;
  HGDIOBJ memOld = nullptr;
  SIZE memSize = {0, 0};

  // SendNotify keeps a weak copy: it reads false once the destructor has begun and expires with
  // Impl, so a delivery loop can tell that a notifier destroyed this manager.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);

  HWND shadowWnd = nullptr;
  // Size of the bitmap last pushed to the shadow window; a move that keeps the size only
  // repositions it.
  SIZE shadowRendered = {0, 0};

  HWND tooltip = nullptr;
  // Whether the single tool has been registered with the tooltip control; later shows update that
  // tool instead of adding another.
  bool tooltipAdded = false;
  std::wstring tooltipText;
  CControlUI* tooltipOwner = nullptr;

  // The DIB is unselected by restoring the DC's own bitmap before deletion, because a bitmap
  // selected into a DC cannot be deleted; with no buffer only the fields are reset.
  void FreeBuffer() {
    if (memDC) {
      ::SelectObject(memDC, memOld);
      ::DeleteObject(memBmp);
      ::DeleteDC(memDC);
    }
    memDC = nullptr;
    memBmp = nullptr;
    memSize = {0, 0};
  }
};

// ======================================================================== static half

void CPaintManagerUI::SetInstance(HINSTANCE hInst) {
  std::lock_guard<std::mutex> l(G().lock);
  G().instance = hInst;
}

HINSTANCE CPaintManagerUI::GetInstance() {
  std::lock_guard<std::mutex> l(G().lock);
  // Without a set instance the executable's module handle is used.
  return G().instance ? G().instance : ::GetModuleHandleW(nullptr);
}

void CPaintManagerUI::SetResourceDll(HINSTANCE hInst) {
  std::lock_guard<std::mutex> l(G().lock);
  G().resourceDll = hInst;
}

HINSTANCE CPaintManagerUI::GetResourceDll() {
  {
    std::lock_guard<std::mutex> l(G().lock);
    // The lock is released before calling GetInstance, which locks the same non-recursive mutex
    // itself.
    if (G().resourceDll) return G().resourceDll;
  }
  return GetInstance();
}

// The instance module's directory with its trailing separator: "C:\App\app.exe" gives "C:\App\";
// empty when the path has no separator.
CDuiString CPaintManagerUI::GetInstancePath() {
  wchar_t path[MAX_PATH + 1] = {};
  ::GetModuleFileNameW(GetInstance(), path, MAX_PATH);
  std::wstring p = path;
  size_t slash = p.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring() : p.substr(0, slash + 1);
}

void CPaintManagerUI::SetResourcePath(LPCTSTR pStrPath) {
  std::wstring p = pStrPath ? pStrPath : L"";
  // A trailing separator is added so names can be appended directly: "skin" becomes "skin\".
  if (!p.empty() && p.back() != L'\\' && p.back() != L'/') p += L'\\';
  std::lock_guard<std::mutex> l(G().lock);
  G().resourcePath = p;
}

const CDuiString& CPaintManagerUI::GetResourcePath() {
  // Returns a reference to a per-thread copy, so the lock is not held while callers use it and
  // threads never share the string; the reference holds until the next call on the same thread. An
  // empty resource path falls back to the instance directory.
  static thread_local CDuiString copy;
  {
    std::lock_guard<std::mutex> l(G().lock);
    copy = G().resourcePath;
  }
  if (copy.empty()) copy = GetInstancePath();
  return copy;
}

// A relative name is resolved against the resource path. The file is read and parsed before the
// lock is taken and the new archive is installed only on success, so any failure leaves the
// previous zip in place.
bool CPaintManagerUI::SetResourceZip(LPCTSTR pstrZip, bool bCachedResourceZip) {
  std::wstring name = pstrZip ? pstrZip : L"";
  std::wstring path = IsAbsolutePath(name) ? name : GetResourcePath() + name;
  std::string data;
  if (!ReadDiskFile(path, data)) {
    UILog(L"resource zip \"%ls\" cannot be read", path.c_str());
    return false;
  }
  std::wstring error;
  auto zip = ZipArchive::Open(std::move(data), &error);
  if (!zip) {
    UILog(L"resource zip \"%ls\" is damaged: %ls", path.c_str(), error.c_str());
    return false;
  }
  std::lock_guard<std::mutex> l(G().lock);
  G().zip = zip;
  G().zipName = name;
  G().zipCached = bCachedResourceZip;
  return true;
}

// The bytes are copied into the archive's own string, so the caller's buffer is not needed after
// the call; an in-memory zip always reports as cached.
bool CPaintManagerUI::SetResourceZip(LPVOID pVoid, unsigned int len) {
  if (!pVoid) {
    UILog(L"resource zip in memory: no data");
    return false;
  }
  std::wstring error;
  auto zip = ZipArchive::Open(std::string(static_cast<const char*>(pVoid), len), &error);
  if (!zip) {
    UILog(L"resource zip in memory (%u bytes) is damaged: %ls", len, error.c_str());
    return false;
  }
  std::lock_guard<std::mutex> l(G().lock);
  G().zip = zip;
  G().zipName = L"<memory>";
  G().zipCached = true;
  return true;
}

// Loads a zip stored as a module resource; a null module means the resource DLL and a null type
// means "ZIPRES". A repeat request with the same module, id and type reuses the archive parsed the
// first time without touching the resource again.
bool CPaintManagerUI::SetResourceZipFromResource(LPCTSTR pstrResourceId, LPCTSTR pstrType, HINSTANCE hModule) {
  if (!hModule) hModule = GetResourceDll();
  std::wstring idText = IS_INTRESOURCE(pstrResourceId)
                            ? L"#" + std::to_wstring(reinterpret_cast<UINT_PTR>(pstrResourceId))
                            : std::wstring(pstrResourceId ? pstrResourceId : L"");
  std::wstring type = pstrType ? pstrType : L"ZIPRES";
  // The handle is written in decimal and an integer id as "#n": module 0x400000 with id 101 gives
  // "4194304|#101|ZIPRES".
  std::wstring key = std::to_wstring(reinterpret_cast<UINT_PTR>(hModule)) + L"|" + idText + L"|" + type;
  {
    std::lock_guard<std::mutex> l(G().lock);
    auto it = G().resourceZips.find(key);
    if (it != G().resourceZips.end()) {
      G().zip = it->second;
      G().zipName = L"<memory>";
      G().zipCached = true;
      return true;
    }
  }
  HRSRC res = ::FindResourceW(hModule, pstrResourceId, type.c_str());
  if (!res) {
    UILog(L"skin resource %ls of type \"%ls\" not found in the program", idText.c_str(), type.c_str());
    return false;
  }
  HGLOBAL h = ::LoadResource(hModule, res);
  DWORD size = ::SizeofResource(hModule, res);
  const void* data = h ? ::LockResource(h) : nullptr;
  if (!data || size == 0) {
    UILog(L"skin resource %ls of type \"%ls\" cannot be loaded", idText.c_str(), type.c_str());
    return false;
  }
  std::wstring error;
  auto zip = ZipArchive::Open(std::string(static_cast<const char*>(data), size), &error);
  if (!zip) {
    UILog(L"skin resource %ls of type \"%ls\" is a damaged zip: %ls", idText.c_str(), type.c_str(), error.c_str());
    return false;
  }
  std::lock_guard<std::mutex> l(G().lock);
  G().resourceZips[key] = zip;
  G().zip = zip;
  G().zipName = L"<memory>";
  G().zipCached = true;
  return true;
}

CDuiString CPaintManagerUI::GetResourceZip() {
  std::lock_guard<std::mutex> l(G().lock);
  // Empty when no zip is set, whatever name was recorded.
  return G().zip ? G().zipName : CDuiString();
}

bool CPaintManagerUI::IsCachedResourceZip() {
  std::lock_guard<std::mutex> l(G().lock);
  return G().zipCached;
}

// A relative name is looked up in the current zip first and then on disk under the resource path;
// an absolute name is read only from disk. An empty name fails.
bool CPaintManagerUI::LoadResourceFile(const CDuiString& name, std::string& data) {
  if (name.empty()) return false;
  std::shared_ptr<ZipArchive> zip;
  {
    std::lock_guard<std::mutex> l(G().lock);
    // The shared_ptr copy keeps the archive alive through the read even if another thread replaces
    // or clears the global zip.
    zip = G().zip;
  }
  if (zip && !IsAbsolutePath(name) && zip->Read(name, data)) return true;
  std::wstring path = IsAbsolutePath(name) ? name : GetResourcePath() + name;
  return ReadDiskFile(path, data);
}

// Runs until GetMessage returns 0 for WM_QUIT or -1 for an error. A message is translated and
// dispatched only when no pre-filter of this thread's managers handles it; the result is the last
// message's wParam, which for WM_QUIT is the exit code.
int CPaintManagerUI::MessageLoop() {
  MSG msg = {};
  while (true) {
    BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0 || got == -1) break;
    if (!CPaintManagerUI::TranslateMessage(&msg)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageW(&msg);
    }
  }
  return static_cast<int>(msg.wParam);
}

// Gathers, under the lock, the managers whose window belongs to the calling thread, then walks
// from the message's window up through its parents to the desktop, so the innermost window's
// manager sees the message first. The lock is not held while filters run.
bool CPaintManagerUI::TranslateMessage(const LPMSG pMsg) {
  if (!pMsg || !pMsg->hwnd) return false;
  std::vector<CPaintManagerUI*> mine;
  DWORD thread = ::GetCurrentThreadId();
  {
    std::lock_guard<std::mutex> l(G().lock);
    for (CPaintManagerUI* m : G().managers) {
      if (m->m->hWnd && ::GetWindowThreadProcessId(m->m->hWnd, nullptr) == thread) mine.push_back(m);
    }
  }
  if (mine.empty()) return false;
  HWND desktop = ::GetDesktopWindow();
  for (HWND h = pMsg->hwnd; h && h != desktop; h = ::GetAncestor(h, GA_PARENT)) {
    for (CPaintManagerUI* m : mine) {
      if (m->m->hWnd != h) continue;
      LRESULT lRes = 0;
      if (m->PreMessageHandler(pMsg->message, pMsg->wParam, pMsg->lParam, lRes)) return true;
    }
  }
  return false;
}

// Drops the process's references to resource zips; a window that kept its own windowZip still
// holds its archive, and the resource path and instance handles are unchanged.
void CPaintManagerUI::Term() {
  std::lock_guard<std::mutex> l(G().lock);
  G().zip.reset();
  G().zipName.clear();
  G().resourceZips.clear();
}

// True for any of the four registered kit messages.
bool CPaintManagerUI::IsKitMessage(UINT uMsg) {
  return uMsg == MsgWindowInit() || uMsg == MsgAsyncNotify() || uMsg == MsgCleanup() || uMsg == MsgLayeredPaint();
}

// ======================================================================== one window

CPaintManagerUI::CPaintManagerUI() : m(new Impl()) {}

// alive goes false first so a SendNotify loop further up the stack stops; the manager is then
// unregistered so TranslateMessage no longer finds it, timers and helper windows are destroyed,
// and the controls, fonts, image bitmaps and back buffer freed.
CPaintManagerUI::~CPaintManagerUI() {
  *m->alive = false;
  {
    std::lock_guard<std::mutex> l(G().lock);
    auto& v = G().managers;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
  }
  for (auto& t : m->timers) {
    if (m->hWnd && ::IsWindow(m->hWnd)) ::KillTimer(m->hWnd, t.localId);
  }
  m->timers.clear();
  if (m->tooltip && ::IsWindow(m->tooltip)) ::DestroyWindow(m->tooltip);
  m->tooltip = nullptr;
  if (m->shadowWnd && ::IsWindow(m->shadowWnd)) ::DestroyWindow(m->shadowWnd);
  m->shadowWnd = nullptr;
  // root is cleared before deletion so calls made while the tree is being deleted find no root.
  CControlUI* root = m->root;
  m->root = nullptr;
  delete root;
  for (CControlUI* p : m->delayedCleanup) delete p;
  m->delayedCleanup.clear();
  for (auto& f : m->fonts) {
    if (f.hFont) ::DeleteObject(f.hFont);
  }
  if (m->defaultFont.hFont) ::DeleteObject(m->defaultFont.hFont);
  for (auto& kv : m->images) {
    if (kv.second && kv.second->hBitmap) ::DeleteObject(kv.second->hBitmap);
  }
  m->FreeBuffer();
}

// Records the window and registers the manager at most once; a repeat call only changes the
// recorded window.
void CPaintManagerUI::Init(HWND hWnd) {
  m->hWnd = hWnd;
  std::lock_guard<std::mutex> l(G().lock);
  auto& v = G().managers;
  if (std::find(v.begin(), v.end(), this) == v.end()) v.push_back(this);
}

HWND CPaintManagerUI::GetPaintWindow() const { return m->hWnd; }
HDC CPaintManagerUI::GetPaintDC() const { return m->memDC; }

// Replaces the root. Focus is cleared, which sends kill-focus to the old control, hover and click
// are forgotten, and the old root goes to the delayed cleanup, to be deleted by the cleanup
// message. Returns false for a null control.
bool CPaintManagerUI::AttachDialog(CControlUI* pControl) {
  SetFocus(nullptr);
  m->hover = nullptr;
  m->click = nullptr;
  if (m->root) AddDelayedCleanup(m->root);
  m->root = pControl;
  m->updateNeeded = true;
  m->windowInitSent = false;
  {
    std::lock_guard<std::mutex> l(G().lock);
    // The zip current at attach time stays with this window; GetImage falls back to it after the
    // global zip changes.
    m->windowZip = G().zip;
  }
  bool ok = pControl ? InitControls(pControl) : false;
  // "windowinit" comes from the message loop once the first layout is done, whether or not the
  // window is ever painted (a hidden or layered window may never get WM_PAINT).
  if (m->hWnd) ::PostMessageW(m->hWnd, MsgWindowInit(), 0, 0);
  return ok;
}

CControlUI* CPaintManagerUI::GetRoot() const { return m->root; }

// Hands the tree to this manager through SetManager and requests a layout; the parent defaults to
// the control's current parent.
bool CPaintManagerUI::InitControls(CControlUI* pControl, CControlUI* pParent) {
  if (!pControl) return false;
  pControl->SetManager(this, pParent ? pParent : pControl->GetParent(), true);
  NeedUpdate();
  return true;
}

// Removes every reference the manager keeps to a control, so none of them reaches it after
// deletion: tooltip owner, focus, hover, click and its timers.
void CPaintManagerUI::ReapObjects(CControlUI* pControl) {
  if (!pControl) return;
  if (m->tooltipOwner == pControl) HideToolTip();
  if (m->focus == pControl) m->focus = nullptr;
  if (m->hover == pControl) m->hover = nullptr;
  if (m->click == pControl) m->click = nullptr;
  for (auto it = m->timers.begin(); it != m->timers.end();) {
    if (it->control == pControl) {
      if (m->hWnd && ::IsWindow(m->hWnd)) ::KillTimer(m->hWnd, it->localId);
      it = m->timers.erase(it);
    } else {
      ++it;
    }
  }
  // Async notifications about a control that goes away are dropped.
  for (auto& n : m->asyncNotify) {
    if (n.pSender == pControl) n.pSender = nullptr;
  }
}

SIZE CPaintManagerUI::GetInitSize() { return m->initSize; }
// The window is resized at once only when it exists and both sizes are positive; otherwise the
// size is only stored.
void CPaintManagerUI::SetInitSize(int cx, int cy) {
  m->initSize = {cx, cy};
  if (m->hWnd && cx > 0 && cy > 0) {
    ::SetWindowPos(m->hWnd, nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
  }
}
SIZE CPaintManagerUI::GetMinInfo() const { return m->minInfo; }
void CPaintManagerUI::SetMinInfo(int cx, int cy) { m->minInfo = {cx, cy}; }
SIZE CPaintManagerUI::GetMaxInfo() const { return m->maxInfo; }
void CPaintManagerUI::SetMaxInfo(int cx, int cy) { m->maxInfo = {cx, cy}; }
RECT& CPaintManagerUI::GetSizeBox() { return m->sizeBox; }
void CPaintManagerUI::SetSizeBox(RECT& rcSizeBox) { m->sizeBox = rcSizeBox; }
RECT& CPaintManagerUI::GetCaptionRect() { return m->caption; }
void CPaintManagerUI::SetCaptionRect(RECT& rcCaption) { m->caption = rcCaption; }
SIZE CPaintManagerUI::GetRoundCorner() const { return m->roundCorner; }
void CPaintManagerUI::SetRoundCorner(int cx, int cy) { m->roundCorner = {cx, cy}; }
void CPaintManagerUI::SetBackgroundTransparent(bool bTrans) { m->bkTrans = bTrans; }
bool CPaintManagerUI::IsBackgroundTransparent() const { return m->bkTrans; }
// Clamped to 0..255, so 300 becomes 255 and -5 becomes 0; PaintLayered uses it as the constant
// alpha, so it shows only on layered windows.
void CPaintManagerUI::SetTransparent(int nOpacity) {
  m->opacity = std::max(0, std::min(nOpacity, 255));
  RequestLayeredPaint();
}
void CPaintManagerUI::SetLayered(bool bLayered) {
  m->layered = bLayered;
  RequestLayeredPaint();
}
bool CPaintManagerUI::IsLayered() const { return m->layered; }
int CPaintManagerUI::GetTransparent() const { return m->opacity; }
void CPaintManagerUI::SetShadow(bool bShow) { m->shadow = bShow; }
bool CPaintManagerUI::IsShadow() const { return m->shadow; }
void CPaintManagerUI::SetShadowImage(LPCTSTR pstrImage) { m->shadowImage = pstrImage ? pstrImage : L""; }
CDuiString CPaintManagerUI::GetShadowImage() const { return m->shadowImage; }
void CPaintManagerUI::SetShadowSize(int nSize) { m->shadowSize = nSize; }
int CPaintManagerUI::GetShadowSize() const { return m->shadowSize; }
void CPaintManagerUI::SetShadowCorner(RECT rcCorner) { m->shadowCorner = rcCorner; }
RECT CPaintManagerUI::GetShadowCorner() const { return m->shadowCorner; }
HWND CPaintManagerUI::GetShadowWindow() const { return m->shadowWnd; }

namespace {
// How far the shadow reaches past each side of the window: shadowSize when positive, otherwise
// corner.left, never below 0; size 0 with corner {8,8,8,8} gives 8.
int ShadowSpread(int size, const RECT& corner) {
  if (size > 0) return size;
  return std::max<int>(0, corner.left);
}
}  // namespace

// Creates the shadow only once, for a window that is not a child, has the shadow switched on, has
// an image and a positive spread. The popup is layered, lets mouse input through, is never
// activated and shares the window's owner; it is drawn at once.
bool CPaintManagerUI::CreateShadow() {
  if (!m->hWnd || m->shadowWnd || !m->shadow || m->shadowImage.empty()) return false;
  if ((::GetWindowLongW(m->hWnd, GWL_STYLE) & WS_CHILD) != 0) return false;
  if (ShadowSpread(m->shadowSize, m->shadowCorner) <= 0) return false;
  CShadowUI::Initialize(GetInstance());
  m->shadowWnd = ::CreateWindowExW(WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW,
                                   CShadowUI::GetShadowClassName(), L"", WS_POPUP, 0, 0, 0, 0,
                                   ::GetWindow(m->hWnd, GW_OWNER), nullptr, GetInstance(), nullptr);
  if (!m->shadowWnd) {
    UILog(L"the shadow window cannot be made (error %lu)", ::GetLastError());
    return false;
  }
  UpdateShadow(true);
  return true;
}

void CPaintManagerUI::UpdateShadow(bool bRender) {
  if (!m->shadowWnd || !::IsWindow(m->shadowWnd)) return;
  // A hidden, minimised or maximised window has its shadow hidden.
  if (!::IsWindowVisible(m->hWnd) || ::IsIconic(m->hWnd) || ::IsZoomed(m->hWnd)) {
    ::ShowWindow(m->shadowWnd, SW_HIDE);
    return;
  }
  const int spread = ShadowSpread(m->shadowSize, m->shadowCorner);
  RECT wr = {};
  ::GetWindowRect(m->hWnd, &wr);
  // The shadow covers the window rectangle grown by spread on every side: a 400 by 300 window with
  // spread 8 gives 416 by 316 at (left - 8, top - 8).
  const int w = wr.right - wr.left + 2 * spread, h = wr.bottom - wr.top + 2 * spread;
  if (w <= 0 || h <= 0) return;
  POINT dst = {wr.left - spread, wr.top - spread};
  // Redrawn when asked or when the size differs from the last drawing; otherwise only moved.
  if (bRender || m->shadowRendered.cx != w || m->shadowRendered.cy != h) {
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = w;
    bmi.bmiHeader.biHeight = -h;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC mem = ::CreateCompatibleDC(nullptr);
    HBITMAP bmp = ::CreateDIBSection(mem, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bmp) {
      ::DeleteDC(mem);
      return;
    }
    HGDIOBJ old = ::SelectObject(mem, bmp);
    RECT rc = {0, 0, w, h};
    const RECT& c = m->shadowCorner;
    std::wstring desc = L"file='" + m->shadowImage + L"' corner='" + std::to_wstring(c.left) + L"," +
                        std::to_wstring(c.top) + L"," + std::to_wstring(c.right) + L"," + std::to_wstring(c.bottom) + L"'";
    // The skin image is drawn over the whole bitmap by the image description parser below, with
    // the shadow's corner insets kept unstretched.
    DrawImageDescription(mem, rc, rc, desc);
    ::GdiFlush();
    // The window itself covers the middle: only the rim shows.
    auto* px = static_cast<DWORD*>(bits);
    for (int y = spread; y < h - spread; ++y) {
      for (int x = spread; x < w - spread; ++x) px[y * w + x] = 0;
    }
    HDC screen = ::GetDC(nullptr);
    POINT src = {0, 0};
    SIZE size = {w, h};
    BLENDFUNCTION bf = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ::UpdateLayeredWindow(m->shadowWnd, screen, &dst, &size, mem, &src, 0, &bf, ULW_ALPHA);
    ::ReleaseDC(nullptr, screen);
    ::SelectObject(mem, old);
    ::DeleteObject(bmp);
    ::DeleteDC(mem);
    // Remembered so a later move at the same size skips redrawing.
    m->shadowRendered = {w, h};
  }
  // Just below the window, without taking the activation.
  ::SetWindowPos(m->shadowWnd, m->hWnd, dst.x, dst.y, w, h, SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

// ---------------------------------------------------------------- fonts

namespace {
// Builds a GDI font with a negative height, which asks for the character height in logical units
// rather than the cell height; a null name becomes an empty face name, cut at LF_FACESIZE.
HFONT MakeFont(LPCTSTR name, int size, bool bold, bool underline, bool italic) {
  LOGFONTW lf = {};
  lf.lfHeight = -size;
  lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  lf.lfUnderline = underline ? TRUE : FALSE;
  lf.lfItalic = italic ? TRUE : FALSE;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfQuality = CLEARTYPE_QUALITY;
  lstrcpynW(lf.lfFaceName, name ? name : L"", LF_FACESIZE);
  return ::CreateFontIndirectW(&lf);
}
}  // namespace

// Each call appends a new entry and handle, even for an id already used, and the id then maps to
// the newest entry; a negative id takes the entry's index, so the third font added gets id 2.
int CPaintManagerUI::AddFont(int id, LPCTSTR pStrFontName, int nSize, bool bBold, bool bUnderline, bool bItalic) {
  TFontInfo f;
  f.hFont = MakeFont(pStrFontName, nSize, bBold, bUnderline, bItalic);
  f.sFontName = pStrFontName ? pStrFontName : L"";
  f.iSize = nSize;
  f.bBold = bBold;
  f.bUnderline = bUnderline;
  f.bItalic = bItalic;
  m->fonts.push_back(f);
  size_t index = m->fonts.size() - 1;
  if (id < 0) id = static_cast<int>(index);
  m->fontIds[id] = index;
  return id;
}

TFontInfo* CPaintManagerUI::GetFontInfo(int id) {
  auto it = m->fontIds.find(id);
  // An unknown id falls back to the default font, so the result is never null.
  if (it == m->fontIds.end()) return GetDefaultFontInfo();
  return &m->fonts[it->second];
}

HFONT CPaintManagerUI::GetFont(int id) { return GetFontInfo(id)->hFont; }

void CPaintManagerUI::SetDefaultFont(LPCTSTR pStrFontName, int nSize, bool bBold, bool bUnderline, bool bItalic) {
  // The previous default handle is deleted before the new one is made.
  if (m->defaultFont.hFont) ::DeleteObject(m->defaultFont.hFont);
  m->defaultFont = TFontInfo();
  m->defaultFont.hFont = MakeFont(pStrFontName, nSize, bBold, bUnderline, bItalic);
  m->defaultFont.sFontName = pStrFontName ? pStrFontName : L"";
  m->defaultFont.iSize = nSize;
  m->defaultFont.bBold = bBold;
  m->defaultFont.bUnderline = bUnderline;
  m->defaultFont.bItalic = bItalic;
}

TFontInfo* CPaintManagerUI::GetDefaultFontInfo() {
  // The first request with no default font creates Tahoma at size 12.
  if (!m->defaultFont.hFont) SetDefaultFont(L"Tahoma", 12, false, false, false);
  return &m->defaultFont;
}

void CPaintManagerUI::SetDefaultTextColor(DWORD dwColor) { m->defaultTextColor = dwColor; }
DWORD CPaintManagerUI::GetDefaultTextColor() const { return m->defaultTextColor; }

// Names are matched case-insensitively by lower-casing; a second list for a name replaces the
// first, and null becomes empty.
void CPaintManagerUI::AddDefaultAttributeList(LPCTSTR pStrControlName, LPCTSTR pStrControlAttrList) {
  m->defaultAttributes[ToLower(pStrControlName ? pStrControlName : L"")] = pStrControlAttrList ? pStrControlAttrList : L"";
}

// The pointer is into the stored string and holds until that name's list is replaced; null when
// the name has none.
LPCTSTR CPaintManagerUI::GetDefaultAttributeList(LPCTSTR pStrControlName) const {
  auto it = m->defaultAttributes.find(ToLower(pStrControlName ? pStrControlName : L""));
  return it == m->defaultAttributes.end() ? nullptr : it->second.c_str();
}

// ---------------------------------------------------------------- controls

namespace {
struct LastByName {
  LPCTSTR name;
  CControlUI* found;
};
CControlUI* CALLBACK CollectByName(CControlUI* p, LPVOID data) {
  auto* s = static_cast<LastByName*>(data);
  if (p->GetName() == s->name) s->found = p;  // keep walking: the later one wins
  return nullptr;
}
CControlUI* CALLBACK FirstHit(CControlUI* p, LPVOID) { return p; }
}  // namespace

// When names repeat the result is the last match in the walk, which starts at the root; a null or
// empty name gives null.
CControlUI* CPaintManagerUI::FindControl(LPCTSTR pstrName) const {
  if (!m->root || !pstrName || !*pstrName) return nullptr;
  LastByName s{pstrName, nullptr};
  m->root->FindControl(CollectByName, &s, UIFIND_ALL | UIFIND_ME_FIRST);
  return s.found;
}

// Hit-testing is done by the tree's search with these flags; the callback accepts the first
// control it is offered.
CControlUI* CPaintManagerUI::FindControl(POINT pt) const {
  if (!m->root) return nullptr;
  return m->root->FindControl(FirstHit, &pt, UIFIND_VISIBLE | UIFIND_HITTEST | UIFIND_TOP_FIRST);
}

// The same last-match search, starting at pParent instead of the root.
CControlUI* CPaintManagerUI::FindSubControlByName(CControlUI* pParent, LPCTSTR pstrName) const {
  if (!pParent || !pstrName) return nullptr;
  LastByName s{pstrName, nullptr};
  pParent->FindControl(CollectByName, &s, UIFIND_ALL | UIFIND_ME_FIRST);
  return s.found;
}

CControlUI* CPaintManagerUI::GetFocus() const { return m->focus; }

// Passing the current focus does nothing. The new control takes focus only if this manager owns it
// and it is visible and enabled; otherwise focus stays empty after the old control has lost it.
void CPaintManagerUI::SetFocus(CControlUI* pControl) {
  if (pControl == m->focus) return;
  if (m->focus) {
    TEventUI e;
    e.Type = UIEVENT_KILLFOCUS;
    e.pSender = pControl;
    e.dwTimestamp = ::GetTickCount();
    // Focus is cleared before the kill-focus event, so its handler sees no focused control.
    CControlUI* old = m->focus;
    m->focus = nullptr;
    old->Event(e);
  }
  if (pControl && pControl->GetManager() == this && pControl->IsVisible() && pControl->IsEnabled()) {
    m->focus = pControl;
    TEventUI e;
    e.Type = UIEVENT_SETFOCUS;
    e.pSender = pControl;
    e.dwTimestamp = ::GetTickCount();
    pControl->Event(e);
  }
}

void CPaintManagerUI::SetCapture() {
  if (m->hWnd) ::SetCapture(m->hWnd);
}
void CPaintManagerUI::ReleaseCapture() {
  if (m->hWnd && ::GetCapture() == m->hWnd) ::ReleaseCapture();
}
bool CPaintManagerUI::IsCaptured() { return m->hWnd && ::GetCapture() == m->hWnd; }

// A repeated control and id pair restarts its existing window timer with the new interval; a new
// pair takes a fresh window id. Fails without a window or control, and a failed ::SetTimer
// registers nothing.
bool CPaintManagerUI::SetTimer(CControlUI* pControl, UINT nTimerID, UINT uElapse) {
  if (!m->hWnd || !pControl) return false;
  for (auto& t : m->timers) {
    if (t.control == pControl && t.id == nTimerID) return ::SetTimer(m->hWnd, t.localId, uElapse, nullptr) != 0;
  }
  UINT_PTR local = ++m->nextTimer;
  if (!::SetTimer(m->hWnd, local, uElapse, nullptr)) return false;
  m->timers.push_back({pControl, nTimerID, local});
  return true;
}

// False when the pair is not registered.
bool CPaintManagerUI::KillTimer(CControlUI* pControl, UINT nTimerID) {
  for (auto it = m->timers.begin(); it != m->timers.end(); ++it) {
    if (it->control == pControl && it->id == nTimerID) {
      if (m->hWnd) ::KillTimer(m->hWnd, it->localId);
      m->timers.erase(it);
      return true;
    }
  }
  return false;
}

// Removes every timer of the control.
void CPaintManagerUI::KillTimer(CControlUI* pControl) {
  for (auto it = m->timers.begin(); it != m->timers.end();) {
    if (it->control == pControl) {
      if (m->hWnd) ::KillTimer(m->hWnd, it->localId);
      it = m->timers.erase(it);
    } else {
      ++it;
    }
  }
}

// Detaches a control now, reaping the manager's references and unlinking it through SetManager,
// and leaves its deletion to the cleanup message; at most one such message is queued. Without a
// window the control waits for the destructor.
void CPaintManagerUI::AddDelayedCleanup(CControlUI* pControl) {
  if (!pControl) return;
  ReapObjects(pControl);
  pControl->SetManager(this, nullptr, false);
  m->delayedCleanup.push_back(pControl);
  if (m->hWnd && !m->cleanupPosted) {
    m->cleanupPosted = ::PostMessageW(m->hWnd, MsgCleanup(), 0, 0) != FALSE;
  }
}

// ---------------------------------------------------------------- layout and painting

void CPaintManagerUI::NeedUpdate() {
  // Window invalidation is skipped during layout because UpdateLayout invalidates the whole client
  // area when it ends.
  m->updateNeeded = true;
  if (m->hWnd && !m->layingOut) ::InvalidateRect(m->hWnd, nullptr, FALSE);
  RequestLayeredPaint();
}

// A layered window is drawn by posting the layered-paint message, at most one pending at a time;
// other windows are left to WM_PAINT.
void CPaintManagerUI::RequestLayeredPaint() {
  if (!m->layered || !m->hWnd || m->layeredPosted) return;
  m->layeredPosted = ::PostMessageW(m->hWnd, MsgLayeredPaint(), 0, 0) != FALSE;
}

bool CPaintManagerUI::IsUpdateNeeded() const { return m->updateNeeded; }

void CPaintManagerUI::Invalidate() {
  if (m->hWnd) ::InvalidateRect(m->hWnd, nullptr, FALSE);
  RequestLayeredPaint();
}

void CPaintManagerUI::Invalidate(RECT& rcItem) {
  // Ignored during layout, which invalidates everything afterwards.
  if (m->hWnd && !m->layingOut) ::InvalidateRect(m->hWnd, &rcItem, FALSE);
  if (!m->layingOut) RequestLayeredPaint();
}

// Lays out again only when marked dirty. At most four passes run, since the root's SetPos can mark
// the layout dirty again; each pass uses the current client rectangle.
void CPaintManagerUI::UpdateLayout() {
  if (!m->root || !m->hWnd || m->layingOut || !m->updateNeeded) return;
  for (int pass = 0; pass < 4 && m->updateNeeded; ++pass) {
    RECT rc = {};
    ::GetClientRect(m->hWnd, &rc);
    // A minimised window or empty client area stops the layout with updateNeeded still set, so it
    // runs on a later call.
    if (::IsIconic(m->hWnd) || rc.right <= rc.left || rc.bottom <= rc.top) return;
    m->updateNeeded = false;
    m->layingOut = true;
    m->root->SetPos(rc, false);
    m->layingOut = false;
  }
  // The whole client area shows the new layout at the next paint (a no-op inside BeginPaint's
  // region when called from WM_PAINT, which paints everything that is invalid anyway).
  ::InvalidateRect(m->hWnd, nullptr, FALSE);
}

void CPaintManagerUI::Paint(HDC hDC, const RECT& rcPaint, const RECT& rcClient) {
  int w = rcClient.right - rcClient.left, h = rcClient.bottom - rcClient.top;
  if (w <= 0 || h <= 0) return;
  // The buffer is recreated only when the size changes; if creation fails nothing is painted and
  // the next paint tries again.
  if (!m->memDC || m->memSize.cx != w || m->memSize.cy != h) {
    m->FreeBuffer();
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = w;
    bmi.bmiHeader.biHeight = -h;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    m->memDC = ::CreateCompatibleDC(nullptr);
    m->memBmp = ::CreateDIBSection(m->memDC, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!m->memDC || !m->memBmp) {
      UILog(L"cannot make the paint buffer of %dx%d", w, h);
      if (m->memBmp) ::DeleteObject(m->memBmp);
      if (m->memDC) ::DeleteDC(m->memDC);
      m->memDC = nullptr;
      m->memBmp = nullptr;
      return;
    }
    m->memOld = ::SelectObject(m->memDC, m->memBmp);
    m->memSize = {w, h};
  }
  // Clipping to rcPaint keeps controls inside the area being repainted; SaveDC and RestoreDC drop
  // the clip again for the next paint.
  int saved = ::SaveDC(m->memDC);
  ::IntersectClipRect(m->memDC, rcPaint.left, rcPaint.top, rcPaint.right, rcPaint.bottom);
  if (m->layered) {
    // See-through where the layout paints nothing.
    ::GdiFlush();
    DIBSECTION ds = {};
    ::GetObjectW(m->memBmp, sizeof(ds), &ds);
    auto* px = static_cast<DWORD*>(ds.dsBm.bmBits);
    // The loops clamp rcPaint to the buffer; zero pixels are fully transparent.
    for (LONG y = std::max(0L, rcPaint.top); y < std::min(static_cast<LONG>(h), rcPaint.bottom); ++y) {
      for (LONG x = std::max(0L, rcPaint.left); x < std::min(static_cast<LONG>(w), rcPaint.right); ++x) px[y * w + x] = 0;
    }
  } else {
    // On an opaque window any area no control paints shows black.
    HBRUSH black = static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH));
    ::FillRect(m->memDC, &rcPaint, black);
  }
  // Publishes the layered flag and buffer for FillColor and DrawTextIn during DoPaint, then clears
  // them so drawing outside a paint uses plain GDI.
  t_layeredPaint = m->layered;
  {
    DIBSECTION ds = {};
    ::GetObjectW(m->memBmp, sizeof(ds), &ds);
    t_bufferBits = static_cast<DWORD*>(ds.dsBm.bmBits);
    t_bufferWidth = w;
    t_bufferHeight = h;
  }
  if (m->root) m->root->DoPaint(m->memDC, rcPaint);
  t_layeredPaint = false;
  t_bufferBits = nullptr;
  ::GdiFlush();
  ::RestoreDC(m->memDC, saved);
  // A null hDC, as from PaintLayered, leaves the result in the buffer only.
  if (hDC) {
    ::BitBlt(hDC, rcPaint.left, rcPaint.top, rcPaint.right - rcPaint.left, rcPaint.bottom - rcPaint.top, m->memDC,
             rcPaint.left, rcPaint.top, SRCCOPY);
  }
}

// Lays out and paints the whole client area into hDC; WM_PRINTCLIENT uses it.
void CPaintManagerUI::RenderTo(HDC hDC) {
  if (!m->hWnd) return;
  UpdateLayout();
  RECT rc = {};
  ::GetClientRect(m->hWnd, &rc);
  Paint(hDC, rc, rc);
}

// Repaints the whole client area into the buffer and pushes it with UpdateLayeredWindow at the
// window's screen position.
void CPaintManagerUI::PaintLayered() {
  if (!m->hWnd || !m->layered) return;
  UpdateLayout();
  RECT rc = {};
  ::GetClientRect(m->hWnd, &rc);
  // An empty client area leaves the window as it is.
  if (rc.right <= 0 || rc.bottom <= 0) return;
  HDC screen = ::GetDC(nullptr);
  // Paint into the back buffer only (no target DC): a layered window shows it through
  // UpdateLayeredWindow.
  Paint(nullptr, rc, rc);
  if (m->memDC) {
    RECT wr = {};
    ::GetWindowRect(m->hWnd, &wr);
    POINT dst = {wr.left, wr.top}, src = {0, 0};
    SIZE size = {rc.right, rc.bottom};
    // Per-pixel alpha is combined with the opacity: with opacity 128 a fully opaque pixel shows at
    // about half strength.
    BLENDFUNCTION bf = {AC_SRC_OVER, 0, static_cast<BYTE>(m->opacity), AC_SRC_ALPHA};
    ::UpdateLayeredWindow(m->hWnd, screen, &dst, &size, m->memDC, &src, 0, &bf, ULW_ALPHA);
  }
  ::ReleaseDC(nullptr, screen);
}

// ---------------------------------------------------------------- images

const CPaintManagerUI::ImageInfo* CPaintManagerUI::GetImage(const CDuiString& name) {
  // Images are cached per manager by lower-cased name, so "A.png" and "a.png" share one entry.
  std::wstring key = ToLower(name);
  auto it = m->images.find(key);
  if (it != m->images.end()) return it->second.get();
  // A name that failed before fails again without a search.
  if (m->missingImages.count(key)) return nullptr;
  std::string data;
  bool found = LoadResourceFile(name, data);
  // The zip active at attach time is the last place tried, after the current zip and the disk.
  if (!found && m->windowZip && !IsAbsolutePath(name)) found = m->windowZip->Read(name, data);
  if (!found) {
    m->missingImages.insert(key);
    UILog(L"image \"%ls\" not found in the resource zip or on disk", name.c_str());
    return nullptr;
  }
  EnsureGdiplus();
  IStream* stream = ::SHCreateMemStream(reinterpret_cast<const BYTE*>(data.data()), static_cast<UINT>(data.size()));
  Gdiplus::GpBitmap* bitmap = nullptr;
  if (!stream || Gdiplus::DllExports::GdipCreateBitmapFromStream(stream, &bitmap) != Gdiplus::Ok || !bitmap) {
    if (stream) stream->Release();
    m->missingImages.insert(key);
    UILog(L"image \"%ls\" cannot be decoded", name.c_str());
    return nullptr;
  }
  UINT w = 0, h = 0;
  Gdiplus::DllExports::GdipGetImageWidth(bitmap, &w);
  Gdiplus::DllExports::GdipGetImageHeight(bitmap, &h);
  auto info = std::make_unique<ImageInfo>();
  Gdiplus::Rect rect(0, 0, static_cast<INT>(w), static_cast<INT>(h));
  Gdiplus::BitmapData bd = {};
  // Locking as 32bppPARGB yields premultiplied pixels, the form GdiAlphaBlend with AC_SRC_ALPHA
  // needs; an image of zero width or height is not converted and ends as a failure.
  if (w > 0 && h > 0 &&
      Gdiplus::DllExports::GdipBitmapLockBits(bitmap, &rect, Gdiplus::ImageLockModeRead, PixelFormat32bppPARGB, &bd) ==
          Gdiplus::Ok) {
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = static_cast<LONG>(w);
    bmi.bmiHeader.biHeight = -static_cast<LONG>(h);
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    info->hBitmap = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (info->hBitmap) {
      for (UINT y = 0; y < h; ++y) {
        // Rows are copied one by one because the GDI+ stride need not equal the DIB's w * 4 bytes
        // per row.
        memcpy(static_cast<BYTE*>(bits) + y * w * 4, static_cast<const BYTE*>(bd.Scan0) + y * bd.Stride, w * 4);
      }
      info->width = static_cast<int>(w);
      info->height = static_cast<int>(h);
    }
    Gdiplus::DllExports::GdipBitmapUnlockBits(bitmap, &bd);
  }
  Gdiplus::DllExports::GdipDisposeImage(bitmap);
  stream->Release();
  if (!info->hBitmap) {
    m->missingImages.insert(key);
    UILog(L"image \"%ls\" cannot be converted", name.c_str());
    return nullptr;
  }
  ImageInfo* raw = info.get();
  // The unique_ptr keeps ImageInfo at a fixed address, and entries are never erased here, so the
  // returned pointer stays valid while the manager lives.
  m->images[key] = std::move(info);
  return raw;
}

namespace {
// Stretches the source part s onto dst with per-pixel alpha and fade as constant alpha; empty
// rectangles are skipped, which also drops empty nine-part cells.
void Blend(HDC hDC, const RECT& dst, HDC src, const RECT& s, BYTE fade) {
  if (dst.right <= dst.left || dst.bottom <= dst.top || s.right <= s.left || s.bottom <= s.top) return;
  BLENDFUNCTION bf = {AC_SRC_OVER, 0, fade, AC_SRC_ALPHA};
  ::GdiAlphaBlend(hDC, dst.left, dst.top, dst.right - dst.left, dst.bottom - dst.top, src, s.left, s.top,
                  s.right - s.left, s.bottom - s.top, bf);
}
}  // namespace

// Reads the attributes file, source, dest, corner and fade from desc. False when there is no file
// or the image does not load; true otherwise, even when dst misses rcPaint and nothing is drawn.
bool CPaintManagerUI::DrawImageDescription(HDC hDC, const RECT& rcItem, const RECT& rcPaint, const CDuiString& desc) {
  std::wstring file;
  if (!ImageDescValue(desc, L"file", file) || file.empty()) return false;
  const ImageInfo* img = GetImage(file);
  if (!img) return false;
  RECT src = {0, 0, img->width, img->height};
  std::wstring v;
  if (ImageDescValue(desc, L"source", v)) {
    RECT r = ParseRect(v.c_str());
    // The source is clamped to the image: source '-4,0,500,40' on a 100 by 40 image becomes
    // 0,0,100,40.
    src.left = std::max(0L, r.left);
    src.top = std::max(0L, r.top);
    src.right = std::min(static_cast<LONG>(img->width), r.right);
    src.bottom = std::min(static_cast<LONG>(img->height), r.bottom);
  }
  RECT dst = rcItem;
  if (ImageDescValue(desc, L"dest", v)) {
    RECT r = ParseRect(v.c_str());
    // dest is relative to rcItem's top-left corner: rcItem at (10,20) with dest '0,0,16,16' gives
    // 10,20,26,36.
    dst = {rcItem.left + r.left, rcItem.top + r.top, rcItem.left + r.right, rcItem.top + r.bottom};
  }
  RECT corner = {0, 0, 0, 0};
  if (ImageDescValue(desc, L"corner", v)) corner = ParseRect(v.c_str());
  BYTE fade = 255;
  // fade is clamped to 0..255 and becomes the constant alpha.
  if (ImageDescValue(desc, L"fade", v)) fade = static_cast<BYTE>(std::max(0, std::min(ParseInt(v.c_str()), 255)));
  RECT tmp;
  // Nothing is drawn when the destination misses the area being painted.
  if (!::IntersectRect(&tmp, &dst, &rcPaint)) return true;

  HDC mem = ::CreateCompatibleDC(hDC);
  HGDIOBJ old = ::SelectObject(mem, img->hBitmap);
  if (corner.left == 0 && corner.top == 0 && corner.right == 0 && corner.bottom == 0) {
    Blend(hDC, dst, mem, src, fade);
  } else {
    // Nine parts: the corners keep their size, the edges and the middle stretch.
    LONG dx[4] = {dst.left, dst.left + corner.left, dst.right - corner.right, dst.right};
    // With dst 100 wide, a 32-wide image and left and right corners of 8, dx is 0,8,92,100 and sx
    // is 0,8,24,32, so the 16-pixel middle stretches to 84.
    LONG dy[4] = {dst.top, dst.top + corner.top, dst.bottom - corner.bottom, dst.bottom};
    LONG sx[4] = {src.left, src.left + corner.left, src.right - corner.right, src.right};
    LONG sy[4] = {src.top, src.top + corner.top, src.bottom - corner.bottom, src.bottom};
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 3; ++c) {
        Blend(hDC, RECT{dx[c], dy[r], dx[c + 1], dy[r + 1]}, mem, RECT{sx[c], sy[r], sx[c + 1], sy[r + 1]}, fade);
      }
    }
  }
  ::SelectObject(mem, old);
  ::DeleteDC(mem);
  return true;
}

// ---------------------------------------------------------------- notifications and filters

namespace {
// Notifiers and filters are each registered at most once, in the order they came.
template <typename T>
bool AddOnce(std::vector<T*>& list, T* item) {
  // A null item is rejected like a duplicate, with false.
  if (!item || std::find(list.begin(), list.end(), item) != list.end()) return false;
  list.push_back(item);
  return true;
}

template <typename T>
bool RemoveOne(std::vector<T*>& list, T* item) {
  // False when the item is not in the list.
  auto it = std::find(list.begin(), list.end(), item);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}
}  // namespace

bool CPaintManagerUI::AddNotifier(INotifyUI* pNotifier) { return AddOnce(m->notifiers, pNotifier); }

bool CPaintManagerUI::RemoveNotifier(INotifyUI* pNotifier) { return RemoveOne(m->notifiers, pNotifier); }

// Stamps the last mouse point and the time.
void CPaintManagerUI::SendNotify(TNotifyUI& Msg, bool bAsync) {
  Msg.ptMouse = m->lastMouse;
  Msg.dwTimestamp = ::GetTickCount();
  // An async notification is copied into the queue with one posted message for it; each message
  // delivers one entry.
  if (bAsync) {
    m->asyncNotify.push_back(Msg);
    if (m->hWnd) ::PostMessageW(m->hWnd, MsgAsyncNotify(), 0, 0);
    return;
  }
  std::weak_ptr<bool> alive = m->alive;
  // A snapshot is walked so notifiers may register or unregister during delivery; a newly added
  // notifier waits for the next notification.
  std::vector<INotifyUI*> copy = m->notifiers;
  for (INotifyUI* n : copy) {
    auto a = alive.lock();
    if (!a || !*a) return;  // a notifier destroyed the window and this manager
    // A notifier removed by an earlier one in this loop is skipped.
    if (std::find(m->notifiers.begin(), m->notifiers.end(), n) == m->notifiers.end()) continue;
    n->Notify(Msg);
  }
}

void CPaintManagerUI::SendNotify(CControlUI* pControl, LPCTSTR pstrMessage, WPARAM wParam, LPARAM lParam,
                                 bool bAsync) {
  TNotifyUI msg;
  msg.pSender = pControl;
  msg.sType = pstrMessage ? pstrMessage : L"";
  msg.wParam = wParam;
  msg.lParam = lParam;
  SendNotify(msg, bAsync);
}

bool CPaintManagerUI::AddPreMessageFilter(IMessageFilterUI* pFilter) { return AddOnce(m->preFilters, pFilter); }

bool CPaintManagerUI::RemovePreMessageFilter(IMessageFilterUI* pFilter) { return RemoveOne(m->preFilters, pFilter); }

bool CPaintManagerUI::AddMessageFilter(IMessageFilterUI* pFilter) { return AddOnce(m->filters, pFilter); }

bool CPaintManagerUI::RemoveMessageFilter(IMessageFilterUI* pFilter) { return RemoveOne(m->filters, pFilter); }

bool CPaintManagerUI::IsWindowInitSent() const { return m->windowInitSent; }

HWND CPaintManagerUI::GetTooltipWindow() const { return m->tooltip; }

// A control without tooltip text, or a missing window, just hides the tooltip.
void CPaintManagerUI::ShowToolTip(CControlUI* pControl, POINT pt) {
  if (!pControl || pControl->GetToolTip().empty() || !m->hWnd) {
    HideToolTip();
    return;
  }
  // The tooltip control is made on first use, owned by the window, with lines wrapped at 400
  // pixels.
  if (!m->tooltip) {
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&icc);
    m->tooltip = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, m->hWnd, nullptr,
                                   GetInstance(), nullptr);
    if (!m->tooltip) return;
    ::SendMessageW(m->tooltip, TTM_SETMAXTIPWIDTH, 0, 400);
  }
  // The tool's text points into tooltipText, which the manager keeps; the single tool uses the
  // window as its id and tracks at an absolute position.
  m->tooltipText = pControl->GetToolTip();
  m->tooltipOwner = pControl;
  TOOLINFOW ti = {};
  ti.cbSize = TTTOOLINFOW_V2_SIZE;
  ti.uFlags = TTF_IDISHWND | TTF_TRACK | TTF_ABSOLUTE;
  ti.hwnd = m->hWnd;
  ti.uId = reinterpret_cast<UINT_PTR>(m->hWnd);
  ti.hinst = GetInstance();
  ti.lpszText = &m->tooltipText[0];
  ti.rect = pControl->GetPos();
  if (!m->tooltipAdded) {
    m->tooltipAdded = ::SendMessageW(m->tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti)) != FALSE;
  } else {
    ::SendMessageW(m->tooltip, TTM_SETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&ti));
    ::SendMessageW(m->tooltip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
  }
  // The tip appears 20 pixels below the mouse point, converted to screen coordinates.
  POINT screen = {pt.x, pt.y + 20};
  ::ClientToScreen(m->hWnd, &screen);
  ::SendMessageW(m->tooltip, TTM_TRACKPOSITION, 0, MAKELPARAM(screen.x, screen.y));
  ::SendMessageW(m->tooltip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&ti));
}

void CPaintManagerUI::HideToolTip() {
  // The owner is cleared even when no tooltip exists; the tooltip window is kept for reuse and
  // only stops tracking.
  m->tooltipOwner = nullptr;
  if (!m->tooltip || !m->tooltipAdded) return;
  TOOLINFOW ti = {};
  ti.cbSize = TTTOOLINFOW_V2_SIZE;
  ti.hwnd = m->hWnd;
  ti.uId = reinterpret_cast<UINT_PTR>(m->hWnd);
  ::SendMessageW(m->tooltip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&ti));
}

// Sent at most once per attached root; the layout runs first so handlers see placed controls.
void CPaintManagerUI::SendWindowInit() {
  if (m->windowInitSent || !m->root || !m->hWnd) return;
  UpdateLayout();
  // The flag is set before notifying, so a paint during the notification does not send it again.
  m->windowInitSent = true;
  SendNotify(m->root, DUI_MSGTYPE_WINDOWINIT);
}

bool CPaintManagerUI::PreMessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes) {
  // The first pre-filter that sets handled decides the result; a copy is walked so filters may
  // unregister during the call.
  std::vector<IMessageFilterUI*> copy = m->preFilters;
  for (IMessageFilterUI* f : copy) {
    bool handled = false;
    LRESULT r = f->MessageHandler(uMsg, wParam, lParam, handled);
    if (handled) {
      lRes = r;
      return true;
    }
  }
  return false;
}

// ---------------------------------------------------------------- messages

void CPaintManagerUI::DispatchMouse(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  // Coordinates are sign-extended through short, so a point left of or above the client area stays
  // negative: 0xFFF6 gives -10.
  POINT pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  m->lastMouse = pt;
  // Layout runs before hit-testing so control positions are current.
  UpdateLayout();
  TEventUI e;
  e.ptMouse = pt;
  e.wParam = wParam;
  e.lParam = lParam;
  e.wKeyState = static_cast<WORD>(wParam);
  e.dwTimestamp = ::GetTickCount();
  switch (uMsg) {
    case WM_MOUSEMOVE: {
      // Requests one leave and one hover message; each resets mouseTracking, so the next move asks
      // again.
      if (!m->mouseTracking) {
        TRACKMOUSEEVENT tme = {sizeof(tme), TME_LEAVE | TME_HOVER, m->hWnd, HOVER_DEFAULT};
        m->mouseTracking = ::TrackMouseEvent(&tme) != FALSE;
      }
      CControlUI* now = FindControl(pt);
      // A control found in the tree but owned by another manager is ignored.
      if (now && now->GetManager() != this) now = nullptr;
      if (now != m->hover) {
        if (m->tooltipOwner && m->tooltipOwner != now) HideToolTip();
        if (m->hover) {
          CControlUI* old = m->hover;
          m->hover = nullptr;
          e.Type = UIEVENT_MOUSELEAVE;
          e.pSender = old;
          old->Event(e);
        }
        m->hover = now;
        if (now) {
          e.Type = UIEVENT_MOUSEENTER;
          e.pSender = now;
          now->Event(e);
        }
      }
      // While a button is held, moves go to the pressed control even outside it; otherwise to the
      // hovered one.
      CControlUI* target = m->click ? m->click : m->hover;
      if (target) {
        e.Type = UIEVENT_MOUSEMOVE;
        e.pSender = target;
        target->Event(e);
      }
      break;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      HideToolTip();
      CControlUI* c = FindControl(pt);
      if (!c || c->GetManager() != this) break;
      m->click = c;
      // Focus moves before the press event; a disabled control does not take focus but still gets
      // the press and the capture.
      if (c->IsEnabled()) SetFocus(c);
      if (m->click != c) break;  // the focus change removed it
      SetCapture();
      e.Type = uMsg == WM_LBUTTONDOWN ? UIEVENT_BUTTONDOWN : UIEVENT_DBLCLICK;
      e.pSender = c;
      c->Event(e);
      break;
    }
    case WM_LBUTTONUP: {
      // click and capture are cleared first; the release always goes to the control that got the
      // press, wherever the mouse is.
      CControlUI* c = m->click;
      m->click = nullptr;
      ReleaseCapture();
      if (!c) break;
      e.Type = UIEVENT_BUTTONUP;
      e.pSender = c;
      c->Event(e);  // may end in "click" and the window's destruction: nothing of this object after it
      break;
    }
    // A right press neither captures the mouse nor moves the focus.
    case WM_RBUTTONDOWN: {
      CControlUI* c = FindControl(pt);
      if (!c || c->GetManager() != this) break;
      e.Type = UIEVENT_RBUTTONDOWN;
      e.pSender = c;
      c->Event(e);
      break;
    }
    default:
      break;
  }
}

// True when the message is consumed, with lRes as its result; false lets the caller pass it on.
// Kit messages come first, then message filters (the first that handles wins), then the built-in
// cases.
bool CPaintManagerUI::MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes) {
  lRes = 0;
  if (!m->hWnd) return false;
  if (uMsg == MsgWindowInit()) {
    SendWindowInit();
    return true;
  }
  if (uMsg == MsgAsyncNotify()) {
    // An empty queue means the entries are already consumed, so the message is ignored.
    if (m->asyncNotify.empty()) return true;
    TNotifyUI n = m->asyncNotify.front();
    m->asyncNotify.pop_front();
    // Entries whose sender was reaped are dropped, except window-init.
    if (n.pSender || n.sType == DUI_MSGTYPE_WINDOWINIT) SendNotify(n, false);
    return true;
  }
  if (uMsg == MsgLayeredPaint()) {
    if (wParam == 1) {  // the shadow follows a window that has just been shown
      UpdateShadow(false);
      return true;
    }
    // The flag is cleared before painting so a request made during the paint posts a new message.
    m->layeredPosted = false;
    PaintLayered();
    if (!m->windowInitSent) SendWindowInit();
    return true;
  }
  if (uMsg == MsgCleanup()) {
    m->cleanupPosted = false;
    std::vector<CControlUI*> victims;
    // The list is swapped out so controls queued during these deletions go into a fresh list with
    // a new cleanup message.
    victims.swap(m->delayedCleanup);
    for (CControlUI* p : victims) delete p;
    return true;
  }
  {
    // A copy is walked so filters may unregister during the call.
    std::vector<IMessageFilterUI*> copy = m->filters;
    for (IMessageFilterUI* f : copy) {
      bool handled = false;
      LRESULT r = f->MessageHandler(uMsg, wParam, lParam, handled);
      if (handled) {
        lRes = r;
        return true;
      }
    }
  }
  switch (uMsg) {
    case WM_CLOSE:
      // A pending press ends with a button-up far outside every control, as on capture loss; focus
      // and hover are dropped, and false leaves the close to default handling.
      if (m->click) {
        CControlUI* c = m->click;
        m->click = nullptr;
        TEventUI e;
        e.Type = UIEVENT_BUTTONUP;
        e.pSender = c;
        e.ptMouse = {-32000, -32000};
        c->Event(e);
      }
      ReleaseCapture();
      SetFocus(nullptr);
      m->hover = nullptr;
      return false;
    case WM_ERASEBKGND:
      // Erasing is suppressed; every pixel comes from the back buffer.
      lRes = 1;
      return true;
    case WM_WINDOWPOSCHANGED:
      UpdateShadow(false);
      return false;  // DefWindowProc turns it into WM_MOVE and WM_SIZE
    case WM_SHOWWINDOW:
      // wParam 1 on the layered-paint message means shadow placement, so that path leaves
      // layeredPosted alone.
      if (m->shadowWnd) {
        if (wParam) {
          ::PostMessageW(m->hWnd, MsgLayeredPaint(), 1, 0);  // placed once the window shows
        } else {
          ::ShowWindow(m->shadowWnd, SW_HIDE);
        }
      }
      return false;
    case WM_DESTROY:
      if (m->shadowWnd && ::IsWindow(m->shadowWnd)) ::DestroyWindow(m->shadowWnd);
      m->shadowWnd = nullptr;
      HideToolTip();
      return false;
    case WM_PAINT: {
      // The invalid region is validated to stop repeated WM_PAINT, and the whole window is redrawn
      // through UpdateLayeredWindow instead.
      if (m->layered) {
        ::ValidateRect(m->hWnd, nullptr);
        PaintLayered();
        if (!m->windowInitSent) SendWindowInit();
        return true;
      }
      UpdateLayout();  // before BeginPaint: the area it invalidates is painted now, not again
      PAINTSTRUCT ps;
      HDC hDC = ::BeginPaint(m->hWnd, &ps);
      RECT rc = {};
      ::GetClientRect(m->hWnd, &rc);
      // The paint area is clipped to the client rectangle.
      RECT rcPaint = ps.rcPaint;
      ::IntersectRect(&rcPaint, &rcPaint, &rc);
      Paint(hDC, rcPaint, rc);
      ::EndPaint(m->hWnd, &ps);
      // Window-init goes out on the first paint if the posted message has not arrived yet.
      if (!m->windowInitSent) SendWindowInit();
      return true;
    }
    case WM_PRINTCLIENT:
      RenderTo(reinterpret_cast<HDC>(wParam));
      return true;
    case WM_SIZE:
      // A new size forces a full relayout and, for a layered window, a repaint.
      if (m->root) {
        m->root->NeedUpdate();
        m->updateNeeded = true;
        UpdateLayout();
      }
      RequestLayeredPaint();
      return true;
    case WM_TIMER:
      // The window timer id is matched back to its control, whose own id travels in wParam; an
      // unknown id returns false.
      for (auto& t : m->timers) {
        if (t.localId == wParam) {
          TEventUI e;
          e.Type = UIEVENT_TIMER;
          e.pSender = t.control;
          e.wParam = t.id;
          e.lParam = lParam;
          e.dwTimestamp = ::GetTickCount();
          t.control->Event(e);
          return true;
        }
      }
      return false;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
      DispatchMouse(uMsg, wParam, lParam);
      return true;
    case WM_MOUSELEAVE:
      // A leave ends tracking, so the next move asks for it again.
      m->mouseTracking = false;
      HideToolTip();
      if (m->hover) {
        CControlUI* old = m->hover;
        m->hover = nullptr;
        TEventUI e;
        e.Type = UIEVENT_MOUSELEAVE;
        e.pSender = old;
        e.ptMouse = m->lastMouse;
        e.dwTimestamp = ::GetTickCount();
        old->Event(e);
      }
      return true;
    case WM_MOUSEHOVER: {
      // Hover tracking ends after one message; the tooltip is shown before the hover event.
      m->mouseTracking = false;
      POINT pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      UpdateLayout();
      CControlUI* c = FindControl(pt);
      if (c && c->GetManager() == this) {
        TEventUI e;
        e.Type = UIEVENT_MOUSEHOVER;
        e.pSender = c;
        e.ptMouse = pt;
        e.dwTimestamp = ::GetTickCount();
        ShowToolTip(c, pt);
        c->Event(e);
      }
      return true;
    }
    case WM_CAPTURECHANGED:
      // Capture moving to this window itself is not a loss.
      if (m->click && reinterpret_cast<HWND>(lParam) != m->hWnd) {
        CControlUI* c = m->click;
        m->click = nullptr;
        TEventUI e;
        e.Type = UIEVENT_BUTTONUP;
        e.pSender = c;
        e.ptMouse = {-32000, -32000};  // outside every control: the press is abandoned, no click
        c->Event(e);
      }
      return false;
    case WM_SETCURSOR: {
      // Only the client area is handled; borders and caption are left to default processing.
      if (LOWORD(lParam) != HTCLIENT) return false;
      POINT pt;
      ::GetCursorPos(&pt);
      ::ScreenToClient(m->hWnd, &pt);
      CControlUI* c = FindControl(pt);
      if (!c) return false;
      TEventUI e;
      e.Type = UIEVENT_SETCURSOR;
      e.pSender = c;
      e.ptMouse = pt;
      e.dwTimestamp = ::GetTickCount();
      // Only buttons set a cursor of their own; the others keep the arrow.
      if (!c->IsClickableInCaption()) return false;
      c->Event(e);
      lRes = TRUE;
      return true;
    }
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR: {
      // Keys go only to the focused control; without focus they are unhandled.
      if (!m->focus) return false;
      TEventUI e;
      e.Type = uMsg == WM_KEYDOWN ? UIEVENT_KEYDOWN : (uMsg == WM_KEYUP ? UIEVENT_KEYUP : UIEVENT_CHAR);
      e.pSender = m->focus;
      // chKey is wParam cut to TCHAR, a character only for WM_CHAR.
      e.chKey = static_cast<TCHAR>(wParam);
      e.wParam = wParam;
      e.lParam = lParam;
      e.dwTimestamp = ::GetTickCount();
      m->focus->Event(e);
      return true;
    }
    default:
      break;
  }
  return false;
}

}  // namespace DuiLib
