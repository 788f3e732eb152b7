/*
 * Implements tagged values and the list and dictionary containers that hold them. A CefValue keeps
 * one type tag plus a field per type, and every setter first resets all the fields. Lists and
 * dictionaries store shared CefValue references. Their typed setters change the value already
 * stored at an index or key in place, creating a null value there first if none exists, while
 * SetValue stores the given object itself. Reading a missing index or key gives a fresh null value
 * rather than a null pointer.
 */
#include "include/cef_values.h"

namespace {

CefRefPtr<CefValue> NullValue()
{
    return CefValue::Create();
}

}  // namespace

double CefValue::GetDouble() const
{
    // An int also reads as a double, so SetInt(3) reads back as 3.0; any other type gives 0.
    if (type_ == VTYPE_DOUBLE)
        return double_;
    return type_ == VTYPE_INT ? int_ : 0;
}

CefRefPtr<CefListValue> CefValue::GetList() const
{
    return type_ == VTYPE_LIST ? list_ : nullptr;
}

CefRefPtr<CefDictionaryValue> CefValue::GetDictionary() const
{
    return type_ == VTYPE_DICTIONARY ? dictionary_ : nullptr;
}

// Dropping the string and the list and dictionary references means a value changed from a list to
// a bool no longer keeps that list alive.
void CefValue::Reset(cef_value_type_t type)
{
    type_ = type;
    bool_ = false;
    int_ = 0;
    double_ = 0;
    string_.clear();
    list_ = nullptr;
    dictionary_ = nullptr;
}

bool CefValue::SetNull()
{
    Reset(VTYPE_NULL);
    return true;
}

bool CefValue::SetBool(bool value)
{
    Reset(VTYPE_BOOL);
    bool_ = value;
    return true;
}

bool CefValue::SetInt(int value)
{
    Reset(VTYPE_INT);
    int_ = value;
    return true;
}

bool CefValue::SetDouble(double value)
{
    Reset(VTYPE_DOUBLE);
    double_ = value;
    return true;
}

bool CefValue::SetString(const CefString& value)
{
    Reset(VTYPE_STRING);
    string_ = value;
    return true;
}

bool CefValue::SetList(CefRefPtr<CefListValue> value)
{
    // A null list is refused, and the value keeps its previous type and contents.
    if (!value)
        return false;
    Reset(VTYPE_LIST);
    list_ = value;
    return true;
}

bool CefValue::SetDictionary(CefRefPtr<CefDictionaryValue> value)
{
    if (!value)
        return false;
    Reset(VTYPE_DICTIONARY);
    dictionary_ = value;
    return true;
}

bool CefListValue::SetSize(size_t size)
{
    size_t old = values_.size();
    values_.resize(size);
    // Each new slot gets its own null value; shrinking simply drops the trailing entries.
    for (size_t i = old; i < size; ++i)
        values_[i] = NullValue();
    return true;
}

bool CefListValue::Clear()
{
    values_.clear();
    return true;
}

cef_value_type_t CefListValue::GetType(size_t index) const
{
    return index < values_.size() ? values_[index]->GetType() : VTYPE_INVALID;
}

CefRefPtr<CefValue> CefListValue::GetValue(size_t index) const
{
    // An index out of range gives a new null value that is not stored in the list, so changing it
    // affects nothing here.
    return index < values_.size() ? values_[index] : NullValue();
}

CefRefPtr<CefValue> CefListValue::Slot(size_t index)
{
    // Grows the list to cover index: Slot(3) on an empty list makes 4 null entries and returns the
    // last one.
    if (index >= values_.size())
        SetSize(index + 1);
    return values_[index];
}

bool CefListValue::SetValue(size_t index, CefRefPtr<CefValue> value)
{
    if (!value)
        return false;
    // Called only to grow the list; the entry at index is then replaced by the given object.
    Slot(index);
    values_[index] = value;
    return true;
}

bool CefListValue::SetNull(size_t index)
{
    // Typed setters change the stored CefValue in place, so any other holder of that same value
    // sees the change.
    return Slot(index)->SetNull();
}
bool CefListValue::SetBool(size_t index, bool value)
{
    return Slot(index)->SetBool(value);
}
bool CefListValue::SetInt(size_t index, int value)
{
    return Slot(index)->SetInt(value);
}
bool CefListValue::SetDouble(size_t index, double value)
{
    return Slot(index)->SetDouble(value);
}
bool CefListValue::SetString(size_t index, const CefString& value)
{
    return Slot(index)->SetString(value);
}
bool CefListValue::SetList(size_t index, CefRefPtr<CefListValue> value)
{
    // A null list fails inside SetList, but by then the slot has already been created, as null if
    // it was new.
    return Slot(index)->SetList(value);
}
bool CefListValue::SetDictionary(size_t index, CefRefPtr<CefDictionaryValue> value)
{
    return Slot(index)->SetDictionary(value);
}

bool CefDictionaryValue::GetKeys(KeyList& keys) const
{
    keys.clear();
    for (const auto& entry : values_)
        keys.push_back(entry.first);
    return true;
}

bool CefDictionaryValue::Clear()
{
    values_.clear();
    return true;
}

cef_value_type_t CefDictionaryValue::GetType(const CefString& key) const
{
    auto found = values_.find(key);
    return found != values_.end() ? found->second->GetType() : VTYPE_INVALID;
}

CefRefPtr<CefValue> CefDictionaryValue::GetValue(const CefString& key) const
{
    auto found = values_.find(key);
    return found != values_.end() ? found->second : NullValue();
}

CefRefPtr<CefValue> CefDictionaryValue::Slot(const CefString& key)
{
    // operator[] inserts an empty reference for a new key, which is then given a null value.
    CefRefPtr<CefValue>& slot = values_[key];
    if (!slot)
        slot = NullValue();
    return slot;
}

bool CefDictionaryValue::SetValue(const CefString& key, CefRefPtr<CefValue> value)
{
    // Unlike the typed setters, this replaces the stored object, so holders of the old object keep
    // its old value.
    if (!value)
        return false;
    values_[key] = value;
    return true;
}

bool CefDictionaryValue::SetNull(const CefString& key)
{
    return Slot(key)->SetNull();
}
bool CefDictionaryValue::SetBool(const CefString& key, bool value)
{
    return Slot(key)->SetBool(value);
}
bool CefDictionaryValue::SetInt(const CefString& key, int value)
{
    return Slot(key)->SetInt(value);
}
bool CefDictionaryValue::SetDouble(const CefString& key, double value)
{
    return Slot(key)->SetDouble(value);
}
bool CefDictionaryValue::SetString(const CefString& key, const CefString& value)
{
    return Slot(key)->SetString(value);
}
bool CefDictionaryValue::SetList(const CefString& key, CefRefPtr<CefListValue> value)
{
    // A null value fails inside SetList, but a key that was new is left holding a null entry.
    return Slot(key)->SetList(value);
}
bool CefDictionaryValue::SetDictionary(const CefString& key, CefRefPtr<CefDictionaryValue> value)
{
    return Slot(key)->SetDictionary(value);
}
