#include "window/win32/accessible_names.h"

// clang-format off
#include <initguid.h>
#include <oleacc.h>
// clang-format on

#include <algorithm>
#include <string>

#include "common/utf16_windows.h"
#include "window/form/form_description.h"
#include "window/win32/system_function.h"

namespace tallyvon::win32 {

namespace {

// The accessibility and automation libraries, loaded when a screen reader
// first asks: a start without one loads neither (nor COM, which they bring).
struct Accessibility {
  decltype(&CreateStdAccessibleObject) createStandard = nullptr;
  decltype(&LresultFromObject) answer = nullptr;
  decltype(&SysAllocString) allocateString = nullptr;
};

const Accessibility& accessibility() {
  static const Accessibility loaded{
      systemFunction<decltype(&CreateStdAccessibleObject)>(L"oleacc.dll",
                                                           "CreateStdAccessibleObject"),
      systemFunction<decltype(&LresultFromObject)>(L"oleacc.dll", "LresultFromObject"),
      systemFunction<decltype(&SysAllocString)>(L"oleaut32.dll", "SysAllocString")};
  return loaded;
}

bool isSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// Windows' accessible object of a control, with the form's name and
// description for the control itself. Its children and every other
// property are Windows' own.
class NamedAccessible final : public IAccessible {
 public:
  // `rows`: a list box whose rows are the object's children, each said as
  // it shows (Wine's object of a list box has none).
  NamedAccessible(IAccessible* inner, std::wstring name, std::wstring description,
                  HWND rows = nullptr)
      : inner_(inner), name_(std::move(name)), description_(std::move(description)), rows_(rows) {}
  NamedAccessible(const NamedAccessible&) = delete;
  NamedAccessible& operator=(const NamedAccessible&) = delete;

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    if (object == nullptr) return E_POINTER;
    if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IDispatch) ||
        IsEqualIID(id, IID_IAccessible)) {
      *object = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    // The children's enumeration and the window handle: Windows' object.
    return inner_->QueryInterface(id, object);
  }
  ULONG STDMETHODCALLTYPE AddRef() override {
    return static_cast<ULONG>(InterlockedIncrement(&references_));
  }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

  // IDispatch
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    return inner_->GetTypeInfoCount(count);
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
    return inner_->GetTypeInfo(index, locale, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override {
    return inner_->GetIDsOfNames(id, names, count, locale, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags,
                                   DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                   UINT* wrong) override {
    return inner_->Invoke(member, id, locale, flags, parameters, result, exception, wrong);
  }

  // IAccessible: the name and description of the control itself.
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (const int row = rowOf(child); row >= 0) {
      if (name == nullptr) return E_POINTER;
      const LRESULT length = SendMessageW(rows_, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0);
      std::wstring text(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 1, L'\0');
      SendMessageW(rows_, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&text[0]));
      text.resize(static_cast<std::size_t>(std::max<LRESULT>(length, 0)));
      *name = accessibility().allocateString(text.c_str());
      return *name != nullptr ? S_OK : E_OUTOFMEMORY;
    }
    if (!isSelf(child)) return inner_->get_accName(child, name);
    if (name == nullptr) return E_POINTER;
    *name = accessibility().allocateString(name_.c_str());
    return *name != nullptr ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    if (!isSelf(child)) return inner_->get_accDescription(child, description);
    if (description == nullptr) return E_POINTER;
    *description = accessibility().allocateString(description_.c_str());
    return *description != nullptr ? S_OK : E_OUTOFMEMORY;
  }

  // The rest: Windows' object.
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    return inner_->get_accParent(parent);
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
    if (rows_ == nullptr) return inner_->get_accChildCount(count);
    if (count == nullptr) return E_POINTER;
    *count = static_cast<LONG>(std::max<LRESULT>(SendMessageW(rows_, LB_GETCOUNT, 0, 0), 0));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** dispatch) override {
    if (rowOf(child) < 0) return inner_->get_accChild(child, dispatch);
    // A row is a simple element of this object.
    if (dispatch == nullptr) return E_POINTER;
    *dispatch = nullptr;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    return inner_->get_accValue(child, value);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (rows_ == nullptr || role == nullptr) return inner_->get_accRole(child, role);
    if (!isSelf(child) && rowOf(child) < 0) return E_INVALIDARG;
    role->vt = VT_I4;
    role->lVal = isSelf(child) ? ROLE_SYSTEM_LIST : ROLE_SYSTEM_LISTITEM;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    const int row = rowOf(child);
    if (row < 0 || state == nullptr) return inner_->get_accState(child, state);
    const bool selected = SendMessageW(rows_, LB_GETCURSEL, 0, 0) == row;
    const bool focused = selected && GetFocus() == rows_;
    state->vt = VT_I4;
    state->lVal = STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE |
                  (selected ? STATE_SYSTEM_SELECTED : 0) | (focused ? STATE_SYSTEM_FOCUSED : 0);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    return inner_->get_accHelp(child, help);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
    return inner_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    return inner_->get_accKeyboardShortcut(child, shortcut);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
    return inner_->get_accFocus(child);
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
    return inner_->get_accSelection(children);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return inner_->get_accDefaultAction(child, action);
  }
  HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
    return inner_->accSelect(flags, child);
  }
  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                        VARIANT child) override {
    return inner_->accLocation(left, top, width, height, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
    return inner_->accNavigate(direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(LONG left, LONG top, VARIANT* child) override {
    return inner_->accHitTest(left, top, child);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    return inner_->accDoDefaultAction(child);
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
    return inner_->put_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return inner_->put_accValue(child, value);
  }

 private:
  ~NamedAccessible() { inner_->Release(); }

  // The list box's row of a child element (1 for row 0), or -1.
  int rowOf(const VARIANT& child) const {
    if (rows_ == nullptr || child.vt != VT_I4 || child.lVal < 1) return -1;
    const LRESULT count = SendMessageW(rows_, LB_GETCOUNT, 0, 0);
    return child.lVal <= count ? static_cast<int>(child.lVal - 1) : -1;
  }

  LONG references_ = 1;
  IAccessible* inner_;
  std::wstring name_;
  std::wstring description_;
  HWND rows_ = nullptr;
};

}  // namespace

LRESULT answerScreenReader(HWND control, std::string_view name, WPARAM wParam, LPARAM lParam) {
  if (static_cast<LONG>(lParam) != OBJID_CLIENT) return 0;
  std::string_view spoken, description;
  HWND rows = nullptr;
  if (name == kFormName) {
    spoken = kFormAccessibleName;
    description = kFormAccessibleDescription;
  } else if (const ControlDescription* found = findControl(name)) {
    spoken = found->accessibleName;
    description = found->accessibleDescription;
    if (found->kind == ControlKind::kList) rows = control;
  } else {
    return 0;
  }
  const Accessibility& library = accessibility();
  if (library.createStandard == nullptr || library.answer == nullptr ||
      library.allocateString == nullptr) {
    return 0;
  }
  IAccessible* standard = nullptr;
  if (FAILED(library.createStandard(control, OBJID_CLIENT, IID_IAccessible,
                                    reinterpret_cast<void**>(&standard))) ||
      standard == nullptr) {
    return 0;
  }
  auto* named =
      new NamedAccessible(standard, windows::toWide(spoken), windows::toWide(description), rows);
  const LRESULT answer = library.answer(IID_IAccessible, wParam, named);
  named->Release();
  return answer > 0 ? answer : 0;
}

}  // namespace tallyvon::win32
