// tallyvon-eval: evaluates input lines with the calculator's engine.

#include "cli/eval_tool.h"
#include "cli/io.h"
#include "engine/decimal_separator.h"
#include "engine/float_environment.h"

int main(int argc, char** argv) {
  tallyvon::initFloatEnvironment();
  tallyvon::readDecimalSeparatorFromLocale();
  tallyvon::io::prepareStandardStreams();
  return tallyvon::runEvalTool(tallyvon::io::commandLineArguments(argc, argv));
}
