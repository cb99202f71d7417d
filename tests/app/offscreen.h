#pragma once

#include <QtGlobal>

namespace logger::testing {

// Window tests that show, expose and activate windows run on Qt's offscreen platform, as ctest
// asks (QT_QPA_PLATFORM): under Wine, which does not hand variables named QT_* on to Windows
// programs, the program asks for it itself. Called before the application object is made.
inline void run_offscreen() {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The same as a member before a fixture's application object.
struct OffscreenPlatform {
    OffscreenPlatform() { run_offscreen(); }
};

} // namespace logger::testing
