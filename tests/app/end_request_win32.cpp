#include "end_request.h"

#include <windows.h>

namespace logger::testing {

void request_end_as_the_system_does() {
    const auto control_routine = reinterpret_cast<LPTHREAD_START_ROUTINE>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernelbase.dll"), "CtrlRoutine")));
    const HANDLE delivery = CreateThread(nullptr, 0, control_routine,
                                         reinterpret_cast<void*>(CTRL_CLOSE_EVENT), 0, nullptr);
    CloseHandle(delivery);
}

} // namespace logger::testing
