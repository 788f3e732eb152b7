/*
 * Implements a small in-process model of script values and contexts. Each CefV8Value has a kind
 * and keeps its data in the matching member: numbers as double, text, a property map with
 * per-property attributes for objects, an element vector for arrays, and a name plus handler for
 * functions. Calling a function goes straight to its handler's Execute. Contexts are entered and
 * exited as a stack per thread, and the current context is the top of the calling thread's stack.
 */
#include "include/cef_v8.h"

#include <cmath>
#include <cstdint>

namespace {

// Each thread has its own stack, so the current context on one thread is independent of the
// others; every entry holds the reference taken in Enter.
thread_local std::vector<CefV8Context*> enteredContexts;

bool IsIntegral(double number, double low, double high)
{
    // True only for finite whole numbers within [low, high]: 3.0 qualifies, while 3.5, NaN and
    // infinity do not.
    return std::isfinite(number) && std::trunc(number) == number && number >= low && number <= high;
}

}  // namespace

CefRefPtr<CefV8Value> CefV8Value::CreateUndefined()
{
    return new CefV8Value(Kind::Undefined);
}
CefRefPtr<CefV8Value> CefV8Value::CreateNull()
{
    return new CefV8Value(Kind::Null);
}

CefRefPtr<CefV8Value> CefV8Value::CreateBool(bool value)
{
    CefRefPtr<CefV8Value> out = new CefV8Value(Kind::Bool);
    out->bool_ = value;
    return out;
}

// All numbers are stored as double, and IsInt and IsUInt are worked out from the value, so
// CreateInt(5) also reports IsUInt.
CefRefPtr<CefV8Value> CefV8Value::CreateInt(int32_t value)
{
    return CreateDouble(value);
}
CefRefPtr<CefV8Value> CefV8Value::CreateUInt(uint32_t value)
{
    return CreateDouble(value);
}

CefRefPtr<CefV8Value> CefV8Value::CreateDouble(double value)
{
    CefRefPtr<CefV8Value> out = new CefV8Value(Kind::Number);
    out->number_ = value;
    return out;
}

CefRefPtr<CefV8Value> CefV8Value::CreateString(const CefString& value)
{
    CefRefPtr<CefV8Value> out = new CefV8Value(Kind::String);
    out->string_ = value;
    return out;
}

// The accessor and interceptor are ignored, and the object starts with no properties.
CefRefPtr<CefV8Value> CefV8Value::CreateObject(CefRefPtr<CefV8Accessor>, CefRefPtr<CefV8Interceptor>)
{
    return new CefV8Value(Kind::Object);
}

CefRefPtr<CefV8Value> CefV8Value::CreateArray(int length)
{
    CefRefPtr<CefV8Value> out = new CefV8Value(Kind::Array);
    // A negative length gives an empty array; each element starts as its own undefined value,
    // never null.
    out->elements_.resize(length > 0 ? length : 0);
    for (auto& element : out->elements_)
        element = CreateUndefined();
    return out;
}

CefRefPtr<CefV8Value> CefV8Value::CreateFunction(const CefString& name, CefRefPtr<CefV8Handler> handler)
{
    // A function needs a handler, because ExecuteFunction calls handler_ without checking it.
    if (!handler)
        return nullptr;
    CefRefPtr<CefV8Value> out = new CefV8Value(Kind::Function);
    out->string_ = name;
    out->handler_ = handler;
    return out;
}

bool CefV8Value::IsInt() const
{
    return kind_ == Kind::Number && IsIntegral(number_, INT32_MIN, INT32_MAX);
}

bool CefV8Value::IsUInt() const
{
    // Example: 0 through 4294967295 count as UInt, while -1 and 4294967296.0 do not.
    return kind_ == Kind::Number && IsIntegral(number_, 0, UINT32_MAX);
}

int32_t CefV8Value::GetIntValue() const
{
    // Fractional, out-of-range and non-number values all read as 0.
    return IsInt() ? static_cast<int32_t>(number_) : 0;
}

uint32_t CefV8Value::GetUIntValue() const
{
    return IsUInt() ? static_cast<uint32_t>(number_) : 0;
}

bool CefV8Value::HasValue(const CefString& key) const
{
    return properties_.count(key) != 0;
}

CefRefPtr<CefV8Value> CefV8Value::GetValue(const CefString& key) const
{
    auto found = properties_.find(key);
    return found != properties_.end() ? found->second.value : nullptr;
}

bool CefV8Value::SetValue(const CefString& key, CefRefPtr<CefV8Value> value, cef_v8_propertyattribute_t attribute)
{
    // Only objects take properties, and a null value is refused.
    if (!IsObject() || !value)
        return false;
    auto found = properties_.find(key);
    // A read-only property cannot be replaced; otherwise the new attribute replaces the old one
    // along with the value.
    if (found != properties_.end() && (found->second.attribute & V8_PROPERTY_ATTRIBUTE_READONLY))
        return false;
    properties_[key] = Property{value, attribute};
    return true;
}

bool CefV8Value::DeleteValue(const CefString& key)
{
    auto found = properties_.find(key);
    // A missing key, or one marked DONTDELETE, is left in place and gives false.
    if (found == properties_.end() || (found->second.attribute & V8_PROPERTY_ATTRIBUTE_DONTDELETE))
        return false;
    properties_.erase(found);
    return true;
}

bool CefV8Value::GetKeys(std::vector<CefString>& keys) const
{
    keys.clear();
    for (const auto& entry : properties_) {
        // Properties marked DONTENUM are left out of the keys.
        if (!(entry.second.attribute & V8_PROPERTY_ATTRIBUTE_DONTENUM))
            keys.push_back(entry.first);
    }
    // Any non-object gives false, although keys has already been cleared.
    return IsObject();
}

CefRefPtr<CefV8Value> CefV8Value::GetValue(int index) const
{
    return IsArray() && index >= 0 && index < GetArrayLength() ? elements_[index] : nullptr;
}

bool CefV8Value::SetValue(int index, CefRefPtr<CefV8Value> value)
{
    if (!IsArray() || index < 0 || !value)
        return false;
    // Writing past the end grows the array and fills the gap with undefined: setting index 4 on an
    // empty array makes its length 5.
    if (index >= GetArrayLength())
        elements_.resize(index + 1, CreateUndefined());
    elements_[index] = value;
    return true;
}

CefRefPtr<CefV8Value> CefV8Value::ExecuteFunction(CefRefPtr<CefV8Value> object, const CefV8ValueList& arguments)
{
    if (!IsFunction())
        return nullptr;
    CefRefPtr<CefV8Value> retval;
    CefString exception;
    // The handler receives the function's name, the `this` object and the arguments, and fills
    // retval and exception.
    bool handled = handler_->Execute(string_, object, arguments, retval, exception);
    // An unhandled call, a thrown exception text or a null result all come back as undefined; only
    // a non-function gives null.
    if (!handled || !exception.empty() || !retval)
        return CreateUndefined();
    return retval;
}

CefRefPtr<CefV8Value> CefV8Value::ExecuteFunctionWithContext(CefRefPtr<CefV8Context> context,
                                                             CefRefPtr<CefV8Value> object,
                                                             const CefV8ValueList& arguments)
{
    // Gives null when there is no context; otherwise the context stays entered only for the
    // duration of the call.
    if (!context || !context->Enter())
        return nullptr;
    CefRefPtr<CefV8Value> result = ExecuteFunction(object, arguments);
    context->Exit();
    return result;
}

CefRefPtr<CefV8Context> CefV8Context::GetCurrentContext()
{
    return enteredContexts.empty() ? nullptr : enteredContexts.back();
}

CefRefPtr<CefV8Context> CefV8Context::Create(CefRefPtr<CefFrame> frame)
{
    return frame ? new CefV8Context(frame) : nullptr;
}

bool CefV8Context::Enter()
{
    // This reference keeps the context alive while it is on the stack, and Exit releases it.
    AddRef();
    enteredContexts.push_back(this);
    return true;
}

bool CefV8Context::Exit()
{
    // Only the innermost context may exit, so every Enter must be matched by an Exit in nested
    // order.
    if (enteredContexts.empty() || enteredContexts.back() != this)
        return false;
    enteredContexts.pop_back();
    Release();
    return true;
}
