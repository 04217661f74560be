// Windows: the child is the test program started again with
// "--tallyvon-child=<name>". The test writes the body's arguments to the
// child's standard input, then single bytes; it reads the child's standard
// output.

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "common/utf16_windows.h"
#include "tests/settings/child_process.h"

namespace tallyvon::testing {

namespace {

constexpr std::string_view kFlag = "--tallyvon-child=";
// What TerminateProcess gives as the exit code, as SIGKILL would.
constexpr UINT kKilledExitCode = 128 + 9;

void writeExactly(HANDLE to, const void* data, DWORD size) {
  DWORD written = 0;
  WriteFile(to, data, size, &written, nullptr);
}

bool readExactly(HANDLE from, void* data, DWORD size) {
  auto* bytes = static_cast<char*>(data);
  while (size > 0) {
    DWORD got = 0;
    if (!ReadFile(from, bytes, size, &got, nullptr) || got == 0) return false;
    bytes += got;
    size -= got;
  }
  return true;
}

char receiveByte(HANDLE from) {
  char byte = '\0';
  return readExactly(from, &byte, 1) ? byte : '\0';
}

// Arguments as a count, then each as a length and its bytes.
void sendArguments(HANDLE to, const std::vector<std::string>& args) {
  const auto count = static_cast<std::uint32_t>(args.size());
  writeExactly(to, &count, sizeof count);
  for (const std::string& arg : args) {
    const auto size = static_cast<std::uint32_t>(arg.size());
    writeExactly(to, &size, sizeof size);
    writeExactly(to, arg.data(), size);
  }
}

std::vector<std::string> receiveArguments(HANDLE from) {
  std::uint32_t count = 0;
  std::vector<std::string> args;
  if (!readExactly(from, &count, sizeof count)) return args;
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint32_t size = 0;
    if (!readExactly(from, &size, sizeof size)) break;
    std::string arg(size, '\0');
    if (size > 0 && !readExactly(from, arg.data(), size)) break;
    args.push_back(std::move(arg));
  }
  return args;
}

class HandleLink : public ParentLink {
 public:
  HandleLink(HANDLE in, HANDLE out) : in_(in), out_(out) {}
  void send(char byte) const override { writeExactly(out_, &byte, 1); }
  char receive() const override { return receiveByte(in_); }

 private:
  HANDLE in_;
  HANDLE out_;
};

void closeIfOpen(HANDLE& handle) {
  if (handle != nullptr && handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  handle = nullptr;
}

std::wstring ownProgram() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) return path.substr(0, length);
    path.resize(path.size() * 2);
  }
}

}  // namespace

struct ChildProcess::Impl {
  HANDLE process = nullptr;
  HANDLE toChild = nullptr;
  HANDLE fromChild = nullptr;
};

ChildProcess::ChildProcess(const std::string& body, const std::vector<std::string>& args,
                           const std::string& program)
    : impl_(std::make_unique<Impl>()) {
  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE childIn = nullptr;
  HANDLE childOut = nullptr;
  HANDLE childErr = nullptr;
  if (!CreatePipe(&childIn, &impl_->toChild, &inherited, 0) ||
      !CreatePipe(&impl_->fromChild, &childOut, &inherited, 0)) {
    return;
  }
  SetHandleInformation(impl_->toChild, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(impl_->fromChild, HANDLE_FLAG_INHERIT, 0);
  DuplicateHandle(GetCurrentProcess(), GetStdHandle(STD_ERROR_HANDLE), GetCurrentProcess(),
                  &childErr, 0, TRUE, DUPLICATE_SAME_ACCESS);

  const std::wstring path = program.empty() ? ownProgram() : windows::toWide(program);
  std::wstring commandLine = L"\"" + path + L"\" " + windows::toWide(kFlag) + windows::toWide(body);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = childIn;
  startup.hStdOutput = childOut;
  startup.hStdError = childErr;
  PROCESS_INFORMATION started{};
  if (CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                     &startup, &started)) {
    impl_->process = started.hProcess;
    CloseHandle(started.hThread);
  } else {
    std::fprintf(stderr, "cannot start the child process: error %lu\n", GetLastError());
  }
  closeIfOpen(childIn);
  closeIfOpen(childOut);
  closeIfOpen(childErr);
  if (impl_->process != nullptr) sendArguments(impl_->toChild, args);
}

ChildProcess::~ChildProcess() {
  if (impl_->process != nullptr) kill();
  closeIfOpen(impl_->toChild);
  closeIfOpen(impl_->fromChild);
}

void ChildProcess::send(char byte) const { writeExactly(impl_->toChild, &byte, 1); }

char ChildProcess::receive() const { return receiveByte(impl_->fromChild); }

char ChildProcess::poll() const {
  DWORD available = 0;
  if (!PeekNamedPipe(impl_->fromChild, nullptr, 0, nullptr, &available, nullptr) ||
      available == 0) {
    return '\0';
  }
  return receive();
}

int ChildProcess::wait() {
  if (impl_->process == nullptr) return -1;
  WaitForSingleObject(impl_->process, INFINITE);
  DWORD code = 0;
  const bool known = GetExitCodeProcess(impl_->process, &code);
  closeIfOpen(impl_->process);
  return known ? static_cast<int>(code) : -1;
}

void ChildProcess::kill() {
  if (impl_->process == nullptr) return;
  TerminateProcess(impl_->process, kKilledExitCode);
  wait();
}

std::optional<int> runChildFromCommandLine(int argc, char** argv) {
  if (argc < 2 || !std::string_view(argv[1]).starts_with(kFlag)) return std::nullopt;
  const std::string name(std::string_view(argv[1]).substr(kFlag.size()));
  const HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  const std::vector<std::string> args = receiveArguments(in);
  const HandleLink parent(in, out);
  return runChildBody(name, args, parent);
}

}  // namespace tallyvon::testing
