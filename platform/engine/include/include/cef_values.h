// Typed values carried by process messages and written as JSON.
#pragma once

#include <map>
#include <vector>

#include "include/cef_base.h"

// Forward declarations, because CefValue holds and returns lists and dictionaries, both defined
// after it.
class CefListValue;
class CefDictionaryValue;

// A tagged value: type_ names the one field that holds data, and each getter reads its field only
// when the type matches, otherwise giving false, 0 or an empty string. After SetInt(5), GetInt
// gives 5 while GetBool gives false and GetString gives an empty string.
class ENGINE_EXPORT CefValue : public CefBaseRefCounted {
public:
    static CefRefPtr<CefValue> Create() { return new CefValue(); }

    cef_value_type_t GetType() const { return type_; }
    bool GetBool() const { return type_ == VTYPE_BOOL && bool_; }
    int GetInt() const { return type_ == VTYPE_INT ? int_ : 0; }
    double GetDouble() const;
    CefString GetString() const { return type_ == VTYPE_STRING ? string_ : CefString(); }
    CefRefPtr<CefListValue> GetList() const;
    CefRefPtr<CefDictionaryValue> GetDictionary() const;

    bool SetNull();
    bool SetBool(bool value);
    bool SetInt(int value);
    bool SetDouble(double value);
    bool SetString(const CefString& value);
    bool SetList(CefRefPtr<CefListValue> value);
    bool SetDictionary(CefRefPtr<CefDictionaryValue> value);

private:
    CefValue() = default;
    void Reset(cef_value_type_t type);

    // A new value reads as null until a setter runs.
    cef_value_type_t type_ = VTYPE_NULL;
    bool bool_ = false;
    int int_ = 0;
    double double_ = 0;
    CefString string_;
    CefRefPtr<CefListValue> list_;
    CefRefPtr<CefDictionaryValue> dictionary_;

    IMPLEMENT_REFCOUNTING(CefValue);
};

// Typed getters go through GetValue and then the value's own getter: in a list of two entries
// GetInt(5) reads the missing entry as null and gives 0, and GetString(0) on an int entry gives an
// empty string.
class ENGINE_EXPORT CefListValue : public CefBaseRefCounted {
public:
    static CefRefPtr<CefListValue> Create() { return new CefListValue(); }

    size_t GetSize() const { return values_.size(); }
    bool SetSize(size_t size);
    bool Clear();
    cef_value_type_t GetType(size_t index) const;
    // An entry that is missing reads as null; a getter of another type gives that type's empty value.
    CefRefPtr<CefValue> GetValue(size_t index) const;
    // Each typed getter dereferences what GetValue returns, so GetValue must hand back an object,
    // never a null pointer, even for an index past the end.
    bool GetBool(size_t index) const { return GetValue(index)->GetBool(); }
    int GetInt(size_t index) const { return GetValue(index)->GetInt(); }
    double GetDouble(size_t index) const { return GetValue(index)->GetDouble(); }
    CefString GetString(size_t index) const { return GetValue(index)->GetString(); }
    CefRefPtr<CefListValue> GetList(size_t index) const { return GetValue(index)->GetList(); }
    CefRefPtr<CefDictionaryValue> GetDictionary(size_t index) const { return GetValue(index)->GetDictionary(); }

    // Setting past the end grows the list with nulls.
    bool SetValue(size_t index, CefRefPtr<CefValue> value);
    bool SetNull(size_t index);
    bool SetBool(size_t index, bool value);
    bool SetInt(size_t index, int value);
    bool SetDouble(size_t index, double value);
    bool SetString(size_t index, const CefString& value);
    bool SetList(size_t index, CefRefPtr<CefListValue> value);
    bool SetDictionary(size_t index, CefRefPtr<CefDictionaryValue> value);

private:
    CefListValue() = default;
    CefRefPtr<CefValue> Slot(size_t index);

    std::vector<CefRefPtr<CefValue>> values_;

    IMPLEMENT_REFCOUNTING(CefListValue);
};

// Entries are keyed in a std::map, so each key holds at most one value, and the typed getters
// follow the same GetValue path as the list's.
class ENGINE_EXPORT CefDictionaryValue : public CefBaseRefCounted {
public:
    typedef std::vector<CefString> KeyList;
    static CefRefPtr<CefDictionaryValue> Create() { return new CefDictionaryValue(); }

    size_t GetSize() const { return values_.size(); }
    // count is 0 or 1 here because map keys are unique.
    bool HasKey(const CefString& key) const { return values_.count(key) != 0; }
    bool GetKeys(KeyList& keys) const;
    // False when the key was absent, so removing the same key twice gives true then false.
    bool Remove(const CefString& key) { return values_.erase(key) != 0; }
    bool Clear();
    cef_value_type_t GetType(const CefString& key) const;
    CefRefPtr<CefValue> GetValue(const CefString& key) const;
    // As in the list, these dereference GetValue's result, so a missing key must read as a null
    // value rather than a null pointer.
    bool GetBool(const CefString& key) const { return GetValue(key)->GetBool(); }
    int GetInt(const CefString& key) const { return GetValue(key)->GetInt(); }
    double GetDouble(const CefString& key) const { return GetValue(key)->GetDouble(); }
    CefString GetString(const CefString& key) const { return GetValue(key)->GetString(); }
    CefRefPtr<CefListValue> GetList(const CefString& key) const { return GetValue(key)->GetList(); }
    CefRefPtr<CefDictionaryValue> GetDictionary(const CefString& key) const { return GetValue(key)->GetDictionary(); }

    bool SetValue(const CefString& key, CefRefPtr<CefValue> value);
    bool SetNull(const CefString& key);
    bool SetBool(const CefString& key, bool value);
    bool SetInt(const CefString& key, int value);
    bool SetDouble(const CefString& key, double value);
    bool SetString(const CefString& key, const CefString& value);
    bool SetList(const CefString& key, CefRefPtr<CefListValue> value);
    bool SetDictionary(const CefString& key, CefRefPtr<CefDictionaryValue> value);

private:
    CefDictionaryValue() = default;
    CefRefPtr<CefValue> Slot(const CefString& key);

    std::map<CefString, CefRefPtr<CefValue>> values_;

    IMPLEMENT_REFCOUNTING(CefDictionaryValue);
};
