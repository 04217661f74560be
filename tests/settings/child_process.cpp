#include "tests/settings/child_process.h"

#include <cstdio>
#include <exception>
#include <map>

namespace tallyvon::testing {

namespace {

std::map<std::string, ChildBody>& bodies() {
  static std::map<std::string, ChildBody> registered;
  return registered;
}

}  // namespace

ChildBodyRegistration::ChildBodyRegistration(const char* name, ChildBody body) {
  bodies()[name] = body;
}

ChildBody findChildBody(const std::string& name) {
  const auto found = bodies().find(name);
  return found == bodies().end() ? nullptr : found->second;
}

int runChildBody(const std::string& name, const std::vector<std::string>& args,
                 const ParentLink& parent) {
  const ChildBody body = findChildBody(name);
  if (body == nullptr) {
    std::fprintf(stderr, "child process: no body named %s\n", name.c_str());
    return 1;
  }
  int code = 0;
  try {
    body(args, parent);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "child process %s: %s\n", name.c_str(), error.what());
    code = 1;
  } catch (...) {
    code = 1;
  }
  std::fflush(nullptr);
  return code;
}

}  // namespace tallyvon::testing
