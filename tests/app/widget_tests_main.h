#pragma once

#include <gtest/gtest.h>

#include <QApplication>

#include <memory>

namespace logger::testing {

// The main of a program of widget tests: the application object is made once the tests start
// (listing them needs no display) and is gone before the program ends, as a static one would
// outlive the tooltip's window and crash at exit.
//   int main(int argc, char** argv) { return logger::testing::run_widget_tests(argc, argv); }
inline int run_widget_tests(int argc, char** argv) {
    class Application final : public ::testing::Environment {
      public:
        explicit Application(char* name) : argv_{name, nullptr} {}
        void SetUp() override { app_ = std::make_unique<QApplication>(argc_, argv_); }
        void TearDown() override { app_.reset(); }

      private:
        int argc_ = 1;
        char* argv_[2];
        std::unique_ptr<QApplication> app_;
    };
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new Application(argv[0]));
    return RUN_ALL_TESTS();
}

} // namespace logger::testing
