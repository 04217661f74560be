/*
 * Has a text spoken by screen readers, through UI Automation functions looked up at run time.
 * announce and answerGetObject both first check that every function was found and that a client
 * listens, then share one reference-counted provider, made by whichever needs it first. announce
 * raises a notification from it and falls back to a value-change event if the check or the call
 * fails. answerGetObject returns nullopt when the check fails, so its caller can leave the message
 * to Windows.
 */
#include "window/win32/uia_announcer.h"

#include <string>
#include <string_view>

#include "window/win32/system_function.h"
#include "window/win32/uia_missing.h"

namespace tallyvon::win32 {

namespace {

// UIAutomationCore.dll's functions, and the strings of OLE Automation that
// a notification takes, looked up once, when first needed: a start loads
// neither library, nor COM, which they bring.
struct UiaFunctions {
  uia::RaiseNotificationEvent raiseNotification = nullptr;
  uia::ClientsAreListening clientsAreListening = nullptr;
  uia::ReturnRawElementProvider returnProvider = nullptr;
  uia::HostProviderFromHwnd hostProvider = nullptr;
  decltype(&SysAllocStringLen) allocateString = nullptr;
  decltype(&SysFreeString) freeString = nullptr;
};

// The static is filled on the first call and kept for the life of the process, so a function that
// was not found stays null and is not looked up again.
const UiaFunctions& uiaFunctions() {
  static const UiaFunctions functions = [] {
    constexpr const wchar_t* kCore = L"uiautomationcore.dll";
    constexpr const wchar_t* kAutomation = L"oleaut32.dll";
    UiaFunctions found;
    found.raiseNotification =
        systemFunction<uia::RaiseNotificationEvent>(kCore, "UiaRaiseNotificationEvent");
    found.clientsAreListening =
        systemFunction<uia::ClientsAreListening>(kCore, "UiaClientsAreListening");
    found.returnProvider =
        systemFunction<uia::ReturnRawElementProvider>(kCore, "UiaReturnRawElementProvider");
    found.hostProvider =
        systemFunction<uia::HostProviderFromHwnd>(kCore, "UiaHostProviderFromHwnd");
    found.allocateString =
        systemFunction<decltype(&SysAllocStringLen)>(kAutomation, "SysAllocStringLen");
    found.freeString = systemFunction<decltype(&SysFreeString)>(kAutomation, "SysFreeString");
    return found;
  }();
  return functions;
}

// All six are required together, so code behind this check can call any of them without testing
// for null.
bool canNotify() {
  const UiaFunctions& uia = uiaFunctions();
  return uia.raiseNotification != nullptr && uia.clientsAreListening != nullptr &&
         uia.returnProvider != nullptr && uia.hostProvider != nullptr &&
         uia.allocateString != nullptr && uia.freeString != nullptr;
}

}  // namespace

// The window's own element: everything but the notification comes from
// the provider that UI Automation keeps for the window itself (its host
// provider), so names, places and children stay Windows' own.
struct UiaAnnouncer::Provider final : IRawElementProviderSimple {
  explicit Provider(HWND window) : window(window) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    if (iid == __uuidof(IUnknown) || iid == __uuidof(IRawElementProviderSimple)) {
      *object = static_cast<IRawElementProviderSimple*>(this);
      // The caller receives its own reference and must release it.
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references); }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = InterlockedDecrement(&references);
    // The object frees itself, so it must be made with new and never deleted directly.
    if (left == 0) delete this;
    return left;
  }
  HRESULT STDMETHODCALLTYPE get_ProviderOptions(ProviderOptions* options) override {
    if (options == nullptr) return E_POINTER;
    *options = static_cast<ProviderOptions>(ProviderOptions_ServerSideProvider |
                                            ProviderOptions_UseComThreading);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetPatternProvider(PATTERNID, IUnknown** pattern) override {
    if (pattern == nullptr) return E_POINTER;
    *pattern = nullptr;
    // Success with a null pattern tells UI Automation that the pattern is not supported.
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetPropertyValue(PROPERTYID, VARIANT* value) override {
    if (value == nullptr) return E_POINTER;
    value->vt = VT_EMPTY;  // the host provider's value
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_HostRawElementProvider(IRawElementProviderSimple** host) override {
    if (host == nullptr) return E_POINTER;
    *host = nullptr;
    return uiaFunctions().hostProvider != nullptr ? uiaFunctions().hostProvider(window, host)
                                                  : S_OK;
  }

  HWND window;
  // The first reference belongs to the announcer, which gives it up in its destructor.
  LONG references = 1;
};

UiaAnnouncer::UiaAnnouncer(HWND window) : window_(window) {}

UiaAnnouncer::~UiaAnnouncer() {
  // Released, not deleted: UI Automation may still hold references, and the provider lives until
  // the last of them is gone.
  if (provider_ != nullptr) provider_->Release();
}

// lParam is cut to 32 bits for the comparison, so the identifier matches whether or not it was
// sign-extended: 0xFFFFFFE7 becomes -25 either way.
std::optional<LRESULT> UiaAnnouncer::answerGetObject(WPARAM wParam, LPARAM lParam) {
  // Only while a client listens: otherwise the window's element stays the
  // one Windows makes, and nothing of UI Automation is started for it.
  if (static_cast<LONG>(lParam) != uia::kRootObjectId || !canNotify() ||
      !uiaFunctions().clientsAreListening()) {
    return std::nullopt;
  }
  if (provider_ == nullptr) provider_ = new Provider(window_);
  return uiaFunctions().returnProvider(window_, wParam, lParam, provider_);
}

UiaAnnouncer::Way UiaAnnouncer::announce(std::u16string_view text, HWND field) {
  if (canNotify() && uiaFunctions().clientsAreListening()) {
    if (provider_ == nullptr) provider_ = new Provider(window_);
    const UiaFunctions& uia = uiaFunctions();
    // Both character types are 16 bits wide on Windows, so copying unit by unit keeps surrogate
    // pairs intact.
    const std::wstring wide(text.begin(), text.end());
    constexpr std::wstring_view kActivity = L"tallyvon-result";
    // A BSTR carries its length in front of the characters, so a plain wide string pointer would
    // not do. The length is passed explicitly.
    BSTR spoken = uia.allocateString(wide.data(), static_cast<UINT>(wide.size()));
    BSTR activity = uia.allocateString(kActivity.data(), static_cast<UINT>(kActivity.size()));
    const HRESULT raised =
        uia.raiseNotification(provider_, uia::NotificationKind_ActionCompleted,
                              uia::NotificationProcessing_MostRecent, spoken, activity);
    // Both strings remain the caller's, so they are freed whether or not the call succeeded.
    uia.freeString(activity);
    uia.freeString(spoken);
    if (SUCCEEDED(raised)) return Way::kNotification;
  }
  // Without a field the event names the window itself.
  NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, field != nullptr ? field : window_, OBJID_CLIENT,
                 CHILDID_SELF);
  return Way::kValueChange;
}

}  // namespace tallyvon::win32
