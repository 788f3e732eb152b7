// Stock controls: CLabelUI, CTextUI, CButtonUI, CProgressUI.
#pragma once

#include "uikit/UIControl.h"

namespace DuiLib {

// A text (one line, vertically centred, left aligned unless "align" says otherwise).
class CLabelUI : public CControlUI {
public:
    CLabelUI();
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    void PaintText(HDC hDC) override;
};

class CTextUI : public CLabelUI {
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
};

// A button: images for its states (normal, hot, pushed, focused, disabled), a centred text.
// A click (button down and up over it) or Activate() sends "click".
class CButtonUI : public CLabelUI {
public:
    CButtonUI();
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    bool Activate() override;
    void SetEnabled(bool bEnable = true) override;
    bool IsClickableInCaption() const override;

    CDuiString GetNormalImage() const;
    void SetNormalImage(LPCTSTR pStrImage);
    CDuiString GetHotImage() const;
    void SetHotImage(LPCTSTR pStrImage);
    CDuiString GetPushedImage() const;
    void SetPushedImage(LPCTSTR pStrImage);
    CDuiString GetFocusedImage() const;
    void SetFocusedImage(LPCTSTR pStrImage);
    CDuiString GetDisabledImage() const;
    void SetDisabledImage(LPCTSTR pStrImage);
    DWORD GetHotTextColor() const;
    void SetHotTextColor(DWORD dwColor);
    DWORD GetPushedTextColor() const;
    void SetPushedTextColor(DWORD dwColor);
    UINT GetButtonState() const;  // UISTATE_* bits

    void DoEvent(TEventUI& event) override;
    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
    void PaintStatusImage(HDC hDC) override;
    void PaintText(HDC hDC) override;

protected:
    UINT m_uButtonState = 0;
    std::wstring m_sNormalImage, m_sHotImage, m_sPushedImage, m_sFocusedImage, m_sDisabledImage;
    DWORD m_dwHotTextColor = 0, m_dwPushedTextColor = 0;
};

// A progress bar: value between min and max (set values are clamped to that range); the fore image
// (or fore colour) covers the share value/(max-min) of the bar, from the left (or the bottom).
class CProgressUI : public CLabelUI {
public:
    CProgressUI();
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;

    bool IsHorizontal() const;
    void SetHorizontal(bool bHorizontal = true);
    int GetMinValue() const;
    void SetMinValue(int nMin);  // the value is clamped into the new range
    int GetMaxValue() const;
    void SetMaxValue(int nMax);
    int GetValue() const;
    void SetValue(int nValue);  // clamped to [min, max]
    CDuiString GetForeImage() const;
    void SetForeImage(LPCTSTR pStrImage);
    DWORD GetForeColor() const;
    void SetForeColor(DWORD dwColor);
    bool IsStretchForeImage() const;
    void SetStretchForeImage(bool bStretch = true);
    // The part of the control's rectangle that the fore image covers now.
    RECT GetForeRect() const;

    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
    void PaintStatusImage(HDC hDC) override;

protected:
    bool m_bHorizontal = true;
    bool m_bStretchForeImage = true;
    int m_nMin = 0;
    int m_nMax = 100;
    int m_nValue = 0;
    std::wstring m_sForeImage;
    DWORD m_dwForeColor = 0;
};

}  // namespace DuiLib
