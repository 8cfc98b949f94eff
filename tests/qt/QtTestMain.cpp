// The Qt tests' entry point: one QApplication for all of them, on Qt's
// offscreen platform unless another is asked for, with the window's art.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  // A resource file in a static library is registered by hand, as `orvix window` does.
  Q_INIT_RESOURCE(window);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
