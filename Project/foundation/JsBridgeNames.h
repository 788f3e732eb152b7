// The names by which page script and the native programs call each other: calls from the page
// ("QZ_"), callbacks into the page ("on") and calls for the embedded browser ("Cef"). The web game
// client and the browser module both include this header, so the two always agree on a name.
// Names are compared case-sensitively. Most of them are not read by our code; they are kept as the
// shared vocabulary of the page interface, in the order the page interface lists them.
#pragma once

#include <string>

// X(identifier, text), once per name in list order. The list carries "onQZ_UserVerify_Center"
// twice; its second place, among the message-centre names, has its own identifier.
#define VEMO_JS_BRIDGE_NAMES(X) \
    X(QZ_MouseMove, L"QZ_MouseMove") \
    X(QZ_MouseDoubleClick, L"QZ_MouseDoubleClick") \
    X(QZ_WindowScaleFactor, L"QZ_WindowScaleFactor") \
    X(QZ_ClickCloseBtn, L"QZ_ClickCloseBtn") \
    X(QZ_ClickMaxBtn, L"QZ_ClickMaxBtn") \
    X(QZ_ClickRestoreBtn, L"QZ_ClickRestoreBtn") \
    X(QZ_ClickMinBtn, L"QZ_ClickMinBtn") \
    X(QZ_WindowState, L"QZ_WindowState") \
    X(QZ_GetGlobalConfig, L"QZ_GetGlobalConfig") \
    X(QZ_GetGlobalConfigAsync, L"QZ_GetGlobalConfigAsync") \
    X(QZ_OpenGame, L"QZ_OpenGame") \
    X(QZ_OpenHtml, L"QZ_OpenHtml") \
    X(QZ_DownLoad, L"QZ_DownLoad") \
    X(QZ_WebGoBack, L"QZ_WebGoBack") \
    X(QZ_OpenQZPage, L"QZ_OpenQZPage") \
    X(QZ_GetNavigationPos, L"QZ_GetNavigationPos") \
    X(onGetNavigationPos, L"onGetNavigationPos") \
    X(QZ_SettingsDlg, L"QZ_SettingsDlg") \
    X(QZ_UpdateDlg, L"QZ_UpdateDlg") \
    X(QZ_LoginDlg, L"QZ_LoginDlg") \
    X(clientLogin, L"clientLogin") \
    X(QZ_cszQZ_Delete_Game, L"QZ_cszQZ_Delete_Game") \
    X(QZ_FlashSettings, L"QZ_FlashSettings") \
    X(QZ_OpenSWF, L"QZ_OpenSWF") \
    X(QZ_OpenPdfFile, L"QZ_OpenPdfFile") \
    X(QZ_GetSWFRecorder, L"QZ_GetSWFRecorder") \
    X(QZ_ClearSWFRecorder, L"QZ_ClearSWFRecorder") \
    X(QZ_PostCountData, L"QZ_PostCountData") \
    X(QZ_Logout, L"QZ_Logout") \
    X(QZ_InstallFlash, L"QZ_InstallFlash") \
    X(QZ_ShowUpdatePasswd, L"QZ_ShowUpdatePasswd") \
    X(QZ_UpdatePasswdSuccess, L"QZ_UpdatePasswdSuccess") \
    X(QZ_OpenSearch, L"QZ_OpenSearch") \
    X(QZ_GetSign, L"QZ_GetSign") \
    X(QZ_FlashOperate, L"QZ_FlashOperate") \
    X(QZ_QZBrowserOpenGame, L"QZ_QZBrowserOpenGame") \
    X(QZ_QZSetBootupRepair, L"QZ_QZSetBootupRepair") \
    X(QZ_QZWebInitFinish, L"QZ_QZWebInitFinish") \
    X(QZ_AddBroRecorder, L"QZ_AddBroRecorder") \
    X(QZ_GetBroRecorder, L"QZ_GetBroRecorder") \
    X(QZ_ClearBroRecorder, L"QZ_ClearBroRecorder") \
    X(QZ_NeedShowBootupRepairChk, L"QZ_NeedShowBootupRepairChk") \
    X(QZ_IsHsInFirewall, L"QZ_IsHsInFirewall") \
    X(QZ_AddHsToFirewall, L"QZ_AddHsToFirewall") \
    X(QZ_StartInstallCDM, L"QZ_StartInstallCDM") \
    X(QZ_GetFlashStatus, L"QZ_GetFlashStatus") \
    X(QZ_GameShot, L"QZ_GameShot") \
    X(QZ_UserVerify, L"QZ_UserVerify") \
    X(QZ_UserVerify_Center, L"QZ_UserVerify_Center") \
    X(QZ_UserVerify_CenterShow, L"QZ_UserVerify_CenterShow") \
    X(QZ_OpenGameOfficialWebsite, L"QZ_OpenGameOfficialWebsite") \
    X(QZ_OpenIE, L"QZ_OpenIE") \
    X(QZ_DownLoadManager, L"QZ_DownLoadManager") \
    X(QZ_SetWallpaper, L"QZ_SetWallpaper") \
    X(QZ_CloseLoadingPage, L"QZ_CloseLoadingPage") \
    X(RC_TipsNotPopUp, L"RC_TipsNotPopUp") \
    X(QZ_SystemBarHidden, L"QZ_SystemBarHidden") \
    X(QZ_OpenOtherSoftWare, L"QZ_OpenOtherSoftWare") \
    X(QZ_CheckSoftWareInstall, L"QZ_CheckSoftWareInstall") \
    X(QZ_OpenPdfConverter, L"QZ_OpenPdfConverter") \
    X(QZ_OpenPdfReader, L"QZ_OpenPdfReader") \
    X(QZ_GetPdfReaderList, L"QZ_GetPdfReaderList") \
    X(QZ_DeletePdfReader, L"QZ_DeletePdfReader") \
    X(QZ_GoToSubchannels, L"QZ_GoToSubchannels") \
    X(QZ_UpgradeNow, L"QZ_UpgradeNow") \
    X(QZ_UpdateUserInfo, L"QZ_UpdateUserInfo") \
    X(QZ_SetShowChannelDefault, L"QZ_SetShowChannelDefault") \
    X(QZ_GetInstalledFlash, L"QZ_GetInstalledFlash") \
    X(QZ_UpdataWindowHeight, L"QZ_UpdataWindowHeight") \
    X(QZ_OpenSearchGame, L"QZ_OpenSearchGame") \
    X(QZ_LoseFoucs, L"QZ_LoseFoucs") \
    X(QZ_Clicked, L"QZ_Clicked") \
    X(QZ_UpdatePages, L"QZ_UpdatePages") \
    X(QZ_OpenLogin, L"QZ_OpenLogin") \
    X(QZ_GetUserData, L"QZ_GetUserData") \
    X(QZ_GameLogin, L"QZ_GameLogin") \
    X(QZ_GameRegister, L"QZ_GameRegister") \
    X(QZ_GameAuthorize, L"QZ_GameAuthorize") \
    X(QZ_GetSyncFun, L"QZ_GetSyncFun") \
    X(QZ_GetUserDataSync, L"QZ_GetUserDataSync") \
    X(QZ_GetUserTokenSync, L"QZ_GetUserTokenSync") \
    X(QZ_SaveSites, L"QZ_SaveSites") \
    X(QZ_GetSites, L"QZ_GetSites") \
    X(onGetSites, L"onGetSites") \
    X(QZ_OpenOnlineWeb, L"QZ_OpenOnlineWeb") \
    X(onCloseLogin, L"onCloseLogin") \
    X(onLoginSuccess, L"onLoginSuccess") \
    X(onGetUserData, L"onGetUserData") \
    X(onQZ_Logout, L"onQZ_Logout") \
    X(onQZ_GameLogin, L"onQZ_GameLogin") \
    X(onQZ_GameRegister, L"onQZ_GameRegister") \
    X(onAds_OpenGame, L"onAds_OpenGame") \
    X(onQZSystemBarHidden, L"onQZSystemBarHidden") \
    X(onQZPageDisplayStatus, L"onQZPageDisplayStatus") \
    X(onQZServiceTel, L"onQZServiceTel") \
    X(onGlobalConfigChangeAsync, L"onGlobalConfigChangeAsync") \
    X(onOpenGame, L"onOpenGame") \
    X(onUpdateOfPlayingTime, L"onUpdateOfPlayingTime") \
    X(onFlashOpeResult, L"onFlashOpeResult") \
    X(QZ_GetFlashRepairTimes, L"QZ_GetFlashRepairTimes") \
    X(QZ_IsBootupRepair, L"QZ_IsBootupRepair") \
    X(onNeedShowBootupRepairChk, L"onNeedShowBootupRepairChk") \
    X(onIsHsInFirewall, L"onIsHsInFirewall") \
    X(onAddHsToFirewall, L"onAddHsToFirewall") \
    X(onGetBroRecorder, L"onGetBroRecorder") \
    X(onInstallCDMProcess, L"onInstallCDMProcess") \
    X(onGetFlashStatus, L"onGetFlashStatus") \
    X(onGameShot, L"onGameShot") \
    X(onOpenGameOfficialWebsite, L"onOpenGameOfficialWebsite") \
    X(onQZ_UserVerify_Center, L"onQZ_UserVerify_Center") \
    X(onQZ_DemoUserVerify_Center, L"onQZ_DemoUserVerify_Center") \
    X(onQZ_OpenSWF, L"onQZ_OpenSWF") \
    X(onGetSWFRecorder, L"onGetSWFRecorder") \
    X(onOpenIEError, L"onOpenIEError") \
    X(onDragFile, L"onDragFile") \
    X(onInstallPravik, L"onInstallPravik") \
    X(onQZ_GetPdfReaderList, L"onQZ_GetPdfReaderList") \
    X(onQZ_DeletePdfReader, L"onQZ_DeletePdfReader") \
    X(onQZ_IsDefPdf, L"onQZ_IsDefPdf") \
    X(QZ_IsDefPdf, L"QZ_IsDefPdf") \
    X(QZ_SetDefPdf, L"QZ_SetDefPdf") \
    X(onQZ_SetDefPdf, L"onQZ_SetDefPdf") \
    X(onAutoRepairResult, L"onAutoRepairResult") \
    X(onQZShowUpdateUI, L"onQZShowUpdateUI") \
    X(onHistoryGoBack, L"onHistoryGoBack") \
    X(onFrameReload, L"onFrameReload") \
    X(onLoadQZChildPages, L"onLoadQZChildPages") \
    X(QZ_OpenFlashPlayer, L"QZ_OpenFlashPlayer") \
    X(onInstalledFlash, L"onInstalledFlash") \
    X(onQZ_OpenAds, L"onQZ_OpenAds") \
    X(onQZ_SearchKeywrod, L"onQZ_SearchKeywrod") \
    X(onQZ_SearchGame, L"onQZ_SearchGame") \
    X(QZ_GetGameRecord, L"QZ_GetGameRecord") \
    X(onQZ_UpdateGameRecord, L"onQZ_UpdateGameRecord") \
    X(QZ_ModifyGameRecord, L"QZ_ModifyGameRecord") \
    X(onH5ScanCodeToPlay, L"onH5ScanCodeToPlay") \
    X(onQZ_DeleteGameRecord, L"onQZ_DeleteGameRecord") \
    X(QZ_SyncGameRecord, L"QZ_SyncGameRecord") \
    X(CefUpdateQZMsg, L"CefUpdateQZMsg") \
    X(CefVerify, L"CefVerify") \
    X(CefDisposeQZMsg, L"CefDisposeQZMsg") \
    X(CefShowQZMsgDlg, L"CefShowQZMsgDlg") \
    X(CefCloseQZMsgDlg, L"CefCloseQZMsgDlg") \
    X(CefQZMsgWebInitFinish, L"CefQZMsgWebInitFinish") \
    X(CefTipsNotPop, L"CefTipsNotPop") \
    X(onQZMsg_UserVerify_Center, L"onQZ_UserVerify_Center") \
    X(onQZMsgOpenRoute, L"onQZMsgOpenRoute") \
    X(onQZMsgOpenGame, L"onQZMsgOpenGame") \
    X(onNoticeOfficeUpgrade, L"onNoticeOfficeUpgrade") \
    X(CefOderRequest, L"CefOderRequest") \
    X(onOderResponse, L"onOderResponse") \
    X(Cef_Function, L"Cef_Function") \
    X(CefOpenGame, L"CefOpenGame") \
    X(CefOpenWebGame, L"CefOpenWebGame") \
    X(CefMouseMove, L"CefMouseMove") \
    X(onShowInstallUi, L"onShowInstallUi")

namespace JsBridgeNames {

// Each expansion defines one namespace-scope constant whose name is the identifier and whose value
// is the text. For example, X(QZ_OpenGame, L"QZ_OpenGame") becomes inline const std::wstring
// QZ_OpenGame = L"QZ_OpenGame";. Being inline variables, each name is one object shared by every
// translation unit that includes the header, so the addresses in kAllNames are the same
// everywhere. A second entry reusing an identifier would be a redefinition and fail to compile, so
// the repeated text must carry a different identifier.
#define VEMO_JS_BRIDGE_DEFINE_NAME(identifier, text) inline const std::wstring identifier = text;
// Expanding the list here defines all constants in list order. A name added to
// VEMO_JS_BRIDGE_NAMES gets both its constant and its place in kAllNames with no other change.
// onQZ_UserVerify_Center and onQZMsg_UserVerify_Center are two objects with equal text, so a
// search of kAllNames by text in list order meets onQZ_UserVerify_Center first.
VEMO_JS_BRIDGE_NAMES(VEMO_JS_BRIDGE_DEFINE_NAME)
#undef VEMO_JS_BRIDGE_DEFINE_NAME

// Every name in list order, for code that looks a name up rather than naming it.
#define VEMO_JS_BRIDGE_NAME_ADDRESS(identifier, text) &identifier,
inline const std::wstring* const kAllNames[] = {VEMO_JS_BRIDGE_NAMES(VEMO_JS_BRIDGE_NAME_ADDRESS)};
#undef VEMO_JS_BRIDGE_NAME_ADDRESS

}  // namespace JsBridgeNames
