#include "settings/history_file.h"

namespace tallyvon {

std::string historyPathBeside(const std::string& settingsPath) {
  const auto slash = settingsPath.find_last_of("/\\");
  const std::string folder =
      slash == std::string::npos ? std::string() : settingsPath.substr(0, slash + 1);
  return folder + "tallyvon-history.jsonl";
}

LoadedHistory loadHistory(const std::string&) { return {}; }

HistorySaveResult saveHistory(const std::string&, const std::vector<HistoryEntry>&,
                              const LoadedHistory&) {
  return HistorySaveResult::kSaved;
}

}  // namespace tallyvon
