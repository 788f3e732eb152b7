/*
 * Builds a control tree from layout XML, given either as text that starts with '<' or as a
 * resource file name. Each tag becomes a control through a process-wide registry of creator
 * functions, which is checked before a fixed set of stock tags; the caller's callback can pre-empt
 * both. When the root is a <window>, its attributes, fonts and default attribute lists go to the
 * paint manager first. Each remaining element is then built depth-first by ParseControl and
 * ParseChildren. The first failure stops the build, deletes what was made and leaves its message
 * for GetLastErrorMessage.
 */
#include "uikit/UIDlgBuilder.h"

#include "TextCase.h"

#include "TextConvert.h"

#include <tinyxml.h>

#include <map>
#include <mutex>

#include "Util.h"
#include "uikit/UIContainer.h"
#include "uikit/UIControls.h"
#include "uikit/UIManager.h"

namespace DuiLib {

using namespace detail;

// ---------------------------------------------------------------- registry

namespace {
// Tag-to-creator map shared by every thread; the mutex guards each read and write of it.
struct Registry {
    std::mutex lock;
    std::map<std::wstring, CreateControlFn> map;
};
Registry& Reg()
{
    // Allocated on first use and never deleted, so no static destructor ever runs on it.
    static Registry* r = new Registry();
    return *r;
}

// Receives an already lower-cased tag, so "Button" and "BUTTON" both make a CButtonUI; an unknown
// tag gives nullptr.
CControlUI* CreateStock(const std::wstring& tag)
{
    if (tag == L"control")
        return new CControlUI;
    if (tag == L"container")
        return new CContainerUI;
    if (tag == L"verticallayout")
        return new CVerticalLayoutUI;
    if (tag == L"horizontallayout")
        return new CHorizontalLayoutUI;
    if (tag == L"tablayout")
        return new CTabLayoutUI;
    if (tag == L"label")
        return new CLabelUI;
    if (tag == L"text")
        return new CTextUI;
    if (tag == L"button")
        return new CButtonUI;
    if (tag == L"progress")
        return new CProgressUI;
    return nullptr;
}
}  // namespace

void CControlFactory::RegisterControl(LPCTSTR pstrTag, CreateControlFn pfnCreate)
{
    if (!pstrTag || !pfnCreate)
        return;
    std::lock_guard<std::mutex> l(Reg().lock);
    // Tags are stored lower-cased, so lookups ignore case. Registering a tag again replaces the
    // earlier creator, and registering a stock tag such as "button" overrides the stock control.
    Reg().map[ToLowerText(pstrTag)] = pfnCreate;
}

void CControlFactory::UnregisterControl(LPCTSTR pstrTag)
{
    if (!pstrTag)
        return;
    std::lock_guard<std::mutex> l(Reg().lock);
    // Erasing an absent tag does nothing, and stock tags stay creatable after unregistering
    // because CreateStock does not use the map.
    Reg().map.erase(ToLowerText(pstrTag));
}

bool CControlFactory::IsRegistered(LPCTSTR pstrTag)
{
    if (!pstrTag)
        return false;
    std::lock_guard<std::mutex> l(Reg().lock);
    return Reg().map.count(ToLowerText(pstrTag)) != 0;
}

CControlUI* CControlFactory::CreateControl(LPCTSTR pstrTag)
{
    if (!pstrTag)
        return nullptr;
    std::wstring tag = ToLowerText(pstrTag);
    CreateControlFn fn = nullptr;
    {
        std::lock_guard<std::mutex> l(Reg().lock);
        auto it = Reg().map.find(tag);
        if (it != Reg().map.end())
            fn = it->second;
    }
    // The creator runs after the lock is released, so it may itself register or create controls
    // without deadlocking on the non-recursive mutex.
    if (fn)
        return fn();
    return CreateStock(tag);
}

// ---------------------------------------------------------------- builder

namespace {

// State carried through one build: the callback and manager from Create, the source named in log
// lines, and the message of the first failure, which Create reports.
struct Build {
    IDialogBuilderCallback* callback;
    CPaintManagerUI* manager;
    std::wstring source;  // for the log: the file name or "<xml text>"
    std::wstring error;
};

// Converts UTF-8 text from TinyXML to wide text; a null pointer, as from a missing attribute,
// becomes an empty string.
std::wstring W(const char* utf8)
{
    return MultiByteToWide(utf8 ? utf8 : "", CP_UTF8);
}

// Attribute names match in any case, and unknown ones are ignored. "layeredopacity", "alpha" and
// "opacity" all set the same transparency, and since attributes are applied in document order, the
// last of them wins.
void ApplyWindowAttributes(const TiXmlElement* e, CPaintManagerUI* pm)
{
    for (const TiXmlAttribute* a = e->FirstAttribute(); a; a = a->Next()) {
        std::wstring n = ToLowerText(W(a->Name()));
        std::wstring v = W(a->Value());
        if (n == L"size") {
            SIZE s = ParseSize(v.c_str());
            pm->SetInitSize(s.cx, s.cy);
        } else if (n == L"mininfo") {
            SIZE s = ParseSize(v.c_str());
            pm->SetMinInfo(s.cx, s.cy);
        } else if (n == L"maxinfo") {
            SIZE s = ParseSize(v.c_str());
            pm->SetMaxInfo(s.cx, s.cy);
        } else if (n == L"sizebox") {
            RECT r = ParseRect(v.c_str());
            pm->SetSizeBox(r);
        } else if (n == L"caption") {
            RECT r = ParseRect(v.c_str());
            pm->SetCaptionRect(r);
        } else if (n == L"roundcorner") {
            SIZE s = ParseSize(v.c_str());
            pm->SetRoundCorner(s.cx, s.cy);
        } else if (n == L"bktrans") {
            pm->SetBackgroundTransparent(ParseBool(v.c_str()));
        } else if (n == L"layeredopacity" || n == L"alpha" || n == L"opacity") {
            pm->SetTransparent(ParseInt(v.c_str()));
        } else if (n == L"showshadow") {
            pm->SetShadow(ParseBool(v.c_str()));
        } else if (n == L"shadowimage") {
            pm->SetShadowImage(v.c_str());
        } else if (n == L"shadowsize") {
            pm->SetShadowSize(ParseInt(v.c_str()));
        } else if (n == L"shadowcorner") {
            pm->SetShadowCorner(ParseRect(v.c_str()));
        } else if (n == L"defaultfontcolor") {
            pm->SetDefaultTextColor(ParseColor(v.c_str()));
        }
        // Other window attributes (shadow darkness and sharpness, layered image...) are accepted and ignored.
    }
}

void AddFont(const TiXmlElement* e, CPaintManagerUI* pm)
{
    // Defaults for attributes the element omits; an id of -1 lets the manager use the font's index
    // as its id.
    int id = -1;
    std::wstring name = L"Tahoma";
    int size = 12;
    bool bold = false, underline = false, italic = false, isDefault = false;
    for (const TiXmlAttribute* a = e->FirstAttribute(); a; a = a->Next()) {
        std::wstring n = ToLowerText(W(a->Name()));
        std::wstring v = W(a->Value());
        if (n == L"id")
            id = ParseInt(v.c_str());
        else if (n == L"name")
            name = v;
        else if (n == L"size")
            size = ParseInt(v.c_str());
        else if (n == L"bold")
            bold = ParseBool(v.c_str());
        else if (n == L"underline")
            underline = ParseBool(v.c_str());
        else if (n == L"italic")
            italic = ParseBool(v.c_str());
        else if (n == L"default")
            isDefault = ParseBool(v.c_str());
    }
    // A font marked default is both added to the table and made the manager's default font.
    pm->AddFont(id, name.c_str(), size, bold, underline, italic);
    if (isDefault)
        pm->SetDefaultFont(name.c_str(), size, bold, underline, italic);
}

// Window children that are settings and never controls; "image" and "style" are skipped without
// being applied.
bool IsSettingElement(const std::wstring& tag)
{
    return tag == L"font" || tag == L"default" || tag == L"image" || tag == L"style";
}

CControlUI* ParseControl(const TiXmlElement* e, Build& b);

// Makes the children of e and adds them to parent; false on the first failure.
bool ParseChildren(const TiXmlElement* e, CControlUI* parent, Build& b)
{
    for (const TiXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
        // Checked for each child, so a non-container element with no children builds fine, while
        // one that has children fails with the element's line in the message.
        auto* container = static_cast<CContainerUI*>(parent->GetInterface(DUI_CTR_CONTAINER));
        if (!container) {
            b.error = L"<" + W(e->Value()) + L"> at line " + std::to_wstring(e->Row()) + L" cannot hold the child <" +
                      W(c->Value()) + L">";
            return false;
        }
        CControlUI* child = ParseControl(c, b);
        // On false, ParseControl deletes parent.
        if (!child)
            return false;
        container->Add(child);
    }
    return true;
}

// The callback goes first, so the application can supply its own control for any tag; the registry
// and the stock tags come after it.
CControlUI* ParseControl(const TiXmlElement* e, Build& b)
{
    // The tag keeps its document case: the callback and GetDefaultAttributeList see it as written,
    // while the factory lower-cases it.
    std::wstring tag = W(e->Value());
    CControlUI* control = nullptr;
    if (b.callback)
        control = b.callback->CreateControl(tag.c_str());
    if (!control)
        control = CControlFactory::CreateControl(tag.c_str());
    if (!control) {
        b.error = L"unknown control <" + tag + L"> at line " + std::to_wstring(e->Row());
        return nullptr;
    }
    // The tag's defaults are applied before the element's own attributes, so an attribute written
    // on the element is set last.
    if (b.manager) {
        LPCTSTR defaults = b.manager->GetDefaultAttributeList(tag.c_str());
        if (defaults)
            control->ApplyAttributeList(defaults);
    }
    for (const TiXmlAttribute* a = e->FirstAttribute(); a; a = a->Next()) {
        control->SetAttribute(W(a->Name()).c_str(), W(a->Value()).c_str());
    }
    // Children are built after the attributes, so each child is added to a fully configured
    // parent.
    if (!ParseChildren(e, control, b)) {
        delete control;
        return nullptr;
    }
    return control;
}

}  // namespace

CControlUI* CDialogBuilder::Create(LPCTSTR xml, LPCTSTR, IDialogBuilderCallback* pCallback, CPaintManagerUI* pManager,
                                   CControlUI* pParent)
{
    // The second string argument is unused, and each call clears the previous error before
    // anything else.
    m_sError.clear();
    // A null xml is treated as an empty resource name.
    std::wstring src = xml ? xml : L"";
    std::string text;
    Build b{pCallback, pManager, src, L""};
    // Stores the reason in m_sError, logs it with the file name or "<xml text>", and yields
    // nullptr for Create to return.
    auto fail = [&](const std::wstring& why) -> CControlUI* {
        m_sError = why;
        UILog(L"layout \"%ls\" cannot be built: %ls", b.source.c_str(), why.c_str());
        return nullptr;
    };
    // Text whose first character is '<' is taken as inline XML and converted to UTF-8 for TinyXML;
    // anything else is a resource name loaded as raw bytes.
    if (!src.empty() && src[0] == L'<') {
        b.source = L"<xml text>";
        text = WideToUtf8(src);
    } else if (!CPaintManagerUI::LoadResourceFile(src, text)) {
        return fail(L"the file is not in the resource zip or on disk");
    }
    TiXmlDocument doc;
    // Parsed as UTF-8 in both cases, so a layout file is read as UTF-8.
    doc.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
    if (doc.Error()) {
        return fail(L"XML error at line " + std::to_wstring(doc.ErrorRow()) + L": " + W(doc.ErrorDesc()));
    }
    const TiXmlElement* rootEl = doc.RootElement();
    if (!rootEl)
        return fail(L"no root element");
    std::vector<const TiXmlElement*> controls;
    // A <window> root, in any case, holds settings plus the top-level controls; any other root is
    // itself the one control.
    if (ToLowerText(W(rootEl->Value())) == L"window") {
        if (pManager)
            ApplyWindowAttributes(rootEl, pManager);
        for (const TiXmlElement* c = rootEl->FirstChildElement(); c; c = c->NextSiblingElement()) {
            std::wstring tag = ToLowerText(W(c->Value()));
            if (tag == L"font") {
                if (pManager)
                    AddFont(c, pManager);
            } else if (tag == L"default") {
                if (pManager) {
                    // Unlike other attribute names, "name" and "value" match only in this exact
                    // case, and a <default> lacking either is ignored.
                    const char* n = c->Attribute("name");
                    const char* v = c->Attribute("value");
                    if (n && v)
                        pManager->AddDefaultAttributeList(W(n).c_str(), W(v).c_str());
                }
            } else if (!IsSettingElement(tag)) {
                controls.push_back(c);
            }
        }
    } else {
        controls.push_back(rootEl);
    }
    if (controls.empty())
        return fail(L"the layout holds no control");
    CControlUI* result = nullptr;
    // A single control is returned as is. Several controls, such as two top-level layouts under
    // <window>, are wrapped in document order in a new CContainerUI.
    if (controls.size() == 1) {
        result = ParseControl(controls[0], b);
    } else {
        auto* holder = new CContainerUI;
        for (const TiXmlElement* c : controls) {
            CControlUI* child = ParseControl(c, b);
            // On the first failure the whole holder is deleted, along with the siblings built
            // before it, and result stays null.
            if (!child) {
                delete holder;
                holder = nullptr;
                break;
            }
            holder->Add(child);
        }
        result = holder;
    }
    if (!result)
        return fail(b.error);
    // If pParent is not a container, the result is returned without being attached.
    if (pParent) {
        auto* container = static_cast<CContainerUI*>(pParent->GetInterface(DUI_CTR_CONTAINER));
        if (container)
            container->Add(result);
    }
    return result;
}

const std::wstring& CDialogBuilder::GetLastErrorMessage() const
{
    return m_sError;
}

}  // namespace DuiLib
