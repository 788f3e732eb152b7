// Script values, functions and contexts of a renderer, with the number rules of the script engine.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "include/cef_base.h"
#include "include/cef_browser.h"
#include "include/cef_frame.h"

class CefV8Value;
class CefV8Context;
typedef std::vector<CefRefPtr<CefV8Value>> CefV8ValueList;

// Property accessors and interceptors: the engine offers none, so these have no members.
class CefV8Accessor : public virtual CefBaseRefCounted {};
class CefV8Interceptor : public virtual CefBaseRefCounted {};

// Native code behind a script function.
class CefV8Handler : public CefBaseRefCounted {
public:
    virtual bool Execute(const CefString& name, CefRefPtr<CefV8Value> object, const CefV8ValueList& arguments,
                         CefRefPtr<CefV8Value>& retval, CefString& exception) = 0;
};

class ENGINE_EXPORT CefV8Value : public CefBaseRefCounted {
public:
    static CefRefPtr<CefV8Value> CreateUndefined();
    static CefRefPtr<CefV8Value> CreateNull();
    static CefRefPtr<CefV8Value> CreateBool(bool value);
    static CefRefPtr<CefV8Value> CreateInt(int32_t value);
    static CefRefPtr<CefV8Value> CreateUInt(uint32_t value);
    static CefRefPtr<CefV8Value> CreateDouble(double value);
    static CefRefPtr<CefV8Value> CreateString(const CefString& value);
    // Property accessors and interceptors are not offered: callers pass none.
    static CefRefPtr<CefV8Value> CreateObject(CefRefPtr<CefV8Accessor> accessor,
                                              CefRefPtr<CefV8Interceptor> interceptor);
    static CefRefPtr<CefV8Value> CreateArray(int length);
    static CefRefPtr<CefV8Value> CreateFunction(const CefString& name, CefRefPtr<CefV8Handler> handler);

    bool IsValid() const { return true; }
    bool IsUndefined() const { return kind_ == Kind::Undefined; }
    bool IsNull() const { return kind_ == Kind::Null; }
    bool IsBool() const { return kind_ == Kind::Bool; }
    // Numbers are one type: IsInt and IsUInt tell whether the number is an integer in that range.
    bool IsInt() const;
    bool IsUInt() const;
    bool IsDouble() const { return kind_ == Kind::Number; }
    bool IsString() const { return kind_ == Kind::String; }
    bool IsObject() const { return kind_ == Kind::Object || kind_ == Kind::Array || kind_ == Kind::Function; }
    bool IsArray() const { return kind_ == Kind::Array; }
    bool IsFunction() const { return kind_ == Kind::Function; }
    bool IsSame(CefRefPtr<CefV8Value> that) const { return that.get() == this; }

    bool GetBoolValue() const { return kind_ == Kind::Bool && bool_; }
    int32_t GetIntValue() const;
    uint32_t GetUIntValue() const;
    double GetDoubleValue() const { return kind_ == Kind::Number ? number_ : 0; }
    CefString GetStringValue() const { return kind_ == Kind::String ? string_ : CefString(); }

    bool HasValue(const CefString& key) const;
    CefRefPtr<CefV8Value> GetValue(const CefString& key) const;
    bool SetValue(const CefString& key, CefRefPtr<CefV8Value> value, cef_v8_propertyattribute_t attribute);
    bool DeleteValue(const CefString& key);
    bool GetKeys(std::vector<CefString>& keys) const;

    int GetArrayLength() const { return IsArray() ? static_cast<int>(elements_.size()) : 0; }
    CefRefPtr<CefV8Value> GetValue(int index) const;
    bool SetValue(int index, CefRefPtr<CefV8Value> value);

    CefString GetFunctionName() const { return string_; }
    CefRefPtr<CefV8Handler> GetFunctionHandler() const { return handler_; }
    // Calls the function's handler; undefined when it did not handle the call or threw.
    CefRefPtr<CefV8Value> ExecuteFunction(CefRefPtr<CefV8Value> object, const CefV8ValueList& arguments);
    CefRefPtr<CefV8Value> ExecuteFunctionWithContext(CefRefPtr<CefV8Context> context, CefRefPtr<CefV8Value> object,
                                                     const CefV8ValueList& arguments);

private:
    enum class Kind { Undefined, Null, Bool, Number, String, Object, Array, Function };
    struct Property {
        CefRefPtr<CefV8Value> value;
        cef_v8_propertyattribute_t attribute;
    };

    explicit CefV8Value(Kind kind) : kind_(kind) {}

    Kind kind_;
    bool bool_ = false;
    double number_ = 0;
    CefString string_;  // the text of a string, or the name of a function
    std::map<CefString, Property> properties_;
    std::vector<CefRefPtr<CefV8Value>> elements_;
    CefRefPtr<CefV8Handler> handler_;

    IMPLEMENT_REFCOUNTING(CefV8Value);
};

// The script context of one frame's document in a renderer.
class ENGINE_EXPORT CefV8Context : public CefBaseRefCounted {
public:
    // The context whose script runs now on this thread; null outside script.
    static CefRefPtr<CefV8Context> GetCurrentContext();
    static CefRefPtr<CefV8Context> GetEnteredContext() { return GetCurrentContext(); }
    static bool InContext() { return GetCurrentContext() != nullptr; }
    // Made by the engine when a frame's document gets its script context.
    static CefRefPtr<CefV8Context> Create(CefRefPtr<CefFrame> frame);

    bool IsValid() const { return true; }
    CefRefPtr<CefBrowser> GetBrowser() const { return frame_->GetBrowser(); }
    CefRefPtr<CefFrame> GetFrame() const { return frame_; }
    CefRefPtr<CefV8Value> GetGlobal() const { return global_; }
    bool Enter();
    bool Exit();
    bool IsSame(CefRefPtr<CefV8Context> that) const { return that.get() == this; }

private:
    explicit CefV8Context(CefRefPtr<CefFrame> frame)
        : frame_(frame), global_(CefV8Value::CreateObject(nullptr, nullptr))
    {
    }

    CefRefPtr<CefFrame> frame_;
    CefRefPtr<CefV8Value> global_;

    IMPLEMENT_REFCOUNTING(CefV8Context);
};
