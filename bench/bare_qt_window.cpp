// The floor of a Qt start: an empty QWidget window, built against the same
// Qt, for bench/startup-portal to time beside Tallyvon.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QWidget window;
  window.resize(300, 100);
  window.show();
  return app.exec();
}
